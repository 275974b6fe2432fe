// Failure: a message is kept up to its limit of 200 characters and
// cut there, never further on and never earlier; copies keep it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "main/failure.hpp"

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

}  // namespace
