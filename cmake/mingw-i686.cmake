# Cross build for the program's home target: a 32-bit Windows console
# process, with Debian's i686 MinGW-w64 compilers (g++-mingw-w64-i686).
# Tests run under 32-bit wine where this machine runs i386 code; elsewhere the
# build has no emulator and only the checks of the executable's headers run.
set(CMAKE_SYSTEM_PROCESSOR i686)
include("${CMAKE_CURRENT_LIST_DIR}/mingw.cmake")

# float and double in SSE registers: a conversion from long double to float
# then really rounds (through memory), instead of staying in an x87 register
# at extended precision. long double stays the x87 80-bit format.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The wine that starts 32-bit programs, where this machine runs i386 code.
# Without it (no 32-bit wine, a kernel without IA-32 emulation, or
# SHAPES_HOST_I386=no) the build still works and ctest checks only the
# executable's headers.
execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/host-runs-i386"
  OUTPUT_VARIABLE host_runs_i386 OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE host_check)
find_program(SHAPES_WINE32_PROGRAM wine)
if(host_check EQUAL 0 AND SHAPES_WINE32_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run" "${SHAPES_WINE32_PROGRAM}")
elseif(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(STATUS "No 32-bit wine for the tests: i386 code on this machine? ${host_runs_i386}")
endif()
set(SHAPES_PE_FORMAT pei-i386)
