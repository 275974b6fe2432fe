# The libraries, one per layer, bottom up; each links the layers it uses.
#
#   shapes_platform     platform/    the streams and the floating-point mode
#   shapes_arithmetic   arithmetic/  the software extended type
#   shapes_format       format/      the number format
#   shapes_objects      objects/     Object                   } on the build's
#   shapes_shapes       shapes/      Point, Circle, Rectangle } extended type
#   shapes_main         main/        the run, its output and the frame: the program
#   shapes_runs         runs/        the table of runs (runs/runs.json)
#   shapes_trace        trace/       the trace, with the recorded extended type
#
# add_shapes_libraries(SUFFIX [SOFT_EXTENDED] [HARDENED]) makes them once
# more, each named with SUFFIX: with SOFT_EXTENDED the layers from objects/
# up on SoftExtended (the layers below do not depend on the type); with
# HARDENED every layer up to main/, compiled and linked as Debian builds its
# packages (-fstack-protector-strong, -D_FORTIFY_SOURCE=2 outside Debug,
# -z relro -z now).
#
# add_shapes_program(TARGET SOURCES file... [SUFFIX suffix] [LIBRARY layer]
#                    [LIBRARIES library...]): an executable from SOURCES on
# the library of LIBRARY (main, runs or trace; main by default) of the set
# SUFFIX names, and on LIBRARIES.

function(shapes_layer name suffix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;USES;DEFINITIONS")
  set(target shapes_${name}${suffix})
  list(TRANSFORM arg_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/")
  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_definitions(${target} PUBLIC ${arg_DEFINITIONS})
  list(TRANSFORM arg_USES APPEND "${suffix}")
  target_link_libraries(${target} PUBLIC ${arg_USES})
  shapes_target_options(${target})
endfunction()

function(add_shapes_libraries suffix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SOFT_EXTENDED;HARDENED" "" "")
  set(below ${suffix})
  if(arg_SOFT_EXTENDED AND NOT arg_HARDENED)
    set(below "")  # the layers below objects/ are the same on either type
  endif()
  if(NOT TARGET shapes_platform${below})
    if(WIN32)
      set(system platform/windows.cpp)
    else()
      set(system platform/posix.cpp)
    endif()
    shapes_layer(platform "${below}" SOURCES platform/fpu.cpp ${system})
    shapes_layer(arithmetic "${below}" SOURCES arithmetic/extended.cpp)
    shapes_layer(format "${below}" SOURCES format/number_format.cpp)
    if(arg_HARDENED)
      foreach(layer platform arithmetic format)
        target_compile_options(shapes_${layer}${below} PUBLIC -fstack-protector-strong
          $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
        target_link_options(shapes_${layer}${below} INTERFACE LINKER:-z,relro,-z,now)
      endforeach()
    endif()
  endif()
  set(type)
  if(arg_SOFT_EXTENDED)
    set(type SHAPES_SOFT_EXTENDED=1)
  endif()
  # The layers above take the lower ones' names with their own suffix.
  foreach(layer platform arithmetic format)
    if(NOT below STREQUAL suffix AND NOT TARGET shapes_${layer}${suffix})
      add_library(shapes_${layer}${suffix} ALIAS shapes_${layer}${below})
    endif()
  endforeach()
  shapes_layer(objects "${suffix}" SOURCES objects/objects.cpp USES shapes_arithmetic
    DEFINITIONS ${type})
  shapes_layer(shapes "${suffix}" SOURCES shapes/shapes.cpp USES shapes_objects)
  shapes_layer(main "${suffix}"
    SOURCES main/failure.cpp main/frame.cpp main/main.cpp main/output.cpp
    USES shapes_shapes shapes_format shapes_platform)
  if(arg_HARDENED)
    return()
  endif()
  shapes_layer(runs "${suffix}" SOURCES runs/runs.cpp USES shapes_main)
  target_include_directories(shapes_runs${suffix} PRIVATE "${PROJECT_BINARY_DIR}/generated")
  shapes_layer(trace "${suffix}"
    SOURCES trace/decimal.cpp trace/recorded.cpp trace/recording.cpp trace/trace.cpp
      trace/worksheet.cpp
    USES shapes_runs)
endfunction()

function(add_shapes_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SUFFIX;LIBRARY" "SOURCES;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "add_shapes_program(${target}): SOURCES needed; unknown arguments: "
      "${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_LIBRARY)
    set(arg_LIBRARY main)
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE shapes_${arg_LIBRARY}${arg_SUFFIX} ${arg_LIBRARIES})
  shapes_target_options(${target})
endfunction()
