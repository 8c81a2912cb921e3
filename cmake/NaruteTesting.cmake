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
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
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
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    target_compile_definitions(${name} PRIVATE
        NARUTE_TEST_DATA_DIR="${NARUTE_TEST_DATA_DIR}"
        NARUTE_SOURCE_DATA_DIR="${NARUTE_DATA_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${NARUTE_TEST_ENVIRONMENT}")
endfunction()
