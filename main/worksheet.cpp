#include "main/worksheet.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <string>

#include "arithmetic/decimal.hpp"
#include "main/number_format.hpp"
#include "main/platform.hpp"

namespace Main {
namespace {

using Arithmetic::Decimal;
using Arithmetic::Extended;

// `width` hex digits of `value`, upper case.
std::string Hex(std::uint64_t value, int width) {
  std::string digits(static_cast<std::size_t>(width), '0');
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    *digit = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  }
  return digits;
}

// The exact value, or nothing for an infinity or a NaN.
std::optional<Decimal> ExactOf(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t field = (bits >> 23) & 0xFF;
  if (field == 0xFF) {
    return std::nullopt;
  }
  const std::uint32_t fraction = bits & 0x7F'FFFF;
  return Decimal::FromBinary((bits >> 31) != 0, field != 0 ? fraction | 0x80'0000 : fraction,
                             static_cast<int>(field != 0 ? field : 1) - 150);
}

std::optional<Decimal> ExactOf(Extended value) {
  const auto bits = Arithmetic::EncodingOf(value);
  const int field = bits.sign_exponent & 0x7FFF;
  if (field == 0x7FFF) {
    return std::nullopt;
  }
  return Decimal::FromBinary((bits.sign_exponent >> 15) != 0, bits.significand,
                             (field != 0 ? field : 1) - 16383 - 63);
}

// The exact value's digits, or the name of an infinity or a NaN.
std::string ValueText(const std::optional<Decimal>& exact, bool negative, bool nan) {
  if (exact) {
    return exact->Text();
  }
  return nan ? "NaN" : negative ? "-Inf" : "+Inf";
}

// "exact", or "rounded from" the exact value; nothing when an operand was an
// infinity or a NaN.
std::string Exactness(const std::optional<Decimal>& exact, const std::optional<Decimal>& result) {
  if (!exact) {
    return {};
  }
  if (result && *result == *exact) {
    return "exact";
  }
  return Join({"rounded from ", exact->Text()});
}

template <class Operation>
std::optional<Decimal> ExactResult(const Term& a, const Term& b, Operation operation) {
  const auto x = ExactOf(a.value);
  const auto y = ExactOf(b.value);
  if (!x || !y) {
    return std::nullopt;
  }
  return operation(*x, *y);
}

}  // namespace

std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  text.reserve(std::accumulate(
      pieces.begin(), pieces.end(), std::size_t{0},
      [](std::size_t size, std::string_view piece) { return size + piece.size(); }));
  for (const std::string_view piece : pieces) {
    text.append(piece);
  }
  return text;
}

