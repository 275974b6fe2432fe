// Read before every source of the WebAssembly build (-include, cmake/wasm.cmake).
//
// emscripten 3.1.6, Debian 12's, ships libc++ 13, which has <bit> but not
// std::bit_cast (libc++ 14 added it). The project uses std::bit_cast to read
// and build float bit patterns; this supplies it the way libc++ 14 does, with
// the compiler's builtin, in C++20 only and only where the library does not
// announce it (configure checks compile in older language levels).
#pragma once

#if __cplusplus >= 202002L
#include <version>

#ifndef __cpp_lib_bit_cast
#include <type_traits>

namespace std {

template <class To, class From>
[[nodiscard]] constexpr To bit_cast(const From& from) noexcept {
  static_assert(
      sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>,
      "bit_cast: types of the same size, trivially copyable");
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
#endif
