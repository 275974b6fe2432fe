# Compiler settings shared by every target of the project.

# Warnings, errors on request, sanitizers on request.
function(shapes_target_options target)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
      -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual>
    $<$<AND:$<CXX_COMPILER_ID:GNU,Clang>,$<BOOL:${SHAPES_WERROR}>>:-Werror>)
  # Debug information that valgrind reads: Clang's DWARF 5 uses forms that
  # valgrind before 3.20 (Debian 12's 3.19) cannot read, and memcheck gives up.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:Clang>,$<CONFIG:Debug,RelWithDebInfo>>:-gdwarf-4>)
  # No build path in the objects (debug information, __FILE__): the same
  # sources give the same bytes in any folder. GCC tries the last map first:
  # the build folder, which may lie inside the source folder. Not in a
  # coverage build: gcov finds the sources by the paths in the objects.
  if(NOT SHAPES_COVERAGE)
    target_compile_options(${target} PRIVATE
      $<$<CXX_COMPILER_ID:GNU,Clang>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build>)
  endif()
  # A Windows program carries its link time in its header unless told not
  # to; without it the same sources give the same bytes.
  if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE LINKER:--no-insert-timestamp)
  endif()
  if(SHAPES_SANITIZERS)
    list(JOIN SHAPES_SANITIZERS "," sanitizers)
    target_compile_options(${target} PRIVATE
      -fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=${sanitizers})
  endif()
  if(SHAPES_COVERAGE)
    target_compile_options(${target} PRIVATE --coverage)
    target_link_options(${target} PRIVATE --coverage)
  endif()
  if(SHAPES_BUILD_FUZZERS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
