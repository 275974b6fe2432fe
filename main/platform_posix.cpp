// POSIX side of the platform layer: Linux on x86-64 or i386.
#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

#include "main/platform.hpp"

namespace Platform {

void InitFloatingPoint() noexcept { SetFloatingPointControl(kShapeArithmeticControl); }

void InitStreams() noexcept {
  // A closed pipe must come back as EPIPE from write(), not as SIGPIPE.
  (void)std::signal(SIGPIPE, SIG_IGN);
}

WriteResult WriteRaw(Stream stream, const char* data, std::size_t size) noexcept {
  const int fd = stream == Stream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return {done, errno};
    }
    if (n == 0) {
      return {done, EIO};  // no progress and no error: give up rather than spin
    }
    done += static_cast<std::size_t>(n);
  }
  return {done, 0};
}

std::string_view ErrorText(int error) noexcept { return std::strerror(error); }

}  // namespace Platform
