// What the test programs' main (test_main.cpp) settles before the first
// test: the process has no thread left to start when a test ends it. Each
// test here runs in a process of its own (ctest runs one test a process), so
// its SCOPED_TRACE is the first of its run.
#include <gtest/gtest.h>

#include <cstddef>
#include <future>
#include <system_error>
#include <thread>

#include "tests/process_threads.hpp"

namespace {

// Only a thread that runs is checked: a joined thread may still be listed
// for a moment (Linux wakes the joiner as the thread exits, before the
// kernel removes it from /proc/self/task; seen under qemu-s390x), so the
// count after a join is no fact to test.
TEST(TestMain, ThreadCountSeesARunningThread) {
  const std::size_t before = ProcessThreads::ThreadCount();
  if (before == 0) {
    GTEST_SKIP() << "skipped: this system does not say how many threads a process has";
  }
  std::promise<void> release;
  std::thread waiting;
  try {
    waiting = std::thread([end = release.get_future()] { end.wait(); });
  } catch (const std::system_error&) {
    GTEST_SKIP() << "skipped: no threads here";
  }
  EXPECT_EQ(ProcessThreads::ThreadCount(), before + 1);
  release.set_value();
  waiting.join();
}

TEST(TestMain, FirstTraceOfTheRunStartsNoThread) {
  const std::size_t before = ProcessThreads::ThreadCount();
  if (before == 0) {
    GTEST_SKIP() << "skipped: this system does not say how many threads a process has";
  }
  { SCOPED_TRACE("the first trace of this run"); }
  EXPECT_EQ(ProcessThreads::ThreadCount(), before);
}

}  // namespace
