// The report's rounding as the program's rule states it, in the x87 extended
// format: widen the magnitude, multiply by 100, add 0.5, truncate. Meaningful
// below 1e16 (the whole number then fits in 64 bits). Callers run it with the
// x87 unit in 64-bit precision and round to nearest.
#pragma once

#include <cmath>
#include <cstdint>

namespace oracle {

inline std::uint64_t LiteralHundredths(float value) {
  const long double scaled = std::fabs(static_cast<long double>(value)) * 100.0L + 0.5L;
  return static_cast<std::uint64_t>(scaled);
}

}  // namespace oracle
