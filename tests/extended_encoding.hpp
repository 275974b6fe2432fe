// Test helpers for SoftExtended: the x87 encoding's constants, whether an
// encoding is a NaN, a value's encoding as text, an assertion that a value
// has exactly the expected encoding (sign, exponent and every significand
// bit), which prints both encodings in hex on failure, and the encoding of a
// long double where that is the x87 format (the tests against the x87 unit).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>

#include "arithmetic/extended.hpp"

namespace extended_encoding {

using Bits = Arithmetic::SoftExtended::Bits;

// The significand's integer bit alone: the significand of every power of two.
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// The exponent's bias: the field 0x3FFF is 2^0.
inline constexpr int kBias = 16383;

// Any NaN: the largest exponent with a significand that is more than the
// integer bit, whatever the sign and the payload.
inline bool IsNaN(Bits bits) {
  return (bits.sign_exponent & 0x7FFF) == 0x7FFF && (bits.significand << 1) != 0;
}

inline bool IsNaN(Arithmetic::SoftExtended value) { return IsNaN(value.ToBits()); }

// "{0x<significand>, 0x<sign and exponent>}".
inline std::string Text(Bits bits) {
  std::ostringstream text;
  text << std::hex << "{0x" << bits.significand << ", 0x" << bits.sign_exponent << "}";
  return text.str();
}

// The encoding of a long double and back, where long double is the x87
// format (the tests that use them are built only there).
template <class T>
requires std::is_same_v<T, long double> Bits BitsOf(T value) {
  return Arithmetic::EncodingOf(value);
}

inline long double FromBits(Bits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.sign_exponent, sizeof bits.sign_exponent);
  return value;
}

inline ::testing::AssertionResult Encodes(Bits got, Bits expected) {
  if (got.significand == expected.significand && got.sign_exponent == expected.sign_exponent) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Text(got) << " instead of " << Text(expected);
}

inline ::testing::AssertionResult Encodes(Arithmetic::SoftExtended value, Bits expected) {
  return Encodes(value.ToBits(), expected);
}

}  // namespace extended_encoding
