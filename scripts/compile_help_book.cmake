# Compiles the help book: cmake -DSOURCE=<resources/help> -DSTAGE=<folder> -DOUTPUT=<Yardim.chm>
#   -DCHMCMD=<chmcmd> -DICONV=<iconv> -DPERL=<perl> -P compile_help_book.cmake
#
# The sources are UTF-8, which CHM viewers do not take from a page's declaration alone. The
# project, the table of contents and the index are read in the code page of the book's language
# (Windows-1254 for Turkish), so they are converted to it; a page reaches the viewer as ASCII,
# every other character written as a numeric character reference, which any viewer shows
# rightly. A warning of chmcmd's (a page or picture that is linked but missing) fails the build.

file(REMOVE_RECURSE ${STAGE})
file(COPY ${SOURCE}/ DESTINATION ${STAGE})

function(convert name)
    execute_process(COMMAND ${ARGN} INPUT_FILE ${SOURCE}/${name} OUTPUT_FILE ${STAGE}/${name}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${name}: cannot be converted for the help compiler")
    endif()
endfunction()

file(GLOB pages RELATIVE ${SOURCE} ${SOURCE}/*.html)
foreach(name IN LISTS pages)
    # "\x3b" is the reference's closing semicolon, which a CMake list would split at.
    convert(${name} ${PERL} -CSD -pe [[s/([^\x00-\x7f])/sprintf("&#%d\x3b", ord($1))/ge]])
endforeach()
foreach(name Yardim.hhp Yardim.hhc Yardim.hhk)
    convert(${name} ${ICONV} -f UTF-8 -t CP1254)
endforeach()

execute_process(COMMAND ${CHMCMD} Yardim.hhp
                WORKING_DIRECTORY ${STAGE}
                OUTPUT_VARIABLE output ERROR_VARIABLE output
                RESULT_VARIABLE failed)
if(failed OR output MATCHES "Warning|Error" OR NOT EXISTS ${STAGE}/Yardim.chm)
    message(FATAL_ERROR "chmcmd failed to compile the help book:\n${output}")
endif()
file(COPY_FILE ${STAGE}/Yardim.chm ${OUTPUT})
