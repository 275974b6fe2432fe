// The worksheet: the shape arithmetic worked one operation at a time, each
// operation written down as a line of text as it is done. The values come
// from the program's own operations (Arithmetic::Extended, its conversions,
// the number format); Arithmetic::Decimal only writes them out and says
// whether an operation was exact.
//
// Contract:
// - Each operation returns what the same operation of the shape code
//   returns, bit for bit, and appends one line: the result's name, what was
//   done, the exact decimal value and the encoding, and for +, -, * and the
//   rounding to single whether the result is exact or rounded (and from
//   which exact value); for a square root, exact, or rounded up or down
//   from the root of which value. Infinities and NaN are named, not
//   expanded.
// - Results are named t1, t2, ... in order unless a name is given.
// - Lines end in CR LF, as the program's output, and start with `indent`.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "arithmetic/extended.hpp"

namespace Main {

// The pieces one after another. (Chains of + on std::string make GCC 12
// warn falsely at -O3, -Wrestrict; this also allocates once.)
[[nodiscard]] std::string Join(std::initializer_list<std::string_view> pieces);

// A value on the worksheet: an extended value and the name it is shown by.
struct Term {
  Arithmetic::Extended value;
  std::string name;
};

class Worksheet {
 public:
  explicit Worksheet(std::string_view indent) : indent_(indent) {}

  // A float the formula takes, widened (exactly) to extended.
  Term Operand(std::string_view name, float value);
  // A float already on the sheet, widened (exactly) to extended: no line.
  [[nodiscard]] static Term Widen(std::string_view name, float value);
  Term Product(const Term& a, const Term& b);
  Term Sum(const Term& a, const Term& b);
  Term Difference(const Term& a, const Term& b);
  Term Root(const Term& a);       // Sqrt: correctly rounded
  Term Magnitude(const Term& a);  // Fabs: the sign cleared
  // The rounding of an extended value to single, named `name`.
  float Single(std::string_view name, const Term& a);
  // The two-decimal text of `value` (the number format's own) and how it is
  // reached: `value` times 100, the part below the hundredths, the rounding
  // (halves away from zero). `name` is the value's name.
  std::string Fixed2(std::string_view name, float value);
  // A line of its own: the indent, `text`, CR LF. Every line of the sheet
  // goes through it.
  void Say(std::string_view text);

  [[nodiscard]] const std::string& Text() const noexcept { return text_; }

  // The exact decimal value and the encoding of a value, as the lines show
  // them: "5.25 (float 40A80000)", "27.5625 (extended 4003 DC80000000000000)",
  // "+Inf (float 7F800000)".
  [[nodiscard]] static std::string Show(float value);
  // The exact decimal value alone: "5.25", "+Inf".
  [[nodiscard]] static std::string Exact(float value);
  [[nodiscard]] static std::string Show(Arithmetic::Extended value);

 private:
  Term Result(Arithmetic::Extended value, std::string_view how, std::string_view exactness);

  std::string indent_;
  std::string text_;
  int next_ = 1;
};

}  // namespace Main
