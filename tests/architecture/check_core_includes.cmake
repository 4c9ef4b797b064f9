# The core is the widget-free base: none of its files may include a gui file, nor a header of
# Qt's display or widget modules. Run with -DSOURCE_DIR=<src>.
file(GLOB_RECURSE core_files "${SOURCE_DIR}/core/*.h" "${SOURCE_DIR}/core/*.cpp"
    "${SOURCE_DIR}/core/*.h.in")
if(NOT core_files)
    message(FATAL_ERROR "No core files under ${SOURCE_DIR}/core")
endif()
set(forbidden
    "#include[ \t]*[\"<]gui/"
    "#include[ \t]*<Qt(Gui|Widgets|WebEngine[A-Za-z]*)/"
    "#include[ \t]*<Q(Widget|Application|GuiApplication|Pixmap|Image|Painter|Icon|Color|Font|Screen|Window)[>.]")
set(offences "")
foreach(file IN LISTS core_files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include" "#include" line "${line}")
        foreach(pattern IN LISTS forbidden)
            if(line MATCHES "${pattern}")
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
                string(APPEND offences "\n  ${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "The core includes gui or display code:${offences}")
endif()
list(LENGTH core_files count)
message(STATUS "${count} core files include no gui or display code")
