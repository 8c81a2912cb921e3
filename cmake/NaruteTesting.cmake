find_package(GTest REQUIRED)
include(GoogleTest)

set(NARUTE_TEST_DATA_DIR ${PROJECT_SOURCE_DIR}/tests/data)
set(NARUTE_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=ja_JP.UTF-8;TZ=Asia/Tokyo")

# narute_add_gtest(name SOURCES ... LIBS ...)
# One GoogleTest executable; every TEST becomes its own CTest case.
function(narute_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE narute_common_cfg GTest::gtest GTest::gtest_main ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/testsupport)
    target_compile_definitions(${name} PRIVATE
        NARUTE_TEST_DATA_DIR="${NARUTE_TEST_DATA_DIR}"
        NARUTE_SOURCE_DATA_DIR="${NARUTE_DATA_DIR}")
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "${NARUTE_TEST_ENVIRONMENT}"
        DISCOVERY_TIMEOUT 60)
endfunction()

# narute_add_qtest(name SOURCES ... LIBS ...)
# One QtTest executable registered as a single CTest case, run offscreen.
function(narute_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE narute_common_cfg Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/testsupport)
    target_compile_definitions(${name} PRIVATE
        NARUTE_TEST_DATA_DIR="${NARUTE_TEST_DATA_DIR}"
        NARUTE_SOURCE_DATA_DIR="${NARUTE_DATA_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${NARUTE_TEST_ENVIRONMENT}")
endfunction()

# Every target below dir that the default build builds, for the check target.
function(narute_built_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(built)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
        if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT excluded)
            list(APPEND built ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        narute_built_targets(${subdir} below)
        list(APPEND built ${below})
    endforeach()
    set(${out} ${built} PARENT_SCOPE)
endfunction()

# `cmake --build build --target check`: builds everything, then runs the
# whole suite (CTEST_PARALLEL_LEVEL sets how many tests run at once).
function(narute_add_check_target)
    narute_built_targets(${PROJECT_SOURCE_DIR} targets)
    add_custom_target(check
        COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure --timeout 600
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        USES_TERMINAL
        VERBATIM)
    add_dependencies(check ${targets})
endfunction()
