// Test helpers for SoftExtended: a value's x87 encoding as text, and an
// assertion that a value has exactly the expected encoding (sign, exponent
// and every significand bit), which prints both encodings in hex on failure.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "arithmetic/extended.hpp"

namespace extended_encoding {

using Bits = Arithmetic::SoftExtended::Bits;

// "{0x<significand>, 0x<sign and exponent>}".
inline std::string Text(Bits bits) {
  std::ostringstream text;
  text << std::hex << "{0x" << bits.significand << ", 0x" << bits.sign_exponent << "}";
  return text.str();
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
