# Checks the texts of the web page (web/index.html) against what the program
# writes, as tests/man_page_check.cmake does for the manual page.
#
#   cmake -DPAGE=web/index.html -DEXPECTED_DIR=dir -DREPORTS=a.err|b.err
#         -P web_page_check.cmake
#
# The page's text (tags dropped, entities decoded, runs of white space made
# one space) must hold each report named in REPORTS, and every "raised ..."
# text it shows must be a report line of one of the expected *.err files,
# word for word. The page's lists are not written in it by hand: its run
# buttons (from runs/runs.json), its trace buttons and "What each line
# shows" (from tests/expected/complete.out and main/line-notes.txt) are
# written in by the build (web/CMakeLists.txt), so the source holds their
# placeholders and no such button of its own.
cmake_minimum_required(VERSION 3.25)

file(READ "${PAGE}" html)
string(REGEX REPLACE "<script[^>]*>.*</script>" " " html "${html}")
string(REGEX REPLACE "<[^>]*>" " " text "${html}")
string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
foreach(entity "&lt;|<" "&gt;|>" "&quot;|\"" "&#39;|'" "&nbsp;| " "&amp;|&")
  string(REPLACE "|" ";" pair "${entity}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(REPLACE "${from}" "${to}" text "${text}")
endforeach()

set(failed FALSE)

# Every report line the program can write, from the expected files: the
# report of a.err in report_of_a.err, all of them in known_reports.
file(GLOB err_files "${EXPECTED_DIR}/*.err")
set(known_reports "")
foreach(file IN LISTS err_files)
  get_filename_component(name "${file}" NAME)
  file(STRINGS "${file}" report REGEX "^raised ")
  string(REPLACE "\r" "" report "${report}")
  set("report_of_${name}" "${report}")
  list(APPEND known_reports ${report})
endforeach()

string(REPLACE "|" ";" REPORTS "${REPORTS}")
foreach(name IN LISTS REPORTS)
  set(report "${report_of_${name}}")
  string(FIND "${text}" " ${report} " at)
  if(at EQUAL -1)
    message(SEND_ERROR "the page lacks the report of ${name}: '${report}'")
    set(failed TRUE)
  endif()
endforeach()

# Each report the page shows ends where its <code> element does.
string(REGEX MATCHALL "<code>raised [^<]*</code>" shown "${html}")
if(NOT shown)
  message(SEND_ERROR "the page shows no report at all")
  set(failed TRUE)
endif()
foreach(report IN LISTS shown)
  string(REGEX REPLACE "</?code>" "" report "${report}")
  string(REGEX REPLACE "[ \t\r\n]+" " " report "${report}")
  list(FIND known_reports "${report}" index)
  if(index EQUAL -1)
    message(SEND_ERROR "the page shows '${report}', which no expected report holds")
    set(failed TRUE)
  endif()
endforeach()

foreach(placeholder SHAPES_PAGE_RUN_BUTTONS SHAPES_PAGE_TRACE_BUTTONS SHAPES_PAGE_LINE_NOTES)
  string(FIND "${html}" "@${placeholder}@" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the page lacks @${placeholder}@, where the build writes that list")
    set(failed TRUE)
  endif()
endforeach()
if(html MATCHES "<button[^>]*data-(run|line)=\"[^@\"]")
  message(SEND_ERROR "the page writes a button of a run or a line by hand: "
    "the build writes them (web/CMakeLists.txt)")
  set(failed TRUE)
endif()

if(NOT failed)
  list(LENGTH shown count)
  message(STATUS "${PAGE}: ${count} reports as the program writes them")
endif()
