# The one way to build a program on the shape code: add_shapes_program.
#
# add_shapes_program(TARGET SOURCES file... [SOFT_EXTENDED] [HARDENED] [TRACE]
#                    [LIBRARIES library...])
#   An executable from SOURCES, linked to the library (shapes_core_sources,
#   listed in the root CMakeLists.txt), or with TRACE to the trace's library
#   (shapes_trace_sources and the others named there), built for its
#   extended type: the
#   build's own (long double where it is the x87 format, unless
#   SHAPES_SOFT_EXTENDED), or SoftExtended with SOFT_EXTENDED. HARDENED builds
#   the program and its library as Debian builds its packages:
#   -fstack-protector-strong, -D_FORTIFY_SOURCE=2 outside Debug, -z relro
#   -z now, and no .comment section. LIBRARIES are linked as well.
#
# The first program that needs a variant of the library makes it, through
# add_shapes_core:
#   shapes_core            the build's own type
#   shapes_core_soft       SoftExtended, where the build's own type is long double
#   shapes_core_hardened   the build's own type, hardened (the .deb's program)
#   shapes_trace, shapes_trace_soft   the trace's library, with its copies of
#                          the other sources in the object libraries
#                          <name>_recorded and <name>_copies
#
# add_shapes_core(NAME [SOFT_EXTENDED] [HARDENED] [TRACE]): one variant of the
# library.
# Its hardening options are public: a program linked to it is compiled and
# linked with them too.

# The trace's copies of the other sources: all of shapes_core but the run
# (recorded instead) and its output (the trace's own), and the table of runs.
set(shapes_copied_sources ${shapes_core_sources})
list(REMOVE_ITEM shapes_copied_sources ${shapes_recorded_sources} main/output.cpp)
list(APPEND shapes_copied_sources runs/runs.cpp)
foreach(list core copied recorded trace)
  list(TRANSFORM shapes_${list}_sources PREPEND "${PROJECT_SOURCE_DIR}/"
    OUTPUT_VARIABLE files)
  set_property(GLOBAL PROPERTY shapes_${list}_files ${files})
endforeach()

# The settings every variant of the library and its parts share.
function(shapes_library_options name soft)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_compile_definitions(${name} PUBLIC SHAPES_SOFT_EXTENDED=$<BOOL:${soft}>)
  shapes_target_options(${name})
endfunction()

function(add_shapes_core name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SOFT_EXTENDED;HARDENED;TRACE" "" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_shapes_core: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(soft "${SHAPES_SOFT_EXTENDED}")
  if(arg_SOFT_EXTENDED)
    set(soft ON)
  endif()
  if(arg_TRACE)
    get_property(recorded GLOBAL PROPERTY shapes_recorded_files)
    add_library(${name}_recorded OBJECT ${recorded})
    shapes_library_options(${name}_recorded ${soft})
    target_compile_definitions(${name}_recorded PRIVATE SHAPES_RECORDED=1)
    get_property(copied GLOBAL PROPERTY shapes_copied_files)
    add_library(${name}_copies OBJECT ${copied})
    shapes_library_options(${name}_copies ${soft})
    get_property(trace GLOBAL PROPERTY shapes_trace_files)
    set(sources ${trace} $<TARGET_OBJECTS:${name}_recorded> $<TARGET_OBJECTS:${name}_copies>)
  else()
    get_property(sources GLOBAL PROPERTY shapes_core_files)
  endif()
  add_library(${name} STATIC ${sources})
  shapes_library_options(${name} ${soft})
  if(arg_HARDENED)
    target_compile_options(${name} PUBLIC -fstack-protector-strong
      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    target_link_options(${name} INTERFACE LINKER:-z,relro,-z,now)
  endif()
endfunction()

function(add_shapes_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SOFT_EXTENDED;HARDENED;TRACE" "" "SOURCES;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "add_shapes_program(${target}): SOURCES needed; unknown arguments: "
      "${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(core shapes_core)
  set(variant)
  if(arg_TRACE)
    set(core shapes_trace)
    list(APPEND variant TRACE)
  endif()
  if(arg_SOFT_EXTENDED AND NOT SHAPES_SOFT_EXTENDED)
    string(APPEND core _soft)
    list(APPEND variant SOFT_EXTENDED)
  endif()
  if(arg_HARDENED)
    string(APPEND core _hardened)
    list(APPEND variant HARDENED)
  endif()
  if(NOT TARGET ${core})
    add_shapes_core(${core} ${variant})
  endif()

  add_executable(${target} ${arg_SOURCES})
  if(arg_HARDENED)
    # All of the library, each object in the list's order after the
    # program's own: the layout of the program built from every source at
    # once, which the .deb has always shipped.
    set(core "$<LINK_LIBRARY:WHOLE_ARCHIVE,${core}>")
  endif()
  target_link_libraries(${target} PRIVATE ${core} ${arg_LIBRARIES})
  shapes_target_options(${target})
  if(arg_HARDENED)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${CMAKE_OBJCOPY}" --remove-section=.comment "$<TARGET_FILE:${target}>"
      VERBATIM)
  endif()
endfunction()
