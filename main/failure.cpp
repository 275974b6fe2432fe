/*
 * Cuts text to fixed arrays: the constructor clips one whole message, while AppendText joins
 * pieces through a cursor its callers share.
 */
#include "main/failure.hpp"

#include <algorithm>

namespace Main {

Failure::Failure(Kind kind, std::string_view message) noexcept
    : kind_(kind), length_(std::min(message.size(), kMaxMessage)), text_{} {
  // text_ starts zeroed and has one char more than kMaxMessage, so even a 200-char message keeps
  // its NUL.
  std::copy_n(message.data(), length_, text_.data());
}

void AppendText(char*& cursor, const char* end, std::string_view text) noexcept {
  for (const char c : text) {
    if (cursor == end) {
      return;
    }
    *cursor++ = c;
  }
}

Failure RefusedOutputFailure(std::string_view error_text) noexcept {
  std::array<char, Failure::kMaxMessage> message;
  char* cursor = message.data();
  // These 17 characters leave 183 for the error text.
  AppendText(cursor, message.data() + message.size(), "standard output: ");
  AppendText(cursor, message.data() + message.size(), error_text);
  return {Failure::Kind::kDevice,
          {message.data(), static_cast<std::size_t>(cursor - message.data())}};
}

}  // namespace Main
