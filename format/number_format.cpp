#include "format/number_format.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace Format {
namespace {

// "00" "01" ... "99": two digits per division halves the divisions.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The two digits of `pair`, 0 <= pair < 100.
const char* DigitPair(std::uint32_t pair) noexcept { return &kDigitPairs[std::size_t{2} * pair]; }

// Writes `value` in decimal, no leading zeros (a lone "0" for zero), ending
// just before `end`; returns the first digit.
char* WriteDecimalBackward(char* end, std::uint32_t value) noexcept {
  while (value >= 100) {
    end -= 2;
    std::memcpy(end, DigitPair(value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, DigitPair(value), 2);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// Positive values below 2^23, which have a fraction part: significand *
// 2^-shift, 1 <= shift <= 149. The hundredths are floor(value * 100 + 1/2),
// worked exactly as (200 * significand + 2^shift) / 2^(shift + 1): below 2^32
// since value < 2^23.
std::uint32_t Hundredths(std::uint32_t significand, int shift) noexcept {
  // From shift 63 on, value < 2^-39 and the hundredths are 0; the guard also
  // keeps the shifts below 64.
  if (shift >= 63) {
    return 0;
  }
  const auto scaled = std::uint64_t{significand} * 200 + (std::uint64_t{1} << shift);
  return static_cast<std::uint32_t>(scaled >> (shift + 1));
}

// Number of decimal digits of `value`, 1 for 0.
int DigitCount(std::uint32_t value) noexcept {
  static constexpr std::array<std::uint32_t, 10> kPowersOf10{
      1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  const std::uint32_t nonzero = value | 1;  // same digit count, and log of 0 avoided
  // 1233 / 4096 is just above log10(2): a guess that is exact or one short.
  const auto guess = static_cast<std::size_t>((std::bit_width(nonzero) * 1233) >> 12);
  return static_cast<int>(guess) + (nonzero >= kPowersOf10[guess] ? 1 : 0);
}

// Whole values significand * 2^shift, 0 <= shift <= 104: exact decimal digits
// from base-10^9 limbs, then the 18-digit limit.
char* WriteWhole(char* end, std::uint32_t significand, int shift) noexcept {
  constexpr std::uint32_t kLimbBase = 1'000'000'000;
  // Up to 2^128 < 10^45: five limbs. The significand fits in the first.
  std::array<std::uint32_t, 5> limbs{significand};
  std::size_t used = 1;
  while (shift > 0) {
    const int step = shift < 32 ? shift : 32;
    shift -= step;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < used; ++i) {
      const std::uint64_t product = (std::uint64_t{limbs[i]} << step) + carry;
      limbs[i] = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    while (carry != 0) {
      limbs[used++] = static_cast<std::uint32_t>(carry % kLimbBase);
      carry /= kLimbBase;
    }
  }

  end -= 3;
  end[0] = '.';
  end[1] = '0';
  end[2] = '0';
  char* first = end;
  for (std::size_t i = 0; i + 1 < used; ++i) {  // full limbs, nine digits each
    std::uint32_t limb = limbs[i];
    for (int d = 0; d < 9; ++d) {
      *--first = static_cast<char>('0' + limb % 10);
      limb /= 10;
    }
  }
  first = WriteDecimalBackward(first, limbs[used - 1]);

  // Keep 18 significant digits, rounded to nearest. A tie would need a value
  // divisible by 2^k with k >= 36 to end in 5 followed by at least 36 zeros,
  // which no float reaches, so "round half up" never meets one.
  constexpr std::ptrdiff_t kMaxDigits = 18;
  if (end - first > kMaxDigits) {
    char* kept_end = first + kMaxDigits;
    const bool round_up = *kept_end >= '5';
    std::memset(kept_end, '0', static_cast<std::size_t>(end - kept_end));
    if (round_up) {
      // The carry stops at a kept digit below 9: no float has 18 leading
      // nines followed by a digit of 5 or more (within 5 * 10^(n-19) below
      // 10^n, n = 19 to 38), so the text never grows by a digit here.
      // FormatFixed2.NoFloatRoundsUpToOneDigitMore checks each n.
      char* digit = kept_end - 1;
      while (*digit == '9') {
        *digit-- = '0';
      }
      ++*digit;
    }
  }
  return first;
}

}  // namespace

std::to_chars_result FormatFixed2(char* first, char* last, float value) noexcept {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int negative = static_cast<int>(bits >> 31);
  const std::uint32_t biased_exponent = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7F'FFFF;

  // Values below 2^23 have a fraction part: the common case, written straight
  // into the caller's range.
  if (biased_exponent < 150) {
    const std::uint32_t significand = biased_exponent != 0 ? fraction | 0x80'0000 : fraction;
    const int shift = 150 - (biased_exponent != 0 ? static_cast<int>(biased_exponent) : 1);
    const std::uint32_t hundredths = Hundredths(significand, shift);
    const std::uint32_t whole = hundredths / 100;
    const int digits = DigitCount(whole);
    const std::ptrdiff_t size = negative + digits + 3;
    if (last - first < size) {
      return {last, std::errc::value_too_large};
    }
    *first = '-';  // overwritten by the first digit when not negative
    char* const point = first + negative + digits;
    WriteDecimalBackward(point, whole);
    point[0] = '.';
    std::memcpy(point + 1, DigitPair(hundredths % 100), 2);
    return {first + size, std::errc{}};
  }

  // Filled from the back. Six bytes more than the longest text: five limbs of
  // nine digits, a point, two decimals and a sign, which is as far as a
  // compiler can follow WriteWhole (GCC 12 for aarch64, riscv64 and s390x
  // warns otherwise); the value never takes more than 39 digits.
  std::array<char, kFixed2MaxChars + 6> buffer;
  char* const end = buffer.data() + buffer.size();
  char* text = nullptr;
  if (biased_exponent == 0xFF) {
    const std::string_view special = fraction != 0 ? "NaN" : negative != 0 ? "-Inf" : "+Inf";
    text = end - special.size();
    std::memcpy(text, special.data(), special.size());
  } else {
    // A whole value: (2^23 + fraction) * 2^(biased_exponent - 150).
    text = WriteWhole(end, fraction | 0x80'0000, static_cast<int>(biased_exponent) - 150);
    if (negative != 0) {
      *--text = '-';
    }
  }

  const auto size = end - text;
  if (last - first < size) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text, static_cast<std::size_t>(size));
  return {first + size, std::errc{}};
}

}  // namespace Format
