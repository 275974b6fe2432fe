# The runs: runs/runs.json, the one table of them, read with CMake's own JSON
# parser. Each run is a JSON object:
#
#   name, description   demo_runs NAME and its line in the usage texts
#   test                its process test, frame.TEST
#   out, err, status    what it writes (files of tests/expected/) and its exit status
#   page                {title, button}: the web page offers it (optional)
#   heap_copy           what X holds instead of the program's heap copy: "none"
#                       (empty), "refused" (the heap is exhausted) or {kind, at,
#                       corner} with kind Object, Point, Rectangle or
#                       DerivedCircle, at the position ([x, y], the circle's when
#                       left out) and corner a Rectangle's Corner ([0, 0] when
#                       left out) (optional)
#   empty_x_after_line  X is emptied after this line (optional)
#   routine             a routine of runs/runs.cpp that the frame runs instead
#                       of the run (optional)
#   hostile_fpu         true: the frame starts from a wrong floating-point mode
#                       (optional)
#
# From it:
#   SHAPES_RUNS_FILE         the file; SHAPES_RUNS its text
#   shapes_run_indexes       the index of every run
#   shapes_page_run_indexes  the index of every run with a page
#   <build>/generated/runs/table.inc   the C++ table's entries (runs/runs.cpp)
set(SHAPES_RUNS_FILE "${PROJECT_SOURCE_DIR}/runs/runs.json")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${SHAPES_RUNS_FILE}")
file(READ "${SHAPES_RUNS_FILE}" SHAPES_RUNS)

# shapes_runs_get(VAR INDEX KEY... [OPTIONAL]): the run's value at KEY..., or
# a configure error naming the run and the key; with OPTIONAL, empty when the
# key is absent.
function(shapes_runs_get var index)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OPTIONAL" "" "")
  string(JSON value ERROR_VARIABLE error GET "${SHAPES_RUNS}" ${index} ${arg_UNPARSED_ARGUMENTS})
  if(error)
    if(arg_OPTIONAL)
      set(value "")
    else()
      list(JOIN arg_UNPARSED_ARGUMENTS "." key)
      message(FATAL_ERROR "runs/runs.json: run ${index} has no ${key}")
    endif()
  endif()
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

# A C++ string literal of `text`.
function(shapes_runs_literal var text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${var} "\"${text}\"" PARENT_SCOPE)
endfunction()

# A C++ Position of a JSON [x, y].
function(shapes_runs_position var pair)
  string(JSON x GET "${pair}" 0)
  string(JSON y GET "${pair}" 1)
  set(${var} "Position{static_cast<float>(${x}), static_cast<float>(${y})}" PARENT_SCOPE)
endfunction()

string(JSON count LENGTH "${SHAPES_RUNS}")
set(shapes_run_indexes "")
set(shapes_page_run_indexes "")
set(table "// Made by the build from runs/runs.json: the entries of Runs::kRuns.\n")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(APPEND shapes_run_indexes ${index})
  set(entry "")
  foreach(field name description test out err)
    shapes_runs_get(value ${index} ${field})
    shapes_runs_literal(value "${value}")
    string(APPEND entry ".${field} = ${value}, ")
  endforeach()
  shapes_runs_get(status ${index} status)
  string(APPEND entry ".status = ${status}")
  string(JSON page ERROR_VARIABLE no_page GET "${SHAPES_RUNS}" ${index} page)
  if(NOT no_page)
    list(APPEND shapes_page_run_indexes ${index})
    shapes_runs_get(title ${index} page title)
    shapes_runs_literal(title "${title}")
    string(APPEND entry ", .page = ${title}")
  endif()
  string(JSON type ERROR_VARIABLE none TYPE "${SHAPES_RUNS}" ${index} heap_copy)
  if(type STREQUAL "STRING")
    shapes_runs_get(copy ${index} heap_copy)
    if(copy STREQUAL "none")
      string(APPEND entry ", .heap_copy = {.kind = Kind::kNone}")
    elseif(copy STREQUAL "refused")
      string(APPEND entry ", .heap_copy = {.kind = Kind::kRefused}")
    else()
      message(FATAL_ERROR "runs/runs.json: run ${index}: heap_copy \"${copy}\" is neither "
        "\"none\", \"refused\" nor an object")
    endif()
  elseif(type STREQUAL "OBJECT")
    shapes_runs_get(kind ${index} heap_copy kind)
    string(APPEND entry ", .heap_copy = {.kind = Kind::k${kind}")
    string(JSON at ERROR_VARIABLE no_at GET "${SHAPES_RUNS}" ${index} heap_copy at)
    if(NOT no_at)
      shapes_runs_position(at "${at}")
      string(APPEND entry ", .at = ${at}")
    endif()
    string(JSON corner ERROR_VARIABLE no_corner GET "${SHAPES_RUNS}" ${index} heap_copy corner)
    if(NOT no_corner)
      shapes_runs_position(corner "${corner}")
      string(APPEND entry ", .corner = ${corner}")
    endif()
    string(APPEND entry "}")
  endif()
  shapes_runs_get(line ${index} empty_x_after_line OPTIONAL)
  if(NOT line STREQUAL "")
    string(APPEND entry ", .empty_x_after_line = ${line}")
  endif()
  shapes_runs_get(routine ${index} routine OPTIONAL)
  if(NOT routine STREQUAL "")
    string(APPEND entry ", .routine = ${routine}")
  endif()
  shapes_runs_get(hostile ${index} hostile_fpu OPTIONAL)
  if(hostile)
    string(APPEND entry ", .hostile_fpu = true")
  endif()
  string(APPEND table "{${entry}},\n")
endforeach()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/runs/table.inc" CONTENT "${table}" @ONLY)
foreach(variable count last index entry field value status page no_page title type none copy
    kind at no_at corner no_corner line routine hostile table)
  unset(${variable})
endforeach()
