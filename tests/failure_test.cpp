// Failure: a message is kept up to its limit of 200 characters and
// cut there, never further on and never earlier; copies keep it. AppendText,
// which builds the texts of failures in fixed buffers, writes what fits and
// nothing at or past the end of its range; the refused-output message, which
// holds the C runtime's text, is cut there at the same limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "main/failure.hpp"
#include "main/output.hpp"

namespace {

using Main::Failure;

// The limit the header documents, written here rather than read from it.
constexpr std::size_t kMessageLimit = 200;

// "0123456789" repeated and cut to `length`: the position of a cut shows.
std::string Digits(std::size_t length) {
  std::string text;
  while (text.size() < length) {
    text.push_back(static_cast<char>('0' + text.size() % 10));
  }
  return text;
}

TEST(Failure, MessageIsCutAtItsLimit) {
  constexpr std::size_t kLengths[] = {0, 1, 199, 200, 201, 300, 5000};
  for (const std::size_t length : kLengths) {
    SCOPED_TRACE(length);
    const std::string message = Digits(length);
    const std::string kept = message.substr(0, kMessageLimit);
    const Failure failure(Failure::Kind::kProgram, message);
    EXPECT_EQ(failure.message(), kept);
    EXPECT_EQ(std::strlen(failure.what()), kept.size());
    EXPECT_EQ(failure.what(), kept);

    const Failure copy = failure;
    EXPECT_EQ(copy.message(), kept);
    EXPECT_EQ(copy.kind(), Failure::Kind::kProgram);
  }
}

// Each case starts the cursor `start` bytes into a buffer of '#' and gives
// AppendText `room` bytes from there; the bytes past the range must stay '#'.
TEST(AppendText, WritesWhatFitsAndNothingPastTheEnd) {
  struct Case {
    const char* name;
    std::size_t start;
    std::size_t room;
    std::string_view text;
    std::string_view written;
  };
  constexpr Case kCases[] = {
      {"room to spare", 0, 8, "abcde", "abcde"},
      {"exact fit", 0, 5, "abcde", "abcde"},
      {"one byte short", 0, 4, "abcde", "abcd"},
      {"no room", 0, 0, "abcde", ""},
      {"exact fit after earlier text", 3, 5, "abcde", "abcde"},
      {"one byte short after earlier text", 3, 4, "abcde", "abcd"},
      {"no room after earlier text", 3, 0, "abcde", ""},
      {"empty text", 0, 4, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::array<char, 16> buffer{};
    buffer.fill('#');
    char* cursor = buffer.data() + c.start;
    const char* const end = cursor + c.room;
    Main::AppendText(cursor, end, c.text);
    EXPECT_EQ(cursor, buffer.data() + c.start + c.written.size());
    const std::string_view after_start(buffer.data() + c.start, buffer.size() - c.start);
    EXPECT_EQ(after_start.substr(0, c.written.size()), c.written);
    EXPECT_EQ(after_start.substr(c.written.size()),
              std::string(after_start.size() - c.written.size(), '#'));
  }
}

// The message of a refused write: "standard output: " and the error's text,
// whole while it fits the message's limit, cut there when it does not.
TEST(RefusedOutputFailure, KeepsTheErrorTextUpToTheMessageLimit) {
  const std::string prefix = "standard output: ";
  const std::size_t room = kMessageLimit - prefix.size();
  const std::size_t kLengths[] = {0, 25, room - 1, room, room + 1, 1000};
  for (const std::size_t length : kLengths) {
    SCOPED_TRACE(length);
    const Failure failure = Main::RefusedOutputFailure(Digits(length));
    EXPECT_EQ(failure.kind(), Failure::Kind::kDevice);
    EXPECT_EQ(failure.message(), prefix + Digits(std::min(length, room)));
  }
}

}  // namespace
