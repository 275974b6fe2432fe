# The coverage build's counters (cmake/ShapesCoverage.cmake).
#
#   cmake -DMODE=zero -DBUILD_DIR=dir -P coverage_report.cmake
#   cmake -DMODE=report -DBUILD_DIR=dir -DSOURCE_DIR=dir -DGCOVR=gcovr
#         -DGCOV=gcov-12 -P coverage_report.cmake
#
# zero: removes every *.gcda under BUILD_DIR.
# report: writes BUILD_DIR/coverage/index.html (a page per source file, every
# line and branch), summary.json, and summary.txt, the one line that CI
# prints: lines and branches of arithmetic/, platform/, format/, objects/, shapes/, main/, runs/ and trace/ reached. Branches
# that only lead to an exception's unwinding are not counted: the compiler
# adds one to every call that may throw. It fails when a line or a branch is
# not reached: gcovr's --fail-under-line and --fail-under-branch 100, checked
# by gcovr after it has written the report; summary.txt is written before
# this script fails.
cmake_minimum_required(VERSION 3.25)

if(MODE STREQUAL "zero")
  file(GLOB_RECURSE counters "${BUILD_DIR}/*.gcda")
  list(LENGTH counters count)
  if(counters)
    file(REMOVE ${counters})
  endif()
  message(STATUS "coverage counters removed: ${count} files")
  return()
endif()
if(NOT MODE STREQUAL "report")
  message(FATAL_ERROR "MODE must be zero or report, not '${MODE}'")
endif()

file(GLOB_RECURSE counters "${BUILD_DIR}/*.gcda")
if(NOT counters)
  message(FATAL_ERROR "no coverage counters under ${BUILD_DIR}: run the tests first "
    "(ctest --preset coverage)")
endif()

set(out "${BUILD_DIR}/coverage")
file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}")
execute_process(
  COMMAND "${GCOVR}" --root "${SOURCE_DIR}" --object-directory "${BUILD_DIR}"
    --gcov-executable "${GCOV}"
    --filter "arithmetic/" --filter "platform/" --filter "format/" --filter "objects/"
    --filter "shapes/" --filter "main/" --filter "runs/" --filter "trace/"
    --exclude-throw-branches
    --fail-under-line 100 --fail-under-branch 100
    --html-details "${out}/index.html" --html-title "shapes-demo coverage"
    --json-summary "${out}/summary.json"
    "${BUILD_DIR}"
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
# gcovr's 2, 4 and 6 after a written report: lines (2), branches (4) or both
# (6) below 100 %.
set(below_100 FALSE)
if(status MATCHES "^[246]$" AND EXISTS "${out}/summary.json")
  set(below_100 TRUE)
elseif(NOT status EQUAL 0)
  message(FATAL_ERROR "gcovr failed (exit status ${status}):\n${errors}")
elseif(errors)
  message(WARNING "gcovr:\n${errors}")
endif()

file(READ "${out}/summary.json" summary)
foreach(kind line branch)
  string(JSON ${kind}_covered GET "${summary}" ${kind}_covered)
  string(JSON ${kind}_total GET "${summary}" ${kind}_total)
  # One decimal, rounded down: 100.0% only when every one is reached.
  set(${kind}_percent "--")
  if(${kind}_total GREATER 0)
    math(EXPR permille "${${kind}_covered} * 1000 / ${${kind}_total}")
    math(EXPR whole "${permille} / 10")
    math(EXPR tenth "${permille} % 10")
    set(${kind}_percent "${whole}.${tenth}")
  endif()
endforeach()
set(text "coverage of arithmetic/, platform/, format/, objects/, shapes/, main/, runs/, trace/: lines ${line_percent}% (${line_covered} of ${line_total}), branches ${branch_percent}% (${branch_covered} of ${branch_total})")
file(WRITE "${out}/summary.txt" "${text}\n")
message(STATUS "${text}")
message(STATUS "report: ${out}/index.html")
if(below_100)
  string(STRIP "${errors}" errors)
  message(FATAL_ERROR "gcovr: not every line and branch is reached (${out}/index.html):\n${errors}")
endif()
