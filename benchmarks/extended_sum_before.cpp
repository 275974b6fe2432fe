// The sum as it was before its branch-free rewrite, kept only to measure the
// two side by side in one binary (extended_benchmark's *Before cases): the
// same source, compiled with the same options, behind a call like the
// library's operator+.
#include <bit>
#include <cstdint>

#include "arithmetic/extended.hpp"

namespace SumBefore {
namespace {

using Bits = Arithmetic::SoftExtended::Bits;

constexpr int kBias = 16383;
constexpr int kMaxExponent = 16383;         // of the leading bit of a finite value
constexpr int kMinNormalExponent = -16382;  // below it the x87 format is denormal
constexpr std::uint16_t kSign = 0x8000;
constexpr std::uint16_t kSpecial = 0x7FFF;  // exponent field of infinities and NaN
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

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

// One addition from the special values through the alignment to the rounding,
// read top to bottom in the order the format defines them; split into pieces,
// the 128-bit state would pass between functions.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
Bits AddImpl(Bits a_bits, Bits b_bits) {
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
    // b lies wholly below a's rounding: with rounding to nearest the result
    // is a whether this bit is there or not. It keeps the sum's sign of what
    // was shifted out.
    b_low = 1;
  }

  int exponent = a.exponent;
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  if (a.negative == b.negative) {
    low = b_low;
    high = a.significand + b_high;
    if (high < a.significand) {  // carry: one more bit in front
      // A carry needs b_high, so distance < 64, where the low word's last
      // bit is 0: the bit shifted out of it loses nothing.
      low = (low >> 1) | (high << 63);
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
      // A whole word cancels. Here low is always 2^63 (from 2^e minus
      // 2^e - 2^(e - 64)), so keeping it would round the same; the shift by
      // 64 places is written out as what it is.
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

}  // namespace

Arithmetic::SoftExtended::Bits Add(Arithmetic::SoftExtended::Bits a,
                                   Arithmetic::SoftExtended::Bits b) {
  return AddImpl(a, b);
}

}  // namespace SumBefore
