# Checks that the places which restate a fact agree with its one source, and
# that the maintainer's map (docs/README.md) names only what exists:
#
# - the output where it is restated by hand (the README's example, the
#   numbers of the run's diagram): tests/expected/complete.out; the reports
#   the docs show: those of tests/expected/;
# - the copies of a rule kept outside its home (the manual page, the README,
#   the web page): each holds the rule's words as its home does;
# - the runs the docs name: those of runs/runs.json;
# - the map's rows: each file, symbol, test, preset and section exists;
# - the table of presets and CI stages: every preset of CMakePresets.json and
#   every stage of .ci/run, each preset with the stages that run it;
# - the table of what catches what: the cells of the presets whose build
#   folder this is against their tests (`ctest --preset NAME
#   --show-only=json-v1`), and every test listed there in some row;
# - every link between the docs: its file and its section exist.
#
#   cmake -DSOURCE_DIR=<project root> -DBINARY_DIR=<this build folder>
#         [-DCTEST_COMMAND=ctest] -P lists_agree_check.cmake
#
# Every disagreement is reported (file and what it lacks), then the check
# fails; it passes silently but for the lines that say what it compared and
# which presets it could not list.
cmake_minimum_required(VERSION 3.25)

set(expected_dir "${SOURCE_DIR}/tests/expected")
# disagree(message...): reports one disagreement; the check fails at its end.
set_property(GLOBAL PROPERTY disagreements 0)
function(disagree)
  message(SEND_ERROR ${ARGN})
  get_property(count GLOBAL PROPERTY disagreements)
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY disagreements ${count})
endfunction()

# expect_in(TEXT_VAR wanted message...): a disagreement unless the text in
# TEXT_VAR holds `wanted`.
function(expect_in text_var wanted)
  string(FIND "${${text_var}}" "${wanted}" at)
  if(at EQUAL -1)
    disagree(${ARGN})
  endif()
endfunction()

# expect_same(A_VAR B_VAR LACKS EXTRA): the two lists hold the same items; a
# disagreement for each item of A that B lacks (the text LACKS, @ITEM@ the
# item) and for each item of B that A lacks (EXTRA).
function(expect_same a_var b_var lacks extra)
  foreach(item IN LISTS ${a_var})
    if(NOT item IN_LIST ${b_var})
      string(REPLACE "@ITEM@" "${item}" text "${lacks}")
      disagree("${text}")
    endif()
  endforeach()
  foreach(item IN LISTS ${b_var})
    if(NOT item IN_LIST ${a_var})
      string(REPLACE "@ITEM@" "${item}" text "${extra}")
      disagree("${text}")
    endif()
  endforeach()
endfunction()

