# Writes the web page's drawing.js from web/drawing.js at build time, with
# the run's shapes as the program builds them and what X is made of in each
# of the page's runs written in:
#
#   cmake -DNODE=node -DTRACE=shapes-trace.js -DX_RUNS=x_runs.js
#         -DINPUT=web/drawing.js -DOUTPUT=<build>/web/drawing.js -P web_drawing.cmake
#
# The shapes are what `shapes-trace --shapes` writes: one JSON line, ended in
# CR LF, taken from the program's own Main::BuildShapes. X_RUNS is a file
# holding the JavaScript object of the runs' heap_copy and
# empty_x_after_line (web/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)

# Through a file, checked as hex: execute_process's OUTPUT_VARIABLE and a
# plain file(READ) both turn CR LF into LF.
execute_process(COMMAND "${NODE}" "${TRACE}" --shapes
  OUTPUT_FILE "${OUTPUT}.shapes" ERROR_VARIABLE problem RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TRACE} --shapes: exit status ${status}: ${problem}")
endif()
file(READ "${OUTPUT}.shapes" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR length "${length} - 4")
if(length LESS 2)
  message(FATAL_ERROR "${TRACE} --shapes: no line")
endif()
string(SUBSTRING "${hex}" ${length} -1 line_end)
string(SUBSTRING "${hex}" 0 ${length} hex)
string(REGEX MATCHALL ".." bytes "${hex}")
list(FIND bytes 0a inner_lf)
list(FIND bytes 0d inner_cr)
if(NOT line_end STREQUAL "0d0a" OR NOT inner_lf EQUAL -1 OR NOT inner_cr EQUAL -1)
  message(FATAL_ERROR "${TRACE} --shapes: not one line ended in CR LF: ${hex}${line_end}")
endif()
# The line without its line end (which file(READ) gives as LF).
file(READ "${OUTPUT}.shapes" shapes)
string(STRIP "${shapes}" shapes)
file(REMOVE "${OUTPUT}.shapes")
# Every number the drawing takes must be there: a JSON error fails the build.
foreach(key point centre radius updatedRadius rectangle corner lines)
  string(JSON value GET "${shapes}" ${key})
endforeach()

set(SHAPES_RUN_SHAPES "${shapes}")
file(READ "${X_RUNS}" SHAPES_PAGE_X_RUNS)
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
