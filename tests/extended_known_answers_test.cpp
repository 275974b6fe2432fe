// The software extended type against answers recorded from an x87 unit, on
// every CPU: operands at the edges where a rounding decision turns on one
// bit (the sticky bit of an aligned operand, a tie one place below the last
// kept bit, the top and the bottom of the exponent range); operands where one
// step of a sum, a difference or a product decides the result (the
// alignment, the round and sticky bits, a carry out of the significand, the
// normalisation after cancellation, the wide product, the denormal grid);
// the special operands whose handling is easy to get wrong on one side only
// (a NaN as the second factor, the sign of an exact cancellation); and the
// encodings that no x87 operation stores (pseudo-denormals, unnormals,
// pseudo-infinities, pseudo-NaNs).
//
// Each expected encoding was computed with long double on an x86-64 x87 unit
// (g++ 12, 64-bit precision, round to nearest: the mode start-up sets) from
// the operand encodings written here, and copied in as a literal. Operands
// are written as x87 encodings: the significand with its integer bit, and
// the sign with the exponent biased by 16383 (0x3FFF is 2^0).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "arithmetic/extended.hpp"
#include "tests/extended_encoding.hpp"

namespace {

using Arithmetic::SoftExtended;
using Bits = SoftExtended::Bits;

constexpr std::uint64_t kAll = ~std::uint64_t{0};

enum class Op { kAdd, kSubtract, kMultiply };

struct Case {
  const char* what;
  Bits a;
  Op op;
  Bits b;
  Bits expected;
};

SoftExtended Apply(const Case& c) {
  const SoftExtended a = SoftExtended::FromBits(c.a);
  const SoftExtended b = SoftExtended::FromBits(c.b);
  switch (c.op) {
    case Op::kAdd:
      return a + b;
    case Op::kSubtract:
      return a - b;
    case Op::kMultiply:
      return a * b;
  }
  return {};
}

using extended_encoding::Encodes;
using extended_encoding::IsNaN;
using extended_encoding::kIntegerBit;
using extended_encoding::Text;

// Sums and products are checked in both orders as well, so that the ordering
// of the operands by magnitude is reached from either side (the x87 unit
// gives the same encoding both ways for every case here).
template <std::size_t N>
void ExpectAll(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    EXPECT_TRUE(Encodes(Apply(c), c.expected)) << c.what;
    if (c.op != Op::kSubtract) {
      EXPECT_TRUE(Encodes(Apply({c.what, c.b, c.op, c.a, c.expected}), c.expected))
          << c.what << ", operands swapped";
    }
  }
}

// A difference that cancels its leading bit shifts left one place, so the
// first bit below the aligned operand's 64 becomes the rounding bit and the
// operand's last bit, shifted out at alignment, alone breaks the tie.
TEST(SoftExtendedKnownAnswers, BitsShiftedOutAtAlignmentBreakTies) {
  const Case cases[] = {
      {"1 - 2^-65: a tie, to even",
       {kIntegerBit, 0x3FFF},
       Op::kSubtract,
       {kIntegerBit, 0x3FBE},
       {kIntegerBit, 0x3FFF}},
      {"1 - 2^-65 (1 + 2^-63): past the tie",
       {kIntegerBit, 0x3FFF},
       Op::kSubtract,
       {kIntegerBit | 1, 0x3FBE},
       {kAll, 0x3FFE}},
      {"-1 + 2^-65 (1 + 2^-63)",
       {kIntegerBit, 0xBFFF},
       Op::kAdd,
       {kIntegerBit | 1, 0x3FBE},
       {kAll, 0xBFFE}},
      {"1 - 2^-65 (1.5 + 2^-63)",
       {kIntegerBit, 0x3FFF},
       Op::kSubtract,
       {kIntegerBit | (kIntegerBit >> 1) | 1, 0x3FBE},
       {kAll, 0x3FFE}},
      {"2^16383 - 2^16318 (1 + 2^-63)",
       {kIntegerBit, 0x7FFE},
       Op::kSubtract,
       {kIntegerBit | 1, 0x7FBD},
       {kAll, 0x7FFD}},
      // Products: the last bit of the 128-bit product alone breaks the tie.
      {"(1 + 2^-63)(1.5): a tie, to even",
       {kIntegerBit | 1, 0x3FFF},
       Op::kMultiply,
       {0xC000000000000000, 0x3FFF},
       {0xC000000000000002, 0x3FFF}},
      {"(1 + 2^-63)(1.5 + 2^-63): past the tie",
       {kIntegerBit | 1, 0x3FFF},
       Op::kMultiply,
       {0xC000000000000001, 0x3FFF},
       {0xC000000000000003, 0x3FFF}},
  };
  ExpectAll(cases);
}

