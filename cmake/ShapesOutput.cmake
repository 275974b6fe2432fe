# The output of a complete run, read from tests/expected/complete.out, the
# one record of it beside the program itself: every document that shows the
# output or its size (the manual page, the Windows README, the web page) and
# the benchmarks' C floor are made from it here, at configure time, so a
# change of a label or a number is made in the program and in tests/expected/
# and nowhere else. A change of the file configures again.
#
#   SHAPES_OUTPUT_FILE      the file
#   SHAPES_OUTPUT_SIZE      its size in bytes
#   SHAPES_OUTPUT_LINES     its lines without their CR LF, a list
#   SHAPES_OUTPUT_LABELS    each line's label, up to and with its last ": "
#   SHAPES_OUTPUT_NUMBERS   each line's number, the rest of the line
#
# shapes_output_text(VAR PREFIX SUFFIX): the lines, each between PREFIX and
# SUFFIX, joined by line feeds.
set(SHAPES_OUTPUT_FILE "${CMAKE_CURRENT_LIST_DIR}/../tests/expected/complete.out")
cmake_path(NORMAL_PATH SHAPES_OUTPUT_FILE)
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${SHAPES_OUTPUT_FILE}")

file(SIZE "${SHAPES_OUTPUT_FILE}" SHAPES_OUTPUT_SIZE)
# file(READ) gives the text with each CR LF made a line feed; the bytes, read
# as hex, must be that text with CR LF for each line feed: every line ends in
# CR LF, the last one too (and the form below lets no other CR stand).
file(READ "${SHAPES_OUTPUT_FILE}" output)
file(READ "${SHAPES_OUTPUT_FILE}" bytes HEX)
string(REPLACE "\n" "\r\n" crlf "${output}")
string(HEX "${crlf}" crlf)
# Each line a label and a number, without a ; (which would split the
# lists here).
if(NOT bytes STREQUAL crlf OR NOT output MATCHES "^([^\r\n;]*: [^ \r\n;]+\n)+$")
  message(FATAL_ERROR "${SHAPES_OUTPUT_FILE}: not lines of a label, a number and CR LF, "
    "without a ;")
endif()
string(REGEX MATCHALL "[^\n]+\n" SHAPES_OUTPUT_LINES "${output}")
list(TRANSFORM SHAPES_OUTPUT_LINES REPLACE "\n$" "")
set(SHAPES_OUTPUT_LABELS "${SHAPES_OUTPUT_LINES}")
list(TRANSFORM SHAPES_OUTPUT_LABELS REPLACE "^(.*: )[^ ]+$" "\\1")
set(SHAPES_OUTPUT_NUMBERS "${SHAPES_OUTPUT_LINES}")
list(TRANSFORM SHAPES_OUTPUT_NUMBERS REPLACE "^.*: ([^ ]+)$" "\\1")
unset(bytes)
unset(crlf)
unset(output)

function(shapes_output_text var prefix suffix)
  set(lines "${SHAPES_OUTPUT_LINES}")
  list(TRANSFORM lines PREPEND "${prefix}")
  list(TRANSFORM lines APPEND "${suffix}")
  list(JOIN lines "\n" text)
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
