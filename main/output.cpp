#include "main/output.hpp"

#include <array>
#include <cstddef>

#include "main/failure.hpp"
#include "main/platform.hpp"

namespace Main {
namespace {

// Characters written to standard output since the last line end: the
// current column minus one.
std::size_t chars_since_line_end = 0;

void WriteOutput(std::string_view text, bool ends_line) {
  const Platform::WriteResult result =
      Platform::WriteRaw(Platform::Stream::kOutput, text.data(), text.size());
  chars_since_line_end = ends_line && result.error == 0 ? 0 : chars_since_line_end + result.written;
  if (result.error != 0) {
    throw RefusedOutputFailure(Platform::ErrorText(result.error));
  }
}

}  // namespace

void Write(std::string_view text) { WriteOutput(text, false); }

void WriteLineEnd() { WriteOutput(Platform::kLineEnd, true); }

bool AtLineStart() noexcept { return chars_since_line_end == 0; }

void ResetColumn() noexcept { chars_since_line_end = 0; }

Failure RefusedOutputFailure(std::string_view error_text) noexcept {
  std::array<char, Failure::kMaxMessage> message;
  char* cursor = message.data();
  AppendText(cursor, message.data() + message.size(), "standard output: ");
  AppendText(cursor, message.data() + message.size(), error_text);
  return {Failure::Kind::kDevice,
          {message.data(), static_cast<std::size_t>(cursor - message.data())}};
}

}  // namespace Main
