# shapes-trace's choice of a run and of a line: each run alone, and each
# line of the first run alone, gives exactly its part of the whole trace (the
# expected file of `shapes-trace` without arguments: each line's trace ends
# with an empty line, in the order of the runs of RUNS, runs/runs.json).
#
#   cmake -DPROGRAM=shapes-trace [-DEMULATOR=wine|--flag] -DEXPECTED=trace.txt
#         -DRUNS=runs.json -DLINES=count -DWORK_FILE=file
#         -P trace_selection_check.cmake
#
# WORK_FILE holds each run's standard output in turn: one per test.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")

# Bytes are compared as hex: file(READ) without HEX drops the CRs.
set(work_file "${WORK_FILE}")

# Runs shapes-trace with the arguments given; fails unless it exits 0, writes
# nothing on standard error and writes the bytes `expected_hex` on standard
# output.
function(expect_trace expected_hex)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGN}
    INPUT_FILE "${CMAKE_CURRENT_LIST_FILE}"
    OUTPUT_FILE "${work_file}" ERROR_VARIABLE err RESULT_VARIABLE status)
  file(READ "${work_file}" out HEX)
  if(NOT status STREQUAL "0" OR NOT err STREQUAL "" OR NOT out STREQUAL expected_hex)
    file(READ "${work_file}" out_text)
    message(FATAL_ERROR "shapes-trace ${ARGN}: exit status ${status}, standard error:\n${err}\n"
      "standard output:\n${out_text}\nis not its part of ${EXPECTED}")
  endif()
endfunction()

file(READ "${EXPECTED}" rest HEX)
file(READ "${RUNS}" runs)
string(JSON count LENGTH "${runs}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON run GET "${runs}" ${index} name)
  set(whole_run "")
  foreach(line RANGE 1 ${LINES})
    # A line's trace ends with CR LF and an empty line.
    string(FIND "${rest}" "0d0a0d0a" end)
    math(EXPR odd "${end} % 2")
    if(end EQUAL -1 OR odd)
      message(FATAL_ERROR "${EXPECTED} ends before line ${line} of the ${run} run")
    endif()
    math(EXPR cut "${end} + 8")
    string(SUBSTRING "${rest}" 0 ${cut} part)
    string(SUBSTRING "${rest}" ${cut} -1 rest)
    string(APPEND whole_run "${part}")
    if(index EQUAL 0)
      expect_trace("${part}" ${run} ${line})
    endif()
  endforeach()
  expect_trace("${whole_run}" ${run})
endforeach()
if(NOT rest STREQUAL "")
  message(FATAL_ERROR "${EXPECTED} holds more than the runs of this check")
endif()
