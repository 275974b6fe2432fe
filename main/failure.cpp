#include "main/failure.hpp"

#include <algorithm>

namespace Main {

Failure::Failure(Kind kind, std::string_view message) noexcept
    : kind_(kind), length_(std::min(message.size(), kMaxMessage)), text_{} {
  std::copy_n(message.data(), length_, text_.data());
}

std::string_view KindName(Failure::Kind kind) noexcept {
  // The switch's branch for values outside the enum is never taken (no
  // coverage counted for it); each case shows as its own line.
  switch (kind) {  // GCOVR_EXCL_BR_LINE
    case Failure::Kind::kConstraint:
      return "CONSTRAINT_ERROR";
    case Failure::Kind::kStorage:
      return "STORAGE_ERROR";
    case Failure::Kind::kDevice:
      return "DEVICE_ERROR";
    case Failure::Kind::kProgram:
      return "PROGRAM_ERROR";
  }
  // Every Kind returns above; the compiler still wants a return here.
  return "PROGRAM_ERROR";  // GCOVR_EXCL_LINE: no Kind reaches it
}

// No text of this program reaches the end: a report takes at most 230 of its
// 256 bytes (a message is cut at 200 before), and the system's error texts
// are far below the 183 left after "standard output: ". The cut stays, since
// those texts come from the C runtime.
void AppendText(char*& cursor, const char* end, std::string_view text) noexcept {
  for (const char c : text) {
    if (cursor == end) {  // GCOVR_EXCL_BR_LINE: see above
      return;             // GCOVR_EXCL_LINE: see above
    }
    *cursor++ = c;
  }
}

}  // namespace Main