// Each case below is placed where one step of a sum or a difference decides
// the encoding, so a fault in that step changes it: the alignment of the
// smaller operand (its bits shifted into the word below the kept 64), the
// round bit and the sticky bits of the 64-bit rounding, and the borrow of a
// difference from the aligned low word.
TEST(SoftExtendedKnownAnswers, AlignmentAndRoundingOfSums) {
  const Case cases[] = {
      // Distance 63: the quarter ulp shifted into the low word is below the
      // round bit, so the odd last bit stays.
      {"1 + 2^-63 (1.25)",
       {kIntegerBit, 0x3FFF},
       Op::kAdd,
       {0xA000000000000000, 0x3FC0},
       {kIntegerBit | 1, 0x3FFF}},
      // Distance 64: b is all below the kept bits; the round bit with the
      // bit just below it (sticky) is more than half, so up from even.
      {"1 + 2^-64 (1.5)",
       {kIntegerBit, 0x3FFF},
       Op::kAdd,
       {0xC000000000000000, 0x3FBF},
       {kIntegerBit | 1, 0x3FFF}},
      // The same from a difference: the borrow from the low word, its two's
      // complement, one place of normalisation, then again the round bit and
      // the bit just below it.
      {"1 - 2^-64 (1.25)",
       {kIntegerBit, 0x3FFF},
       Op::kSubtract,
       {0xA000000000000000, 0x3FBF},
       {kAll, 0x3FFE}},
  };
  ExpectAll(cases);
}

// A sum that carries out of the 64-bit significand moves one place right:
// the bit shifted out becomes the round bit, and the exponent goes up.
TEST(SoftExtendedKnownAnswers, SumsCarryingOutOfTheSignificand) {
  const Case cases[] = {
      // The bit shifted out of the sum is the round bit: a tie, up to even.
      {"(2 - 2^-63) + 1",
       {kAll, 0x3FFF},
       Op::kAdd,
       {kIntegerBit, 0x3FFF},
       {0xC000000000000000, 0x4000}},
      // Distance 1 with a carry: the round bit is 0, the one below it set.
      {"(2 - 2^-63) + (1 - 2^-64)",
       {kAll, 0x3FFF},
       Op::kAdd,
       {kAll, 0x3FFE},
       {0xBFFFFFFFFFFFFFFF, 0x4000}},
      // No carry in the sum; the rounding carries out, to 2.
      {"1 + (1 - 2^-64)", {kIntegerBit, 0x3FFF}, Op::kAdd, {kAll, 0x3FFE}, {kIntegerBit, 0x4000}},
  };
  ExpectAll(cases);
}

