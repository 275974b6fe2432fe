#include "objects/extended.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace Objects {

namespace {

using Bits = SoftExtended::Bits;

constexpr int kBias = 16383;
constexpr int kMaxExponent = 16383;         // of the leading bit of a finite value
constexpr int kMinNormalExponent = -16382;  // below it the x87 format is denormal
constexpr std::uint16_t kSign = 0x8000;
constexpr std::uint16_t kSpecial = 0x7FFF;  // exponent field of infinities and NaN
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kLow32 = 0xFFFFFFFF;

// The x87 default NaN ("real indefinite"): what an invalid operation gives.
constexpr Bits kDefaultNaN{kIntegerBit | kQuietBit, kSign | kSpecial};

enum class Kind { kZero, kFinite, kInfinite, kNaN };

// A value taken apart. A finite value is
// (-1)^negative * significand * 2^(exponent - 63) with the significand's top
// bit set, whether the encoding was normal or denormal.
struct Parts {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

constexpr std::uint16_t SignOf(bool negative) { return negative ? kSign : std::uint16_t{0}; }

Parts Unpack(Bits bits) {
  const bool negative = (bits.sign_exponent & kSign) != 0;
  const int field = bits.sign_exponent & kSpecial;
  const std::uint64_t significand = bits.significand;
  if (field == kSpecial) {
    if (significand == kIntegerBit) {
      return {Kind::kInfinite, negative, 0, significand};
    }
    return {Kind::kNaN, negative, 0, significand};  // pseudo-infinities and pseudo-NaNs too
  }
  if (field == 0) {
    if (significand == 0) {
      return {Kind::kZero, negative, 0, 0};
    }
    // Denormal (or pseudo-denormal): the value of exponent field 1 without
    // the integer bit.
    const int shift = std::countl_zero(significand);
    return {Kind::kFinite, negative, kMinNormalExponent - shift, significand << shift};
  }
  if ((significand & kIntegerBit) == 0) {
    return {Kind::kNaN, negative, 0, significand};  // an unnormal: invalid on an x87 unit
  }
  return {Kind::kFinite, negative, field - kBias, significand};
}

constexpr Bits Zero(bool negative) { return {0, SignOf(negative)}; }
constexpr Bits Infinity(bool negative) {
  return {kIntegerBit, static_cast<std::uint16_t>(SignOf(negative) | kSpecial)};
}

// The NaN an operation on NaN operands gives: the operand NaN with the larger
// significand, made quiet (the x87 unit's choice for two quiet NaNs).
Bits PropagateNaN(const Parts& a, const Parts& b) {
  const Parts& pick = a.kind != Kind::kNaN                                          ? b
                      : b.kind != Kind::kNaN                                        ? a
                      : (a.significand & ~kQuietBit) < (b.significand & ~kQuietBit) ? b
                                                                                    : a;
  if ((pick.significand & kIntegerBit) == 0) {
    return kDefaultNaN;  // a pseudo-NaN or an unnormal operand
  }
  return {pick.significand | kQuietBit,
          static_cast<std::uint16_t>(SignOf(pick.negative) | kSpecial)};
}

// Lost bits of a rounding: the first one dropped (round) and whether any
// other is set (sticky).
constexpr bool RoundsUp(bool round, bool sticky, std::uint64_t kept) {
  return round && (sticky || (kept & 1) != 0);
}

// value * 2^-shift (shift >= 1) rounded to nearest, ties to even; `below`
// tells whether any bit below `value` is set. The result may carry into the
// bit above the kept ones.
std::uint64_t ShiftRoundedToNearest(std::uint64_t value, bool below, int shift) {
  if (shift > 64) {
    return 0;  // less than half of the last kept place
  }
  const std::uint64_t kept = shift == 64 ? 0 : value >> shift;
  const std::uint64_t dropped = shift == 64 ? value : value << (64 - shift);
  const bool round = (dropped >> 63) != 0;
  const bool sticky = (dropped << 1) != 0 || below;
  return RoundsUp(round, sticky, kept) ? kept + 1 : kept;
}

// The exact value (-1)^negative * (high + low / 2^64) * 2^(exponent - 63),
// high's top bit set, rounded to the x87 format; a set bit of `low` may stand
// for any nonzero bits below it.
Bits Round(bool negative, int exponent, std::uint64_t high, std::uint64_t low) {
  if (exponent >= kMinNormalExponent) {
    if (RoundsUp((low >> 63) != 0, (low << 1) != 0, high)) {
      ++high;
      if (high == 0) {  // carried out of the significand
        high = kIntegerBit;
        ++exponent;
      }
    }
    if (exponent > kMaxExponent) {
      return Infinity(negative);
    }
    return {high, static_cast<std::uint16_t>(SignOf(negative) | (exponent + kBias))};
  }
  // Below the normal range the unit rounds at the denormal grid,
  // 2^(kMinNormalExponent - 63): the bits below it go.
  const std::uint64_t kept = ShiftRoundedToNearest(high, low != 0, kMinNormalExponent - exponent);
  // A carry into the integer bit reaches the smallest normal value.
  const std::uint16_t field = kept == kIntegerBit ? 1 : 0;
  return {kept, static_cast<std::uint16_t>(SignOf(negative) | field)};
}

// The canonical encoding of a finite value (denormals stay denormal).
Bits Canonical(const Parts& value) {
  return Round(value.negative, value.exponent, value.significand, 0);
}

Bits Add(Bits a_bits, Bits b_bits) {
  Parts a = Unpack(a_bits);
  Parts b = Unpack(b_bits);
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) {
    return PropagateNaN(a, b);
  }
  if (a.kind == Kind::kInfinite || b.kind == Kind::kInfinite) {
    if (a.kind == b.kind && a.negative != b.negative) {
      return kDefaultNaN;  // Inf - Inf
    }
    return Infinity(a.kind == Kind::kInfinite ? a.negative : b.negative);
  }
  if (a.kind == Kind::kZero) {
    // -0 + -0 is -0; any other sum of zeros is +0 when rounding to nearest.
    return b.kind == Kind::kZero ? Zero(a.negative && b.negative) : Canonical(b);
  }
  if (b.kind == Kind::kZero) {
    return Canonical(a);
  }
  // a becomes the operand of the larger magnitude.
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    const Parts swap = a;
    a = b;
    b = swap;
  }
  // b aligned to a's exponent over 128 bits; bits shifted out beyond them
  // leave a sticky bit. 64 bits below a's last one are ample guard bits: a
  // difference that loses bits shifts left by at most one place.
  const int distance = a.exponent - b.exponent;
  std::uint64_t b_high = 0;
  std::uint64_t b_low = 0;
  if (distance == 0) {
    b_high = b.significand;
  } else if (distance < 64) {
    b_high = b.significand >> distance;
    b_low = b.significand << (64 - distance);
  } else if (distance == 64) {
    b_low = b.significand;
  } else if (distance < 128) {
    b_low = b.significand >> (distance - 64);
    if ((b.significand << (128 - distance)) != 0) {
      b_low |= 1;
    }
  } else {
    b_low = 1;
  }

