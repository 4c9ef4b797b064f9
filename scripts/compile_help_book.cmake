# Compiles one help book: cmake -DSOURCE=<resources/help/tr> -DSTAGE=<folder> -DOUTPUT=<Yardim.chm>
#   -DCODE_PAGE=<1254> -DCHMCMD=<chmcmd> -DICONV=<iconv> -DPERL=<perl> -P compile_help_book.cmake
#
# SOURCE holds the book's project (.hhp, whose "Compiled file" is OUTPUT's name), its table of
# contents (.hhc), index (.hhk), pages and pictures; CODE_PAGE is the Windows code page of the
# book's language (1254 for Turkish, 1252 for English). The sources are UTF-8; what each part
# must be, measured with chmcmd and xchm 1.35:
# - a page's text: ASCII, every other character a numeric character reference. Under a Turkish
#   locale xchm reads a page's 8-bit text as Latin-1, whatever the page or the book declares.
# - a page's title: in the code page, as the page declares. The full-text search lists the pages
#   by these titles as they are: a title written as references shows raw there ("se&#231;imi").
#   The page's tab shows it right except under a Turkish locale, where xchm turns ı, ş and ğ into
#   ý, þ and ð (no form of the title suits both the tab and the list there; the list shows many
#   titles, the tab one).
# - the project and the table of contents: in the code page too, as the viewer reads them.
# - the index: UTF-8, which chmcmd reads and compiles into the keyword index as UTF-16; handed
#   over in the code page, every letter beyond ASCII in it comes out as "?".
# A warning of chmcmd's (a page or picture that is linked but missing) fails the build.

foreach(parameter SOURCE STAGE OUTPUT CODE_PAGE CHMCMD ICONV PERL)
    if(NOT DEFINED ${parameter})
        message(FATAL_ERROR "compile_help_book.cmake: -D${parameter}=... is missing")
    endif()
endforeach()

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
    # No ";" in the Perl code: a CMake list would split at it ("\x3b" is the reference's).
    convert(${name} ${PERL} -CI -MEncode -pe
            "s/charset=utf-8/charset=windows-${CODE_PAGE}/i, /<title>/i ? ($_ = encode(\"cp${CODE_PAGE}\", $_, sub { sprintf(\"&#%d\\x3b\", shift) })) : s/([^\\x00-\\x7f])/sprintf(\"&#%d\\x3b\", ord($1))/ge")
endforeach()
file(GLOB projects RELATIVE ${SOURCE} ${SOURCE}/*.hhp ${SOURCE}/*.hhc)
foreach(name IN LISTS projects)
    convert(${name} ${ICONV} -f UTF-8 -t CP${CODE_PAGE})
endforeach()

file(GLOB project RELATIVE ${SOURCE} ${SOURCE}/*.hhp)
get_filename_component(compiled ${OUTPUT} NAME)
execute_process(COMMAND ${CHMCMD} ${project}
                WORKING_DIRECTORY ${STAGE}
                OUTPUT_VARIABLE output ERROR_VARIABLE output
                RESULT_VARIABLE failed)
if(failed OR output MATCHES "Warning|Error" OR NOT EXISTS ${STAGE}/${compiled})
    message(FATAL_ERROR "chmcmd failed to compile the help book ${compiled}:\n${output}")
endif()
file(COPY_FILE ${STAGE}/${compiled} ${OUTPUT})
