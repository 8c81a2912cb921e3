# Settings shared by every narute target: language level, warnings and the Qt
# switches that make every conversion between bytes and text explicit (the
# program juggles code page 932 and UTF-8, so an implicit conversion is a bug).
add_library(narute_common_cfg INTERFACE)
target_compile_features(narute_common_cfg INTERFACE cxx_std_20)
target_compile_definitions(narute_common_cfg INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_CONTEXTLESS_CONNECT
    QT_STRICT_ITERATORS
    QT_NO_KEYWORDS)
target_compile_options(narute_common_cfg INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>)
# Only our own targets link this, so code from elsewhere keeps its warnings.
if(NARUTE_WARNINGS_AS_ERRORS)
    target_compile_options(narute_common_cfg INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-Werror>)
endif()

# In the build tree the master files travel beside every executable that
# reads them.
set(NARUTE_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
file(GLOB NARUTE_MASTER_FILES CONFIGURE_DEPENDS ${NARUTE_DATA_DIR}/*.DSD)

function(narute_copy_master_files target)
    foreach(file IN LISTS NARUTE_MASTER_FILES)
        get_filename_component(name ${file} NAME)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} $<TARGET_FILE_DIR:${target}>/${name}
            VERBATIM)
    endforeach()
endfunction()
