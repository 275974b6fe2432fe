/*
 * Labels, numbers and line ends all pass through WriteText, which tracks the open line's length
 * and turns a refused write into a Failure.
 */
#include "main/output.hpp"

#include <array>
#include <cstddef>

#include "format/number_format.hpp"
#include "main/failure.hpp"
#include "platform/platform.hpp"

namespace Main {

void StandardOutput::WriteText(std::string_view text, bool ends_line) {
  const Platform::WriteResult result =
      Platform::WriteRaw(Platform::Stream::kOutput, text.data(), text.size());
  // Updated before the throw, so a partial write still counts; a refused line end adds its written
  // bytes instead of resetting to 0.
  chars_since_line_end_ =
      ends_line && result.error == 0 ? 0 : chars_since_line_end_ + result.written;
  if (result.error != 0) {
    throw RefusedOutputFailure(Platform::ErrorText(result.error));
  }
}

void StandardOutput::Write(std::string_view text) { WriteText(text, false); }

void StandardOutput::WriteNumber(float value) {
  std::array<char, Format::kFixed2MaxChars> text;
  // The buffer fits the longest text, so formatted.ec needs no check.
  const auto formatted = Format::FormatFixed2(text.data(), text.data() + text.size(), value);
  Write({text.data(), static_cast<std::size_t>(formatted.ptr - text.data())});
}

void StandardOutput::WriteLineEnd() { WriteText(Platform::kLineEnd, true); }

}  // namespace Main