// A difference that cancels leading bits shifts left until the integer bit
// is set again, taking bits up from the low word: by a whole word, by many
// places, by a few; and operands of one exponent where the second is the
// larger. All these are exact, so every bit of the normalisation shows.
TEST(SoftExtendedKnownAnswers, DifferencesNormaliseAfterCancellation) {
  const Case cases[] = {
      // The high words cancel: the low word's one bit is the result.
      {"1 - (1 - 2^-64)",
       {kIntegerBit, 0x3FFF},
       Op::kSubtract,
       {kAll, 0x3FFE},
       {kIntegerBit, 0x3FBF}},
      // 63 places: the high word's last bit becomes the integer bit, the
      // low word's top bit the one below it.
      {"(1 + 2^-63) - (1 - 2^-64)",
       {kIntegerBit | 1, 0x3FFF},
       Op::kSubtract,
       {kAll, 0x3FFE},
       {0xC000000000000000, 0x3FC0}},
      // 3 places: the low word's top bit lands on the third bit from the bottom.
      {"1 - (3/4 + 2^-64)",
       {kIntegerBit, 0x3FFF},
       Op::kSubtract,
       {0xC000000000000001, 0x3FFE},
       {kAll - 3, 0x3FFC}},
      // Equal exponents, the second operand the larger: the result's sign
      // and magnitude come from it.
      {"1 - 1.5",
       {kIntegerBit, 0x3FFF},
       Op::kSubtract,
       {0xC000000000000000, 0x3FFF},
       {kIntegerBit, 0xBFFE}},
      {"(1 + 2^-63) - (1 + 3 * 2^-63)",
       {kIntegerBit | 1, 0x3FFF},
       Op::kSubtract,
       {kIntegerBit | 3, 0x3FFF},
       {kIntegerBit, 0xBFC1}},
      // Cancellation below 2^-16382: the smallest denormal, exactly.
      {"2^-16382 (1 + 2^-63) - 2^-16382",
       {kIntegerBit | 1, 0x0001},
       Op::kSubtract,
       {kIntegerBit, 0x0001},
       {1, 0x0000}},
  };
  ExpectAll(cases);
}

// Products: the wide product's partial products each reach the kept bits
// through their carries, and the rounding reads every bit below them.
TEST(SoftExtendedKnownAnswers, ProductsRoundOnEveryBitOfTheWideProduct) {
  const Case cases[] = {
      // (2^64 - 1)^2: every partial product carries into the next.
      {"(2 - 2^-63)^2", {kAll, 0x3FFF}, Op::kMultiply, {kAll, 0x3FFF}, {kAll - 1, 0x4000}},
      // The product's round bit with the bit just below it (sticky) and no
      // other: more than half, up from even.
      {"(1 + 3 * 2^-33) (1 + 2^-32)",
       {kIntegerBit | 0xC0000000, 0x3FFF},
       Op::kMultiply,
       {kIntegerBit | 0x80000000, 0x3FFF},
       {kIntegerBit | 0x140000001, 0x3FFF}},
  };
  ExpectAll(cases);
}

// Products below 2^-16382 are rounded once, on the denormal grid
// (2^-16445): the round bit is the first one below the grid, and the sticky
// bit counts every bit under it, the wide product's low word included.
TEST(SoftExtendedKnownAnswers, DenormalProductsRoundOnTheirGrid) {
  const Case cases[] = {
      // One place below the normal range: the bit dropped from the 64 is a
      // tie that only the wide product's low word breaks, up.
      {"2^-16382 (1 + 2^-63) * 3/4",
       {kIntegerBit | 1, 0x0001},
       Op::kMultiply,
       {0xC000000000000000, 0x3FFE},
       {0x6000000000000001, 0x0000}},
      // Two places: the round bit with the bit just below it, up from even.
      {"2^-16382 * 2^-2 (1 + 11 * 2^-63)",
       {kIntegerBit, 0x0001},
       Op::kMultiply,
       {kIntegerBit | 0xB, 0x3FFD},
       {0x2000000000000003, 0x0000}},
      // Two places: the bit below the round bit alone is less than half.
      {"2^-16382 * 2^-2 (1 + 5 * 2^-63)",
       {kIntegerBit, 0x0001},
       Op::kMultiply,
       {kIntegerBit | 5, 0x3FFD},
       {0x2000000000000001, 0x0000}},
      // 64 places: just over half the smallest denormal rounds up to it.
      {"2^-16382 (1 + 2^-63) * 2^-64",
       {kIntegerBit | 1, 0x0001},
       Op::kMultiply,
       {kIntegerBit, 0x3FBF},
       {1, 0x0000}},
  };
  ExpectAll(cases);
}

