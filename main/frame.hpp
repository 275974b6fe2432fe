// The program frame: everything in the process around the demonstration
// routine. Start-up (floating-point mode, standard streams), one call of the
// routine, shutdown (end an unfinished output line), and the failure report
// ("\r\nraised KIND : message\r\n" on standard error) with exit status 1.
//
// Standard output is written only through Write and WriteLineEnd, which keep
// track of the current column; a refused write throws a DEVICE_ERROR Failure
// whose message names standard output and the system's reason.
#pragma once

#include <string_view>

namespace Main {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// One raw, unbuffered write of `text` to standard output. Throws Failure.
void Write(std::string_view text);

// Ends the current line of standard output with CR LF. Throws Failure.
void WriteLineEnd();

// True when nothing has been written since the last line end (column 1).
[[nodiscard]] bool AtLineStart() noexcept;

using Routine = void (*)();

// Runs the whole process around `routine` and returns the exit status: 0
// after a complete run, 1 after a failure, which is reported on standard
// error. Any exception that leaves `routine` is reported: a Failure as it is,
// std::bad_alloc as STORAGE_ERROR "heap exhausted", anything else as
// PROGRAM_ERROR. Call it once per process.
int RunInFrame(Routine routine) noexcept;

}  // namespace Main
