# Writes the manual page of narute-cli from its own --help text, compressed
# the way Debian wants it.
#
#   cmake -DCLI=path/to/narute-cli -DOUT=narute-cli.1.gz -DVERSION=1.0.0 -P manpage.cmake

execute_process(COMMAND ${CLI} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE status
                ENCODING UTF-8)
if(NOT status EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "narute-cli --help failed: ${status}")
endif()

# roff reads a backslash as an escape and a line starting with "." or "'"
# as a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")

set(page ".TH NARUTE-CLI 1 \"\" \"narute ${VERSION}\" \"User Commands\"
.SH NAME
narute-cli \\- build customer lists from the Directory service on the command line
.SH SYNOPSIS
.B narute-cli
.RI [ options ]
.SH DESCRIPTION
The text below is what
.B narute-cli --help
prints.
.PP
.nf
${help}.fi
.SH SEE ALSO
.BR narute (1)
")
get_filename_component(folder ${OUT} DIRECTORY)
get_filename_component(name ${OUT} NAME_WLE)
set(plain ${folder}/${name})
file(WRITE ${plain} "${page}")
execute_process(COMMAND gzip -9nf ${plain} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed: ${status}")
endif()