// The largest binade, [2^16383, 2^16384), is finite: overflow begins only
// where the rounded result reaches 2^16384.
TEST(SoftExtendedKnownAnswers, OverflowBeginsAt2To16384) {
  const Bits largest{kAll, 0x7FFE};
  const Case cases[] = {
      {"2^16382 * 2",
       {kIntegerBit, 0x7FFD},
       Op::kMultiply,
       {kIntegerBit, 0x4000},
       {kIntegerBit, 0x7FFE}},
      {"largest * 1", largest, Op::kMultiply, {kIntegerBit, 0x3FFF}, largest},
      {"1.5 * 2^16382 doubled",
       {0xC000000000000000, 0x7FFD},
       Op::kAdd,
       {0xC000000000000000, 0x7FFD},
       {0xC000000000000000, 0x7FFE}},
      {"a carry into the top binade", {kAll, 0x7FFD}, Op::kAdd, {kAll, 0x7FFD}, {kAll, 0x7FFE}},
      {"largest + a quarter ulp", largest, Op::kAdd, {kIntegerBit, 0x7FBD}, largest},
      {"largest - half an ulp: a tie, to even",
       largest,
       Op::kSubtract,
       {kIntegerBit, 0x7FBE},
       {kAll - 1, 0x7FFE}},
      {"largest + half an ulp: a tie, up to 2^16384",
       largest,
       Op::kAdd,
       {kIntegerBit, 0x7FBE},
       {kIntegerBit, 0x7FFF}},
      {"-largest - half an ulp",
       {kAll, 0xFFFE},
       Op::kSubtract,
       {kIntegerBit, 0x7FBE},
       {kIntegerBit, 0xFFFF}},
      {"(2^16384 - 2^16321)(1 + 2^-63) rounds up to 2^16384",
       {kAll - 1, 0x7FFE},
       Op::kMultiply,
       {kIntegerBit | 1, 0x3FFF},
       {kIntegerBit, 0x7FFF}},
  };
  ExpectAll(cases);
}

// An exact cancellation is +0 in round to nearest, whatever the operands'
// signs and order: only -0 + -0 (and -0 - +0) keep the minus.
TEST(SoftExtendedKnownAnswers, ExactCancellationIsPositiveZero) {
  const Bits values[] = {
      {0xE000000000000000, 0x4000},  // 3.5
      {kIntegerBit - 1, 0x0000},     // the largest denormal
      {1, 0x0000},                   // the smallest denormal
      {kAll, 0x7FFE},                // the largest value
      {kIntegerBit | 1, 0x3FFF},     // 1 + 2^-63
  };
  for (const Bits& magnitude : values) {
    const SoftExtended x = SoftExtended::FromBits(magnitude);
    const SoftExtended minus_x = -x;
    SCOPED_TRACE(Text(magnitude));
    EXPECT_TRUE(Encodes(x - x, {0, 0x0000}));
    EXPECT_TRUE(Encodes(minus_x - minus_x, {0, 0x0000}));
    EXPECT_TRUE(Encodes(minus_x + x, {0, 0x0000}));
    EXPECT_TRUE(Encodes(x + minus_x, {0, 0x0000}));
  }
  const SoftExtended minus_zero = -0.0F;
  const SoftExtended zero = 0.0F;
  EXPECT_TRUE(Encodes(minus_zero + minus_zero, {0, 0x8000}));
  EXPECT_TRUE(Encodes(minus_zero - zero, {0, 0x8000}));
  EXPECT_TRUE(Encodes(minus_zero - minus_zero, {0, 0x0000}));
  EXPECT_TRUE(Encodes(zero + minus_zero, {0, 0x0000}));
  EXPECT_TRUE(Encodes(minus_zero + zero, {0, 0x0000}));
}

