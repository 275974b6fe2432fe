// The number format's rounding as the program's rule states it, in the x87 extended
// format: widen the magnitude, multiply by 100, add 0.5, truncate. Meaningful
// below 1e16 (the whole number then fits in 64 bits). Callers run it with the
// x87 unit in 64-bit precision and round to nearest. Where long double is not
// the x87 format the same steps run in the software extended type.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "objects/objects.hpp"

namespace oracle {

inline std::uint64_t LiteralHundredths(float value) {
  if constexpr (std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::max_exponent == 16384) {
    const long double scaled = std::fabs(static_cast<long double>(value)) * 100.0L + 0.5L;
    return static_cast<std::uint64_t>(scaled);
  } else {
    using Arithmetic::SoftExtended;
    const SoftExtended scaled =
        Fabs(SoftExtended(value)) * SoftExtended(100.0F) + SoftExtended(0.5F);
    // At least 0.5 and, below 1e16, under 2^60: truncate the encoding's
    // significand at the binary point.
    const SoftExtended::Bits bits = scaled.ToBits();
    const int exponent = (bits.sign_exponent & 0x7FFF) - 16383;
    return exponent < 0 ? 0 : bits.significand >> (63 - exponent);
  }
}

}  // namespace oracle
