// The software extended type on its own, on every CPU: known x87 encodings
// of widened floats and of results at the roundings' edges (ties of the 64-bit
// and of the 24-bit rounding, the denormal grid, overflow), worked out by hand
// from the format. The differential test proves the same operations against
// an x87 unit over many more values, where there is one.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "arithmetic/extended.hpp"
#include "tests/extended_encoding.hpp"

namespace {

using Arithmetic::SoftExtended;
using Bits = SoftExtended::Bits;
using extended_encoding::Encodes;
using extended_encoding::IsNaN;
using extended_encoding::kBias;
using extended_encoding::kIntegerBit;

constexpr float kInf = std::numeric_limits<float>::infinity();

SoftExtended Ext(std::uint64_t significand, std::uint16_t sign_exponent) {
  return SoftExtended::FromBits({significand, sign_exponent});
}

// 2^k for k in the normal range.
SoftExtended Power(int k) { return Ext(kIntegerBit, static_cast<std::uint16_t>(k + kBias)); }

std::uint32_t FloatBits(SoftExtended value) {
  return std::bit_cast<std::uint32_t>(static_cast<float>(value));
}

// A default-made value is +0, as documented: sums built on it start from zero.
TEST(SoftExtended, DefaultIsPositiveZero) {
  // Made at run time over storage full of ones, so that a constructor that
  // leaves a field as it finds it shows.
  alignas(SoftExtended) std::array<unsigned char, sizeof(SoftExtended)> storage{};
  storage.fill(0xFF);
  const SoftExtended* zero = new (storage.data()) SoftExtended;
  EXPECT_TRUE(Encodes(*zero, {0, 0}));
}

TEST(SoftExtended, WideningIsExact) {
  struct Case {
    std::uint32_t single;
    Bits extended;
  };
  const Case cases[] = {
      {0x00000000, {0, 0x0000}},                   // +0.0
      {0x80000000, {0, 0x8000}},                   // -0.0
      {0x3F800000, {kIntegerBit, 0x3FFF}},         // 1.0
      {0xC0200000, {0xA000000000000000, 0xC000}},  // -2.5
      {0x00000001, {kIntegerBit, 0x3F6A}},         // 2^-149, the smallest subnormal
      {0x007FFFFF, {0xFFFFFE0000000000, 0x3F80}},  // the largest subnormal
      {0x00800000, {kIntegerBit, 0x3F81}},         // 2^-126
      {0x7F7FFFFF, {0xFFFFFF0000000000, 0x407E}},  // the largest float
      {0x7F800000, {kIntegerBit, 0x7FFF}},         // +Inf
      {0xFF800000, {kIntegerBit, 0xFFFF}},         // -Inf
      {0x7FC00001, {0xC000010000000000, 0x7FFF}},  // quiet NaN, payload kept
      {0x7F800001, {0xC000010000000000, 0x7FFF}},  // signalling NaN comes back quiet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.single);
    const SoftExtended value = std::bit_cast<float>(c.single);
    EXPECT_TRUE(Encodes(value, c.extended));
    if (!IsNaN(value)) {
      EXPECT_EQ(FloatBits(value), c.single);  // and back
    }
  }
}

TEST(SoftExtended, AddRoundsTo64BitsTiesToEven) {
  const SoftExtended one = 1.0F;
  EXPECT_TRUE(Encodes(one + Power(-64), {kIntegerBit, 0x3FFF}));  // tie: down to even
  EXPECT_TRUE(
      Encodes(Ext(kIntegerBit | 1, 0x3FFF) + Power(-64), {kIntegerBit | 2, 0x3FFF}));  // tie: up
  EXPECT_TRUE(Encodes(one + Ext(kIntegerBit | 1, 0x3FFF - 64),
                      {kIntegerBit | 1, 0x3FFF}));                      // above the tie
  EXPECT_TRUE(Encodes(one - Power(-65), {kIntegerBit, 0x3FFF}));        // tie one binade lower
  EXPECT_TRUE(Encodes(one - Power(-64), {~std::uint64_t{0}, 0x3FFE}));  // exact
  EXPECT_TRUE(Encodes(one - Power(-200), {kIntegerBit, 0x3FFF}));       // far below: sticky only
  EXPECT_TRUE(
      Encodes(Ext(~std::uint64_t{0}, 0x3FFF) + Power(-64), {kIntegerBit, 0x4000}));  // carry
  EXPECT_TRUE(Encodes(Power(10) + Power(10), {kIntegerBit, 0x3FFF + 11}));
  EXPECT_TRUE(Encodes(Power(10) - Ext(kIntegerBit, 0x3FFF + 10 - 1), {kIntegerBit, 0x3FFF + 9}));
}

TEST(SoftExtended, ZerosAndInfinitiesOfSums) {
  const SoftExtended x = 3.5F;
  const SoftExtended inf = kInf;
  // The signs of zero sums: SoftExtendedKnownAnswers.ExactCancellationIsPositiveZero.
  EXPECT_TRUE(Encodes(x + SoftExtended(-0.0F), x.ToBits()));
  EXPECT_TRUE(Encodes(inf + x, {kIntegerBit, 0x7FFF}));
  EXPECT_TRUE(Encodes(x - inf, {kIntegerBit, 0xFFFF}));
  EXPECT_TRUE(IsNaN(inf - inf));
  EXPECT_TRUE(IsNaN(SoftExtended(std::numeric_limits<float>::quiet_NaN()) + x));
  EXPECT_TRUE(IsNaN(x - SoftExtended(std::numeric_limits<float>::quiet_NaN())));
}

TEST(SoftExtended, MultiplyRoundsTo64BitsTiesToEven) {
  const SoftExtended one_and_half = 1.5F;
  const SoftExtended five_quarters = 1.25F;
  struct Case {
    SoftExtended a, b;
    Bits product;
  };
  const Case cases[] = {
      {Ext(kIntegerBit | 1, 0x3FFF),
       one_and_half,
       {0xC000000000000002, 0x3FFF}},  // tie, up to even
      {Ext(kIntegerBit | 3, 0x3FFF),
       one_and_half,
       {0xC000000000000004, 0x3FFF}},  // tie, up to even
      {Ext(0xAAAAAAAAAAAAAAAA, 0x3FFF), five_quarters, {0xD555555555555554, 0x3FFF}},  // tie, down
      {Ext(0xAAAAAAAAAAAAAAAB, 0x3FFF), one_and_half, {kIntegerBit, 0x4000}},  // carry to 2.0
      {Ext(~std::uint64_t{0}, 0x3FFF), one_and_half, {0xBFFFFFFFFFFFFFFF, 0x4000}},
      {Ext(kIntegerBit | 3, 0x3FFF), SoftExtended(1.75F), {0xE000000000000005, 0x3FFF}},
      {SoftExtended(-3.0F), SoftExtended(0.5F), {0xC000000000000000, 0xBFFF}},  // -1.5
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Encodes(c.a * c.b, c.product));
    EXPECT_TRUE(Encodes(c.b * c.a, c.product));
  }
  const SoftExtended inf = kInf;
  EXPECT_TRUE(Encodes(SoftExtended(-0.0F) * SoftExtended(5.0F), {0, 0x8000}));
  EXPECT_TRUE(Encodes(inf * SoftExtended(-2.0F), {kIntegerBit, 0xFFFF}));
  EXPECT_TRUE(IsNaN(inf * SoftExtended(0.0F)));
  EXPECT_TRUE(IsNaN(SoftExtended(-0.0F) * inf));
}

