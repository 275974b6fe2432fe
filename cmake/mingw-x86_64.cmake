# Cross build for 64-bit Windows: a console process built with Debian's
# x86-64 MinGW-w64 compilers (g++-mingw-w64-x86-64), static like the 32-bit
# build. Tests run under wine64, called directly (/usr/bin/wine picks the
# 32-bit loader whenever that is installed), through cmake/wine-run.
#
# float and double live in SSE on x86-64 by default; long double is the x87
# 80-bit format, as in the 32-bit build.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw.cmake")

find_program(SHAPES_WINE64_PROGRAM wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run" "${SHAPES_WINE64_PROGRAM}")
set(SHAPES_PE_FORMAT pei-x86-64)
