// Platform: the little the program needs of the operating system, its C
// runtime and the CPU. One source per OS implements the streams (posix.cpp,
// windows.cpp), fpu.cpp the floating-point mode; no other file tests the OS
// or the CPU. What only tests use of the floating-point units is in
// test_hooks.hpp.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace Platform {

// Every line end leaves the process as these two bytes, on every OS: the
// streams are put in binary mode and the CR is written here, not by a C
// runtime's text-mode translation.
inline constexpr std::string_view kLineEnd = "\r\n";

enum class Stream { kOutput, kError };

// Puts the floating-point units in the shape arithmetic's mode: on x86 the
// control registers get kShapeArithmeticControl (test_hooks.hpp);
// elsewhere, where the arithmetic runs on the software extended type, round
// to nearest and no traps (non-stop mode) through <cfenv>.
void InitFloatingPoint() noexcept;

// Prepares standard output and standard error for raw, unbuffered writes in
// binary mode. On POSIX it also ignores SIGPIPE, so that a reader that went
// away shows up as a refused write (EPIPE) instead of a silent death.
void InitStreams() noexcept;

struct WriteResult {
  std::size_t written;  // bytes the system took
  int error;            // 0, or the errno that stopped the write
};

// Writes all of [data, data + size) with as many system writes as it takes,
// retrying after a short write or an interrupted call, and on POSIX waiting
// for a non-blocking descriptor that is full (EAGAIN) to take bytes again;
// stops at the first refusal. Nothing is buffered.
WriteResult WriteRaw(Stream stream, const char* data, std::size_t size) noexcept;

// The loop behind WriteRaw on every OS: calls write_some(data, size), which
// returns the bytes the system took or a negative value with errno set,
// until all of [data, data + size) is taken or the system refuses.
template <class WriteSome>
WriteResult WriteAll(const char* data, std::size_t size, const WriteSome& write_some) noexcept {
  std::size_t done = 0;
  while (done < size) {
    const auto taken = write_some(data + done, size - done);
    if (taken < 0) {
      if (errno == EINTR) {
        continue;  // interrupted before anything was written
      }
      return {done, errno};
    }
    if (taken == 0) {
      return {done, EIO};  // no progress and no error: give up rather than spin
    }
    done += static_cast<std::size_t>(taken);
  }
  return {done, 0};
}

// The C runtime's text for an errno value ("No space left on device").
// The program never sets a locale, so the text is the runtime's default one.
std::string_view ErrorText(int error) noexcept;

}  // namespace Platform
