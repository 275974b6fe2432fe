#include "main/frame.hpp"

#include <array>
#include <cstddef>
#include <exception>
#include <new>
#include <optional>

#include "main/failure.hpp"
#include "main/platform.hpp"

namespace Main {
namespace {

// Characters written to standard output since the last line end: the
// current column minus one.
std::size_t chars_since_line_end = 0;

// Appends `text` to [*cursor, end), cutting it at the end. No text of this
// program reaches the end: a report takes at most 230 of its 256 bytes (a
// message is cut at 200 before), and the system's error texts are far below
// the 183 left after "standard output: ". The cut stays, since those texts
// come from the C runtime.
void Append(char*& cursor, const char* end, std::string_view text) noexcept {
  for (const char c : text) {
    if (cursor == end) {  // GCOVR_EXCL_BR_LINE: see above
      return;             // GCOVR_EXCL_LINE: see above
    }
    *cursor++ = c;
  }
}

[[noreturn]] void ThrowRefusedOutput(int error) {
  std::array<char, Failure::kMaxMessage> message;
  char* cursor = message.data();
  Append(cursor, message.data() + message.size(), "standard output: ");
  Append(cursor, message.data() + message.size(), Platform::ErrorText(error));
  throw Failure(Failure::Kind::kDevice,
                {message.data(), static_cast<std::size_t>(cursor - message.data())});
}

void WriteOutput(std::string_view text, bool ends_line) {
  const Platform::WriteResult result =
      Platform::WriteRaw(Platform::Stream::kOutput, text.data(), text.size());
  chars_since_line_end = ends_line && result.error == 0 ? 0 : chars_since_line_end + result.written;
  if (result.error != 0) {
    ThrowRefusedOutput(result.error);
  }
}

// The report goes out in one write; if standard error refuses it there is
// nowhere left to say so, and the exit status still tells.
void ReportFailure(const Failure& failure) noexcept {
  std::array<char, 256> report;
  char* cursor = report.data();
  const char* const end = report.data() + report.size() - Platform::kLineEnd.size();
  Append(cursor, end, Platform::kLineEnd);
  Append(cursor, end, "raised ");
  Append(cursor, end, KindName(failure.kind()));
  if (!failure.message().empty()) {
    Append(cursor, end, " : ");
    Append(cursor, end, failure.message());
  }
  Append(cursor, end + Platform::kLineEnd.size(), Platform::kLineEnd);
  (void)Platform::WriteRaw(Platform::Stream::kError, report.data(),
                           static_cast<std::size_t>(cursor - report.data()));
}

// Calls `routine` and turns whatever leaves it into the failure to report.
std::optional<Failure> CallRoutine(Routine routine) noexcept {
  try {
    routine();
    return std::nullopt;
  } catch (const Failure& failure) {
    return failure;
  } catch (const std::bad_alloc&) {
    return Failure(Failure::Kind::kStorage, "heap exhausted");
  } catch (const std::exception& error) {
    return Failure(Failure::Kind::kProgram, error.what());
  } catch (...) {
    return Failure(Failure::Kind::kProgram, "");
  }
}

// Shutdown: ends an unfinished output line, once. A refusal here is the
// failure to report only when the run itself ended well.
void Shutdown(std::optional<Failure>& failure) noexcept {
  if (AtLineStart()) {
    return;
  }
  try {
    WriteLineEnd();
  } catch (const Failure& refused) {  // GCOVR_EXCL_BR_LINE: WriteLineEnd throws only Failure
    if (!failure) {
      failure = refused;
    }
  }
}

}  // namespace

void Write(std::string_view text) { WriteOutput(text, false); }

void WriteLineEnd() { WriteOutput(Platform::kLineEnd, true); }

bool AtLineStart() noexcept { return chars_since_line_end == 0; }

int RunInFrame(Routine routine) noexcept {
  Platform::InitFloatingPoint();
  Platform::InitStreams();
  chars_since_line_end = 0;

  std::optional<Failure> failure = CallRoutine(routine);
  Shutdown(failure);
  if (!failure) {
    return kExitSuccess;
  }
  ReportFailure(*failure);
  return kExitFailure;
}

}  // namespace Main
