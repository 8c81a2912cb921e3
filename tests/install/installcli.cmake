# cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -P installcli.cmake

file(REMOVE_RECURSE ${PREFIX})
foreach(component cli data)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component ${component}
                    RESULT_VARIABLE failed OUTPUT_QUIET)
    if(failed)
        message(FATAL_ERROR "installing the ${component} component failed")
    endif()
endforeach()

# The master files go to the data folder, none beside the program.
file(GLOB masters ${PREFIX}/${DATADIR}/*.DSD)
list(LENGTH masters count)
if(NOT count EQUAL 5)
    message(FATAL_ERROR "expected 5 master files in ${PREFIX}/${DATADIR}, found: ${masters}")
endif()
file(GLOB misplaced ${PREFIX}/${BINDIR}/*.DSD)
if(misplaced)
    message(FATAL_ERROR "master files beside the program: ${misplaced}")
endif()

set(cli ${PREFIX}/${BINDIR}/narute-cli)
# Runs the installed narute-cli away from the build, with its own settings.
function(run_cli)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${PREFIX}/config NARUTE_DATA_DIR=${PREFIX}/data
                ${cli} ${ARGN}
        WORKING_DIRECTORY ${PREFIX}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(status ${status} PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

run_cli(--help)
if(NOT status EQUAL 0 OR NOT out MATCHES "narute-cli \\(--keyword TEXT")
    message(FATAL_ERROR "narute-cli --help: status ${status}\n${out}${err}")
endif()

# Names the master files know are found, so only the unknown one is refused,
# and no master file is reported missing.
run_cli(--keyword 麺屋 --prefecture 東京都 --city 千代田区 --city 幻町)
if(NOT status EQUAL 2 OR NOT err STREQUAL "市区町村が見つかりません / unknown : 幻町\n")
    message(FATAL_ERROR "municipality lookup: status ${status}\n${err}")
endif()
run_cli(--industry 飲食店 --minor 屋台 --prefecture 東京都 --all-cities)
if(NOT status EQUAL 2 OR NOT err STREQUAL "小分類が見つかりません / unknown : 屋台\n")
    message(FATAL_ERROR "industry lookup: status ${status}\n${err}")
endif()