// A NaN operand gives a NaN in either place, whatever the other operand: a
// zero and an infinity included, which on their own decide a product.
TEST(SoftExtendedKnownAnswers, NaNInEitherPlaceGivesNaN) {
  const Bits nans[] = {
      {0xC000000000000000, 0x7FFF},  // a quiet NaN
      {0xC000000000000000, 0xFFFF},  // the x87 default NaN (negative)
      {0xC000010000000000, 0x7FFF},  // a widened float NaN with a payload
      {0x8000000000000001, 0x7FFF},  // a signalling NaN
      // Encodings that are read as NaNs (see NonCanonicalOperands).
      {0x4000000000000000, 0x7FFF},  // a pseudo-NaN
      {0, 0xFFFF},                   // a pseudo-infinity
      {0x4000000000000000, 0x3FFF},  // an unnormal
  };
  // Zeros, finite values from the smallest denormal to the largest,
  // infinities and a NaN.
  const Bits others[] = {
      {0, 0x0000},           {0, 0x8000},
      {kIntegerBit, 0x3FFF}, {0xC000000000000000, 0xC000},
      {1, 0x0000},           {kAll, 0x7FFE},
      {kIntegerBit, 0x7FFF}, {kIntegerBit, 0xFFFF},
      {kIntegerBit, 0x0001}, {0xC000000000000000, 0x7FFF},
  };
  for (const Bits& nan_bits : nans) {
    const SoftExtended nan = SoftExtended::FromBits(nan_bits);
    for (const Bits& other_bits : others) {
      const SoftExtended other = SoftExtended::FromBits(other_bits);
      SCOPED_TRACE(Text(nan_bits) + " and " + Text(other_bits));
      EXPECT_TRUE(IsNaN(other * nan));
      EXPECT_TRUE(IsNaN(nan * other));
      EXPECT_TRUE(IsNaN(other + nan));
      EXPECT_TRUE(IsNaN(nan + other));
      EXPECT_TRUE(IsNaN(other - nan));
      EXPECT_TRUE(IsNaN(nan - other));
    }
  }
}

