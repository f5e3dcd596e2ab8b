# fourfold_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI])
#
# Builds one GoogleTest executable and registers each of its tests with CTest.
# GUI suites get a QApplication from the shared Qt test main; every test runs
# in a process of its own under Qt's offscreen platform, whose focus and
# clipboard live inside that process, so suites may run in parallel.
function(fourfold_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} fourfold_qt_test_main)
        set(labels gui)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
        set(labels unit)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES
            LABELS "${labels}"
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
