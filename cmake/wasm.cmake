# WebAssembly build with emscripten (Debian's package, or an emsdk when
# EMSCRIPTEN names its folder). Every executable is by default a console
# program for node: the module is embedded in the .js file (plain
# `node program.js`, no fetch of a .wasm path), the standard streams are the
# process's own descriptors (raw bytes, no line splitting) and the exit
# status is the process's. The web page's modules (web/CMakeLists.txt) change
# those settings for a browser. node is CMAKE_CROSSCOMPILING_EMULATOR.
#
# C++ exceptions are emscripten's JavaScript-based ones (-fexceptions), not
# WebAssembly exceptions (-fwasm-exceptions): the failure reports depend on
# them, and WebKit's WebAssembly interpreter (WebKitGTK 2.50, the engine of
# Safari) misses the handler of a `try` that the compiler placed inside an
# `if`, so every failure of the page ended in abort() there. Node and the
# page run the same kind, so the tests under node cover what the page runs.
find_file(SHAPES_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  HINTS "$ENV{EMSCRIPTEN}" /usr/share/emscripten
  PATH_SUFFIXES cmake/Modules/Platform
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT SHAPES_EMSCRIPTEN_TOOLCHAIN)
  message(FATAL_ERROR "emscripten's Emscripten.cmake not found (cmake/install-deps web)")
endif()
include("${SHAPES_EMSCRIPTEN_TOOLCHAIN}")

# Its standard library lacks std::bit_cast: cmake/wasm/bit_cast.hpp supplies it.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/wasm/bit_cast.hpp")
# Under node the process's environment reaches the program: cmake/wasm/node_env.js.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-fexceptions -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 --pre-js ${CMAKE_CURRENT_LIST_DIR}/wasm/node_env.js")

# emscripten's JavaScript optimizer, run at link time, needs acorn, which
# Debian installs as a node module under /usr/share/nodejs, a folder node
# does not search by itself.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()

find_program(SHAPES_NODE_PROGRAM NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SHAPES_NODE_PROGRAM}")
