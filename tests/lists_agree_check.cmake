# Checks that the places which restate the program's output, name its runs or
# its platforms agree with the one source of each: the output's bytes are
# those of tests/expected/, the runs of demo_variants those of web/runs.json,
# the platforms the test presets of CMakePresets.json.
#
#   cmake -DSOURCE_DIR=<project root> -P lists_agree_check.cmake
#
# Every disagreement is reported (file and what it lacks), then the check
# fails; it passes silently but for one line that says what it compared.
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
# its number.
file(READ "${expected_dir}/complete.out" complete_hex HEX)
string(LENGTH "${complete_hex}" complete_size)
math(EXPR complete_size "${complete_size} / 2")
file(STRINGS "${expected_dir}/complete.out" lines)
list(LENGTH lines line_count)
set(labels "")
set(numbers "")
foreach(line IN LISTS lines)
  string(REPLACE "\r" "" line "${line}")
  if(NOT line MATCHES "^(.*: )([^ ]+)$")
    disagree("complete.out: '${line}' is not a label and a number")
    continue()
  endif()
  list(APPEND labels "${CMAKE_MATCH_1}")
  list(APPEND numbers "${CMAKE_MATCH_2}")
endforeach()

# Where the output is restated: file, the form of each line in it (@LABEL@,
# @NUMBER@ and @LINE@ stand for the line's parts), the lines (1-6, with commas) it
# restates, and a text that gives the byte count (@SIZE@) or "-". The manual
# page and the web page are checked on their rendered text by man_page.* and
# web_page.text.
set(restated
  "README.md" "    @LINE@\n" "1,2,3,4,5,6" "Six lines, @SIZE@ bytes."
  "main/main.hpp" "//   @LINE@\n" "1,2,3,4,5,6" "(@SIZE@ bytes in all)"
  "benchmarks/baseline.c" "\"@LABEL@\", \"@NUMBER@\", \"\\r\\n\"," "1,2,3,4,5,6"
  "the same @SIZE@ bytes"
  # The run's sequence diagram gives the two numbers that come through X.
  "docs/design.md" "H-->>M: @NUMBER@" "5,6" "-")
while(restated)
  list(POP_FRONT restated file form which size_text)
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
  if(NOT size_text STREQUAL "-")
    string(REPLACE "@SIZE@" "${complete_size}" wanted "${size_text}")
    expect_in(text "${wanted}" "${file}: lacks '${wanted}' (complete.out holds ${complete_size} bytes)")
  endif()
endwhile()

# The runs: every variant in the usage text of demo_variants (its own list,
# compared byte for byte with the program by frame.usage_*) has a run in
# web/runs.json and every run names such a variant and existing files.
file(READ "${SOURCE_DIR}/web/runs.json" runs)
string(JSON run_count LENGTH "${runs}")
math(EXPR last "${run_count} - 1")
set(run_variants "")
set(page_variants "")
foreach(index RANGE ${last})
  string(JSON variant GET "${runs}" ${index} variant)
  list(APPEND run_variants "${variant}")
  foreach(stream stdout stderr)
    string(JSON file GET "${runs}" ${index} ${stream})
    if(NOT EXISTS "${expected_dir}/${file}")
      disagree("web/runs.json: ${variant}'s ${stream} names tests/expected/${file}, which does not exist")
    endif()
  endforeach()
  string(JSON page ERROR_VARIABLE no_page GET "${runs}" ${index} page)
  if(NOT no_page)
    list(APPEND page_variants "${variant}")
  endif()
endforeach()

file(STRINGS "${expected_dir}/usage.err" usage REGEX "^  [a-z0-9-]+ ")
set(usage_variants "")
foreach(line IN LISTS usage)
  string(REGEX MATCH "^  ([a-z0-9-]+)" _ "${line}")
  list(APPEND usage_variants "${CMAKE_MATCH_1}")
endforeach()
expect_same(usage_variants run_variants
  "web/runs.json: no run of the variant '@ITEM@', which demo_variants offers"
  "web/runs.json: the variant '@ITEM@' is not one of demo_variants' (usage.err)")

# Every variant that the docs tell a reader to run exists.
foreach(file README.md docs/testing.md)
  read_text(text "${SOURCE_DIR}/${file}")
  string(REGEX MATCHALL "demo_variants [a-z0-9-]+" named "${text}")
  foreach(command IN LISTS named)
    string(REPLACE "demo_variants " "" variant "${command}")
    if(NOT variant IN_LIST run_variants)
      disagree("${file}: names 'demo_variants ${variant}', which is no variant")
    endif()
  endforeach()
endforeach()

# The web page's drawing knows what X is in each run the page offers
# (X_STATE in web/drawing.js): the same runs as those with a "page" title.
read_text(drawing "${SOURCE_DIR}/web/drawing.js")
string(REGEX MATCH "const X_STATE = {[^}]*}" x_state "${drawing}")
string(REGEX MATCHALL "\n *'?([a-z0-9-]+)'?:" x_keys "${x_state}")
set(drawn_variants "")
foreach(key IN LISTS x_keys)
  string(REGEX REPLACE "^\n *'?([a-z0-9-]+)'?:$" "\\1" key "${key}")
  list(APPEND drawn_variants "${key}")
