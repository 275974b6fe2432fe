# The runs (runs/runs.cpp, kRuns), read once for the whole build from the
# table's text: every run of demo_variants that the tests and the web page
# make, with what it must write. The process tests (tests/CMakeLists.txt),
# the page and its browser tests (web/CMakeLists.txt) all take their runs
# from here, as JSON, one object per run with the fields test, variant,
# stdout, stderr, status and, for the runs the page offers (those with a
# .page), page and x.
#
#   shapes_runs                that JSON, for string(JSON ... GET); also
#                              written to <build>/runs.json for the browser test
#   shapes_run_indexes         the index of every run
#   shapes_page_run_indexes    the index of every run with a "page" title
set(runs_source "${PROJECT_SOURCE_DIR}/runs/runs.cpp")
file(READ "${runs_source}" text)
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${runs_source}")
# One list item per run: the text from each ".name = " to the next. The
# table's own semicolons would split the list, and its brackets would group
# items: neither is needed here.
string(REGEX REPLACE "[][;]" " " text "${text}")
string(REPLACE "{.name = " ";" text "${text}")
list(POP_FRONT text)
set(shapes_runs "[]")
set(shapes_run_indexes "")
set(shapes_page_run_indexes "")
set(index 0)
foreach(entry IN LISTS text)
  # A string field may be split into adjacent literals ("a" "b").
  foreach(field name description test out err page x)
    set(value "")
    if(field STREQUAL "name")
      string(REGEX MATCH "^((\"[^\"]*\"[ \n]*)+)" literals "${entry}")
    else()
      string(REGEX MATCH "\\.${field} = ((\"[^\"]*\"[ \n]*)+)" literals "${entry}")
    endif()
    set(parts "")
    if(literals)
      string(REGEX MATCHALL "\"[^\"]*\"" parts "${CMAKE_MATCH_1}")
    endif()
    foreach(part IN LISTS parts)
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" part "${part}")
      string(APPEND value "${part}")
    endforeach()
    if(NOT parts AND NOT field MATCHES "^(page|x)$")
      message(FATAL_ERROR "runs/runs.cpp: run ${index} has no string .${field}")
    endif()
    set(${field} "${value}")
  endforeach()
  if(NOT entry MATCHES "\\.status = ([0-9]+)")
    message(FATAL_ERROR "runs/runs.cpp: the run '${name}' has no number .status")
  endif()
  set(status ${CMAKE_MATCH_1})
  set(run "{}")
  foreach(pair test:test variant:name stdout:out stderr:err)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 field)
    string(JSON run SET "${run}" ${key} "\"${${field}}\"")
  endforeach()
  string(JSON run SET "${run}" status ${status})
  if(NOT page STREQUAL "")
    string(JSON run SET "${run}" page "\"${page}\"")
    string(JSON run SET "${run}" x "\"${x}\"")
    list(APPEND shapes_page_run_indexes ${index})
  endif()
  string(JSON shapes_runs SET "${shapes_runs}" ${index} "${run}")
  list(APPEND shapes_run_indexes ${index})
  math(EXPR index "${index} + 1")
endforeach()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/runs.json" CONTENT "${shapes_runs}\n")
unset(text)
unset(runs_source)
foreach(variable entry field value literals parts part name description test out err
    page x status run pair key index)
  unset(${variable})
endforeach()
