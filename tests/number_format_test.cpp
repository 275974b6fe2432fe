// The number format: exact texts at every edge, the buffer contract,
// and agreement with the integer oracle and the extended-precision rule over
// a dense sample of every exponent.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "format/number_format.hpp"
#include "platform/platform.hpp"
#include "tests/format_oracle.hpp"
#include "tests/literal_rule.hpp"

namespace {

using Format::FormatFixed2;

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
float Below(float v) { return std::nextafter(v, -std::numeric_limits<float>::infinity()); }
float Above(float v) { return std::nextafter(v, std::numeric_limits<float>::infinity()); }

struct Case {
  float value;
  const char* text;
};

TEST(FormatFixed2, KnownTexts) {
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      // The numbers of the six measurement lines.
      {2.236068F, "2.24"},
      {11.18034F, "11.18"},
      {314.15927F, "314.16"},
      {35.0F, "35.00"},
      {86.59015F, "86.59"},
      {32.986725F, "32.99"},
      // Zeros and the sign rule: the sign is taken before rounding.
      {0.0F, "0.00"},
      {-0.0F, "-0.00"},
      {0.004F, "0.00"},
      {-0.004F, "-0.00"},
      {0.005F, "0.00"},  // 0.005f lies just below 0.005
      {0.05F, "0.05"},
      {0.07F, "0.07"},
      {0.42F, "0.42"},
      // Exact halves go away from zero.
      {0.125F, "0.13"},
      {-0.125F, "-0.13"},
      {0.375F, "0.38"},
      {0.025F, "0.03"},
      // The rounding reads the exact binary value, not a short decimal form.
      {2.675F, "2.67"},
      {1.005F, "1.00"},
      {1.015F, "1.01"},
      // Carries into the integer part.
      {99.995F, "100.00"},
      {9.995F, "9.99"},
      {Below(1.0F), "1.00"},
      {0.995F, "1.00"},           // 0.995f lies just above 0.995
      {999999.94F, "999999.94"},  // exactly 999999.9375: a tie, away from zero
      // The float's precision does not limit the digits shown.
      {123456.789F, "123456.79"},
      {16777216.0F, "16777216.00"},
      {16777215.0F, "16777215.00"},
      {8388607.5F, "8388607.50"},
      // Whole values up to 18 digits are exact; from 10^18 on, 18 significant digits.
      {1e17F, "99999998430674944.00"},
      {1e18F, "999999984306749440.00"},
      {1e20F, "100000002004087734000.00"},
      {-1e20F, "-100000002004087734000.00"},
      {std::numeric_limits<float>::max(), "340282346638528860000000000000000000000.00"},
      {-std::numeric_limits<float>::max(), "-340282346638528860000000000000000000000.00"},
      // Subnormals and the smallest normal.
      {FromBits(1), "0.00"},
      {-FromBits(1), "-0.00"},
      {std::numeric_limits<float>::min(), "0.00"},
      // Special values.
      {inf, "+Inf"},
      {-inf, "-Inf"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {FromBits(0x7F800001), "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Format::FormatFixed2(c.value), c.text);
  }
}

// 1e19f is 9999999980506447872: 19 digits, so the 19th is rounded away.
TEST(FormatFixed2, NineteenDigitWholeValueKeepsEighteen) {
  EXPECT_EQ(Format::FormatFixed2(1e19F), "9999999980506447870.00");
}

// The exact decimal digits of a whole float, by doubling a decimal string:
// no arithmetic shared with the formatter.
std::string WholeDigits(float value) {
  int exponent = 0;
  const float fraction = std::frexp(value, &exponent);
  auto significand = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  std::string digits = std::to_string(significand);  // most significant first
  for (int i = 24; i < exponent; ++i) {
    int carry = 0;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
      const int twice = 2 * (*d - '0') + carry;
      *d = static_cast<char>('0' + twice % 10);
      carry = twice / 10;
    }
    if (carry != 0) digits.insert(digits.begin(), '1');
  }
  return digits;
}

// The rounding to 18 significant digits never carries into a new digit: that
// needs 18 leading nines and a 19th digit of 5 or more, a value within
// 5 * 10^(n-19) below 10^n. For each n from 19 to 38 (the 39-digit floats
// begin with 1, 2 or 3) the float nearest below 10^n is further away, so no
// float is. The formatter relies on it (WriteWhole).
TEST(FormatFixed2, NoFloatRoundsUpToOneDigitMore) {
  for (int n = 19; n <= 38; ++n) {
    SCOPED_TRACE(n);
    std::string power(static_cast<std::size_t>(n) + 1, '0');  // 10^n
    power[0] = '1';
    const auto below_power = [&](float v) {
      const std::string d = WholeDigits(v);
      return d.size() < power.size() || (d.size() == power.size() && d < power);
    };
    auto value = static_cast<float>(std::pow(10.0, n));
    while (!below_power(value)) value = Below(value);
    while (below_power(Above(value))) value = Above(value);
    const std::string digits = WholeDigits(value);
    ASSERT_EQ(digits.size(), static_cast<std::size_t>(n));
    EXPECT_FALSE(digits.compare(0, 18, std::string(18, '9')) == 0 && digits[18] >= '5') << digits;
    EXPECT_EQ(Format::FormatFixed2(value), oracle::Fixed2(value));
    EXPECT_EQ(Format::FormatFixed2(value).size(), static_cast<std::size_t>(n) + 3);
  }
}

TEST(FormatFixed2, BothSidesOfEveryHalfCent) {
  // k + 0.005 is never a float for these k, so the nearest floats lie on
  // either side of the tie; each side must round its own way.
  for (int cents = 0; cents < 100000; cents += 37) {
    const double tie = (cents + 0.5) / 100.0;
    const auto nearest = static_cast<float>(tie);
    const float low = static_cast<double>(nearest) < tie ? nearest : Below(nearest);
    const float high = Above(low);
    SCOPED_TRACE(cents);
    EXPECT_EQ(Format::FormatFixed2(low), oracle::Fixed2(low));
    EXPECT_EQ(Format::FormatFixed2(high), oracle::Fixed2(high));
    EXPECT_NE(Format::FormatFixed2(low), Format::FormatFixed2(high));
  }
}

TEST(FormatFixed2, WritesOnlyInsideTheRangeItReturns) {
  constexpr char kSentinel = '*';
  const float values[] = {0.0F, -1e20F, 123.456F, -std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity()};
  for (const float value : values) {
    const std::string expected = oracle::Fixed2(value);
    std::array<char, Format::kFixed2MaxChars + 16> buffer;
    buffer.fill(kSentinel);
    char* const first = buffer.data() + 8;
    const auto result = FormatFixed2(first, first + Format::kFixed2MaxChars, value);
    ASSERT_EQ(result.ec, std::errc{});
    EXPECT_EQ(std::string(first, result.ptr), expected);
    for (const char* p = buffer.data(); p != first; ++p) EXPECT_EQ(*p, kSentinel);
    for (const char* p = result.ptr; p != buffer.data() + buffer.size(); ++p) {
      EXPECT_EQ(*p, kSentinel);
    }
  }
}

// One byte short of the text is refused with the buffer untouched, on both
// paths: values with a fraction part, and whole and special values, which are
// built aside first.
TEST(FormatFixed2, TooSmallBufferIsRefusedUntouched) {
  const Case cases[] = {
      {123.45F, "123.45"},
      {-0.5F, "-0.50"},
      {1e20F, "100000002004087734000.00"},
      {-std::numeric_limits<float>::max(), "-340282346638528860000000000000000000000.00"},
      {-std::numeric_limits<float>::infinity(), "-Inf"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t needed = std::strlen(c.text);
    std::array<char, Format::kFixed2MaxChars + 1> buffer;
    buffer.fill('*');
    const auto refused = FormatFixed2(buffer.data(), buffer.data() + needed - 1, c.value);
    EXPECT_EQ(refused.ec, std::errc::value_too_large);
    EXPECT_EQ(refused.ptr, buffer.data() + needed - 1);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string(buffer.size(), '*'));
    const auto fits = FormatFixed2(buffer.data(), buffer.data() + needed, c.value);
    EXPECT_EQ(fits.ec, std::errc{});
    EXPECT_EQ(std::string(buffer.data(), fits.ptr), c.text);
  }
}

TEST(FormatFixed2, LongestTextFitsTheNamedSize) {
  EXPECT_EQ(Format::FormatFixed2(-std::numeric_limits<float>::max()).size(),
            Format::kFixed2MaxChars);
}

// Every exponent: its first and last 512 significands and a stride through the
// rest, both signs, against the integer oracle; below 1e16 also against the
// extended-precision rule, which the formatter is meant to equal.
TEST(FormatFixed2, DenseSampleOfEveryExponentMatchesTheOracles) {
  Platform::InitFloatingPoint();
  long mismatches = 0;
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (std::uint32_t fraction = 0; fraction < (1U << 23);
         fraction += (fraction < 512 || fraction >= (1U << 23) - 512) ? 1 : 4093) {
      const std::uint32_t bits = (exponent << 23) | fraction;
      for (const std::uint32_t sign : {0U, 0x80000000U}) {
        const float value = FromBits(bits | sign);
        const std::string expected = oracle::Fixed2(value);
        if (Format::FormatFixed2(value) != expected && ++mismatches < 10) {
          ADD_FAILURE() << "bits " << std::hex << (bits | sign) << ": got "
                        << Format::FormatFixed2(value) << ", expected " << expected;
        }
      }
      if (std::fabs(FromBits(bits)) < 1e16F) {
        const oracle::Wide exact = oracle::Hundredths(FromBits(bits));
        const bool same =
            exact.FitsIn64() && exact.Low64() == oracle::LiteralHundredths(FromBits(bits));
        if (!same && ++mismatches < 10) {
          ADD_FAILURE() << "extended rule differs at bits " << std::hex << bits;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
