// The square root of the software extended type at its edges, on every CPU:
// exact squares, the values next to them (whose roots lie a fraction of a unit
// away, some within 2^-33 of a rounding tie), both parities of the exponent,
// denormal and pseudo-denormal operands, the ends of the range, zeros,
// infinities, operands below zero and NaN. The expected roots follow from the
// construction of each operand (said next to it), or were recorded from an x87
// unit where marked. A property test checks the rounding of random operands
// with exact 128-bit squares.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "arithmetic/extended.hpp"
#include "tests/extended_encoding.hpp"

namespace {

using Arithmetic::SoftExtended;
using Bits = SoftExtended::Bits;

constexpr Bits kDefaultNaN{0xC000000000000000, 0xFFFF};  // what an invalid operation gives

Bits Root(Bits value) { return Sqrt(SoftExtended::FromBits(value)).ToBits(); }

using extended_encoding::Encodes;
using extended_encoding::kBias;
using extended_encoding::kIntegerBit;

// The positive value significand * 2^(exponent - 63), significand's top bit
// set, encoded: denormal below the normal range (the bits shifted out there
// must be zero).
Bits Encode(std::uint64_t significand, int exponent) {
  const int field = exponent + kBias;
  if (field >= 1) {
    return {significand, static_cast<std::uint16_t>(field)};
  }
  const int shift = 1 - field;
  EXPECT_LT(shift, 64);
  EXPECT_EQ(significand << (64 - shift), 0U) << "not representable";
  return {significand >> shift, 0};
}

// The exponent of the root of significand * 2^(exponent - 63): the root of
// significand * 2^64 (exponent odd) or significand * 2^63 (exponent even) has
// 64 bits.
int RootExponent(int exponent) { return exponent % 2 != 0 ? (exponent - 1) / 2 : exponent / 2; }

TEST(SoftExtendedSqrt, ExactSquaresGiveTheirRoots) {
  std::mt19937_64 random(15);
  std::vector<std::uint64_t> roots = {1, 3, 5, 0xB504F333, 0xB504F334, 0xFFFFFFFF, 0xFFFF0001};
  for (int i = 0; i < 200; ++i) roots.push_back(random() >> 32 | 1);
  for (const std::uint64_t r : roots) {
    // r * 2^k squared: r^2 has at most 64 bits, so the square is exact.
    const int width = 64 - std::countl_zero(r);
    const std::uint64_t root = r << (64 - width);
    const std::uint64_t square = (r * r) << std::countl_zero(r * r);
    const int square_width = 64 - std::countl_zero(r * r);
    // k from the top of the range (the square's leading bit at 2^16383 or
    // 2^16382) down to where the square is denormal, as far as its trailing
    // zeros let it be exact there.
    const int top = (16383 - (square_width - 1)) / 2;
    const int bottom = (-16380 - square_width) / 2;  // about the least with a normal square
    for (const int k : {top, top - 1, 1, 0, -1, -2, -100, bottom + 1, bottom, bottom - 1,
                        bottom - 2, bottom - 5, bottom - 16}) {
      const int root_exponent = k + width - 1;
      const int square_exponent = 2 * k + square_width - 1;
      if (square_exponent + kBias < 1 && std::countr_zero(square) < 1 - (square_exponent + kBias)) {
        continue;  // would not be exact as a denormal
      }
      SCOPED_TRACE(::testing::Message() << std::hex << "r = 0x" << r << std::dec << ", k = " << k);
      EXPECT_TRUE(Encodes(Root(Encode(square, square_exponent)), Encode(root, root_exponent)));
    }
  }
}

// Next to an exact square. Exponent odd: the operand's significand m = u^2 + d
// stands for m * 2^64, whose root is u * 2^32 + d * 2^31 / u less a term
// below 2^-60, and 2^31 / u is in (1/2, 0.71) for u^2 in [2^63, 2^64): so the
// root rounds to u * 2^32 + {-1, -1, 0, 1, 1} for d = -2 to 2. Exponent
// even: m = 2 v^2 + d stands for m * 2^63 with root v * 2^32 + d * 2^30 / v,
// 2^30 / v in (0.35, 1/2]: it rounds to v * 2^32 + {-1, 0, 0, 0, 1}.
TEST(SoftExtendedSqrt, NextToExactSquaresBothParities) {
  std::mt19937_64 random(1515);
  // u from 0xB504F334 (the least with u^2 - 2 >= 2^63) to 2^32 - 1: at the
  // top, u * 2^32 + 1/2 + 2^-33 (d = 1) and - 1/2 - 2^-33 (d = -1).
  std::vector<std::uint64_t> odd = {0xB504F334, 0xB504F335, 0xFFFFFFFE, 0xFFFFFFFF};
  // v from 2^31 + 1 to 0xB504F333 (the largest with 2 v^2 + 2 < 2^64): at the
  // bottom, v * 2^32 + 1/2 - 2^-32 (d = 1).
  std::vector<std::uint64_t> even = {0x80000001, 0x80000002, 0xB504F332, 0xB504F333};
  for (int i = 0; i < 300; ++i) {
    odd.push_back(0xB504F335 + random() % (0xFFFFFFFE - 0xB504F335));
    even.push_back(0x80000002 + random() % (0xB504F332 - 0x80000002));
  }
  const int odd_steps[] = {-1, -1, 0, 1, 1};
  const int even_steps[] = {-1, 0, 0, 0, 1};
  for (const int exponent : {16383, 16381, 1, -1, -16381, 16382, 2, 0, -2, -16382}) {
    const bool is_odd = exponent % 2 != 0;
    for (const std::uint64_t w : is_odd ? odd : even) {
      const std::uint64_t square = is_odd ? w * w : 2 * w * w;
      for (int d = -2; d <= 2; ++d) {
        const auto step = is_odd ? odd_steps[d + 2] : even_steps[d + 2];
        const std::uint64_t expected = (w << 32) + static_cast<std::uint64_t>(step);
        SCOPED_TRACE(::testing::Message() << std::hex << "w = 0x" << w << std::dec << ", d = " << d
                                          << ", exponent " << exponent);
        EXPECT_TRUE(Encodes(Root(Encode(square + static_cast<std::uint64_t>(d), exponent)),
                            Encode(expected, RootExponent(exponent))));
      }
    }
  }
}

TEST(SoftExtendedSqrt, KnownRoots) {
  struct Case {
    const char* what;
    Bits value;
    Bits root;
  };
  const Case cases[] = {
      // Widened floats with inexact roots; each checked with an integer square root.
      {"2", {kIntegerBit, 0x4000}, {0xB504F333F9DE6484, 0x3FFF}},
      {"1/2", {kIntegerBit, 0x3FFE}, {0xB504F333F9DE6484, 0x3FFE}},
      {"3", {0xC000000000000000, 0x4000}, {0xDDB3D742C265539E, 0x3FFF}},
      {"the largest float", {0xFFFFFF0000000000, 0x407E}, {0xFFFFFF7FFFFFE000, 0x403E}},
      // (2^64 - 1) * 2^16320: the root is (2^64 - 1/2 - 2^-67) * 2^8128, just
      // below the tie that would carry into the next binade. Its n is
      // r^2 + r for r = 2^64 - 1: the remainder n - r^2 equals r and rounds
      // down, and as it is the largest n no root carries.
      {"largest finite", {~std::uint64_t{0}, 0x7FFE}, {~std::uint64_t{0}, 0x5FFE}},
      {"2^16383", {kIntegerBit, 0x7FFE}, {0xB504F333F9DE6484, 0x5FFE}},  // sqrt(2) * 2^8191 (x87)
      // (2^63 + 1) * 2^-63: root 1 + 2^-64 - 2^-129, just below a tie
      {"1 + 2^-63", {kIntegerBit | 1, 0x3FFF}, {kIntegerBit, 0x3FFF}},
      {"(1 + 2^-63) / 2", {kIntegerBit | 1, 0x3FFE}, {0xB504F333F9DE6485, 0x3FFE}},  // (x87)
      {"smallest normal, 2^-16382", {kIntegerBit, 0x0001}, {kIntegerBit, 0x2000}},
      {"smallest denormal, 2^-16445", {1, 0x0000}, {0xB504F333F9DE6484, 0x1FE0}},           // (x87)
      {"largest denormal", {kIntegerBit - 1, 0x0000}, {~std::uint64_t{0}, 0x1FFF}},         // (x87)
      {"pseudo-denormal 2^-16382", {kIntegerBit, 0x0000}, {kIntegerBit, 0x2000}},           // (x87)
      {"pseudo-denormal, top", {~std::uint64_t{0}, 0x0000}, {0xB504F333F9DE6484, 0x2000}},  // (x87)
      {"pseudo-denormal, tie", {kIntegerBit | 1, 0x0000}, {kIntegerBit, 0x2000}},           // (x87)
      // Roots a hair below an integer (about 0.9999 above their floor), which
      // they round up to. (x87)
      {"rounds up, 1", {0xB31FA5D600000000, 0x4000}, {0xD623AA63450DD4F1, 0x3FFF}},
      {"rounds up, 2", {0xE4414A52FFFFFFFF, 0x3FFE}, {0xF1BAD360381D0E66, 0x3FFE}},
      {"rounds up, 3", {0xFED57AE880000000, 0x7FFE}, {0xFF6A91D78AC05C62, 0x5FFE}},
      // Roots a hair above an integer, where the estimate comes out one below
      // the root's floor (found by a search over the estimate's steps): the
      // exact remainder n - q^2 then exceeds 2^64, and the root is q + 1,
      // both parities of the exponent. (x87)
      {"estimate below, even 1", {0x8D284B8E6E5E9571, 0x3FFF}, {0x866AF593FD2ED5C2, 0x3FFF}},
      {"estimate below, even 2", {0x8D2C69AADA924134, 0x3FFF}, {0x866CEB7474FB9D2F, 0x3FFF}},
      {"estimate below, even 3", {0x977657B7B7A11981, 0x3FFF}, {0x8B3CE1F604A5BFF7, 0x3FFF}},
      {"estimate below, odd 1", {0xDA531864DA32DBED, 0x4000}, {0xEC69B8CDF510E099, 0x3FFF}},
      {"estimate below, odd 2", {0xA396FD94A25CF6C5, 0x4000}, {0xCCA4C0F8FC2A52E8, 0x3FFF}},
      {"estimate below, odd 3", {0xF6B33BC72BC42C83, 0x4000}, {0xFB4E9AD8735B275A, 0x3FFF}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Encodes(Root(c.value), c.root)) << c.what;
  }
}

bool IsQuietNaN(Bits bits) {
  return (bits.sign_exponent & 0x7FFF) == 0x7FFF && (bits.significand & kIntegerBit) != 0 &&
         (bits.significand & (kIntegerBit >> 1)) != 0;
}

TEST(SoftExtendedSqrt, ZerosInfinitiesNegativesAndNaN) {
  EXPECT_TRUE(Encodes(Root({0, 0x0000}), {0, 0x0000}));                      // +0
  EXPECT_TRUE(Encodes(Root({0, 0x8000}), {0, 0x8000}));                      // -0 stays -0
  EXPECT_TRUE(Encodes(Root({kIntegerBit, 0x7FFF}), {kIntegerBit, 0x7FFF}));  // +Inf
  EXPECT_TRUE(Encodes(Root({kIntegerBit, 0xFFFF}), kDefaultNaN));            // -Inf: invalid
  EXPECT_TRUE(Encodes(Root({kIntegerBit, 0xBFFF}), kDefaultNaN));            // -1
  EXPECT_TRUE(Encodes(Root({1, 0x8000}), kDefaultNaN));  // the smallest denormal, negative
  EXPECT_TRUE(Encodes(Root({~std::uint64_t{0}, 0xFFFE}), kDefaultNaN));  // the lowest finite
  // A NaN operand gives a quiet NaN; which one is not part of the contract.
  const Bits nans[] = {
      {0xC000000000000000, 0x7FFF},  // quiet
      {0xC000000000001234, 0xFFFF},  // quiet, negative, with a payload
      {0x8000000000000001, 0x7FFF},  // signalling
      {0x0000000000000000, 0x7FFF},  // pseudo-infinity
      {0x4000000000000001, 0x7FFF},  // pseudo-NaN
      {0x4000000000000000, 0x3FFF},  // unnormal
  };
  for (const Bits& nan : nans) {
    SCOPED_TRACE(::testing::Message() << std::hex << nan.significand << ' ' << nan.sign_exponent);
    EXPECT_TRUE(IsQuietNaN(Root(nan)));
  }
}

// --- Random operands against the definition of the rounding ---------------------

struct U128 {
  std::uint64_t high;
  std::uint64_t low;
};

// r * r exactly, from 32-bit halves.
U128 Square(std::uint64_t r) {
  const std::uint64_t r0 = r & 0xFFFFFFFF;
  const std::uint64_t r1 = r >> 32;
  const std::uint64_t cross = r0 * r1;  // counted twice
  const std::uint64_t low = r0 * r0;
  const std::uint64_t middle = (low >> 32) + (cross & 0xFFFFFFFF) * 2;  // < 3 * 2^32
  return {r1 * r1 + (cross >> 32) * 2 + (middle >> 32), (middle << 32) | (low & 0xFFFFFFFF)};
}

U128 Plus(U128 a, std::uint64_t b) { return {a.high + (a.low + b < a.low ? 1 : 0), a.low + b}; }
U128 Minus(U128 a, std::uint64_t b) { return {a.high - (a.low < b ? 1 : 0), a.low - b}; }
bool Less(U128 a, U128 b) { return a.high < b.high || (a.high == b.high && a.low < b.low); }

// The root of a positive finite value is correctly rounded: with the
// operand's significand m and exponent e (of its leading bit) and n = m * 2^64
// (e odd) or m * 2^63 (e even), the root's significand r satisfies
// r^2 - r < n <= r^2 + r (so that (r - 1/2)^2 < n < (r + 1/2)^2), and its
// exponent is RootExponent(e).
TEST(SoftExtendedSqrt, RandomOperandsAreCorrectlyRounded) {
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 200000; ++i) {
    Bits value{};
    switch (i % 4) {
      case 0:  // any normal value
        value = {random() | kIntegerBit, static_cast<std::uint16_t>(1 + random() % 0x7FFE)};
        break;
      case 1:  // a denormal
        value = {random() >> (1 + random() % 63), 0};
        break;
      case 2:  // significands at the ends of the binade
        value = {
            (random() % 2 != 0 ? ~std::uint64_t{0} : kIntegerBit) ^ (random() >> (random() % 64)),
            static_cast<std::uint16_t>(kBias + static_cast<int>(random() % 41) - 20)};
        value.significand |= kIntegerBit;
        break;
      default:  // short significands and their neighbours
        value = {kIntegerBit | (random() << (32 + random() % 32)) >> 1,
                 static_cast<std::uint16_t>(kBias + static_cast<int>(random() % 5) - 2)};
        value.significand += random() % 3 - 1;
        value.significand |= kIntegerBit;
        break;
    }
    if (value.significand == 0) continue;
    // The operand taken apart.
    int exponent = (value.sign_exponent == 0 ? 1 : value.sign_exponent) - kBias;
    std::uint64_t m = value.significand;
    exponent -= std::countl_zero(m);
    m <<= std::countl_zero(m);
    const bool odd = exponent % 2 != 0;
    const U128 n = odd ? U128{m, 0} : U128{m >> 1, m << 63};

    const Bits root = Root(value);
    SCOPED_TRACE(::testing::Message()
                 << std::hex << "operand {0x" << value.significand << ", 0x" << value.sign_exponent
                 << "}, root {0x" << root.significand << ", 0x" << root.sign_exponent << "}");
    ASSERT_EQ(root.sign_exponent, RootExponent(exponent) + kBias);
    const std::uint64_t r = root.significand;
    ASSERT_NE(r & kIntegerBit, 0U);
    const U128 square = Square(r);
    ASSERT_TRUE(Less(Minus(square, r), n));  // r^2 - r < n
    ASSERT_FALSE(Less(Plus(square, r), n));  // n <= r^2 + r
  }
}

}  // namespace
