// The number format of the measurement lines: a single value in fixed point
// with exactly two decimals. Pure: no I/O, no locale, no allocation, no
// global state.
//
// - Sign: "-" for a negative value and for -0.0, nothing otherwise; the sign
//   is taken before rounding, so -0.004 gives "-0.00".
// - Rounding: to two decimals on the exact binary value, halves away from
//   zero: 0.125 gives "0.13"; the float nearest 2.675 lies below it and gives
//   "2.67"; a carry moves into the integer part (99.995f gives "100.00").
//   This is what widening to the 80-bit extended format, multiplying by 100,
//   adding 0.5 and truncating gives, worked here with integers.
// - Digits: the integer part has no leading zeros ("0" when it is zero) and
//   is exact up to 18 digits. From 10^18 on, the 18 leading significant
//   digits are kept, rounded to nearest, and zeros fill up to the point:
//   1e20f (exactly 100000002004087734272) gives "100000002004087734000.00".
// - Infinities and NaN: "+Inf", "-Inf", "NaN".
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <string>

namespace Format {

// Longest text: "-", 39 integer digits (FLT_MAX is about 3.4e38), ".", 2 digits.
inline constexpr std::size_t kFixed2MaxChars = 43;

// Writes the text of `value` to [first, last). On success returns the end of
// the text and errc{}; if the text does not fit, returns {last,
// errc::value_too_large} and leaves the range untouched.
std::to_chars_result FormatFixed2(char* first, char* last, float value) noexcept;

// The same text as a string, for callers off the hot path. Inline, so that a
// program that does not call it links no string code.
[[nodiscard]] inline std::string FormatFixed2(float value) {
  std::array<char, kFixed2MaxChars> buffer;
  char* end = FormatFixed2(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  // The return's other branch is the string's allocation failing, which gcov
  // marks as a throw only in the copies of this function that a test ran.
  return {buffer.data(), end};  // GCOVR_EXCL_BR_LINE
}

}  // namespace Format
