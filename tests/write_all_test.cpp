// Platform::WriteAll, the loop behind every write of the program, over a
// scripted system call: what it does with a short write, an interrupted call,
// a refusal, and a call that takes nothing and reports no error (a broken
// driver, or a descriptor the system answers with 0). The last must end the
// write with EIO at once instead of asking again forever.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace {

// One answer of the scripted call: bytes taken, or -1 with `error` in errno.
struct Answer {
  long taken;
  int error;
};

struct Case {
  const char* name;
  std::vector<Answer> answers;
  std::size_t expected_written;
  int expected_error;
  std::size_t expected_calls;
};

// A scripted write_some: answers in turn, and past the script E2BIG, which no
// case expects, so a loop that keeps asking ends and fails the case.
class ScriptedWrite {
 public:
  explicit ScriptedWrite(const std::vector<Answer>& answers) : answers_(answers) {}

  long operator()(const char* data, std::size_t size) const {
    const Answer answer = calls_ < answers_.size() ? answers_[calls_] : Answer{-1, E2BIG};
    ++calls_;
    if (answer.taken < 0) {
      errno = answer.error;
      return -1;
    }
    const auto taken = static_cast<std::size_t>(answer.taken);
    EXPECT_LE(taken, size);
    received_.append(data, taken);
    return answer.taken;
  }

  std::size_t calls() const { return calls_; }
  const std::string& received() const { return received_; }

 private:
  const std::vector<Answer>& answers_;
  mutable std::size_t calls_ = 0;
  mutable std::string received_;
};

TEST(WriteAll, TakesEveryByteOrStopsAtTheFirstRefusal) {
  const std::string text = "Some text: 22 bytes.\r\n";
  const std::vector<Case> cases = {
      {"all at once", {{22, 0}}, 22, 0, 1},
      {"short writes go on from where they stopped", {{5, 0}, {1, 0}, {16, 0}}, 22, 0, 3},
      {"an interrupted call is made again", {{-1, EINTR}, {10, 0}, {-1, EINTR}, {12, 0}}, 22, 0, 4},
      {"a refusal ends it with its errno", {{7, 0}, {-1, ENOSPC}}, 7, ENOSPC, 2},
      {"nothing taken and no error at the start: EIO", {{0, 0}}, 0, EIO, 1},
      {"nothing taken and no error after a part: EIO", {{9, 0}, {0, 0}}, 9, EIO, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptedWrite write_some(c.answers);
    const Platform::WriteResult result = Platform::WriteAll(text.data(), text.size(), write_some);
    EXPECT_EQ(result.written, c.expected_written);
    EXPECT_EQ(result.error, c.expected_error);
    EXPECT_EQ(write_some.calls(), c.expected_calls);
    EXPECT_EQ(write_some.received(), text.substr(0, c.expected_written));
  }
}

}  // namespace
