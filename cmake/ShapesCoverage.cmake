# The coverage build (SHAPES_COVERAGE, the `coverage` presets): every target
# is built with gcc --coverage, and two targets handle the counters.
#
#   coverage-zero    removes the counters (*.gcda) of earlier runs; the
#                    `coverage` build preset runs it after every build, so the
#                    report counts one test run of the objects as built.
#   coverage-report  reads the counters with gcovr: an HTML report with every
#                    source line in coverage/index.html and the one-line
#                    summary in coverage/summary.txt, for the program's own
#                    code and the trace's (arithmetic/, platform/, format/,
#                    objects/, shapes/, main/, runs/ and trace/; the tests are
#                    not counted). It fails, and so the `coverage` workflow
#                    does, when a line or branch is not reached (gcovr's
#                    --fail-under-line and --fail-under-branch 100).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "SHAPES_COVERAGE needs g++ (gcov); the compiler is ${CMAKE_CXX_COMPILER_ID}")
endif()
string(REGEX MATCH "^[0-9]+" gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
find_program(SHAPES_GCOV_PROGRAM NAMES gcov-${gcc_major} gcov REQUIRED)
find_program(SHAPES_GCOVR_PROGRAM gcovr)
if(NOT SHAPES_GCOVR_PROGRAM)
  message(FATAL_ERROR "the coverage build needs gcovr: sudo cmake/install-deps coverage")
endif()

set(coverage_script "${PROJECT_SOURCE_DIR}/cmake/coverage_report.cmake")
add_custom_target(coverage-zero
  COMMAND "${CMAKE_COMMAND}" -DMODE=zero "-DBUILD_DIR=${PROJECT_BINARY_DIR}" -P "${coverage_script}"
  COMMENT "Removing the coverage counters of earlier runs"
  VERBATIM)
add_custom_target(coverage-report
  COMMAND "${CMAKE_COMMAND}" -DMODE=report "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
    "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DGCOVR=${SHAPES_GCOVR_PROGRAM}"
    "-DGCOV=${SHAPES_GCOV_PROGRAM}" -P "${coverage_script}"
  COMMENT "Coverage report of arithmetic/, platform/, format/, objects/, shapes/, main/, runs/ and trace/"
  VERBATIM)
