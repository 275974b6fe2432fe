# Copies text files, one after the other, into one file with CR LF line ends,
# for readers on Windows:
#
#   cmake -DINPUT=LICENSE|more.txt -DOUTPUT=LICENSE.txt -P crlf_text.cmake
#
# Lines that already end in CR LF keep one CR; a last line without a line end
# gets none.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" inputs "${INPUT}")
set(text "")
foreach(input IN LISTS inputs)
  file(READ "${input}" part)
  string(APPEND text "${part}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