TEST(SoftExtended, TheFormatsOwnRange) {
  const SoftExtended largest = Ext(~std::uint64_t{0}, 0x7FFE);
  const SoftExtended smallest = Ext(1, 0x0000);                    // 2^-16445, denormal
  EXPECT_TRUE(Encodes(largest + largest, {kIntegerBit, 0x7FFF}));  // overflow: +Inf
  EXPECT_TRUE(Encodes(Power(16383) * SoftExtended(-2.0F), {kIntegerBit, 0xFFFF}));
  EXPECT_TRUE(Encodes(Power(-16382) * SoftExtended(0.5F), {kIntegerBit >> 1, 0x0000}));  // denormal
  EXPECT_TRUE(Encodes(smallest * SoftExtended(0.5F), {0, 0x0000}));    // tie: down to zero
  EXPECT_TRUE(Encodes(smallest * SoftExtended(1.5F), {2, 0x0000}));    // tie: up to even
  EXPECT_TRUE(Encodes(smallest * SoftExtended(2.5F), {2, 0x0000}));    // tie: down to even
  EXPECT_TRUE(Encodes(smallest * SoftExtended(-0.25F), {0, 0x8000}));  // signed zero
  EXPECT_TRUE(Encodes(Ext(kIntegerBit - 1, 0x0000) + smallest,
                      {kIntegerBit, 0x0001}));  // into the normal range
  EXPECT_TRUE(Encodes(Power(-10000) * Power(-10000), {0, 0x0000}));
}

// The square root's edges are in extended_sqrt_test.cpp.
TEST(SoftExtended, AbsoluteValue) {
  EXPECT_TRUE(Encodes(Fabs(SoftExtended(-2.5F)), {0xA000000000000000, 0x4000}));
  EXPECT_TRUE(Encodes(Fabs(SoftExtended(-0.0F)), {0, 0x0000}));
}

TEST(SoftExtended, RoundingToSingle) {
  const SoftExtended one = 1.0F;
  struct Case {
    SoftExtended value;
    std::uint32_t single;
  };
  const Case cases[] = {
      {one + Power(-24), 0x3F800000},                                    // tie: down to even
      {one + Power(-24) + Power(-23), 0x3F800002},                       // tie: up to even
      {Ext(kIntegerBit | (kIntegerBit >> 24) | 1, 0x3FFF), 0x3F800001},  // just above the tie
      {Power(-150), 0x00000000},                                         // subnormal tie: to zero
      {Power(-150) * SoftExtended(3.0F), 0x00000002},                    // subnormal tie: up
      {Ext(kIntegerBit | 1, 0x3FFF - 150), 0x00000001},                  // above the tie
      {Power(-126) - Power(-150), 0x00800000},                           // up into the normal range
      {Ext(0xFFFFFEFFFFFFFFFF, 0x3FFF - 127), 0x007FFFFF},               // just below that tie
      {Power(-200), 0x00000000},                                         // far below: zero
      {Power(-200) * SoftExtended(-1.0F), 0x80000000},                   // signed
      {SoftExtended(0x1.fffffeP127F) + Power(103), 0x7F800000},          // tie at the top: Inf
      {SoftExtended(0x1.fffffeP127F) + Power(103) - Power(64), 0x7F7FFFFF},
      {Power(128), 0x7F800000},
      {Power(16000) * SoftExtended(-1.0F), 0xFF800000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatBits(c.value), c.single) << std::hex << c.single;
  }
  // An unnormal (integer bit clear, exponent field of a normal value) is no
  // number to an x87 unit, within the single range as anywhere: NaN.
  EXPECT_TRUE(std::isnan(static_cast<float>(Ext(kIntegerBit >> 1, 0x3FFF))));
  EXPECT_TRUE(std::isnan(static_cast<float>(Ext(kIntegerBit - 1, 0xBFFF - 100))));
}

}  // namespace
