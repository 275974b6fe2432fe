# Checks the manual page of shapes-demo with groff.
#
#   cmake -DGROFF=groff -DPAGE=shapes-demo.1 -DCHECK=warnings -P man_page_check.cmake
#   cmake -DGROFF=groff -DPAGE=shapes-demo.1 -DCHECK=text -DEXPECTED_DIR=dir
#         -DREPORTS=a.err|b.err -P man_page_check.cmake
#   cmake -DGROFF=groff -DPAGE=shapes-demo.1 -DCHECK=fields -DPROJECT_FILE=CMakeLists.txt
#         -DSOURCE_DATE_EPOCH=seconds -DMAINTAINER="Name <address>" -P man_page_check.cmake
#
# warnings: groff -man -ww -z must report nothing at all.
# text: the page, formatted as plain text, must hold the program's complete
# output (complete.out in EXPECTED_DIR) as consecutive lines, and each
# line of the failure reports named in REPORTS, all without their CR; and,
# formatted for UTF-8, what each line shows (main/line-notes.txt) as item N
# of a numbered list, in its words (names of code without their backticks;
# each character beyond ASCII only counted as one). The build writes the
# output and the notes into the page from those same files; here they are
# proven written for groff so that they read as written.
# fields: what the build fills in. The footer names "shapes-demo VERSION",
# VERSION read from the project() line of PROJECT_FILE, and the date of
# SOURCE_DATE_EPOCH (the sources' time the build used) as YYYY-MM-DD in UTC;
# REPORTING BUGS gives the same version and the maintainer's name and
# <address>; nothing is left of a placeholder (@NAME@).
#
# Without groff (GROFF empty or not found) the check prints "skipped: groff
# ..." and passes, which ctest shows as skipped; with SHAPES_REQUIRE_DOCS_TOOLS=1
# in the environment, as in CI, it fails instead.
cmake_minimum_required(VERSION 3.25)

if(NOT GROFF)
  set(reason "groff is not installed (sudo cmake/install-deps test)")
  if("$ENV{SHAPES_REQUIRE_DOCS_TOOLS}" STREQUAL "1")
    message(FATAL_ERROR "failed: SHAPES_REQUIRE_DOCS_TOOLS=1 but ${reason}")
  endif()
  message("skipped: ${reason}")
  return()
endif()

if(CHECK STREQUAL "warnings")
  execute_process(COMMAND "${GROFF}" -man -ww -z "${PAGE}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "groff -man -ww -z: exit status ${status}\n${output}")
  endif()
  message(STATUS "groff -man -ww -z reports nothing on ${PAGE}")
  return()
endif()

if(NOT CHECK MATCHES "^(text|fields)$")
  message(FATAL_ERROR "CHECK must be warnings, text or fields, not '${CHECK}'")
endif()

# Plain text: no bold, underline or overstrike; adjusting spaces and the
# indent are dropped, so each line compares as written.
execute_process(COMMAND "${GROFF}" -man -Tascii -P-cbou "${PAGE}"
  OUTPUT_VARIABLE page ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff could not format ${PAGE}: exit status ${status}\n${errors}")
endif()
string(REGEX REPLACE "\n[ ]+" "\n" page "\n${page}")
string(REGEX REPLACE "[ ]+\n" "\n" page "${page}")

# Finds `lines` (each ending in a line feed) as whole consecutive lines.
function(expect_lines what lines)
  string(FIND "${page}" "\n${lines}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the manual page lacks ${what}:\n${lines}")
  endif()
endfunction()

if(CHECK STREQUAL "fields")
  file(READ "${PAGE}" source)
  string(REGEX MATCH "@[A-Za-z_]+@" placeholder "${source}")
  if(placeholder)
    message(SEND_ERROR "the page still holds the placeholder ${placeholder}")
  endif()

  file(READ "${PROJECT_FILE}" project_file)
  if(NOT project_file MATCHES "project\\([ \n]*[A-Za-z_]+[ \n]+VERSION[ \n]+([0-9.]+)")
    message(FATAL_ERROR "no project(... VERSION x.y) in ${PROJECT_FILE}")
  endif()
  set(version "${CMAKE_MATCH_1}")
  set(ENV{SOURCE_DATE_EPOCH} "${SOURCE_DATE_EPOCH}")
  string(TIMESTAMP date "%Y-%m-%d" UTC)
  if(NOT MAINTAINER MATCHES "^([^<]*[^< ]) *<([^>]+)>$")
    message(FATAL_ERROR "MAINTAINER is not 'Name <address>': ${MAINTAINER}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(address "${CMAKE_MATCH_2}")

  # The footer: the source (program and version), the date, the title.
  string(REGEX MATCH "\n(shapes-demo [^\n]*SHAPES-DEMO\\(1\\))\n*$" footer "${page}")
  set(footer "${CMAKE_MATCH_1}")
  if(NOT footer MATCHES "^shapes-demo ${version} +${date} +SHAPES-DEMO\\(1\\)$")
    message(SEND_ERROR "the footer is '${footer}', not 'shapes-demo ${version}', "
      "the date ${date} and the title")
  endif()
  string(REPLACE "." "\\." version_pattern "${version}")
  if(NOT page MATCHES "\nReport +bugs, +with +the +version +\\(${version_pattern}\\),")
    message(SEND_ERROR "REPORTING BUGS does not give the version ${version}")
  endif()
  expect_lines("the maintainer" "${name}\n<${address}>\n")
  return()
endif()

file(READ "${EXPECTED_DIR}/complete.out" output)
string(REPLACE "\r\n" "\n" output "${output}")
expect_lines("the output of a complete run" "${output}")

# The notes, in the page as groff lays it out for a terminal: a word broken
# at a line end joined again, runs of white space one space, and every run
# of characters beyond ASCII one @ in both (groff draws the notes' · as ⋅).
execute_process(COMMAND "${GROFF}" -man -Tutf8 -P-cbou "${PAGE}"
  OUTPUT_VARIABLE formatted ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff could not format ${PAGE} for UTF-8: exit status ${status}\n${errors}")
endif()
string(REGEX REPLACE "‐\n *" "" formatted "${formatted}")
string(REGEX REPLACE "[ \n]+" " " formatted " ${formatted} ")
string(REGEX REPLACE "[^ -~]+" "@" formatted "${formatted}")
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../main/line-notes.txt" notes ENCODING UTF-8)
set(number 0)
foreach(note IN LISTS notes)
  math(EXPR number "${number} + 1")
  string(REPLACE "`" "" wanted " ${number}. ${note} ")
  string(REGEX REPLACE "[^ -~]+" "@" wanted "${wanted}")
  string(FIND "${formatted}" "${wanted}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the manual page lacks what line ${number} shows, as item ${number}:${wanted}")
  endif()
endforeach()
if(number EQUAL 0)
  message(SEND_ERROR "main/line-notes.txt holds no note")
endif()

string(REPLACE "|" ";" REPORTS "${REPORTS}")
foreach(report IN LISTS REPORTS)
  file(READ "${EXPECTED_DIR}/${report}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REGEX REPLACE "^\n+" "" text "${text}")
  expect_lines("the report of ${report}" "${text}")
endforeach()