std::string Worksheet::Exact(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return ValueText(ExactOf(value), (bits >> 31) != 0, (bits & 0x7F'FFFF) != 0);
}

std::string Worksheet::Show(float value) {
  return Join({Exact(value), " (float ", Hex(std::bit_cast<std::uint32_t>(value), 8), ")"});
}

std::string Worksheet::Show(Extended value) {
  const auto bits = Arithmetic::EncodingOf(value);
  // Any significand but the integer bit alone, with the largest exponent, is
  // a NaN to the x87 unit (pseudo-infinities included).
  const bool nan = bits.significand != std::uint64_t{1} << 63;
  return Join({ValueText(ExactOf(value), (bits.sign_exponent >> 15) != 0, nan), " (extended ",
               Hex(bits.sign_exponent, 4), " ", Hex(bits.significand, 16), ")"});
}

void Worksheet::Say(std::string_view text) {
  text_.append(indent_).append(text).append(Platform::kLineEnd);
}

Term Worksheet::Result(Extended value, std::string_view how, std::string_view exactness) {
  Term result{value, Join({"t", std::to_string(next_++)})};
  Say(Join(
      {result.name, " = ", how, " = ", Show(value), exactness.empty() ? "" : ", ", exactness}));
  return result;
}

Term Worksheet::Operand(std::string_view name, float value) {
  Say(Join({name, " = ", Show(value)}));
  return Widen(name, value);
}

Term Worksheet::Widen(std::string_view name, float value) {
  return {Extended{value}, std::string(name)};
}

Term Worksheet::Product(const Term& a, const Term& b) {
  const Extended value = a.value * b.value;
  return Result(value, Join({a.name, " * ", b.name}),
                Exactness(ExactResult(a, b, std::multiplies<>{}), ExactOf(value)));
}

Term Worksheet::Sum(const Term& a, const Term& b) {
  const Extended value = a.value + b.value;
  return Result(value, Join({a.name, " + ", b.name}),
                Exactness(ExactResult(a, b, std::plus<>{}), ExactOf(value)));
}

Term Worksheet::Difference(const Term& a, const Term& b) {
  const Extended value = a.value - b.value;
  return Result(value, Join({a.name, " - ", b.name}),
                Exactness(ExactResult(a, b, std::minus<>{}), ExactOf(value)));
}

Term Worksheet::Root(const Term& a) {
  const Extended value = Arithmetic::Sqrt(a.value);
  const auto root = ExactOf(value);
  std::string exactness;
  // A finite root has a finite operand: the root of an infinity or a NaN is
  // an infinity or a NaN.
  if (root) {
    const Decimal operand = ExactOf(a.value).value();
    const Decimal square = *root * *root;
    exactness = "exact";
    // An inexact root has no end to its decimals: were the root of
    // m * 2^e (m < 2^64) a fraction, it would be n * 2^k with n * n the odd
    // part of m, so n < 2^32 would fit the significand and Sqrt, correctly
    // rounded, would return it exactly.
    if (!(square == operand)) {
      exactness = Join({"rounded ", (square - operand).IsNegative() ? "down" : "up", " from sqrt(",
                        operand.Text(), "), whose decimals never end"});
    }
  }
  return Result(value, Join({"sqrt(", a.name, ")"}), exactness);
}

Term Worksheet::Magnitude(const Term& a) {
  return Result(Arithmetic::Fabs(a.value), Join({"|", a.name, "|"}), "");
}

float Worksheet::Single(std::string_view name, const Term& a) {
  const auto value = static_cast<float>(a.value);
  const std::string exactness = Exactness(ExactOf(a.value), ExactOf(value));
  Say(Join(
      {name, " = single(", a.name, ") = ", Show(value), exactness.empty() ? "" : ", ", exactness}));
  return value;
}

std::string Worksheet::Fixed2(std::string_view name, float value) {
  std::string written = FormatFixed2(value);
  const auto exact = ExactOf(value);
  if (!exact) {
    Say(Join({"two decimals: ", name, " is not a finite number: written ", written}));
    return written;
  }
  // From 2^23 on every float is whole: no hundredths to round.
  if (!(value > -8388608.0F && value < 8388608.0F)) {
    Say(Join({"two decimals: ", name, " is a whole number: written ", written}));
    return written;
  }
  const std::string scaled = (*exact * Decimal::FromInteger(100)).Text();
  Say(Join({name, " * 100 = ", scaled, ", exactly"}));
  // The magnitude's whole part and the digits below it.
  const std::size_t first = exact->IsNegative() ? 1 : 0;
  const std::size_t point = scaled.find('.');
  const std::string whole = scaled.substr(first, point - first);
  std::string below = "0";
  if (point != std::string::npos) {
    below.append(scaled, point);
  }
  const bool up = below.size() > 2 && below[2] >= '5';
  const std::uint64_t hundredths = std::stoull(whole) + (up ? 1 : 0);
  Say(Join({"below the hundredths: ", below,
            up ? ", at least a half: up, away from zero, to " : ", less than a half: down to ",
            std::to_string(hundredths), " hundredths",
            exact->IsNegative() ? ", the sign taken first" : "", ": written ", written}));
  return written;
}

}  // namespace Main
