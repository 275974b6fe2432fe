// The number of worker threads of a long test: SHAPES_TEST_THREADS when it
// is set to a positive number, otherwise one per core. The test presets set
// it where ctest runs other tests on the same cores at the same time.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace test_threads {

inline unsigned Count() {
  const char* text = std::getenv("SHAPES_TEST_THREADS");
  const long long wanted = text == nullptr ? 0 : std::atoll(text);
  if (wanted > 0) {
    return static_cast<unsigned>(std::min(wanted, 1024LL));
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace test_threads
