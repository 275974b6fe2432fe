# web/runs.json, read once for the whole build: every run of demo_variants
# that the tests and the web page make, with what it must write (test name,
# variant, expected standard output and standard error, exit status, and the
# page's title for the runs the page offers). The process tests
# (tests/CMakeLists.txt), the page and its browser tests (web/CMakeLists.txt)
# all take their runs from here.
#
#   shapes_runs                the file's text, for string(JSON ... GET)
#   shapes_run_indexes         the index of every run
#   shapes_page_run_indexes    the index of every run with a "page" title
file(READ "${PROJECT_SOURCE_DIR}/web/runs.json" shapes_runs)
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/web/runs.json")
string(JSON shapes_run_count LENGTH "${shapes_runs}")
set(shapes_run_indexes "")
set(shapes_page_run_indexes "")
foreach(index RANGE 1 ${shapes_run_count})
  math(EXPR index "${index} - 1")
  list(APPEND shapes_run_indexes ${index})
  string(JSON page ERROR_VARIABLE no_page GET "${shapes_runs}" ${index} page)
  if(NOT no_page)
    list(APPEND shapes_page_run_indexes ${index})
  endif()
endforeach()
unset(page)
unset(no_page)
unset(shapes_run_count)
