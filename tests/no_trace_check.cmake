# The shipped programs link none of the trace: no symbol of namespace Trace
# (Trace::Recorded among them) in their symbol tables. Each program must show
# Main::main, so that a table nm could not read (a stripped program) fails
# instead of passing unseen.
#
#   cmake -DNM=nm "-DPROGRAMS=shapes-demo;deb/shapes-demo" -P no_trace_check.cmake
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND "${NM}" -C "${program}" OUTPUT_VARIABLE symbols
    ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} ${program}: exit status ${status}: ${errors}")
  endif()
  if(NOT symbols MATCHES "Main::main\\(")
    message(FATAL_ERROR "${program}: nm shows no Main::main, so it cannot tell what is linked")
  endif()
  # The namespace itself, not a name that ends in Trace (__sanitizer::StackTrace::).
  string(REGEX MATCHALL "[^\n]*[^A-Za-z0-9_]Trace::[^\n]*" trace "${symbols}")
  if(trace)
    list(JOIN trace "\n" trace)
    message(FATAL_ERROR "${program} links trace code:\n${trace}")
  endif()
  message(STATUS "${program}: no trace symbol")
endforeach()
