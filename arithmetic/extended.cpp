#include "arithmetic/extended.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace Arithmetic {

namespace {

using Bits = SoftExtended::Bits;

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

// A normal encoding (exponent field 1 to 0x7FFE, integer bit set) taken
// apart: what Unpack gives for it, without the classification.
Parts NormalParts(Bits bits) {
  return {Kind::kFinite, (bits.sign_exponent & kSign) != 0, (bits.sign_exponent & kSpecial) - kBias,
          bits.significand};
}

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
  return NormalParts(bits);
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
// high's top bit set, exponent >= kMinNormalExponent, rounded to the x87
// format; a set bit of `low` may stand for any nonzero bits below it. The
// rounding adds 0 or 1 without a branch: its direction is as random as the
// bits below.
//
// RoundSignificand is that rounding of the significand alone: high rounded by
// low, and whether it carried out of the significand (all ones rounded up),
// which moves the result to the next binade, 2^64 written as the integer bit.
struct Rounded {
  std::uint64_t significand;
  unsigned carried;  // 0 or 1
};
constexpr Rounded RoundSignificand(std::uint64_t high, std::uint64_t low) {
  const std::uint64_t round = low >> 63;
  const std::uint64_t sticky = (low << 1) != 0 ? 1 : 0;
  const std::uint64_t increment = round & (sticky | high);
  const std::uint64_t rounded = high + increment;
  const bool carried = rounded < increment;  // wrapped to 0
  return {rounded | (static_cast<std::uint64_t>(carried) << 63), carried ? 1U : 0U};
}
Bits RoundNormal(bool negative, int exponent, std::uint64_t high, std::uint64_t low) {
  const Rounded rounded = RoundSignificand(high, low);
  exponent += static_cast<int>(rounded.carried);
  if (exponent > kMaxExponent) {
    return Infinity(negative);
  }
  return {rounded.significand, static_cast<std::uint16_t>(SignOf(negative) | (exponent + kBias))};
}

// The same below the normal range (exponent < kMinNormalExponent), where the
// unit rounds at the denormal grid, 2^(kMinNormalExponent - 63): the bits
// below it go.
Bits RoundBelowNormal(bool negative, int exponent, std::uint64_t high, std::uint64_t low) {
  const std::uint64_t kept = ShiftRoundedToNearest(high, low != 0, kMinNormalExponent - exponent);
  // A carry into the integer bit reaches the smallest normal value.
  const std::uint16_t field = kept == kIntegerBit ? 1 : 0;
  return {kept, static_cast<std::uint16_t>(SignOf(negative) | field)};
}

// Either of the two, for any exponent.
Bits Round(bool negative, int exponent, std::uint64_t high, std::uint64_t low) {
  if (exponent < kMinNormalExponent) {
    return RoundBelowNormal(negative, exponent, high, low);
  }
  return RoundNormal(negative, exponent, high, low);
}

// The canonical encoding of a finite value (denormals stay denormal).
Bits Canonical(const Parts& value) {
  return Round(value.negative, value.exponent, value.significand, 0);
}

// A term of a sum: a finite nonzero value as its significand (top bit set),
// its exponent field (exponent + kBias: 1 to 0x7FFE for a normal encoding,
// less for a denormal taken apart) and its sign bit (kSign or 0), the
// encoding's own fields, so that a normal encoding needs no conversion.
struct Term {
  std::uint64_t significand;
  int field;
  unsigned sign;
};

// The sum of two finite nonzero values, from the alignment to the rounding.
// The operands' order and signs are taken by masks, not branches: they
// follow the operands, which may be random, and a branch on them would be
// mispredicted half of the time. Only the rare cases branch (an operand 63
// places or more below the other, a whole word cancelled, a result outside
// the normal range).
//
// The sum is formed one place lower than the larger operand's exponent says,
// over 128 bits: larger * 2^63 + smaller * 2^(63 - distance). So a sum cannot
// carry out of the high word, and the result is always brought to a set top
// bit by a left shift: by 0 or 1 place for a sum, up to 63 (or 64 and more,
// a whole word) for a difference. Bits of smaller shifted out below the 128
// leave a sticky bit; 63 places below larger's last bit are ample guard bits,
// as a difference that loses bits (distance >= 64) shifts left by at most two
// places.
Bits AddFinite(Term a, Term b) {
  // The operand of the larger magnitude (a on a tie) gives the exponent and
  // the sign: |b| > |a| is a.field - b.field - borrow < 0, with the borrow of
  // a.significand - b.significand. swap is all ones (-1) then, else 0.
  const int field_difference = a.field - b.field;
  // An arithmetic shift (C++20 defines >> of a negative value so).
  // cppcheck-suppress shiftTooManyBitsSigned
  const int swap = (field_difference - (a.significand < b.significand ? 1 : 0)) >> 31;
  const std::uint64_t swap_mask = static_cast<std::uint64_t>(static_cast<std::int64_t>(swap));
  const std::uint64_t exchange = (a.significand ^ b.significand) & swap_mask;
  const std::uint64_t larger = a.significand ^ exchange;
  const std::uint64_t smaller = b.significand ^ exchange;
  const int distance = (field_difference ^ swap) - swap;  // |field_difference|
  const unsigned sign = a.sign ^ ((a.sign ^ b.sign) & static_cast<unsigned>(swap));  // the larger's
  int field = a.field - (field_difference & swap) + 1;  // the larger's, + 1

  // smaller * 2^(63 - distance) as b_high * 2^64 + b_low.
  std::uint64_t b_high = 0;
  std::uint64_t b_low = 0;
  if (distance < 63) {
    b_high = smaller >> (distance + 1);
    b_low = smaller << (63 - distance);
  } else if (distance < 127) {
    // (x << 1) << (126 - distance): the bits shifted out by
    // x >> (distance - 63), none for distance = 63, with no shift by 64.
    b_low = smaller >> (distance - 63);
    if (((smaller << 1) << (126 - distance)) != 0) {
      b_low |= 1;
    }
  } else {
    // smaller lies wholly below larger's rounding: with rounding to nearest
    // the result is larger whether this bit is there or not. It keeps the
    // sum's sign of what was shifted out.
    b_low = 1;
  }
  const std::uint64_t a_high = larger >> 1;
  const std::uint64_t a_low = larger << 63;

  // The sum, or the difference: the aligned smaller negated over 128 bits
  // (~b_high + carry, 2^64 - b_low) where the signs differ, then added. The
  // difference is nonzero unless the magnitudes are equal, as
  // |larger| >= |smaller|; the sum stays below 2^128 (each term is below
  // 2^127).
  const std::uint64_t negate = std::uint64_t{0} - ((a.sign ^ b.sign) >> 15);
  const std::uint64_t addend_low = (b_low ^ negate) - negate;
  const std::uint64_t addend_high = (b_high ^ negate) + (negate & (b_low == 0 ? 1 : 0));
  std::uint64_t low = a_low + addend_low;
  std::uint64_t high = a_high + addend_high + (low < a_low ? 1 : 0);
  if (high == 0) {
    if (low == 0) {
      return Zero(false);  // exact cancellation: +0 when rounding to nearest
    }
    // A whole word cancels (only where nothing was shifted out): the shift
    // by 64 places is written out as what it is.
    high = low;
    low = 0;
    field -= 64;
  }
  // (x >> 1) >> (63 - shift) is x >> (64 - shift), and 0 for shift = 0.
  const int shift = std::countl_zero(high);
  high = (high << shift) | ((low >> 1) >> (63 - shift));
  low <<= shift;
  field -= shift;
  // From 1 to 0x7FFE the result is normal, or rounds up from the largest
  // binade to field 0x7FFF with the integer bit alone: the infinity that the
  // overflow rounds to. Outside that range, rare, Round decides.
  if (static_cast<unsigned>(field - 1) >= kSpecial - 1U) [[unlikely]] {
    return Round(sign != 0, field - kBias, high, low);
  }
  const Rounded rounded = RoundSignificand(high, low);
  return {rounded.significand,
          static_cast<std::uint16_t>(
              sign | static_cast<unsigned>(field + static_cast<int>(rounded.carried)))};
}

// Whether both operands are normal finite values (exponent field 1 to 0x7FFE,
// integer bit set): the common case, which needs no Unpack.
bool BothNormal(Bits a, Bits b) {
  // (sign_exponent + 1) & 0x7FFE is 0 for the fields 0 and 0x7FFF alone, and
  // below 2^15: the product of two of them is 0 when either is. One test of
  // the fields, one of the integer bits: both branches go the same way
  // almost always.
  const unsigned a_in_range = (a.sign_exponent + 1U) & (kSpecial - 1U);
  const unsigned b_in_range = (b.sign_exponent + 1U) & (kSpecial - 1U);
  const bool fields = a_in_range * b_in_range != 0;
  const bool integer_bits = (a.significand & b.significand) >> 63 != 0;
  return (static_cast<unsigned>(fields) & static_cast<unsigned>(integer_bits)) != 0;
}

// A sum with an operand that is not normal: NaNs, infinities and zeros as the
// format defines them, denormals and unnormals taken apart first. Kept out of
// Add (GCC and Clang read the attribute; other compilers ignore it): inlined,
// its registers and stack frame were saved and restored on every sum, 17 of
// the 145 instructions a sum of two normal values took.
[[gnu::noinline]] Bits AddOther(Bits a_bits, Bits b_bits) {
  const Parts a = Unpack(a_bits);
  const Parts b = Unpack(b_bits);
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
  return AddFinite({a.significand, a.exponent + kBias, SignOf(a.negative)},
                   {b.significand, b.exponent + kBias, SignOf(b.negative)});
}

// A normal encoding as a term of a sum: its own fields.
Term NormalTerm(Bits bits) {
  return {bits.significand, bits.sign_exponent & kSpecial,
          static_cast<unsigned>(bits.sign_exponent & kSign)};
}

Bits Add(Bits a, Bits b) {
  if (!BothNormal(a, b)) [[unlikely]] {
    return AddOther(a, b);
  }
  return AddFinite(NormalTerm(a), NormalTerm(b));
}

struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b exactly, over 128 bits: one instruction where the compiler has a
// 128-bit type, four 32 x 32 -> 64 bit partial products where it has not
// (32-bit targets). The product is the same either way.
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Unsigned128;
Wide Product(std::uint64_t a, std::uint64_t b) {
  const Unsigned128 product = static_cast<Unsigned128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}
#else
Wide Product(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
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
#endif

// A product with an operand that is not normal (or a result outside the
// normal range, from Multiply): NaNs, infinities and zeros as the format
// defines them, denormals and unnormals taken apart first. Out of line for
// the reason AddOther is.
[[gnu::noinline]] Bits MultiplyOther(Bits a_bits, Bits b_bits) {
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
  Wide product = Product(a.significand, b.significand);  // in [2^126, 2^128)
  int exponent = a.exponent + b.exponent;
  if ((product.high & kIntegerBit) != 0) {
    ++exponent;
  } else {
    product.high = (product.high << 1) | (product.low >> 63);
    product.low <<= 1;
  }
  return Round(negative, exponent, product.high, product.low);
}

// The product of two normal values (the common case) without Unpack, and
// with no branch on the significands: whether their product reaches 2^127,
// and which way it rounds, are as random as they are. The one branch left is
// on the exponent, for a result outside the normal range.
Bits Multiply(Bits a, Bits b) {
  if (!BothNormal(a, b)) [[unlikely]] {
    return MultiplyOther(a, b);
  }
  const Wide product = Product(a.significand, b.significand);  // in [2^126, 2^128)
  // 1 when the product reached 2^127; else it moves up one place.
  const std::uint64_t top = product.high >> 63;
  const std::uint64_t up = top ^ 1;
  const std::uint64_t high = (product.high << up) | ((product.low >> 63) & up);
  const std::uint64_t low = product.low << up;
  // The result's exponent field before the rounding: a.exponent + b.exponent
  // + top + kBias.
  const int field =
      (a.sign_exponent & kSpecial) + (b.sign_exponent & kSpecial) - kBias + static_cast<int>(top);
  // From 1 to 0x7FFE the result is normal, or rounds up from the largest
  // binade to field 0x7FFF with the integer bit alone: the infinity that the
  // overflow rounds to. Outside that range, rare, Round decides.
  if (static_cast<unsigned>(field - 1) >= kSpecial - 1U) [[unlikely]] {
    return Round(((a.sign_exponent ^ b.sign_exponent) & kSign) != 0, field - kBias, high, low);
  }
  const Rounded rounded = RoundSignificand(high, low);
  return {rounded.significand,
          static_cast<std::uint16_t>(((a.sign_exponent ^ b.sign_exponent) & kSign) |
                                     (field + static_cast<int>(rounded.carried)))};
}

// --- Square root ----------------------------------------------------------------
//
// The root of a 128-bit n = high * 2^64 + low (2^126 <= n < 2^128), rounded to
// 64 bits. S = sqrt(n) lies in [2^63, 2^64); every estimate below stays under
// S, so that every remainder is nonnegative and no product needs a sign. With
// e the relative error of the first estimate:
//
// 1. y0 = 2^94 / S * (1 + e), about 2^62 / sqrt(high), from a quadratic in
//    the bits of high below its top 8, with coefficients for each value of
//    those 8 bits (kReciprocalRoot): -2^-23.5 < e <= -2^-30.7 (see there).
// 2. One Newton step for the root and its reciprocal at once:
//    r0 = n * y0 / 2^94 = S (1 + e) and g = 1 - n * y0^2 / 2^188
//    = 1 - (1 + e)^2 give r1 = r0 (1 + g / 2) = S * v (3 - v^2) / 2 with
//    v = 1 + e. The factor v (3 - v^2) / 2 is 1 - 1.5 e^2 + 0.5 e^3 (less
//    where high stands for n, by 2^-63 at most): r1 is at least
//    1.5 * 2^63 * 2^-61.4 > 4.5 units below S, more than the truncations add
//    (under 2), and at most 1.5 * 2^64 * 2^-47 + 5 < 2^17.6 units below.
// 3. One step with the exact remainder: rest = n - r1^2 = d (2 S - d) with
//    d = S - r1, under 2^83, and q = r1 + floor(rest * y0 / 2^95): the Newton
//    step rest / (2 S) times 1 + e. That step is at most d (2 S - d) / (2 S)
//    <= d, so q <= S, and at least d - d^2 / (2 S) - d * 2^-23.5 - 1
//    (the last for the truncations) > d - 1.02.
// So S - 1.02 < q <= S: the rounded root is q or q + 1, and the one exact
// remainder n - q^2 decides which. (Over 20,000,000 random n the largest
// S - r1 was 2^16.4 and the smallest 202; q was floor(S) - 1 for 0.03 %.)

// floor(a * b / 2^64).
std::uint64_t MultiplyHigh(std::uint64_t a, std::uint64_t b) { return Product(a, b).high; }
// n - m over 128 bits, for m <= n.
Wide Subtract(Wide n, Wide m) { return {n.high - m.high - (n.low < m.low ? 1 : 0), n.low - m.low}; }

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

// 2^46 / sqrt(x) for x in [2^30, 2^32), to within one unit below:
// floor(sqrt(floor(2^92 / x))), the quotient in two steps of 2^63 and 2^29.
constexpr std::int64_t ReciprocalRootOf(std::uint64_t x) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  return static_cast<std::int64_t>(FloorSquareRoot(((top / x) << 29) + ((top % x) << 29) / x));
}

// y0 = c0 - (c1 - c2 * t / 2^24) * t / 2^31 for the bits x = high >> 32 in
// [2^30, 2^32), with i = x >> 24 (64 to 255) choosing the coefficients and
// t = x mod 2^24. For each i the quadratic goes through f(x) = 2^46 / sqrt(x)
// (less than a unit below it) at the Chebyshev nodes t = 2^23 and
// 2^23 -+ 7264748 (sqrt(3) / 2 of the half width), so it is within
// |f'''| / 6 * 2^69 / 4 = 0.078 * f * (2^23 / x)^3 of f, f and x taken at the
// start of the step: f * 10 / (1024 i^3), 80 units at i = 64 and below 1 from
// i = 176 on. The node values' floors move the quadratic by at most 5/3 of a
// unit, the floors of the coefficients and of the evaluation by 3.1, and
// f(x) - f(x + 1) < 1: lowered by that bound + 7, y0 is at least 1.2 units
// below f(x + 1) and at most 2 * bound + 12 below f(x). As n < (x + 1) * 2^96,
// f(x + 1) <= 2^94 / S <= f(x), and f >= 2^30 (at i = 64, f > 2^31 * 0.99):
// e <= -1.2 * 2^-31 < -2^-30.7 and e > -174 / (2^31 * 0.99) > -2^-23.5.
struct Quadratic {
  std::uint32_t c0;
  std::uint32_t c1;
  std::uint32_t c2;
};
constexpr auto kReciprocalRoot = [] {
  std::array<Quadratic, 192> table{};
  constexpr std::int64_t kMiddle = std::int64_t{1} << 23;
  constexpr std::int64_t kNode = 7264748;
  for (std::size_t i = 64; i < 256; ++i) {
    const auto start = static_cast<std::int64_t>(i << 24);
    const std::int64_t f0 = ReciprocalRootOf(static_cast<std::uint64_t>(start + kMiddle - kNode));
    const std::int64_t f1 = ReciprocalRootOf(static_cast<std::uint64_t>(start + kMiddle));
    const std::int64_t f2 = ReciprocalRootOf(static_cast<std::uint64_t>(start + kMiddle + kNode));
    // p(t) = f1 - d1 (t - m) / (2 k) + d2 (t - m)^2 / (2 k^2), m = 2^23, k = kNode
    const std::int64_t d1 = f0 - f2;
    const std::int64_t d2 = f2 - 2 * f1 + f0;
    const std::int64_t c2 = (((d2 << 30) / kNode) << 24) / kNode;  // d2 * 2^54 / k^2
    const std::int64_t c1 = (d1 << 30) / kNode + c2;  // (d1 / (2 k) + d2 m / k^2) * 2^31
    const auto cube = static_cast<std::int64_t>(i * i * i);
    const std::int64_t bound =
        ReciprocalRootOf(static_cast<std::uint64_t>(start)) * 10 / (1024 * cube) + 1;
    const std::int64_t c0 = f1 + (d1 << 22) / kNode + (c2 >> 9) - bound - 7;
    table[i - 64] = {static_cast<std::uint32_t>(c0), static_cast<std::uint32_t>(c1),
                     static_cast<std::uint32_t>(c2)};
  }
  return table;
}();

// The integer square root of n = high * 2^64 + low, n >= 2^126, rounded to
// nearest. An exact half cannot occur: (r + 1/2)^2 is no integer.
std::uint64_t RoundedSquareRoot(std::uint64_t high, std::uint64_t low) {
  // 1. y0 < 2^31.
  const Quadratic& c = kReciprocalRoot[static_cast<std::size_t>((high >> 56) - 64)];
  const std::uint64_t t = (high >> 32) & 0xFFFFFF;
  const std::uint64_t y0 = c.c0 - (((c.c1 - ((c.c2 * t) >> 24)) * t) >> 31);
  const std::uint64_t y = y0 << 33;  // 2^127 / S (1 + e), below 2^64
  // 2. r0 = S (1 + e) (up to 2 units less), g = 2^62 - 2^62 (1 + e)^2.
  const std::uint64_t r0 = MultiplyHigh(high, y) << 1;
  const std::uint64_t g = (std::uint64_t{1} << 62) - MultiplyHigh(high, (y0 * y0) << 2);
  const std::uint64_t r1 = r0 + MultiplyHigh(r0, g << 1);  // S - 2^17.6 < r1 < S
  // 3. n - r1^2 < 2^83, read from its bit 19 up; times y / 2^128.
  const Wide n{high, low};
  const Wide rest = Subtract(n, Product(r1, r1));
  const std::uint64_t q = r1 + (MultiplyHigh((rest.high << 45) | (rest.low >> 19), y) >> 45);
  // S - 1.02 < q <= S: up when n > (q + 1/2)^2 = q^2 + q + 1/4, i.e. when
  // n - q^2 > q. The root stays below 2^64: that needs n >= (2^64 - 1/2)^2,
  // more than the largest n, (2^64 - 1) * 2^64.
  const Wide last = Subtract(n, Product(q, q));
  return q + (last.high != 0 || last.low > q ? 1U : 0U);
}

// The root of any value but a positive normal one (which Sqrt takes on its
// own): zeros, infinities, NaNs, negative values, denormals and unnormals.
// Out of line for the reason AddOther is.
[[gnu::noinline]] Bits SquareRootOther(Bits bits) {
  const Parts a = Unpack(bits);
  // The switch's branch for values outside the enum is never taken (no
  // coverage counted for it); each case shows as its own line.
  switch (a.kind) {  // GCOVR_EXCL_BR_LINE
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
  const int exponent = odd ? (a.exponent - 1) / 2 : a.exponent / 2;
  // The rounded root is in [2^63, 2^64): no carry into the next binade.
  return {RoundedSquareRoot(high, low), static_cast<std::uint16_t>(exponent + kBias)};
}

// A positive normal value (sign clear, exponent field 1 to 0x7FFE, integer
// bit set), the common case, without Unpack: the same steps as above with the
// parity of the exponent taken from the field (odd exponent, even field, as
// kBias is odd) and no branch on it. The root's exponent is floor(exponent /
// 2), its field (field + kBias) / 2.
Bits SquareRoot(Bits bits) {
  const unsigned field = bits.sign_exponent;
  if (field - 1U >= kSpecial - 1U || (bits.significand & kIntegerBit) == 0) [[unlikely]] {
    return SquareRootOther(bits);
  }
  const unsigned even_exponent = field & 1U;
  const std::uint64_t high = bits.significand >> even_exponent;
  const std::uint64_t low = (bits.significand & even_exponent) << 63;
  return {RoundedSquareRoot(high, low), static_cast<std::uint16_t>((field + kBias) >> 1)};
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

namespace {

// The single of any value but a normal one within the single normal range
// (which operator float takes on its own), as its bits: NaNs, infinities,
// zeros, values above or below the single normal range, denormals and
// unnormals. Out of line for the reason AddOther is.
[[gnu::noinline]] std::uint32_t SingleOther(Bits bits) {
  const Parts a = Unpack(bits);
  const std::uint32_t sign = a.negative ? 0x80000000U : 0U;
  constexpr std::uint32_t kInfinityBits = 0x7F800000;
  // The switch's branch for values outside the enum is never taken (no
  // coverage counted for it); each case shows as its own line.
  switch (a.kind) {  // GCOVR_EXCL_BR_LINE
    case Kind::kNaN:
      // Quiet, with the payload's leading bits, as an x87 store to single.
      return sign | kInfinityBits | 0x400000 |
             static_cast<std::uint32_t>((a.significand >> 40) & 0x3FFFFF);
    case Kind::kInfinite:
      return sign | kInfinityBits;
    case Kind::kZero:
      return sign;
    case Kind::kFinite:
      break;
  }
  // operator float took the single normal range (exponent -126 to 127): what
  // is left is above it, an infinity, or below it, with fewer than 24 bits
  // kept. A carry into bit 23 gives the smallest normal value, whose
  // exponent field is 1.
  if (a.exponent >= -126) {
    return sign | kInfinityBits;
  }
  const std::uint64_t kept = ShiftRoundedToNearest(a.significand, false, 40 + (-126 - a.exponent));
  return sign | static_cast<std::uint32_t>(kept);
}

}  // namespace

// A normal value within the single normal range (exponent -126 to 127), the
// common case, without Unpack and with no branch on the rounding: 24 bits
// kept, rounded by the 40 below.
SoftExtended::operator float() const noexcept {
  const unsigned field = sign_exponent_ & kSpecial;
  const unsigned single_field = field - (kBias - 127);  // 1 to 254 in the normal range
  if (single_field - 1U >= 254U || (significand_ & kIntegerBit) == 0) [[unlikely]] {
    return std::bit_cast<float>(SingleOther(ToBits()));
  }
  const Rounded kept = RoundSignificand(significand_ >> 40, significand_ << 24);
  // The integer bit adds 1 to the field below it, and a carry out of the 24
  // bits (kept 2^24) 1 more: from the largest binade that gives 0x7F800000,
  // the infinity that the overflow rounds to.
  const std::uint32_t magnitude =
      static_cast<std::uint32_t>(kept.significand) + ((single_field - 1U) << 23);
  return std::bit_cast<float>((static_cast<std::uint32_t>(sign_exponent_ & kSign) << 16) |
                              magnitude);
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

}  // namespace Arithmetic
