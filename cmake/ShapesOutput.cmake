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
#   SHAPES_OUTPUT_COUNT     the number of lines; SHAPES_OUTPUT_COUNT_WORD
#                           the same as an English word ("six"), for prose
#   SHAPES_OUTPUT_NOTES     what each line shows, for people: the lines of
#                           main/line-notes.txt, one per line of the output
#                           and in its order, names of code in backticks;
#                           the manual page and the web page list them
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
list(LENGTH SHAPES_OUTPUT_LINES SHAPES_OUTPUT_COUNT)
set(count_words one two three four five six seven eight nine ten eleven twelve)
if(SHAPES_OUTPUT_COUNT LESS_EQUAL 12)
  math(EXPR at "${SHAPES_OUTPUT_COUNT} - 1")
  list(GET count_words ${at} SHAPES_OUTPUT_COUNT_WORD)
else()
  set(SHAPES_OUTPUT_COUNT_WORD "${SHAPES_OUTPUT_COUNT}")
endif()

# The notes, one text line each (a CR before the line feed is dropped). A
# line of the output without its note, or a note without its line, stops
# the configuration, naming the line.
set(SHAPES_OUTPUT_NOTES_FILE "${CMAKE_CURRENT_LIST_DIR}/../main/line-notes.txt")
cmake_path(NORMAL_PATH SHAPES_OUTPUT_NOTES_FILE)
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${SHAPES_OUTPUT_NOTES_FILE}")
file(READ "${SHAPES_OUTPUT_NOTES_FILE}" notes)
if(notes MATCHES ";")
  message(FATAL_ERROR "main/line-notes.txt: a note holds a ;, which the build cannot list")
endif()
string(REGEX REPLACE "\r?\n$" "" notes "${notes}")
string(REGEX REPLACE "\r?\n" ";" SHAPES_OUTPUT_NOTES "${notes}")
if(notes STREQUAL "")
  set(SHAPES_OUTPUT_NOTES "")
endif()
list(LENGTH SHAPES_OUTPUT_NOTES note_count)
set(number 0)
foreach(label IN LISTS SHAPES_OUTPUT_LABELS)
  math(EXPR number "${number} + 1")
  set(note "")
  if(number LESS_EQUAL note_count)
    math(EXPR at "${number} - 1")
    list(GET SHAPES_OUTPUT_NOTES ${at} note)
  endif()
  string(STRIP "${note}" note)
  if(note STREQUAL "")
    message(FATAL_ERROR "main/line-notes.txt: line ${number} of the output, '${label}', has no "
      "note: write what it shows as text line ${number} of that file")
  endif()
  string(REGEX MATCHALL "`" quotes "${note}")
  list(LENGTH quotes quotes)
  math(EXPR odd "${quotes} % 2")
  if(odd)
    message(FATAL_ERROR "main/line-notes.txt: the note of line ${number}, '${label}', opens a "
      "backtick it does not close")
  endif()
endforeach()
if(note_count GREATER SHAPES_OUTPUT_COUNT)
  math(EXPR number "${SHAPES_OUTPUT_COUNT} + 1")
  message(FATAL_ERROR "main/line-notes.txt: ${note_count} notes for the ${SHAPES_OUTPUT_COUNT} "
    "lines of the output (${SHAPES_OUTPUT_FILE}): note ${number} and after explain no line")
endif()
foreach(variable bytes crlf output count_words at notes note_count number label note quotes odd)
  unset(${variable})
endforeach()

function(shapes_output_text var prefix suffix)
  set(lines "${SHAPES_OUTPUT_LINES}")
  list(TRANSFORM lines PREPEND "${prefix}")
  list(TRANSFORM lines APPEND "${suffix}")
  list(JOIN lines "\n" text)
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