  int exponent = a.exponent;
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  if (a.negative == b.negative) {
    low = b_low;
    high = a.significand + b_high;
    if (high < a.significand) {  // carry: one more bit in front
      low = (low >> 1) | (high << 63) | (low & 1);
      high = (high >> 1) | kIntegerBit;
      ++exponent;
    }
  } else {
    if (distance == 0 && a.significand == b.significand) {
      return Zero(false);  // exact cancellation: +0 when rounding to nearest
    }
    // Nonzero from here: |a| > |b|.
    const std::uint64_t borrow = b_low != 0 ? 1 : 0;
    high = a.significand - b_high - borrow;
    low = ~b_low + 1;  // 2^64 - b_low, or 0
    if (high == 0) {
      high = low;
      low = 0;
      exponent -= 64;
    }
    const int shift = std::countl_zero(high);
    if (shift != 0) {
      high = (high << shift) | (low >> (64 - shift));
      low <<= shift;
      exponent -= shift;
    }
  }
  return Round(a.negative, exponent, high, low);
}

struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b exactly, from four 32 x 32 -> 64 bit partial products.
Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & kLow32;
  const std::uint64_t a1 = a >> 32;
  const std::uint64_t b0 = b & kLow32;
  const std::uint64_t b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);  // < 3 * 2^32
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

