# fourfold_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI | APPLICATION])
#
# Builds one GoogleTest executable and registers each of its tests with CTest.
# GUI suites get a plain QApplication from the shared Qt test main;
# APPLICATION suites get the program's own application object, whose notify()
# turns escaping errors into the error box. Every test runs in a process of its
# own under Qt's offscreen platform, whose focus and clipboard live inside that
# process, so suites may run in parallel.
function(fourfold_add_test name)
    cmake_parse_arguments(ARG "GUI;APPLICATION" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_APPLICATION)
        set(main fourfold_application_test_main)
        set(labels gui)
    elseif(ARG_GUI)
        set(main fourfold_qt_test_main)
        set(labels gui)
    else()
        set(main GTest::gtest_main)
        set(labels unit)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES
            LABELS "${labels}"
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
