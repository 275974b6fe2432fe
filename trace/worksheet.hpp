// The worksheet: a line's arithmetic written down one step at a time, from
// its recording (trace/recording.hpp). Every value shown is one the program
// computed; Trace::Decimal only writes values out and says whether a step
// was exact.
//
// Contract:
// - Steps writes a line for each named float the arithmetic widened (its
//   exact value and encoding), then the operations in the formula's order,
//   each named t1, t2, ... with what was done, the exact decimal value and
//   the encoding and, for +, - and *, whether the result is exact or rounded
//   (and from which exact value), for a square root whether it is exact or
//   rounded up or down from the root of which value; then each rounding to
//   single, the same way. Infinities and NaN are named, not expanded.
// - The order of the steps does not depend on the order in which a compiler
//   evaluates operands: operations are written operands first, the left one
//   before the right one, and named floats in the order they were named.
// - A value is named by where it came from: a named float by its name, a
//   rounding's result widened again by that rounding's name, an operation's
//   result as t1, t2, ...; never by its bits.
// - Lines end in CR LF, as the program's output, and start with `indent`.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/extended.hpp"
#include "trace/recording.hpp"

namespace Trace {

// The pieces one after another. (Chains of + on std::string make GCC 12
// warn falsely at -O3, -Wrestrict; this also allocates once.)
[[nodiscard]] std::string Join(std::initializer_list<std::string_view> pieces);

// The names of the floats a line's arithmetic may widen: the shape's fields
// and the constants of its formula. Any other float is shown by its value.
class Naming {
 public:
  struct Name {
    const float* source;
    std::string text;
  };

  void Add(const float& source, std::string_view name);
  // The name of `source`, or nullptr. Names compare by the order of Add.
  [[nodiscard]] const Name* Find(const float* source) const;

 private:
  std::vector<Name> names_;
};

class Worksheet {
 public:
  explicit Worksheet(std::string_view indent) : indent_(indent) {}

  // The steps of `line` (see above). Its roundings are named `singles`, in
  // order, then `result` for the one after them when it is the last; any
  // further one by its place.
  void Steps(const LineRecord& line, const Naming& naming,
             std::span<const std::string_view> singles, std::string_view result);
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
  std::string indent_;
  std::string text_;
};

}  // namespace Trace
