#include "trace/worksheet.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "format/number_format.hpp"
#include "platform/platform.hpp"
#include "trace/decimal.hpp"

namespace Trace {
namespace {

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

// The exact value of an extended value, or the name of an infinity or a NaN.
std::string ExactText(Extended value) {
  const auto bits = Arithmetic::EncodingOf(value);
  // Any significand but the integer bit alone, with the largest exponent, is
  // a NaN to the x87 unit (pseudo-infinities included).
  const bool nan = bits.significand != std::uint64_t{1} << 63;
  return ValueText(ExactOf(value), (bits.sign_exponent >> 15) != 0, nan);
}

// The exact result of `operation` on the exact values of `a` and `b`, or
// nothing when either is an infinity or a NaN.
template <class Operation>
std::optional<Decimal> ExactResult(Extended a, Extended b, Operation operation) {
  const auto x = ExactOf(a);
  const auto y = ExactOf(b);
  if (!x || !y) {
    return std::nullopt;
  }
  return operation(*x, *y);
}

// "exact", or which way a square root was rounded and from the root of
// which value; nothing for the root of an infinity or a NaN. A finite root
// has a finite operand: the root of an infinity or a NaN is an infinity or a
// NaN.
std::string RootExactness(Extended operand, Extended value) {
  const auto root = ExactOf(value);
  if (!root) {
    return {};
  }
  const Decimal exact = ExactOf(operand).value();
  const Decimal square = *root * *root;
  // An inexact root has no end to its decimals: were the root of
  // m * 2^e (m < 2^64) a fraction, it would be n * 2^k with n * n the odd
  // part of m, so n < 2^32 would fit the significand and Sqrt, correctly
  // rounded, would return it exactly.
  if (square == exact) {
    return "exact";
  }
  return Join({"rounded ", (square - exact).IsNegative() ? "down" : "up", " from sqrt(",
               exact.Text(), "), whose decimals never end"});
}

// The names of a line's roundings, in order: `singles`, then `result` for
// the one after them when it is the last; any further one by its place.
std::vector<std::string> RoundingNames(const LineRecord& line,
                                       std::span<const std::string_view> singles,
                                       std::string_view result) {
  const std::size_t count = line.roundings.size();
  std::vector<std::string> rounded(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (k < singles.size()) {
      rounded[k] = singles[k];
    } else if (k == singles.size() && k + 1 == count) {
      rounded[k] = result;
    } else {
      rounded[k] = Join({"single", std::to_string(k + 1)});
    }
  }
  return rounded;
}

// The widened floats of a line: each one's name (empty for the line's other
// values), and the named ones with the value each had when it was widened,
// in the order they were named.
struct Widenings {
  std::vector<std::string> names;
  std::vector<std::pair<const Naming::Name*, float>> named;
};

// A named float's name; a rounding's result widened again, that rounding's
// name (`rounded`); any other float, its value.
Widenings NameWidenings(const LineRecord& line, const Naming& naming,
                        const std::vector<std::string>& rounded) {
  Widenings widenings{std::vector<std::string>(line.values.size()), {}};
  for (std::size_t i = 0; i < line.values.size(); ++i) {
    const Value& value = line.values[i];
    if (value.rounding > 0) {
      widenings.names[i] = rounded[static_cast<std::size_t>(value.rounding - 1)];
    } else if (value.source == nullptr) {
      continue;  // an operation's result: worked below
    } else if (const Naming::Name* name = naming.Find(value.source)) {
      widenings.names[i] = name->text;
      const auto known = [name](const auto& named) { return named.first == name; };
      if (std::none_of(widenings.named.begin(), widenings.named.end(), known)) {
        widenings.named.emplace_back(name, value.widened);
      }
    } else {
      widenings.names[i] = Worksheet::Exact(value.widened);
    }
  }
  std::sort(widenings.named.begin(), widenings.named.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  return widenings;
}

// What operation `value` did on operands named `a` and `b`, and whether it
// was exact.
std::pair<std::string, std::string> Describe(const Value& value, const std::string& a,
                                             const std::string& b) {
  const auto exact = [&value](auto operation) {
    return Exactness(ExactResult(value.a_value, value.b_value, operation), ExactOf(value.value));
  };
  switch (value.operation) {
    case Operation::kSum:
      return {Join({a, " + ", b}), exact(std::plus<>{})};
    case Operation::kDifference:
      return {Join({a, " - ", b}), exact(std::minus<>{})};
    case Operation::kProduct:
      return {Join({a, " * ", b}), exact(std::multiplies<>{})};
    case Operation::kRoot:
      return {Join({"sqrt(", a, ")"}), RootExactness(value.a_value, value.value)};
    default:
      return {Join({"|", a, "|"}), ""};  // Magnitude: no exactness to tell
  }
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
  return Join({ExactText(value), " (extended ", Hex(bits.sign_exponent, 4), " ",
               Hex(bits.significand, 16), ")"});
}

void Worksheet::Say(std::string_view text) {
  text_.append(indent_).append(text).append(Platform::kLineEnd);
}

void Naming::Add(const float& source, std::string_view name) {
  names_.push_back({&source, std::string(name)});
}

const Naming::Name* Naming::Find(const float* source) const {
  const auto name = std::find_if(names_.begin(), names_.end(), [source](const Name& candidate) {
    return candidate.source == source;
  });
  return name == names_.end() ? nullptr : &*name;
}

void Worksheet::Steps(const LineRecord& line, const Naming& naming,
                      std::span<const std::string_view> singles, std::string_view result) {
  const std::vector<std::string> rounded = RoundingNames(line, singles, result);
  Widenings widenings = NameWidenings(line, naming, rounded);
  for (const auto& [name, widened] : widenings.named) {
    Say(Join({name->text, " = ", Show(widened)}));
  }
  std::vector<std::string>& names = widenings.names;
  // The line's value `id`, or nullptr for one made while nobody listened
  // (numbered 0).
  const auto own = [&line](int id) -> const Value* {
    return id >= 1 ? &line.values[static_cast<std::size_t>(id - 1)] : nullptr;
  };
  // The name of value `id` (whose value is `value`): a value made while
  // nobody listened is shown by its value.
  const auto name_of = [&](int id, Extended value) -> std::string {
    return own(id) == nullptr ? ExactText(value) : names[static_cast<std::size_t>(id - 1)];
  };
  // Each rounding after the operations it needs, operands first.
  int next = 1;
  const auto work = [&](const auto& self, int id) -> void {
    const Value* value = own(id);
    if (value == nullptr || !names[static_cast<std::size_t>(id - 1)].empty()) {
      return;  // made while nobody listened, widened, or worked already
    }
    self(self, value->a);
    self(self, value->b);
    const auto [how, exactness] =
        Describe(*value, name_of(value->a, value->a_value), name_of(value->b, value->b_value));
    std::string& name = names[static_cast<std::size_t>(id - 1)];
    name = Join({"t", std::to_string(next++)});
    Say(Join(
        {name, " = ", how, " = ", Show(value->value), exactness.empty() ? "" : ", ", exactness}));
  };
  for (std::size_t k = 0; k < line.roundings.size(); ++k) {
    const Rounding& rounding = line.roundings[k];
    work(work, rounding.id);
    const std::string exactness = Exactness(ExactOf(rounding.from), ExactOf(rounding.single));
    Say(Join({rounded[k], " = single(", name_of(rounding.id, rounding.from),
              ") = ", Show(rounding.single), exactness.empty() ? "" : ", ", exactness}));
  }
}

std::string Worksheet::Fixed2(std::string_view name, float value) {
  std::string written = Format::FormatFixed2(value);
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

}  // namespace Trace