Bits Multiply(Bits a_bits, Bits b_bits) {
  const Parts a = Unpack(a_bits);
  const Parts b = Unpack(b_bits);
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) {
    return PropagateNaN(a, b);
  }
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::kInfinite || b.kind == Kind::kInfinite) {
    if (a.kind == Kind::kZero || b.kind == Kind::kZero) {
      return kDefaultNaN;  // 0 * Inf
    }
    return Infinity(negative);
  }
  if (a.kind == Kind::kZero || b.kind == Kind::kZero) {
    return Zero(negative);
  }
  Wide product = MultiplyWide(a.significand, b.significand);  // in [2^126, 2^128)
  int exponent = a.exponent + b.exponent;
  if ((product.high & kIntegerBit) != 0) {
    ++exponent;
  } else {
    product.high = (product.high << 1) | (product.low >> 63);
    product.low <<= 1;
  }
  return Round(negative, exponent, product.high, product.low);
}

// --- Square root ----------------------------------------------------------------
//
// The root of a 128-bit n = high * 2^64 + low (2^126 <= n < 2^128) to 64
// bits, by the usual method of software floating point: y = 2^63 / sqrt(high)
// from a table to 15 bits, made good to about 29 bits by a Newton-Raphson
// step in 32-bit fixed point; then the root itself in two steps, each adding
// (n - root^2) * y / 2^96 with the remainder n - root^2 worked exactly, so
// the error of y does not add up; then the exact check against n.

// n - m and n + m over 128 bits, two's complement: a negative value has the
// top bit of its high word set.
Wide Subtract(Wide n, Wide m) { return {n.high - m.high - (n.low < m.low ? 1 : 0), n.low - m.low}; }
Wide Add(Wide n, Wide m) {
  const std::uint64_t low = n.low + m.low;
  return {n.high + m.high + (low < n.low ? 1 : 0), low};
}
bool Negative(Wide n) { return (n.high >> 63) != 0; }
// n > m for n and m in [0, 2^127): m - n is negative.
bool Exceeds(Wide n, Wide m) { return Negative(Subtract(m, n)); }
// 2 * root + 1 over 128 bits.
Wide TwicePlusOne(std::uint64_t root) { return {root >> 63, (root << 1) | 1}; }

// floor(sqrt(n)), by bisection: builds the table.
constexpr std::uint64_t FloorSquareRoot(std::uint64_t n) {
  std::uint64_t below = 0;                       // below^2 <= n
  std::uint64_t above = std::uint64_t{1} << 32;  // above^2 > n
  while (above - below > 1) {
    const std::uint64_t middle = below + (above - below) / 2;
    if (middle * middle <= n) {
      below = middle;
    } else {
      above = middle;
    }
  }
  return below;
}

// 2^63 / sqrt(high) at the steps of high's top 8 bits, i from 64 to 256:
// 2^35 / sqrt(i), here to 24 bits, floor(2^27 / sqrt(i)) = floor(sqrt(2^54 / i)).
// Between two steps the chord is within 2^-15 of the curve.
constexpr auto kReciprocalRoot = [] {
  std::array<std::uint32_t, 193> table{};
  for (std::size_t i = 64; i <= 256; ++i) {
    table[i - 64] = static_cast<std::uint32_t>(FloorSquareRoot((std::uint64_t{1} << 54) / i));
  }
  return table;
}();

// One Newton-Raphson step for y = 2^63 / sqrt(a), y < 2^32, from a32, the
// top 32 bits of a: y + y * (1 - a * y^2 / 2^126) / 2. A relative error e
// becomes 1.5 * e^2 (from below), plus a few units lost to the truncations.
std::uint64_t RefineReciprocalRoot(std::uint64_t y, std::uint64_t a32) {
  const std::uint64_t y2 = (y * y) >> 32;  // about 2^94 / a
  // (1 - a * y^2 / 2^126) * 2^62, small, of either sign
  const auto error = static_cast<std::int64_t>((std::uint64_t{1} << 62) - a32 * y2);
  const std::int64_t step = (static_cast<std::int64_t>(y) * (error >> 32)) >> 31;
  return y + static_cast<std::uint64_t>(step);
}

