// What the test programs need of the system's threads: how many this
// process has, and a way to start threads and go on only once each has
// finished starting. Only the test programs' main (tests/test_main.cpp) and
// its tests use it: the program itself starts no thread.
#pragma once

#include <cstddef>

namespace ProcessThreads {

// The threads of this process now, the calling one included; 0 where the
// system does not say (WebAssembly).
[[nodiscard]] std::size_t ThreadCount() noexcept;

// Runs start(), then returns once every thread that start() started has
// finished starting. On Windows a thread has finished starting when it has
// run the program's thread-attach callback (before its own function): 32-bit
// wine crashes a process that ends while one of its threads is still
// starting (docs/troubleshooting.md). start() must leave running the threads
// it started. Elsewhere a process may end at any moment of a thread's start,
// and start() only runs. False when the wait cannot be set up; start() has
// not run then.
[[nodiscard]] bool StartThreads(void (*start)());

}  // namespace ProcessThreads
