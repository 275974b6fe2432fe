// Output: standard output as the run writes it. Every byte the program puts
// on standard output goes through Write, WriteNumber and WriteLineEnd, raw and unbuffered,
// and they keep the column: the frame asks AtLineStart at shutdown to end an
// unfinished line, and calls ResetColumn at start-up.
//
// A write the system refuses throws RefusedOutputFailure (main/failure.hpp). The bytes the
// system took before the refusal still count for the column.
#pragma once

#include <string_view>

#include "main/failure.hpp"

namespace Main {

// One raw, unbuffered write of `text` to standard output. Throws Failure.
void Write(std::string_view text);

// Writes `value` in the number format (format/number_format.hpp), as Write
// does. Throws Failure.
void WriteNumber(float value);

// Ends the current line of standard output with CR LF. Throws Failure.
void WriteLineEnd();

// True when nothing has been written since the last line end (column 1).
[[nodiscard]] bool AtLineStart() noexcept;

// Back to column 1, as at the start of a process.
void ResetColumn() noexcept;

}  // namespace Main