// root + step, at most 2^64 - 1 (root is about 2^63 or more, the step far
// smaller).
std::uint64_t AddStep(std::uint64_t root, std::int64_t step) {
  const std::uint64_t sum = root + static_cast<std::uint64_t>(step);
  return step > 0 && sum < root ? ~std::uint64_t{0} : sum;
}

// The integer square root of n = high * 2^64 + low, n >= 2^126, rounded to
// nearest. An exact half cannot occur: (r + 1/2)^2 is no integer.
std::uint64_t RoundedSquareRoot(std::uint64_t high, std::uint64_t low) {
  const std::uint64_t a32 = high >> 32;
  // y from the table's chord at high's next 16 bits, about 15 bits good; at
  // most 2^32 - 1 (2^32 is its value at high = 2^62) so that the step's y^2
  // stays in 64 bits.
  const auto step = static_cast<std::size_t>((high >> 56) - 64);  // 0 to 191
  const std::uint64_t left = kReciprocalRoot[step];
  const std::uint64_t slope = left - kReciprocalRoot[step + 1];
  std::uint64_t y = std::min(((left << 16) - slope * ((high >> 40) & 0xFFFF)) >> 8, kLow32);
  y = RefineReciprocalRoot(y, a32);  // about 29 bits
  // The root's top half, sqrt(high) = high * y / 2^63, within about 10 units.
  const std::uint64_t top = std::min((a32 * y) >> 31, kLow32);
  // n - (top * 2^32)^2 = rest * 2^64 + low, |rest| < 2^37; the root is about
  // top * 2^32 + rest * 2^64 / (2 * top * 2^32), and 1 / top is y / 2^63.
  const auto rest = static_cast<std::int64_t>(high - top * top);
  std::uint64_t root = AddStep(top << 32, ((rest >> 4) * static_cast<std::int64_t>(y >> 4)) >> 24);
  // Within a few hundred units: once more, with the remainder over 128
  // bits (below 2^80 in magnitude) read in its top 64.
  const Wide n{high, low};
  const Wide rest2 = Subtract(n, MultiplyWide(root, root));
  const auto rest2_top = static_cast<std::int64_t>((rest2.high << 32) | (rest2.low >> 32));
  root = AddStep(root, (rest2_top * static_cast<std::int64_t>(y >> 16)) >> 48);
  // Now within one unit of floor(sqrt(n)), mostly equal to it: the steps'
  // errors are bounded (within [-195, 44] units before this step, over the
  // ends of every range of high's top 32 bits tried). The exact check and
  // correction follow; the loops take any number of steps.
  Wide rest3 = Subtract(n, MultiplyWide(root, root));
  while (Negative(rest3)) {  // root^2 > n
    --root;
    rest3 = Add(rest3, TwicePlusOne(root));
  }
  // n >= (root + 1)^2: one step up without a branch, then any further ones.
  const bool up = Exceeds(rest3, {root >> 63, root << 1});
  rest3 = Subtract(rest3, up ? TwicePlusOne(root) : Wide{0, 0});
  root += up ? 1U : 0U;
  while (Exceeds(rest3, {root >> 63, root << 1})) {
    rest3 = Subtract(rest3, TwicePlusOne(root));
    ++root;
  }
  // root = floor(sqrt(n)), n - root^2 in [0, 2 * root]. Up when
  // n > (root + 1/2)^2 = root^2 + root + 1/4, i.e. n - root^2 > root; at
  // 2^64 - 1 that wraps to 0, and the caller carries.
  root += Exceeds(rest3, {0, root}) ? 1U : 0U;
  return root;
}

