// Failure: what ends a run early. A failure kind plus a message; thrown where
// the fault is found and caught once, by the program frame, which reports it
// as "raised KIND : message".
//
// Constructing and copying a Failure never allocates, so one can be raised
// while the heap is exhausted. Messages longer than kMaxMessage are cut.
// AppendText builds a failure's texts (a message, the report) in a fixed
// buffer, for the same reason.
#pragma once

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
[[nodiscard]] std::string_view KindName(Failure::Kind kind) noexcept;

// Appends `text` to [*cursor, end) and moves *cursor past it, cutting the
// text at `end`. Never allocates.
void AppendText(char*& cursor, const char* end, std::string_view text) noexcept;

}  // namespace Main