endforeach()
expect_same(page_variants drawn_variants
  "web/drawing.js: X_STATE lacks the page's run '@ITEM@'"
  "web/drawing.js: X_STATE names '@ITEM@', which is no run of the page (web/runs.json)")

# Every run that fails is shown in docs/testing.md's table of reports, with
# the command that makes it.
read_text(testing "${SOURCE_DIR}/docs/testing.md")
string(FIND "${testing}" "\n## Seeing each failure report" at)
string(SUBSTRING "${testing}" ${at} -1 report_table)
foreach(index RANGE ${last})
  string(JSON status GET "${runs}" ${index} status)
  string(JSON variant GET "${runs}" ${index} variant)
  string(FIND "${report_table}" "demo_variants ${variant}`" command)
  string(FIND "${report_table}" "`${variant}`" named)
  if(status GREATER 0 AND command EQUAL -1 AND named EQUAL -1)
    disagree("docs/testing.md: the failing run '${variant}' is not in the table of reports "
      "(as `build/dev/tests/demo_variants ${variant}`)")
  endif()
endforeach()

# The platforms: every test preset that is not hidden runs in CI (.ci/run
# names it, or its CPU in the loop over the linux-<cpu> presets) and the docs
# say what it tests (`name` or --preset name in docs/platforms.md or
# docs/testing.md); dev is full at a smaller size.
file(READ "${SOURCE_DIR}/CMakePresets.json" presets)
read_text(ci "${SOURCE_DIR}/.ci/run")
read_text(platforms "${SOURCE_DIR}/docs/platforms.md")
read_text(readme "${SOURCE_DIR}/README.md")
string(REGEX MATCH "for cpu in ([a-z0-9_ ]+); do" _ "${ci}")
string(REPLACE " " ";" ci_cpus "${CMAKE_MATCH_1}")
string(JSON preset_count LENGTH "${presets}" testPresets)
math(EXPR last_preset "${preset_count} - 1")
set(platform_count 0)
foreach(index RANGE ${last_preset})
  string(JSON name GET "${presets}" testPresets ${index} name)
  string(JSON hidden ERROR_VARIABLE not_hidden GET "${presets}" testPresets ${index} hidden)
  if(NOT not_hidden OR name STREQUAL "dev")
    continue()
  endif()
  math(EXPR platform_count "${platform_count} + 1")
  string(REGEX MATCH "[ \"]${name}[ \"\n]" in_ci "${ci}")
  if(NOT in_ci AND name MATCHES "^linux-(.*)$" AND CMAKE_MATCH_1 IN_LIST ci_cpus)
    set(in_ci TRUE)
  endif()
  if(NOT in_ci)
    disagree(".ci/run: runs no stage of the test preset '${name}'")
  endif()
  # A preset for another system or CPU (its configure preset, or one it
  # inherits, names a toolchain file) is also in the README's platforms.
  string(JSON configure GET "${presets}" testPresets ${index} configurePreset)
  set(toolchain "")
  while(configure AND NOT toolchain)
    string(JSON configure_count LENGTH "${presets}" configurePresets)
    math(EXPR last_configure "${configure_count} - 1")
    set(parent "")
    foreach(at RANGE ${last_configure})
      string(JSON configure_name GET "${presets}" configurePresets ${at} name)
      if(configure_name STREQUAL configure)
        string(JSON toolchain ERROR_VARIABLE _ GET "${presets}" configurePresets ${at} toolchainFile)
        string(JSON parent ERROR_VARIABLE _ GET "${presets}" configurePresets ${at} inherits)
      endif()
    endforeach()
    if(toolchain MATCHES "NOTFOUND$")
      set(toolchain "")
    endif()
    set(configure "${parent}")
    if(configure MATCHES "NOTFOUND$")
      set(configure "")
    endif()
  endwhile()
  if(toolchain)
    string(REPLACE "\${sourceDir}/" "" toolchain "${toolchain}")
    expect_in(readme "`${name}`"
      "README.md: the platforms at a glance lack the preset '${name}' (${toolchain})")
  endif()
  string(FIND "${platforms}${testing}" "`${name}`" quoted)
  string(FIND "${platforms}${testing}" "--preset ${name}" command)
  if(quoted EQUAL -1 AND command EQUAL -1)
    disagree("docs/platforms.md and docs/testing.md: say nothing of the preset '${name}'")
  endif()
endforeach()

# Every expected file is used: by a run of web/runs.json or by a test of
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
list(LENGTH run_variants run_count)
list(LENGTH page_variants page_count)
message(STATUS "agree: ${line_count} output lines in 4 files, ${run_count} runs "
  "(${page_count} on the page and in its drawing) with demo_variants' variants and the docs, "
  "${platform_count} test presets with .ci/run and the docs")
