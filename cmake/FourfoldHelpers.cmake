# fourfold_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI | APPLICATION])
#
# Builds one GoogleTest executable and registers each of its tests with CTest.
# GUI suites get a plain QApplication from the shared Qt test main;
# APPLICATION suites get the program's own application object, whose notify()
# turns escaping errors into the error box. Every test runs in a process of its
# own under Qt's offscreen platform, whose focus and clipboard live inside that
# process, so suites may run in parallel, and in the C.UTF-8 locale. Each
# variable is a property of its own: gtest_discover_tests would split a list
# of two at its ";", and the second would never arrive.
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
            ENVIRONMENT QT_QPA_PLATFORM=offscreen
            ENVIRONMENT_MODIFICATION LC_ALL=set:C.UTF-8)
endfunction()

# fourfold_moc_only_for_qt_targets()
#
# Keeps moc (and uic) to the targets that compile against Qt: those linking a
# Qt6:: target, directly or through the public links of the libraries they
# link. The statistics, the report tool and the suites built on them are
# plain C++ and get no autogen step. Call it once every target exists.
function(fourfold_moc_only_for_qt_targets)
    _fourfold_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        _fourfold_compiles_against_qt("${libraries}" uses_qt)
        if(NOT uses_qt)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
        endif()
    endforeach()
endfunction()

# The targets that compile sources, in <dir> and the folders below it.
function(_fourfold_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(compiled)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            list(APPEND compiled ${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _fourfold_targets_below(${subdirectory} below)
        list(APPEND compiled ${below})
    endforeach()
    set(${out} ${compiled} PARENT_SCOPE)
endfunction()

# TRUE in <out> when one of <libraries> is a Qt6:: target or passes one on
# publicly. Link-only entries bring no headers and are skipped.
function(_fourfold_compiles_against_qt libraries out)
    foreach(library IN LISTS libraries)
        if(library MATCHES "^Qt6::")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(library MATCHES "^\\$<LINK_ONLY:" OR NOT TARGET ${library})
            continue()
        endif()
        get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
        if(interface)
            _fourfold_compiles_against_qt("${interface}" found)
            if(found)
                set(${out} TRUE PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()