// Encodings no x87 operation stores, as operands. A pseudo-denormal
// (exponent field 0, integer bit set) is read as the value its bits give at
// exponent field 1, as a denormal is. An unnormal (integer bit clear above
// exponent field 0), a pseudo-infinity (field 0x7FFF, significand 0) and a
// pseudo-NaN (field 0x7FFF, integer bit clear, fraction not 0) are refused:
// with any operand that is not a NaN the result is the default NaN.
TEST(SoftExtendedKnownAnswers, NonCanonicalOperands) {
  constexpr Bits kDefaultNaN = {0xC000000000000000, 0xFFFF};
  const Case cases[] = {
      {"2^-16382 + pseudo-denormal 2^-16382",
       {kIntegerBit, 0x0001},
       Op::kAdd,
       {kIntegerBit, 0x0000},
       {kIntegerBit, 0x0002}},
      {"pseudo-denormal 2^-16382 twice",
       {kIntegerBit, 0x0000},
       Op::kAdd,
       {kIntegerBit, 0x0000},
       {kIntegerBit, 0x0002}},
      {"pseudo-denormals 1.5 and 1 times 2^-16382",
       {0xC000000000000000, 0x0000},
       Op::kAdd,
       {kIntegerBit, 0x0000},
       {0xA000000000000000, 0x0002}},
      {"largest pseudo-denormal + smallest denormal: a carry",
       {kAll, 0x0000},
       Op::kAdd,
       {1, 0x0000},
       {kIntegerBit, 0x0002}},
      {"pseudo-denormal + smallest denormal",
       {kIntegerBit, 0x0000},
       Op::kAdd,
       {1, 0x0000},
       {kIntegerBit | 1, 0x0001}},
      {"pseudo-denormal + -0: the value, stored canonical",
       {kIntegerBit, 0x0000},
       Op::kAdd,
       {0, 0x8000},
       {kIntegerBit, 0x0001}},
      {"pseudo-denormal + 1",
       {kIntegerBit, 0x0000},
       Op::kAdd,
       {kIntegerBit, 0x3FFF},
       {kIntegerBit, 0x3FFF}},
      {"1.5 * 2^-16382 + negative pseudo-denormal: a denormal difference",
       {0xC000000000000000, 0x0000},
       Op::kAdd,
       {kIntegerBit | 1, 0x8000},
       {0x3FFFFFFFFFFFFFFF, 0x0000}},
      {"pseudo-denormal - negative pseudo-denormal",
       {kIntegerBit, 0x0000},
       Op::kSubtract,
       {kIntegerBit | 1, 0x8000},
       {kIntegerBit, 0x0002}},
      {"pseudo-denormal - itself",
       {kIntegerBit, 0x0000},
       Op::kSubtract,
       {kIntegerBit, 0x0000},
       {0, 0x0000}},
      {"pseudo-denormal - smallest denormal: a denormal",
       {kIntegerBit, 0x0000},
       Op::kSubtract,
       {1, 0x0000},
       {kIntegerBit - 1, 0x0000}},
      {"pseudo-denormal - a larger one",
       {kIntegerBit, 0x0000},
       Op::kSubtract,
       {0xC000000000000000, 0x0000},
       {0x4000000000000000, 0x8000}},
      {"largest pseudo-denormal - smallest normal",
       {kAll, 0x0000},
       Op::kSubtract,
       {kIntegerBit, 0x0001},
       {kIntegerBit - 1, 0x0000}},
      {"pseudo-denormal * 1",
       {0xC000000000000000, 0x0000},
       Op::kMultiply,
       {kIntegerBit, 0x3FFF},
       {0xC000000000000000, 0x0001}},
      {"largest pseudo-denormal * -1",
       {kAll, 0x0000},
       Op::kMultiply,
       {kIntegerBit, 0xBFFF},
       {kAll, 0x8001}},
      {"pseudo-denormal * 2^16383",
       {0xC000000000000000, 0x0000},
       Op::kMultiply,
       {kIntegerBit, 0x7FFE},
       {0xC000000000000000, 0x4000}},
      {"pseudo-denormal squared: below the denormals",
       {kIntegerBit, 0x0000},
       Op::kMultiply,
       {kIntegerBit, 0x0000},
       {0, 0x0000}},
      {"pseudo-denormal * -0", {kIntegerBit, 0x0000}, Op::kMultiply, {0, 0x8000}, {0, 0x8000}},
      {"1 + unnormal 1/2",
       {kIntegerBit, 0x3FFF},
       Op::kAdd,
       {0x4000000000000000, 0x3FFF},
       kDefaultNaN},
      {"unnormal zero + 0", {0, 0x3FFF}, Op::kAdd, {0, 0x0000}, kDefaultNaN},
      {"unnormal - pseudo-denormal",
       {0x4000000000000000, 0x3FFF},
       Op::kSubtract,
       {kIntegerBit, 0x0000},
       kDefaultNaN},
      {"small unnormal * 1",
       {kIntegerBit - 1, 0x0001},
       Op::kMultiply,
       {kIntegerBit, 0x3FFF},
       kDefaultNaN},
      {"negative unnormal * 0", {1, 0xC000}, Op::kMultiply, {0, 0x0000}, kDefaultNaN},
      {"pseudo-infinity + 1", {0, 0x7FFF}, Op::kAdd, {kIntegerBit, 0x3FFF}, kDefaultNaN},
      {"-pseudo-infinity - infinity",
       {0, 0xFFFF},
       Op::kSubtract,
       {kIntegerBit, 0x7FFF},
       kDefaultNaN},
      {"pseudo-infinity * 0", {0, 0x7FFF}, Op::kMultiply, {0, 0x0000}, kDefaultNaN},
      {"pseudo-NaN + 1",
       {0x4000000000000000, 0x7FFF},
       Op::kAdd,
       {kIntegerBit, 0x3FFF},
       kDefaultNaN},
      {"pseudo-NaN - pseudo-denormal",
       {1, 0xFFFF},
       Op::kSubtract,
       {kIntegerBit, 0x0000},
       kDefaultNaN},
      {"pseudo-NaN * unnormal",
       {1, 0xFFFF},
       Op::kMultiply,
       {0x4000000000000000, 0x3FFF},
       kDefaultNaN},
  };
  ExpectAll(cases);
}

