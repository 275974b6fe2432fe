// The main of every GoogleTest program of the project, in place of
// GoogleTest's own gtest_main.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/process_threads.hpp"

namespace {

// One SCOPED_TRACE, the main thread's first use of GoogleTest's per-thread
// state.
void FirstUseOfThePerThreadState() {
  const testing::ScopedTrace first_use(__FILE__, __LINE__, "the test program's start");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // GoogleTest keeps some state per thread: the SCOPED_TRACE stack and where
  // a result is reported. On Windows it makes a thread's state on that
  // thread's first use and starts a thread then, which waits for the first
  // to end and frees its state. Made by the first SCOPED_TRACE, failure or
  // skip of the run, often a millisecond before the program ends, that
  // thread could still be starting when the process ends; 32-bit wine then
  // crashes the process (status 139 after "[  PASSED  ]",
  // docs/troubleshooting.md). So the main thread's state is made here, before
  // the first test, and the tests run once the thread it started has
  // finished starting: no thread of the program is starting when it ends.
  // A worker thread that used GoogleTest would start one of its own; the
  // tests' workers report through the main thread instead (their tallies).
  if (!ProcessThreads::StartThreads(FirstUseOfThePerThreadState)) {
    std::fputs("test main: cannot wait for the threads GoogleTest starts\n", stderr);
    return 1;
  }
  return RUN_ALL_TESTS();
}
