// POSIX side of the platform layer: the standard streams on Linux, on any
// other POSIX system, and in the WebAssembly build (emscripten).
#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "platform/platform.hpp"

namespace Platform {
namespace {

// EAGAIN or EWOULDBLOCK: the same number on Linux, where only one test is
// compiled in.
bool IsFull(int error) noexcept {
  if constexpr (EAGAIN == EWOULDBLOCK) {
    return error == EAGAIN;
  } else {
    return error == EAGAIN || error == EWOULDBLOCK;
  }
}

// One write(2) of [chunk, chunk + length) to `fd`, for WriteAll. The parent
// may have handed the program a non-blocking descriptor (a pipe it shares
// with other tools); a full pipe then answers EAGAIN, which refuses nothing:
// wait until poll() says the descriptor takes bytes again and write once
// more. When poll() reports the descriptor broken (POLLERR, POLLHUP,
// POLLNVAL), one more write() brings back the system's own reason (EPIPE,
// EIO, EBADF...), and that write's answer stands, even if it is EAGAIN
// again: no endless loop on a descriptor that will never drain. In the
// WebAssembly build under node (emscripten's raw descriptors) poll() answers
// "ready" at once, so a full pipe is retried without sleeping; the bytes
// and the answers are the same.
ssize_t WriteSome(int fd, const char* chunk, std::size_t length) noexcept {
  bool broken = false;
  for (;;) {
    const ssize_t taken = ::write(fd, chunk, length);
    if (taken >= 0 || !IsFull(errno) || broken) {
      return taken;
    }
    pollfd entry{fd, POLLOUT, 0};
    if (::poll(&entry, 1, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return -1;  // poll's own errno is the reason
    }
    broken = (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
  }
}

}  // namespace

void InitStreams() noexcept {
  // A closed pipe must come back as EPIPE from write(), not as SIGPIPE.
  // (Under node, which ignores SIGPIPE itself, emscripten accepts the call
  // and has no signal to deliver.)
  (void)std::signal(SIGPIPE, SIG_IGN);
}

WriteResult WriteRaw(Stream stream, const char* data, std::size_t size) noexcept {
  const int fd = stream == Stream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
  return WriteAll(data, size, [fd](const char* chunk, std::size_t length) {
    return WriteSome(fd, chunk, length);
  });
}

std::string_view ErrorText(int error) noexcept { return std::strerror(error); }

}  // namespace Platform
