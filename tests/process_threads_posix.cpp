// POSIX side of tests/process_threads.hpp.
#include <dirent.h>

#include <cstring>

#include "tests/process_threads.hpp"

namespace ProcessThreads {

std::size_t ThreadCount() noexcept {
  // Linux lists each thread of the process as a folder of /proc/self/task;
  // elsewhere (WebAssembly under node) there is no such folder.
  DIR* const tasks = opendir("/proc/self/task");
  if (tasks == nullptr) {  // GCOVR_EXCL_BR_LINE: a Linux process always has the folder
    return 0;              // GCOVR_EXCL_LINE: WebAssembly only, where there is no coverage build
  }
  std::size_t count = 0;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') {
      ++count;
    }
  }
  closedir(tasks);
  return count;
}

bool StartThreads(void (*start)()) {
  start();
  return true;
}

}  // namespace ProcessThreads
