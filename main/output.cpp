#include "main/output.hpp"

#include <array>
#include <cstddef>

#include "format/number_format.hpp"
#include "main/failure.hpp"
#include "platform/platform.hpp"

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

void WriteNumber(float value) {
  std::array<char, Format::kFixed2MaxChars> text;
  const auto formatted = Format::FormatFixed2(text.data(), text.data() + text.size(), value);
  Write({text.data(), static_cast<std::size_t>(formatted.ptr - text.data())});
}

void WriteLineEnd() { WriteOutput(Platform::kLineEnd, true); }

bool AtLineStart() noexcept { return chars_since_line_end == 0; }

void ResetColumn() noexcept { chars_since_line_end = 0; }

}  // namespace Main
