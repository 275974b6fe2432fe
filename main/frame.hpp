// The program frame: everything in the process around the demonstration
// routine. Start-up (floating-point mode, standard streams, the output column
// back to 1), one call of the routine, shutdown (end an unfinished output
// line, output.hpp), and the failure report ("\r\nraised KIND : message\r\n"
// on standard error) with exit status 1.
#pragma once

namespace Main {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

using Routine = void (*)();

// Runs the whole process around `routine` and returns the exit status: 0
// after a complete run, 1 after a failure, which is reported on standard
// error. Any exception that leaves `routine` is reported: a Failure as it is,
// std::bad_alloc as STORAGE_ERROR "heap exhausted", anything else as
// PROGRAM_ERROR. The program calls it once. Each call is a whole start-up
// (floating-point mode and streams set again, the column back to 1), so a
// test may call it several times in one process, one call at a time: the
// column is shared, and nothing is restored on return.
int RunInFrame(Routine routine) noexcept;

}  // namespace Main