# read_text(VAR path): the file's text with CR LF made LF.
function(read_text var path)
  file(READ "${path}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# The output: the six lines of complete.out, each split into its label and
# its number (file(STRINGS) gives each line without its CR).
file(STRINGS "${expected_dir}/complete.out" lines)
list(LENGTH lines line_count)
set(labels "")
set(numbers "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^(.*: )([^ ]+)$")
    disagree("complete.out: '${line}' is not a label and a number")
    continue()
  endif()
  list(APPEND labels "${CMAKE_MATCH_1}")
  list(APPEND numbers "${CMAKE_MATCH_2}")
endforeach()

# Where the output is restated by hand: file, the form of each line in it
# (@LABEL@, @NUMBER@ and @LINE@ stand for the line's parts), and the lines
# (1-6, with commas) it restates. The README's example of the output is the
# one copy of its lines kept by hand; the manual page, the Windows README,
# the web page and the benchmarks' C floor are made from complete.out by the
# build (cmake/ShapesOutput.cmake), and no document states its size by hand.
set(restated
  "README.md" "    @LINE@\n" "1,2,3,4,5,6"
  # The run's sequence diagram gives the two numbers that come through X.
  "docs/design.md" "H-->>M: @NUMBER@" "5,6")
while(restated)
  list(POP_FRONT restated file form which)
  read_text(text "${SOURCE_DIR}/${file}")
  string(REPLACE "," ";" which "${which}")
  foreach(index IN LISTS which)
    math(EXPR at "${index} - 1")
    list(GET labels ${at} label)
    list(GET numbers ${at} number)
    string(REPLACE "@LINE@" "${label}${number}" wanted "${form}")
    string(REPLACE "@LABEL@" "${label}" wanted "${wanted}")
    string(REPLACE "@NUMBER@" "${number}" wanted "${wanted}")
    expect_in(text "${wanted}"
      "${file}: line ${index} of the output, '${label}${number}', is not restated as it is written")
  endforeach()
endwhile()

# The runs: runs/runs.json, the one table of them.
file(READ "${SOURCE_DIR}/runs/runs.json" runs)
string(JSON run_count LENGTH "${runs}")
math(EXPR last "${run_count} - 1")
set(run_names "")
set(page_names "")
foreach(index RANGE ${last})
  string(JSON name GET "${runs}" ${index} name)
  list(APPEND run_names "${name}")
  string(JSON page ERROR_VARIABLE no_page GET "${runs}" ${index} page)
  if(NOT no_page)
    list(APPEND page_names "${name}")
  endif()
endforeach()

# Every run that the docs tell a reader to start exists.
foreach(file README.md docs/testing.md)
  read_text(text "${SOURCE_DIR}/${file}")
  string(REGEX MATCHALL "demo_runs [a-z0-9-]+" named "${text}")
  foreach(command IN LISTS named)
    string(REPLACE "demo_runs " "" name "${command}")
    if(NOT name IN_LIST run_names)
      disagree("${file}: names 'demo_runs ${name}', which is no run of runs/runs.json")
    endif()
  endforeach()
endforeach()

# The copies of a rule that must stay outside its home, where a reader meets
# them: its home, then each copy, as file and words, and "-" after the last
# copy (compared with runs of white space made one space, backticks and
# double quotes left out, and groff's \- read as -). A rule's words changed
# in its home fail here until this list and every copy say them too.
set(copies
  # The line end: Platform::kLineEnd.
  "platform/platform.hpp" "kLineEnd = \\r\\n"
  "README.md" "Every line ends in CR LF (the two bytes 0x0D 0x0A) on every system"
  "main/shapes-demo.1.in" "The line end is CR LF (0x0D 0x0A) on every system"
  "web/index.html" "0d 0a</span>, CR LF" "-"
  # The rounding of the number format: Format::FormatFixed2's contract.
  "format/number_format.hpp" "halves away from zero: 0.125 gives 0.13"
  "README.md" "halves away from zero (0.125 gives 0.13"
  "main/shapes-demo.1.in" "halves away from zero, so 0.125 gives 0.13" "-"
  # Infinities and NaN, in the same contract.
  "format/number_format.hpp" "Infinities and NaN: +Inf, -Inf, NaN"
  "README.md" "Infinities and NaN are written +Inf, -Inf and NaN"
  "main/shapes-demo.1.in" "infinity is written .BR +Inf , negative infinity .B -Inf and a NaN .BR NaN" "-")
# plain(VAR): the text as the copies are compared.
function(plain var)
  string(REGEX REPLACE "\n[ \t]*//" "\n" text "${${var}}")
  string(REGEX REPLACE "[`\"]" "" text "${text}")
  string(REPLACE "\\-" "-" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
set(home "")
while(copies)
  list(POP_FRONT copies file)
  if(file STREQUAL "-")
    set(home "")
    continue()
  endif()
  list(POP_FRONT copies words)
  read_text(text "${SOURCE_DIR}/${file}")
  plain(text)
  plain(words)
  if(NOT home)
    set(home "${file}")
    expect_in(text "${words}" "${file}: lacks '${words}', the rule as its copies give it "
      "(tests/lists_agree_check.cmake, the copies): change the copies with it")
  else()
    expect_in(text "${words}" "${file}: lacks '${words}', its copy of the rule in ${home}")
  endif()
endwhile()

# Every failure report the README and docs/testing.md show is one that a run
# writes: a line of a file of tests/expected/ (of a text cut with "…", or
# with <reason> or <text> in it, its part before them; of a refused output,
# its part before the C runtime's reason). `raised KIND : message` is the
# form, not a report.
file(GLOB report_files "${expected_dir}/*.err")
set(report_lines "\n")
foreach(file IN LISTS report_files)
  read_text(text "${file}")
  string(APPEND report_lines "${text}\n")
endforeach()
foreach(file README.md docs/testing.md)
  read_text(text "${SOURCE_DIR}/${file}")
  string(REGEX MATCHALL "`raised [^`]*`" shown "${text}")
  foreach(report IN LISTS shown)
    string(REGEX REPLACE "^`|`$" "" report "${report}")
    if(report MATCHES "KIND")
      continue()
    endif()
    string(REGEX REPLACE "(…|<[a-z]+>).*$" "" start "${report}")
    string(REGEX REPLACE "(standard output: ).*$" "\\1" start "${start}")
    if(start STREQUAL report)
      expect_in(report_lines "\n${report}\n" "${file}: shows the report '${report}', which no run writes")
    else()
      expect_in(report_lines "\n${start}" "${file}: shows the report '${report}', which no run writes")
    endif()
  endforeach()
endforeach()

# Every report that a failing run writes is shown in docs/testing.md's table
# of reports, with the command of a run that makes it.
read_text(testing "${SOURCE_DIR}/docs/testing.md")
string(FIND "${testing}" "\n## Seeing each failure report" at)
string(SUBSTRING "${testing}" ${at} -1 report_table)
set(shown_reports "")
foreach(index RANGE ${last})
  string(JSON name GET "${runs}" ${index} name)
  string(JSON err GET "${runs}" ${index} err)
  string(FIND "${report_table}" "demo_runs ${name}`" command)
  string(FIND "${report_table}" "`${name}`" named)
  if(NOT command EQUAL -1 OR NOT named EQUAL -1)
    list(APPEND shown_reports "${err}")
  endif()
endforeach()
foreach(index RANGE ${last})
  string(JSON status GET "${runs}" ${index} status)
  string(JSON name GET "${runs}" ${index} name)
  string(JSON err GET "${runs}" ${index} err)
  if(status GREATER 0 AND NOT err IN_LIST shown_reports)
    disagree("docs/testing.md: the report of the failing run '${name}' (${err}) is not in the "
      "table of reports (as `build/dev/tests/demo_runs ${name}`)")
  endif()
endforeach()

# --- The maintainer's map, docs/README.md: its three tables.

# escape(VAR): the text with ; [ ] and \ written <sc> <lb> <rb> <bs>, so that
# its lines and cells can be items of CMake lists.
function(escape var)
  string(REPLACE "\\" "<bs>" text "${${var}}")
  string(REPLACE ";" "<sc>" text "${text}")
  string(REPLACE "[" "<lb>" text "${text}")
  string(REPLACE "]" "<rb>" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# table_rows(OUT text heading header): the rows of every table under the
# section "## heading" (up to the next "## ") whose header row starts with
# `header`, each row a list item, its cells separated by "<cell>".
function(table_rows out text heading header)
  string(FIND "${text}" "\n## ${heading}\n" at)
  if(at EQUAL -1)
    disagree("docs/README.md: lacks the section '## ${heading}'")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${text}" ${at} -1 section)
  string(SUBSTRING "${section}" 1 -1 section)
  string(FIND "${section}" "\n## " end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${section}" 0 ${end} section)
  endif()
  escape(section)
  string(REPLACE "\n" ";" lines "${section}")
  set(rows "")
  set(inside FALSE)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^\\|")
      set(inside FALSE)
    elseif(inside AND NOT line MATCHES "^\\|---")
      string(REGEX REPLACE "^\\||\\| *$" "" line "${line}")
      string(REPLACE "|" "<cell>" line "${line}")
      list(APPEND rows "${line}")
    elseif(NOT inside)
      string(FIND "${line}" "${header}" is_header)
      if(is_header EQUAL 0)
        set(inside TRUE)
      endif()
    endif()
  endforeach()
  if(NOT rows)
    disagree("docs/README.md: '## ${heading}' has no table that starts '${header}'")
  endif()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# cells(OUT row): the row's cells as a list, each without its spaces around.
function(cells out row)
  string(REGEX REPLACE " *<cell> *" ";" row "${row}")
  string(STRIP "${row}" row)
  set(${out} "${row}" PARENT_SCOPE)
endfunction()

# quoted(OUT cell): what the cell holds in backticks, outside parentheses.
function(quoted out cell)
  string(REGEX REPLACE "\\([^)]*\\)" "" cell "${cell}")
  string(REGEX MATCHALL "`[^`]+`" items "${cell}")
  string(REPLACE "`" "" items "${items}")
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# glob_regex(OUT glob): the glob (* any text but a line end) as a regular
# expression for one name of a list of names, each between line ends.
function(glob_regex out glob)
  string(REGEX REPLACE "([].[+?^$()|\\\\])" "\\\\\\1" regex "${glob}")
  string(REPLACE "*" "[^\n]*" regex "${regex}")
  set(${out} "\n${regex}\n" PARENT_SCOPE)
endfunction()

read_text(map "${SOURCE_DIR}/docs/README.md")
file(READ "${SOURCE_DIR}/CMakePresets.json" presets)

# The presets of each kind that are not hidden, as "kind:name", and the test
# presets with their configure presets.
set(preset_kinds configure build test workflow package)
set(json_presets "")
set(test_presets "")
foreach(kind IN LISTS preset_kinds)
  string(JSON count ERROR_VARIABLE none LENGTH "${presets}" ${kind}Presets)
  if(none OR count EQUAL 0)
    continue()
  endif()
  math(EXPR last_preset "${count} - 1")
  foreach(index RANGE ${last_preset})
    string(JSON name GET "${presets}" ${kind}Presets ${index} name)
    string(JSON hidden ERROR_VARIABLE not_hidden GET "${presets}" ${kind}Presets ${index} hidden)
    if(not_hidden OR NOT hidden)
      list(APPEND json_presets "${kind}:${name}")
      if(kind STREQUAL "test")
        list(APPEND test_presets "${name}")
        string(JSON configure GET "${presets}" testPresets ${index} configurePreset)
        set(folder_of_${name} "${configure}")
      endif()
    endif()
  endforeach()
endforeach()
set(preset_names "${json_presets}")
list(TRANSFORM preset_names REPLACE "^[a-z]+:" "")
list(REMOVE_DUPLICATES preset_names)

# The stages of .ci/run: each stage's name (a loop's $cpu written out), and
# the presets each uses, as "name<in>preset": the presets it names itself,
# or, for a stage that runs one of the script's functions, those that the
# function names after --preset or build_only.
read_text(ci "${SOURCE_DIR}/.ci/run")
escape(ci)
string(REGEX MATCH "for cpu in ([a-z0-9_ ]+)<sc> do" _ "${ci}")
string(REPLACE " " ";" ci_cpus "${CMAKE_MATCH_1}")
string(REPLACE "\n" ";" ci_lines "${ci}")
set(ci_stages "")
set(ci_uses "")
foreach(line IN LISTS ci_lines)
  if(line MATCHES "^ *skip \"([^\"]+)\"")
    list(APPEND ci_stages "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ *stage \"([^\"]+)\" (.*)$")
    set(stage "${CMAKE_MATCH_1}")
    string(REPLACE "\"" "" arguments "${CMAKE_MATCH_2}")
    string(REPLACE " " ";" arguments "${arguments}")
    set(cpus "-")
    if(stage MATCHES "[$]cpu")
      set(cpus ${ci_cpus})
    endif()
    foreach(cpu IN LISTS cpus)
      string(REPLACE "$cpu" "${cpu}" name "${stage}")
      list(APPEND ci_stages "${name}")
      list(GET arguments 0 first)
      set(used "")
      if(first STREQUAL "--")
        # A command: the presets among its arguments, and those that its
        # function's body names after --preset or build_only.
        list(SUBLIST arguments 1 -1 command_line)
        list(GET command_line 0 command)
        foreach(argument IN LISTS command_line)
          if(argument IN_LIST preset_names)
            list(APPEND used "${argument}")
          endif()
        endforeach()
        string(REGEX MATCH "\n${command}\\(\\) {[^\n]*\n(([^}][^\n]*)?\n)*}" body "\n${ci}")
        string(REGEX MATCHALL "(--preset|build_only) [a-z0-9 -]*[a-z0-9]" named "${body}")
        foreach(item IN LISTS named)
          string(REGEX REPLACE "^--preset ([a-z0-9-]+).*$" "\\1" item "${item}")
          string(REGEX REPLACE "^build_only " "" item "${item}")
          string(REPLACE " " ";" item "${item}")
          list(APPEND used ${item})
        endforeach()
      else()
        foreach(argument IN LISTS arguments)
          string(REPLACE "$cpu" "${cpu}" argument "${argument}")
          list(APPEND used "${argument}")
        endforeach()
      endif()
      list(REMOVE_DUPLICATES used)
      foreach(preset IN LISTS used)
        list(APPEND ci_uses "${name}<in>${preset}")
      endforeach()
    endforeach()
  endif()
endforeach()

# The table of presets and CI stages: every preset of each kind in one row,
# every stage named in a row, and a preset's row names each stage that uses
# it; every test preset is used by a stage. A row "(no preset) command"
# stands for a stage without a preset.
table_rows(preset_rows "${map}" "Presets and CI stages" "| preset | kinds |")
set(table_presets "")
set(named_stages "")
foreach(row IN LISTS preset_rows)
  cells(row_cells "${row}")
  list(LENGTH row_cells cell_count)
  if(NOT cell_count EQUAL 5)
    disagree("docs/README.md, presets: a row of ${cell_count} cells, not 5: ${row}")
    continue()
  endif()
  list(GET row_cells 0 names)
  list(GET row_cells 1 kinds)
  list(GET row_cells 3 stages)
  string(REGEX MATCHALL "\"[^\"]+\"" stages "${stages}")
  string(REPLACE "\"" "" stages "${stages}")
  foreach(stage IN LISTS stages)
    list(APPEND named_stages "${stage}")
    if(NOT stage IN_LIST ci_stages)
      disagree("docs/README.md, presets: names the CI stage \"${stage}\", which .ci/run has not")
    endif()
  endforeach()
  if(names MATCHES "^\\(no preset\\)")
    continue()
  endif()
  quoted(names "${names}")
  string(REGEX MATCHALL "[a-z]+" kinds "${kinds}")
  foreach(name IN LISTS names)
    foreach(kind IN LISTS kinds)
      list(APPEND table_presets "${kind}:${name}")
    endforeach()
    set(in_ci FALSE)
    foreach(use IN LISTS ci_uses)
      if(NOT use MATCHES "^(.*)<in>${name}$")
        continue()
      endif()
      set(in_ci TRUE)
      if(NOT CMAKE_MATCH_1 IN_LIST stages)
        disagree("docs/README.md, presets: the row of '${name}' lacks the CI stage "
          "\"${CMAKE_MATCH_1}\", which uses it")
      endif()
    endforeach()
    if("test" IN_LIST kinds AND NOT in_ci)
      disagree(".ci/run: no stage runs the test preset '${name}'")
    endif()
  endforeach()
endforeach()
expect_same(json_presets table_presets
  "docs/README.md, presets: no row gives the preset '@ITEM@' (CMakePresets.json, kind:name)"
  "docs/README.md, presets: gives '@ITEM@' (kind:name), which CMakePresets.json has not")
foreach(stage IN LISTS ci_stages)
  if(NOT stage IN_LIST named_stages)
    disagree("docs/README.md, presets: no row names the CI stage \"${stage}\" of .ci/run")
  endif()
endforeach()

# The tests that each test preset of this build folder (BINARY_DIR) lists,
# as "\nname\n...": `ctest --preset NAME --show-only=json-v1`. Only the
# presets of this folder are compared, so that the verdict does not depend
# on which other build folders are there. A folder whose GoogleTest programs
# are not built yet (configured only) lists each as PROGRAM_NOT_BUILT: its
# presets are not compared then. tests_of_NAME holds the list; listed the
# presets that have one, unlisted the presets of this folder not compared
# and why.
if(NOT CTEST_COMMAND)
  set(CTEST_COMMAND ctest)
endif()
set(listed "")
set(unlisted "")
foreach(preset IN LISTS test_presets)
  set(folder "${SOURCE_DIR}/build/${folder_of_${preset}}")
  if(NOT folder PATH_EQUAL "${BINARY_DIR}")
    continue()
  endif()
  execute_process(COMMAND "${CTEST_COMMAND}" --preset ${preset} --show-only=json-v1
    WORKING_DIRECTORY "${SOURCE_DIR}" TIMEOUT 60
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  string(JSON count ERROR_VARIABLE not_json LENGTH "${output}" tests)
  if(NOT status EQUAL 0 OR not_json)
    disagree("ctest --preset ${preset} --show-only=json-v1: exit status ${status}\n"
      "${errors}${not_json}")
    continue()
  endif()
  set(names "")
  if(count GREATER 0)
    math(EXPR last_test "${count} - 1")
    foreach(index RANGE ${last_test})
      string(JSON name GET "${output}" tests ${index} name)
      list(APPEND names "${name}")
    endforeach()
  endif()
  set(not_built "${names}")
  list(FILTER not_built INCLUDE REGEX "_NOT_BUILT$")
  if(not_built)
    list(APPEND unlisted "${preset} (not built: ${not_built})")
  else()
    list(APPEND listed ${preset})
    set(tests_of_${preset} "${names}")
    string(REPLACE ";" "\n" joined "${names}")
    set(joined_${preset} "\n${joined}\n")
  endif()
endforeach()

# runs_in(OUT glob...): the listed presets where some test matches a glob.
function(runs_in out)
  set(found "")
  foreach(preset IN LISTS listed)
    foreach(glob IN LISTS ARGN)
      glob_regex(regex "${glob}")
      if(joined_${preset} MATCHES "${regex}")
        list(APPEND found ${preset})
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# What catches what: the columns are the test presets, every one once; a
# cell holds ✓ exactly where that preset lists a test of each of the row's
# globs; every test a preset lists is in some row.
table_rows(catch_rows "${map}" "What catches what, per platform" "| tests |")
string(REGEX MATCH "\n\\| tests \\|[^\n]*" header "${map}")
escape(header)
string(REGEX REPLACE "^\n\\||\\| *$" "" header "${header}")
string(REPLACE "|" "<cell>" header "${header}")
cells(columns "${header}")
# The columns before the presets: the tests, where they are defined, what
# change they catch.
list(FIND columns "fail on a change of" preset_column)
list(FIND columns "defined in" source_column)
math(EXPR preset_column "${preset_column} + 1")
foreach(at RANGE 1 ${preset_column})
  list(REMOVE_AT columns 0)
endforeach()
set(column_presets "")
foreach(column IN LISTS columns)
  quoted(names "${column}")
  list(APPEND column_presets ${names})
endforeach()
expect_same(test_presets column_presets
  "docs/README.md, what catches what: no column for the test preset '@ITEM@'"
  "docs/README.md, what catches what: a column for '@ITEM@', which is no test preset")
set(row_globs "")
set(catch_globs "")  # every row's globs, "glob<in>preset,preset" for the map
foreach(row IN LISTS catch_rows)
  cells(row_cells "${row}")
  list(GET row_cells 0 globs)
  quoted(globs "${globs}")
  list(APPEND row_globs ${globs})
  list(JOIN globs ", " row_name)
  list(GET row_cells ${source_column} sources)
  quoted(sources "${sources}")
  foreach(file IN LISTS sources)
    if(NOT EXISTS "${SOURCE_DIR}/${file}")
      disagree("docs/README.md, what catches what: ${row_name} is defined in ${file}, "
        "which does not exist")
    endif()
  endforeach()
  foreach(at RANGE 1 ${preset_column})
    list(REMOVE_AT row_cells 0)
  endforeach()
  set(marked "")
  foreach(column IN LISTS columns)
    list(LENGTH row_cells left)
    set(mark "")
    if(left GREATER 0)
      list(POP_FRONT row_cells mark)
    endif()
    quoted(names "${column}")
    if(mark MATCHES "✓")
      list(APPEND marked ${names})
    endif()
  endforeach()
  # Each glob of the row on its own: a row holds only tests that run in the
  # same presets.
  foreach(glob IN LISTS globs)
    runs_in(present "${glob}")
    foreach(preset IN LISTS listed)
      if(NOT preset IN_LIST column_presets)
        continue()
      elseif(preset IN_LIST marked AND NOT preset IN_LIST present)
        disagree("docs/README.md, what catches what: ${glob} (row ${row_name}) is marked in "
          "${preset}, which lists no such test")
      elseif(NOT preset IN_LIST marked AND preset IN_LIST present)
        disagree("docs/README.md, what catches what: ${glob} (row ${row_name}) is not marked in "
          "${preset}, which lists such a test")
      endif()
    endforeach()
  endforeach()
  foreach(glob IN LISTS globs)
    list(JOIN marked "," marked_text)
    list(APPEND catch_globs "${glob}<in>${marked_text}")
  endforeach()
endforeach()
set(any_row "")
foreach(glob IN LISTS row_globs)
  glob_regex(regex "${glob}")
  string(REGEX REPLACE "^\n|\n$" "" regex "${regex}")
  list(APPEND any_row "${regex}")
endforeach()
list(JOIN any_row "|" any_row)
set(rowless "")
foreach(preset IN LISTS listed)
  foreach(name IN LISTS tests_of_${preset})
    if(NOT name MATCHES "^(${any_row})$" AND NOT name IN_LIST rowless)
      list(APPEND rowless "${name}")
      disagree("docs/README.md, what catches what: no row holds the test '${name}' "
        "(listed by the preset ${preset})")
    endif()
  endforeach()
endforeach()

# The map: each row's owner files exist and hold the symbols named after
# them; each test it names is listed by some preset (or, where none of the
# presets that run it is listed here, is in a row of what catches what);
# each preset it says to run is a test or workflow preset.
table_rows(map_rows "${map}" "The map" "| concern | owner |")
set(unchecked_tests "")
foreach(row IN LISTS map_rows)
  cells(row_cells "${row}")
  list(LENGTH row_cells cell_count)
  if(NOT cell_count EQUAL 5)
    disagree("docs/README.md, the map: a row of ${cell_count} cells, not 5: ${row}")
    continue()
  endif()
  list(GET row_cells 0 concern)
  list(GET row_cells 1 owner)
  list(GET row_cells 2 tests)
  list(GET row_cells 3 run)
  string(REGEX MATCHALL "`[^`]+`" owner "${owner}")
  string(REPLACE "`" "" owner "${owner}")
  set(file "")
  foreach(item IN LISTS owner)
    string(REPLACE "<bs>" "\\" item "${item}")
    if(item MATCHES "/|^[A-Za-z0-9_.-]+\\.[a-z]+$")
      set(file "${item}")
      if(NOT EXISTS "${SOURCE_DIR}/${file}")
        disagree("docs/README.md, the map (${concern}): names ${file}, which does not exist")
        set(file "")
      endif()
    elseif(NOT file OR IS_DIRECTORY "${SOURCE_DIR}/${file}")
      disagree("docs/README.md, the map (${concern}): the symbol ${item} follows no file")
    else()
      string(REGEX REPLACE "^.*::" "" symbol "${item}")
      read_text(text "${SOURCE_DIR}/${file}")
      expect_in(text "${symbol}"
        "docs/README.md, the map (${concern}): ${file} holds no '${symbol}'")
    endif()
  endforeach()
  quoted(globs "${tests}")
  foreach(glob IN LISTS globs)
    runs_in(present "${glob}")
    if(present)
      continue()
    endif()
    # Not listed here: it must be in a row of what catches what whose
    # presets are none of them listed here.
    glob_regex(regex "${glob}")
    string(REGEX REPLACE "^\n|\n$" "" regex "${regex}")
    set(covered FALSE)
    foreach(entry IN LISTS catch_globs)
      string(REGEX MATCH "^(.*)<in>(.*)$" _ "${entry}")
      set(row_glob "${CMAKE_MATCH_1}")
      string(REPLACE "," ";" marked "${CMAKE_MATCH_2}")
      glob_regex(row_regex "${row_glob}")
      string(REGEX REPLACE "^\n|\n$" "" row_regex "${row_regex}")
      if(marked AND (glob MATCHES "^${row_regex}$" OR row_glob MATCHES "^${regex}$"))
        set(covered TRUE)
        foreach(preset IN LISTS marked)
          if(preset IN_LIST listed)
            set(covered FALSE)
          endif()
        endforeach()
      endif()
    endforeach()
    if(covered)
      list(APPEND unchecked_tests "${glob}")
    else()
      list(JOIN listed ", " listed_text)
      disagree("docs/README.md, the map (${concern}): names the test ${glob}, which no preset "
        "lists here (listed: ${listed_text})")
    endif()
  endforeach()
  quoted(run_presets "${run}")
  foreach(preset IN LISTS run_presets)
    if(NOT preset IN_LIST preset_names)
      disagree("docs/README.md, the map (${concern}): says to run '${preset}', which is no preset")
    endif()
  endforeach()
endforeach()

# --- Every link of README.md and docs/*.md to a file of the project exists,
# and so does the section (#anchor) it names: GitHub's anchor of a heading,
# the heading in lower case without its punctuation, spaces made hyphens.
# A link leads only to what is installed with the docs (README.md, LICENSE,
# docs/), so that the installed copy's links work too.
file(GLOB pages RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/docs/*.md")
list(PREPEND pages README.md)
set(link_count 0)
foreach(page IN LISTS pages)
  read_text(text "${SOURCE_DIR}/${page}")
  escape(text)
  get_filename_component(page_dir "${page}" DIRECTORY)
  string(REGEX MATCHALL "<rb>\\(([^)# ]*)(#[^) ]*)?\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX MATCH "<rb>\\(([^)# ]*)(#[^) ]*)?\\)" _ "${link}")
    set(target "${CMAKE_MATCH_1}")
    set(anchor "${CMAKE_MATCH_2}")
    if(target MATCHES "^[a-z]+:")
      continue()
    endif()
    math(EXPR link_count "${link_count} + 1")
    if(target)
      if(page_dir)
        set(target "${page_dir}/${target}")
      endif()
      cmake_path(NORMAL_PATH target)
    else()
      set(target "${page}")
    endif()
    if(NOT EXISTS "${SOURCE_DIR}/${target}")
      disagree("${page}: links to ${target}, which does not exist")
      continue()
    endif()
    if(NOT target MATCHES "^(README[.]md|LICENSE|docs/[^/]+)$")
      disagree("${page}: links to ${target}, which is not installed with the docs: "
        "name it in backticks instead")
    endif()
    if(NOT anchor OR NOT target MATCHES "[.]md$")
      continue()
    endif()
    read_text(linked "${SOURCE_DIR}/${target}")
    string(REGEX MATCHALL "\n#+ [^\n]+" headings "\n${linked}")
    set(anchors "")
    foreach(heading IN LISTS headings)
      string(REGEX REPLACE "^\n#+ " "" heading "${heading}")
      string(TOLOWER "${heading}" heading)
      string(REGEX REPLACE "[^a-z0-9 _-]" "" heading "${heading}")
      string(REPLACE " " "-" heading "${heading}")
      list(APPEND anchors "#${heading}")
    endforeach()
    if(NOT anchor IN_LIST anchors)
      disagree("${page}: links to ${target}${anchor}, a section that ${target} has not")
    endif()
  endforeach()
endforeach()

# Every expected file is used: by a run of runs/runs.json or by a test of
# tests/CMakeLists.txt.
read_text(tests_cmake "${SOURCE_DIR}/tests/CMakeLists.txt")
file(GLOB expected_files RELATIVE "${expected_dir}" "${expected_dir}/*")
foreach(file IN LISTS expected_files)
  string(FIND "${runs}" "\"${file}\"" in_runs)
  string(REGEX MATCH "[ \t\"]${file}[ \t\")\n]" in_cmake "${tests_cmake}")
  if(in_runs EQUAL -1 AND NOT in_cmake)
    disagree("tests/expected/${file} is used by no run and no test")
  endif()
endforeach()

get_property(failures GLOBAL PROPERTY disagreements)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} disagreement(s) of a list with its source")
endif()
list(LENGTH run_names run_count)
list(LENGTH page_names page_count)
list(LENGTH map_rows map_count)
list(LENGTH catch_rows catch_count)
list(JOIN listed ", " listed_text)
if(NOT listed)
  set(listed_text "no preset")
endif()
message(STATUS "agree: ${line_count} output lines in 2 files, ${run_count} runs "
  "(${page_count} on the page) with the runs of runs/runs.json and the docs; the map's "
  "${map_count} rows, the presets with CMakePresets.json and .ci/run, what catches what "
  "(${catch_count} rows) with the tests of ${listed_text}; ${link_count} links")
if(unlisted)
  list(JOIN unlisted "; " unlisted)
  message(STATUS "not compared: ${unlisted}")
elseif(NOT listed)
  message(STATUS "not compared: ${BINARY_DIR} is the build folder of no test preset")
endif()
if(unchecked_tests)
  list(REMOVE_DUPLICATES unchecked_tests)
  list(JOIN unchecked_tests ", " unchecked_tests)
  message(STATUS "the map's tests of presets not listed here: ${unchecked_tests}")
endif()
