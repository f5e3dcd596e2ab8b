# Every text of the program's sources has its English. lupdate, run over the
# sources as update_translations runs it but into a copy of each translation
# file, must leave the copy as it is (no text of the sources missing, none the
# sources no longer have), and every message of the file must be translated.
#   cmake -DSETTINGS=<build>/window/lupdate-settings.cmake -DLUPDATE=<lupdate>
#         -DWORK=<scratch folder> -P TranslationsTest.cmake
include(${SETTINGS})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(faults 0)
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK}/${name})
    configure_file(${ts} ${copy} COPYONLY)
    execute_process(
        COMMAND ${LUPDATE} ${LUPDATE_OPTIONS} -I ${LUPDATE_INCLUDE} ${LUPDATE_SOURCES} -ts ${copy}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "lupdate failed on ${name}:\n${output}")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    file(READ ${ts} committed)
    file(READ ${copy} updated)
    if(NOT committed STREQUAL updated)
        execute_process(COMMAND diff -u ${ts} ${copy} OUTPUT_VARIABLE difference)
        message(SEND_ERROR "${name} is not what the sources give; after "
                           "`cmake --build <build> --target update_translations` "
                           "it has these changes:\n${difference}")
        math(EXPR faults "${faults} + 1")
    endif()
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"[a-z]+\">[^<]*"
           unfinished "${committed}")
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation></translation>"
           empty "${committed}")
    foreach(message IN LISTS unfinished empty)
        message(SEND_ERROR "${name}: a message without its finished translation:\n${message}")
        math(EXPR faults "${faults} + 1")
    endforeach()
endforeach()
if(faults EQUAL 0)
    message(STATUS "Every text has its English")
endif()
