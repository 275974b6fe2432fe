// Windows side of the platform layer: a console process on msvcrt, 32-bit
// or 64-bit.
#include <fcntl.h>
#include <io.h>

#include <cstring>

#include "platform/platform.hpp"

namespace Platform {

void InitStreams() noexcept {
  // Binary mode: the CR of every line end is written explicitly, and text
  // mode would double it. _write below does no buffering of its own.
  (void)_setmode(1, _O_BINARY);
  (void)_setmode(2, _O_BINARY);
}

WriteResult WriteRaw(Stream stream, const char* data, std::size_t size) noexcept {
  const int fd = stream == Stream::kOutput ? 1 : 2;
  // No waiting for a full pipe here, unlike POSIX's EAGAIN: msvcrt has no
  // non-blocking descriptors (no O_NONBLOCK, and _write never fails with
  // EAGAIN). _write is a WriteFile on a handle opened for synchronous I/O,
  // which returns once the console, file or pipe has taken the bytes or
  // refused them. The one exception, a pipe that the parent put in
  // PIPE_NOWAIT mode (documented as there for LAN Manager 2.0 compatibility
  // only), takes what fits and returns at once: a short write, which
  // WriteAll continues, or no byte at all, which ends the run as a refusal.
  return WriteAll(data, size, [fd](const char* chunk, std::size_t length) {
    constexpr std::size_t kMaxChunk = 0x10000000;  // _write takes an unsigned int count
    return _write(fd, chunk, static_cast<unsigned int>(length < kMaxChunk ? length : kMaxChunk));
  });
}

std::string_view ErrorText(int error) noexcept { return std::strerror(error); }

}  // namespace Platform
