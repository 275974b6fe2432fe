// Exact decimal values, to show binary floating-point values digit for digit.
// Every finite float and extended value is a decimal with finitely many
// digits, and so are the exact sums, differences and products of such
// values: a Decimal holds them without rounding. It explains results; the
// program's results never come from it.
//
// Contract: +, - and * are exact; == compares values (-0 equals +0); Text()
// writes every digit. Sizes grow with the values' exponents (a value near
// 2^-16445 has about 16,000 digits), which is fine for the values of a run
// and nothing to feed arbitrary data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Trace {

class Decimal {
 public:
  // Zero.
  Decimal() = default;

  // (-1)^negative * significand * 2^exponent, exactly.
  [[nodiscard]] static Decimal FromBinary(bool negative, std::uint64_t significand, int exponent);
  // A whole number.
  [[nodiscard]] static Decimal FromInteger(std::int64_t value);

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b);

  [[nodiscard]] bool IsNegative() const noexcept { return negative_; }

  // Every digit: "-" for a value below zero and for -0, the integer part
  // ("0" when it is zero), and the fraction's digits without trailing zeros
  // after a "." when there are any: "100", "-0.5", "0.001953125".
  [[nodiscard]] std::string Text() const;

 private:
  // Magnitude: limbs_ in base 10^9, the least significant first, divided by
  // 10^scale_.
  bool negative_ = false;
  std::vector<std::uint32_t> limbs_;
  int scale_ = 0;

  void ScaleTo(int scale);
};

}  // namespace Trace
