// Failure: what ends a run early. A failure kind plus a message; thrown where
// the fault is found and caught once, by the program frame, which reports it
// as "raised KIND : message".
//
// Constructing and copying a Failure never allocates, so one can be raised
// while the heap is exhausted. Messages longer than kMaxMessage are cut.
// AppendText builds a failure's texts (a message, the report) in a fixed
// buffer, for the same reason.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <string_view>

namespace Main {

class Failure : public std::exception {
 public:
  enum class Kind {
    kConstraint,  // a run-time check failed: a null or mistyped handle
    kStorage,     // the heap had no room for an object
    kDevice,      // the operating system refused a write to a standard stream
    kProgram,     // anything else that left the run: a fault in the program itself
  };

  static constexpr std::size_t kMaxMessage = 200;

  Failure(Kind kind, std::string_view message) noexcept;

  [[nodiscard]] Kind kind() const noexcept { return kind_; }
  [[nodiscard]] std::string_view message() const noexcept { return {text_.data(), length_}; }
  [[nodiscard]] const char* what() const noexcept override { return text_.data(); }

 private:
  Kind kind_;
  std::size_t length_;
  std::array<char, kMaxMessage + 1> text_;  // NUL-terminated for what()
};

// The name a report gives the kind: "CONSTRAINT_ERROR", "STORAGE_ERROR",
// "DEVICE_ERROR" or "PROGRAM_ERROR".
[[nodiscard]] constexpr std::string_view KindName(Failure::Kind kind) noexcept {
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

// The longest name KindName gives, for the report's size.
inline constexpr std::size_t kLongestKindName =
    std::max({KindName(Failure::Kind::kConstraint).size(), KindName(Failure::Kind::kStorage).size(),
              KindName(Failure::Kind::kDevice).size(), KindName(Failure::Kind::kProgram).size()});

// Appends `text` to [*cursor, end) and moves *cursor past it, cutting the
// text at `end`: as much of it as fits is written, and nothing at or past
// `end`; *cursor stops at `end`. Never allocates.
void AppendText(char*& cursor, const char* end, std::string_view text) noexcept;

// The failure a refused write of standard output throws: DEVICE_ERROR,
// "standard output: " and `error_text`, the C runtime's text for the error,
// cut where the message reaches Failure::kMaxMessage. Built in a fixed
// buffer (never allocates).
[[nodiscard]] Failure RefusedOutputFailure(std::string_view error_text) noexcept;

}  // namespace Main