Bits SquareRoot(Bits bits) {
  const Parts a = Unpack(bits);
  switch (a.kind) {
    case Kind::kNaN:
      return PropagateNaN(a, a);
    case Kind::kZero:
      return bits;  // sqrt(-0) is -0
    case Kind::kInfinite:
      return a.negative ? kDefaultNaN : bits;
    case Kind::kFinite:
      break;
  }
  if (a.negative) {
    return kDefaultNaN;
  }
  // value = n * 2^(2k) with n = significand * 2^64 (odd exponent) or
  // significand * 2^63 (even exponent), so that sqrt(n) has 64 bits.
  const bool odd = (a.exponent & 1) != 0;
  const std::uint64_t high = odd ? a.significand : a.significand >> 1;
  const std::uint64_t low = odd ? 0 : a.significand << 63;
  int exponent = odd ? (a.exponent - 1) / 2 : a.exponent / 2;
  std::uint64_t root = RoundedSquareRoot(high, low);
  if (root == 0) {  // rounded up to 2^64
    root = kIntegerBit;
    ++exponent;
  }
  return {root, static_cast<std::uint16_t>(exponent + kBias)};
}

}  // namespace

SoftExtended::SoftExtended(float value) noexcept {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint16_t sign = SignOf((bits >> 31) != 0);
  const auto field = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint64_t fraction = bits & 0x7FFFFF;
  if (field == 0xFF) {
    significand_ = fraction == 0 ? kIntegerBit : kIntegerBit | kQuietBit | (fraction << 40);
    sign_exponent_ = static_cast<std::uint16_t>(sign | kSpecial);
  } else if (field == 0) {
    if (fraction == 0) {
      significand_ = 0;
      sign_exponent_ = sign;
    } else {
      // A single subnormal, fraction * 2^-149: normal in this format.
      const int shift = std::countl_zero(fraction);
      significand_ = fraction << shift;
      sign_exponent_ = static_cast<std::uint16_t>(sign | ((63 - shift) - 149 + kBias));
    }
  } else {
    significand_ = (fraction | 0x800000) << 40;
    sign_exponent_ = static_cast<std::uint16_t>(sign | (field - 127 + kBias));
  }
}

SoftExtended::operator float() const noexcept {
  const Parts a = Unpack(ToBits());
  const std::uint32_t sign = a.negative ? 0x80000000U : 0U;
  constexpr std::uint32_t kInfinityBits = 0x7F800000;
  // The switch's branch for values outside the enum is never taken (no
  // coverage counted for it); each case shows as its own line.
  switch (a.kind) {  // GCOVR_EXCL_BR_LINE
    case Kind::kNaN:
      // Quiet, with the payload's leading bits, as an x87 store to single.
      return std::bit_cast<float>(sign | kInfinityBits | 0x400000 |
                                  static_cast<std::uint32_t>((a.significand >> 40) & 0x3FFFFF));
    case Kind::kInfinite:
      return std::bit_cast<float>(sign | kInfinityBits);
    case Kind::kZero:
      return std::bit_cast<float>(sign);
    case Kind::kFinite:
      break;
  }
  if (a.exponent > 127) {
    return std::bit_cast<float>(sign | kInfinityBits);
  }
  // 24 bits kept from the normal range down, fewer below it.
  const bool normal = a.exponent >= -126;
  const int shift = normal ? 40 : 40 + (-126 - a.exponent);
  const std::uint64_t kept = ShiftRoundedToNearest(a.significand, false, shift);
  // The integer bit lands in the exponent field: a carry out of the
  // significand moves to the next binade, or from subnormal to normal. From
  // the largest binade (exponent 127) a carry gives (2 + 253) << 23, which is
  // 0x7F800000, the infinity that the overflow rounds to; nothing lands above.
  std::uint32_t magnitude = static_cast<std::uint32_t>(kept);
  if (normal) {
    magnitude += static_cast<std::uint32_t>(a.exponent + 126) << 23;
  }
  return std::bit_cast<float>(sign | magnitude);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept {
  return SoftExtended::FromBits(Add(a.ToBits(), b.ToBits()));
}

SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept { return a + -b; }

SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept {
  return SoftExtended::FromBits(Multiply(a.ToBits(), b.ToBits()));
}

SoftExtended Sqrt(SoftExtended a) noexcept {
  return SoftExtended::FromBits(SquareRoot(a.ToBits()));
}

}  // namespace Objects
