// An exact reference for the number format, built only from a float's
// integer significand and exponent with 160-bit integer arithmetic (five
// 32-bit limbs, shifts and long division): it shares no arithmetic with the
// formatter, and it does not use floating point at all.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace oracle {

// Little-endian 160-bit unsigned integer.
class Wide {
 public:
  explicit Wide(std::uint64_t value)
      : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {}

  void ShiftLeft(int bits) {
    for (; bits >= 32; bits -= 32) {
      for (std::size_t i = kLimbs - 1; i > 0; --i) limbs_[i] = limbs_[i - 1];
      limbs_[0] = 0;
    }
    if (bits == 0) return;
    for (std::size_t i = kLimbs - 1; i > 0; --i) {
      limbs_[i] = (limbs_[i] << bits) | (limbs_[i - 1] >> (32 - bits));
    }
    limbs_[0] <<= bits;
  }

  void ShiftRight(int bits) {
    for (; bits >= 32; bits -= 32) {
      for (std::size_t i = 0; i + 1 < kLimbs; ++i) limbs_[i] = limbs_[i + 1];
      limbs_[kLimbs - 1] = 0;
    }
    if (bits == 0) return;
    for (std::size_t i = 0; i + 1 < kLimbs; ++i) {
      limbs_[i] = (limbs_[i] >> bits) | (limbs_[i + 1] << (32 - bits));
    }
    limbs_[kLimbs - 1] >>= bits;
  }

  void Add(const Wide& other) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < kLimbs; ++i) {
      carry += std::uint64_t{limbs_[i]} + other.limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
  }

  // Divides in place and returns the remainder.
  std::uint32_t DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = kLimbs; i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    return static_cast<std::uint32_t>(remainder);
  }

  // The value when it is below 2^64.
  [[nodiscard]] bool FitsIn64() const { return limbs_[2] == 0 && limbs_[3] == 0 && limbs_[4] == 0; }
  [[nodiscard]] std::uint64_t Low64() const { return std::uint64_t{limbs_[1]} << 32 | limbs_[0]; }

  [[nodiscard]] bool IsZero() const {
    for (const std::uint32_t limb : limbs_) {
      if (limb != 0) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kLimbs = 5;
  std::array<std::uint32_t, kLimbs> limbs_{};
};

// floor(|value| * 100 + 1/2) for a finite float: the magnitude in
// hundredths, rounded half up.
inline Wide Hundredths(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  const std::uint64_t significand =
      biased == 0 ? (bits & 0x7FFFFF) : ((bits & 0x7FFFFF) | 0x800000);
  const int exponent = (biased == 0 ? 1 : static_cast<int>(biased)) - 150;
  if (exponent >= 0) {
    Wide n(significand * 100);
    n.ShiftLeft(exponent);
    return n;
  }
  // (200 m + 2^-e) / 2^(1-e), floored.
  Wide n(significand * 200);
  Wide half(1);
  half.ShiftLeft(-exponent);
  n.Add(half);
  n.ShiftRight(1 - exponent);
  return n;
}

// Text in a fixed buffer, so that a sweep over billions of values does not
// allocate.
struct Text {
  std::array<char, 64> data;
  std::size_t size = 0;
  [[nodiscard]] std::string str() const { return {data.data(), size}; }
};

// The expected text of the number format.
inline Text Fixed2Text(float value) {
  Text text;
  const auto put = [&text](const char* s) {
    for (; *s != 0; ++s) text.data[text.size++] = *s;
  };
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  if (((bits >> 23) & 0xFF) == 0xFF) {
    put((bits & 0x7FFFFF) != 0 ? "NaN" : negative ? "-Inf" : "+Inf");
    return text;
  }
  Wide n = Hundredths(value);
  std::uint32_t cents = 0;
  std::array<char, 64> digits;  // integer part, least significant digit first
  std::size_t count = 0;
  if (n.FitsIn64()) {  // the common case, in plain 64-bit arithmetic
    std::uint64_t whole = n.Low64();
    cents = static_cast<std::uint32_t>(whole % 100);
    whole /= 100;
    do {
      digits[count++] = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
  } else {  // nine digits per long division
    cents = n.DivideBy(100);
    while (!n.IsZero()) {
      std::uint32_t chunk = n.DivideBy(1000000000);
      for (int i = 0; i < 9; ++i, chunk /= 10)
        digits[count++] = static_cast<char>('0' + chunk % 10);
    }
    while (count > 1 && digits[count - 1] == '0') --count;  // leading zeros of the top chunk
  }
  if (count > 18) {
    // Keep 18 significant digits, rounded to nearest; a tie cannot happen
    // for a float and is reported as text the formatter never writes.
    const std::size_t cut = count - 18;
    const char first_dropped = digits[cut - 1];
    bool rest_zero = true;
    for (std::size_t i = 0; i + 1 < cut; ++i) rest_zero = rest_zero && digits[i] == '0';
    if (first_dropped == '5' && rest_zero) {
      put("TIE");
      return text;
    }
    bool carry = first_dropped >= '5';
    for (std::size_t i = 0; i < cut; ++i) digits[i] = '0';
    for (std::size_t i = cut; carry && i < count; ++i) {
      carry = digits[i] == '9';
      digits[i] = carry ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (carry) digits[count++] = '1';
  }
  if (negative) put("-");
  while (count > 0) text.data[text.size++] = digits[--count];
  text.data[text.size++] = '.';
  text.data[text.size++] = static_cast<char>('0' + cents / 10);
  text.data[text.size++] = static_cast<char>('0' + cents % 10);
  return text;
}

inline std::string Fixed2(float value) { return Fixed2Text(value).str(); }

}  // namespace oracle
