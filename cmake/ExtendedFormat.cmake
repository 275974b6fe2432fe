# Which type carries the shape arithmetic's extended intermediates.
#
# SHAPES_LONG_DOUBLE_IS_X87: the compiler's long double is the x87 80-bit
# extended format (x86 with GCC or Clang, unless -mlong-double-64 or the like).
# SHAPES_SOFT_EXTENDED: use the software type Arithmetic::SoftExtended instead;
# off by default where long double is the x87 format, forced on elsewhere.
# SHAPES_TEST_SOFT_EXTENDED: where the libraries use long double, also build
# them on SoftExtended (the _soft set, cmake/ShapesLibraries.cmake) and run
# the shape and process tests on it; on by default in native builds.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384, "");
int main() { return 0; }
]=] SHAPES_LONG_DOUBLE_IS_X87)

option(SHAPES_SOFT_EXTENDED "Work the shape arithmetic in the software extended type" OFF)
if(NOT SHAPES_LONG_DOUBLE_IS_X87 AND NOT SHAPES_SOFT_EXTENDED)
  message(STATUS "long double is not the x87 extended format: SHAPES_SOFT_EXTENDED forced ON")
  set(SHAPES_SOFT_EXTENDED ON CACHE BOOL
    "Work the shape arithmetic in the software extended type" FORCE)
endif()

if(CMAKE_CROSSCOMPILING)
  set(soft_tests_default OFF)
else()
  set(soft_tests_default ON)
endif()
option(SHAPES_TEST_SOFT_EXTENDED
  "Also test the shape code on the software extended type (where the library uses long double)"
  ${soft_tests_default})
