# Runs one program as a process and compares its standard output and standard
# error with expected files byte for byte, and its exit status with a number.
#
#   cmake -DPROGRAM=... [-DARGS=a|b] [-DEMULATOR=wine|--flag] [-DENV=VAR=value|...]
#         [-DSTDOUT_TO=/dev/full] -DEXPECTED_STDOUT=file -DEXPECTED_STDERR=file
#         -DEXPECTED_EXIT=n -DWORK_DIR=dir -DNAME=test-name -P run_and_compare.cmake
#
# Lists are separated by "|". With STDOUT_TO, standard output goes to that
# path and is not compared.
#
#   cmake -DRESULT_DIR=dir [-DSTDOUT_TO=...] -DEXPECTED_STDOUT=file ... -DNAME=test-name -P run_and_compare.cmake
#
# compares a run made elsewhere instead (the Windows virtual machine's batch,
# tools/windows-vm/run-batch): its streams and status are the files NAME.stdout,
# NAME.stderr and NAME.status in RESULT_DIR.
cmake_minimum_required(VERSION 3.25)

if(RESULT_DIR)
  set(stdout_file "${RESULT_DIR}/${NAME}.stdout")
  set(stderr_file "${RESULT_DIR}/${NAME}.stderr")
  set(compared stdout stderr)
  if(STDOUT_TO)
    set(compared stderr)
  endif()
  if(NOT EXISTS "${RESULT_DIR}/${NAME}.status")
    message(FATAL_ERROR "${NAME}: no result in ${RESULT_DIR} (did windows_vm.batch run?)")
  endif()
  file(STRINGS "${RESULT_DIR}/${NAME}.status" exit_status LIMIT_COUNT 1)
else()
  foreach(list_var ARGS EMULATOR ENV)
    string(REPLACE "|" ";" ${list_var} "${${list_var}}")
  endforeach()

  set(stdout_file "${WORK_DIR}/${NAME}.stdout")
  set(stderr_file "${WORK_DIR}/${NAME}.stderr")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  set(compared stdout stderr)
  if(STDOUT_TO)
    set(stdout_file "${STDOUT_TO}")
    set(compared stderr)
  endif()

  set(command ${EMULATOR} "${PROGRAM}" ${ARGS})
  if(ENV)
    set(command "${CMAKE_COMMAND}" -E env ${ENV} ${command})
  endif()
  execute_process(COMMAND ${command}
    INPUT_FILE "${CMAKE_CURRENT_LIST_FILE}"  # anything but a terminal: the program reads no input
    OUTPUT_FILE "${stdout_file}"
    ERROR_FILE "${stderr_file}"
    RESULT_VARIABLE exit_status)
endif()

set(failed FALSE)
foreach(stream ${compared})
  string(TOUPPER "${stream}" upper)
  file(READ "${${stream}_file}" actual HEX)
  file(READ "${EXPECTED_${upper}}" expected HEX)
  if(NOT actual STREQUAL expected)
    file(READ "${${stream}_file}" actual_text)
    file(READ "${EXPECTED_${upper}}" expected_text)
    message(SEND_ERROR "${stream} differs\n"
      "expected (hex): ${expected}\n  actual (hex): ${actual}\n"
      "expected:\n${expected_text}\nactual:\n${actual_text}")
    set(failed TRUE)
  endif()
endforeach()
if(NOT exit_status STREQUAL EXPECTED_EXIT)
  message(SEND_ERROR "exit status ${exit_status}, expected ${EXPECTED_EXIT}")
  set(failed TRUE)
endif()
if(failed AND RESULT_DIR AND STDOUT_TO STREQUAL "-")
  file(READ "${stdout_file}" actual_text)
  message(STATUS "standard output:\n${actual_text}")
endif()
if(NOT failed)
  message(STATUS "${NAME}: ${compared} and exit status ${exit_status} as expected")
endif()