// Below 2^-16382 results are rounded on the denormal grid, 2^-16445; one that
// rounds up to 2^-16382 is the smallest normal value, exponent field 1.
TEST(SoftExtendedKnownAnswers, DenormalRoundingUpBecomesNormal) {
  const Case cases[] = {
      {"largest denormal * (1 + 2^-63)",
       {kIntegerBit - 1, 0x0000},
       Op::kMultiply,
       {kIntegerBit | 1, 0x3FFF},
       {kIntegerBit, 0x0001}},
      {"-(largest denormal) * (1 + 2^-63)",
       {kIntegerBit - 1, 0x8000},
       Op::kMultiply,
       {kIntegerBit | 1, 0x3FFF},
       {kIntegerBit, 0x8001}},
      {"2^-16382 (1 - 2^-64): a tie, up to even",
       {kIntegerBit, 0x0001},
       Op::kMultiply,
       {kAll, 0x3FFE},
       {kIntegerBit, 0x0001}},
      {"-2^-16382 (1 - 2^-64)",
       {kIntegerBit, 0x8001},
       Op::kMultiply,
       {kAll, 0x3FFE},
       {kIntegerBit, 0x8001}},
      {"2^-16381 (1/2 - 2^-65)",
       {kIntegerBit, 0x0002},
       Op::kMultiply,
       {kAll, 0x3FFD},
       {kIntegerBit, 0x0001}},
      {"2^-16382 (1 - 2^-63): exact, stays denormal",
       {kIntegerBit, 0x0001},
       Op::kMultiply,
       {kAll - 1, 0x3FFE},
       {kIntegerBit - 1, 0x0000}},
  };
  ExpectAll(cases);
}

// The square root of a value with an even exponent: the significand's last
// bit moves the root by about half an ulp, so across a rounding boundary
// for these operands (found by search, roots from the x87 unit).
TEST(SoftExtendedKnownAnswers, SquareRootUsesEverySignificandBit) {
  struct RootCase {
    Bits value;
    Bits root;
  };
  const RootCase cases[] = {
      {{0xC96310DAE7E4B253, 0x7FCF}, {0xA08DC7EC7DD828BF, 0x5FE7}},
      {{0x9FB8241CA68ACAB7, 0x40E7}, {0x8EFB965C109BC5B4, 0x4073}},
      {{0xE71ED4499B1A4DB1, 0x4015}, {0xABFF907A80B8A45C, 0x400A}},
      {{0x8C0FD7AE6EA1DBA1, 0x0493}, {0x85E52B031D5EA42E, 0x2249}},
      {{kIntegerBit | 3, 0x3FFF}, {kIntegerBit | 1, 0x3FFF}},
      {{kAll, 0x3FFE}, {kAll, 0x3FFE}},
  };
  for (const RootCase& c : cases) {
    EXPECT_TRUE(Encodes(Sqrt(SoftExtended::FromBits(c.value)), c.root)) << Text(c.value);
  }
}

}  // namespace
