// The trace: exact decimals, the recorded arithmetic, the worksheet's words,
// and each run's lines against the bytes the program writes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "format/number_format.hpp"
#include "main/main.hpp"
#include "runs/runs.hpp"
#include "shapes/shapes.hpp"
#include "trace/decimal.hpp"
#include "trace/recorded.hpp"
#include "trace/recording.hpp"
#include "trace/trace.hpp"
#include "trace/worksheet.hpp"
#include "trace_expected.hpp"

namespace {

using Arithmetic::Extended;
using Trace::Decimal;
using Trace::LineRecord;
using Trace::Naming;
using Trace::Recorded;
using Trace::Recording;
using Trace::Single;
using Trace::Worksheet;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// --- Exact decimals ----------------------------------------------------------

TEST(Decimal, WritesBinaryValuesDigitForDigit) {
  struct Case {
    Decimal value;
    const char* text;
  };
  const Case cases[] = {
      {Decimal::FromBinary(false, 5, -1), "2.5"},
      {Decimal::FromBinary(true, 3, 2), "-12"},
      {Decimal::FromBinary(false, 0, 5), "0"},
      {Decimal::FromBinary(true, 0, 0), "-0"},
      {Decimal::FromBinary(false, 1, -10), "0.0009765625"},
      {Decimal::FromInteger(-100), "-100"},
      // Several limbs, and exponents beyond one step of 2^29 or 5^13.
      {Decimal::FromBinary(false, kAllOnes, 40), "20282409603651670422847739658240"},
      {Decimal::FromBinary(false, kAllOnes, -70),
       "0.0156249999999999999991529670527456996609316774993203580379486083984375"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.Text(), c.text);
  }
}

TEST(Decimal, SumsDifferencesAndProductsAreExact) {
  const Decimal small = Decimal::FromBinary(false, kAllOnes, -70);
  const Decimal big = Decimal::FromBinary(false, 3, 33);
  const Decimal half = Decimal::FromBinary(false, 1, -1);
  const Decimal two_and_a_half = Decimal::FromBinary(false, 5, -1);
  const Decimal minus_twelve = Decimal::FromBinary(true, 3, 2);
  struct Case {
    Decimal value;
    const char* text;
  };
  const Case cases[] = {
      {small + big,
       "25769803776.0156249999999999999991529670527456996609316774993203580379486083984375"},
      {small - big,
       "-25769803775.9843750000000000000008470329472543003390683225006796419620513916015625"},
      {big - small,
       "25769803775.9843750000000000000008470329472543003390683225006796419620513916015625"},
      {two_and_a_half + minus_twelve, "-9.5"},
      {minus_twelve - minus_twelve, "0"},
      {minus_twelve + Decimal::FromInteger(5), "-7"},
      // The shorter operand first: one limb against three.
      {Decimal::FromInteger(1) + Decimal::FromInteger(1'000'000'000'000'000'000),
       "1000000000000000001"},
      {Decimal::FromInteger(1'000'000'000'000'000'000) + Decimal::FromInteger(1),
       "1000000000000000001"},
      {minus_twelve + minus_twelve, "-24"},
      // A carry out of the top limb (base 10^9): one limb more.
      {Decimal::FromInteger(999'999'999) + Decimal::FromInteger(1), "1000000000"},
      {Decimal::FromInteger(999'999'999'999'999'999) + Decimal::FromBinary(false, 1, -1),
       "999999999999999999.5"},
      {Decimal::FromInteger(999'999'999'999'999'999) + Decimal::FromInteger(1),
       "1000000000000000000"},
      {half - two_and_a_half, "-2"},
      {small * Decimal::FromBinary(false, kAllOnes, 40),
       "316912650057057350339816062976.000000000931322574615478515625"},
      {minus_twelve * Decimal::FromBinary(false, 1, -10), "-0.01171875"},
      {Decimal::FromBinary(true, 0, 0) * minus_twelve, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.Text(), c.text);
  }
}

TEST(Decimal, EqualityComparesValues) {
  EXPECT_EQ(Decimal::FromBinary(false, 5, -1), Decimal::FromBinary(false, 10, -2));
  EXPECT_EQ(Decimal::FromBinary(true, 0, 0), Decimal::FromInteger(0));
  EXPECT_FALSE(Decimal::FromBinary(false, 5, -1) == Decimal::FromBinary(true, 5, -1));
  EXPECT_FALSE(Decimal::FromInteger(1) == Decimal::FromInteger(2));
  EXPECT_FALSE(Decimal::FromInteger(1) == Decimal::FromBinary(false, kAllOnes, 0));
}

// --- The worksheet -------------------------------------------------------------

TEST(Worksheet, ShowsExactValuesAndEncodings) {
  struct FloatCase {
    float value;
    const char* text;
  };
  const FloatCase floats[] = {
      {5.25F, "5.25 (float 40A80000)"},
      {-0.0F, "-0 (float 80000000)"},
      {kInf, "+Inf (float 7F800000)"},
      {-kInf, "-Inf (float FF800000)"},
      {kNaN, "NaN (float 7FC00000)"},
      {std::numeric_limits<float>::denorm_min(),
       "0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128026"
       "194187651577175706828388979108268586060148663818836212158203125 (float 00000001)"},
  };
  for (const FloatCase& c : floats) {
    EXPECT_EQ(Worksheet::Show(c.value), c.text);
  }
  EXPECT_EQ(Worksheet::Show(Extended{1.0F}), "1 (extended 3FFF 8000000000000000)");
  EXPECT_EQ(Worksheet::Show(Extended{-kInf}), "-Inf (extended FFFF 8000000000000000)");
  EXPECT_EQ(Worksheet::Show(Extended{kNaN}), "NaN (extended 7FFF C000000000000000)");
}

bool Same(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool Same(Extended a, Extended b) {
  const auto x = Arithmetic::EncodingOf(a);
  const auto y = Arithmetic::EncodingOf(b);
  return x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}

// --- The recorded arithmetic -------------------------------------------------

// Recorded is Arithmetic::Extended with a listener: the same results bit for
// bit, with or without one, over special and random operands.
TEST(Recorded, GivesTheResultsOfExtendedBitForBit) {
  std::vector<float> values = {
      0.0F,  -0.0F, 1.0F,   2.0F,  3.0F,
      5.25F, -7.5F, 1e-30F, 3e38F, -3e38F,
      kInf,  -kInf, kNaN,   0.1F,  std::numeric_limits<float>::denorm_min()};
  std::mt19937 random(20261218);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200; ++i) {
    values.push_back(std::bit_cast<float>(bits(random)));
  }
  for (const bool listening : {false, true}) {
    LineRecord line;
    std::optional<Recording> recording;
    if (listening) {
      recording.emplace(line);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      const float a = values[i];
      const float b = values[(i * 7 + 3) % values.size()];
      const Recorded x = a;
      const Recorded y = b;
      const Extended p = a;
      const Extended q = b;
      EXPECT_TRUE(Same((x + y).value(), p + q)) << a << " + " << b;
      EXPECT_TRUE(Same((x - y).value(), p - q)) << a << " - " << b;
      EXPECT_TRUE(Same((x * y).value(), p * q)) << a << " * " << b;
      EXPECT_TRUE(Same(Sqrt(x).value(), Arithmetic::Sqrt(p))) << a;
      EXPECT_TRUE(Same(Fabs(x).value(), Arithmetic::Fabs(p))) << a;
      EXPECT_TRUE(Same(static_cast<float>(x * y), static_cast<float>(p * q))) << a << " * " << b;
      EXPECT_TRUE(Same(ToSingle(x - y).value, static_cast<float>(p - q))) << a << " - " << b;
    }
    // Per pair: 2 widenings and 7 operations, two roundings.
    EXPECT_EQ(line.values.size(), listening ? values.size() * 9 : 0U);
    EXPECT_EQ(line.roundings.size(), listening ? values.size() * 2 : 0U);
  }
}

// Each value is numbered in the order made, each rounding in its own order;
// a rounding's result widened again names its rounding, not its bits.
TEST(Recording, NumbersValuesAndRoundingsInOrder) {
  const float seven = 7.0F;
  EXPECT_EQ(Recorded(seven).id(), 0);  // nobody listens
  EXPECT_EQ(ToSingle(Recorded(seven)).rounding, 0);
  EXPECT_EQ(Recorded(Single{seven, 3}).id(), 0);
  LineRecord line;
  {
    Recording recording(line);
    const Recorded x = seven;               // value 1
    const Single d1 = ToSingle(x - seven);  // values 2, 3; rounding 1
    const Single d2 = ToSingle(x - seven);  // values 4, 5; rounding 2
    const Recorded wide2 = d2;              // value 6
    const Recorded wide1 = d1;              // value 7
    EXPECT_EQ((wide2 * wide1).id(), 8);
    EXPECT_EQ(d1.rounding, 1);
    EXPECT_EQ(d2.rounding, 2);
    EXPECT_EQ(d1.value, d2.value);
  }
  ASSERT_EQ(line.values.size(), 8U);
  EXPECT_EQ(line.values[0].source, &seven);
  EXPECT_EQ(line.values[5].rounding, 2);
  EXPECT_EQ(line.values[6].rounding, 1);
  EXPECT_EQ(line.values[7].a, 6);
  EXPECT_EQ(line.values[7].b, 7);
  ASSERT_EQ(line.roundings.size(), 2U);
  EXPECT_EQ(line.roundings[1].id, 5);
}

// A recording that ends gives the arithmetic back to the listener it
// replaced: the outer one while an inner one ends, then nobody.
TEST(Recording, GivesBackTheListenerItReplaced) {
  const float one = 1.0F;
  LineRecord outer_line;
  {
    Recording outer(outer_line);
    {
      LineRecord inner_line;
      const Recording inner(inner_line);
      (void)Recorded{one};
      EXPECT_EQ(inner_line.values.size(), 1U);
    }
    (void)Recorded{one};
    EXPECT_EQ(outer_line.values.size(), 1U);
    EXPECT_EQ(Recorded::Listen(&outer), &outer);
  }
  EXPECT_EQ(Recorded(one).id(), 0);
  EXPECT_EQ(Recorded::Listen(nullptr), nullptr);
  EXPECT_EQ(outer_line.values.size(), 1U);
}

// --- The worksheet -------------------------------------------------------------

// The worksheet of one line whose arithmetic `work` does, with `number` as
// the number written, the floats in `naming` named.
template <class Work>
std::string SheetOf(const Naming& naming, Work work, std::optional<float> number = std::nullopt,
                    std::span<const std::string_view> singles = {}) {
  LineRecord line;
  {
    const Recording recording(line);
    work();
  }
  line.number = number;
  Worksheet sheet("> ");
  sheet.Steps(line, naming, singles, "v");
  return sheet.Text();
}

void ExpectLines(const std::string& text, std::span<const char* const> lines) {
  for (const char* line : lines) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "is not in\n" << text;
  }
}

TEST(Worksheet, SaysWhetherEachOperationWasExact) {
  const float third = 1.0F / 3.0F;
  const float huge = std::numeric_limits<float>::max();
  const float inf = kInf;
  const float four = 4.0F;
  const float minus_four = -4.0F;
  const float two = 2.0F;
  const float three = 3.0F;
  Naming naming;
  naming.Add(third, "a");
  naming.Add(huge, "h");
  naming.Add(inf, "i");
  naming.Add(four, "f");
  naming.Add(minus_four, "n");
  naming.Add(two, "two");
  naming.Add(three, "three");
  const std::string text = SheetOf(naming, [&] {
    const Recorded a = third;
    const Recorded h = huge;
    (void)static_cast<float>(a * a);
    (void)static_cast<float>(h + inf);
    (void)static_cast<float>(inf - h);
    (void)static_cast<float>(Sqrt(Recorded{four}));
    (void)static_cast<float>(a - a);
    (void)static_cast<float>(h * h);
    (void)static_cast<float>(Sqrt(Recorded{minus_four}));
    (void)static_cast<float>(Sqrt(Recorded{inf}));
    (void)static_cast<float>(Sqrt(Recorded{two}));
    (void)static_cast<float>(Sqrt(Recorded{three}));
  });
  const char* const lines[] = {
      "> a = 0.3333333432674407958984375 (float 3EAAAAAB)\r\n",
      // (1/3 rounded to single) squared needs 47 bits: exact in extended.
      "> t1 = a * a = 0.11111111773384951817433830001391470432281494140625 "
      "(extended 3FFB E38E39C71C720000), exact\r\n",
      "> single1 = single(t1) = 0.11111111938953399658203125 (float 3DE38E3A), "
      "rounded from 0.11111111773384951817433830001391470432281494140625\r\n",
      // An infinite operand: no exact value to compare with.
      "> t2 = h + i = +Inf (extended 7FFF 8000000000000000)\r\n",
      "> t3 = i - h = +Inf (extended 7FFF 8000000000000000)\r\n",
      "> t4 = sqrt(f) = 2 (extended 4000 8000000000000000), exact\r\n",
      "> t5 = a - a = 0 (extended 0000 0000000000000000), exact\r\n",
      // Beyond the single range: the rounding gives an infinity.
      "> single6 = single(t6) = +Inf (float 7F800000), rounded from "
      "115792075433823913218582740440686722041514719101048865382650882077830519193600\r\n",
      // The root of a value below zero is the default NaN; of an infinity,
      // the infinity: no exactness to tell.
      "> t7 = sqrt(n) = NaN (extended FFFF C000000000000000)\r\n",
      "> t8 = sqrt(i) = +Inf (extended 7FFF 8000000000000000)\r\n",
      // An inexact root: which way it was rounded, from the root of which
      // value (the root of 2 was rounded down, of 3 up).
      "> t9 = sqrt(two) = 1.4142135623730950487637880730318329369765706360340118408203125 "
      "(extended 3FFF B504F333F9DE6484), rounded down from sqrt(2), whose decimals never end\r\n",
      "> t10 = sqrt(three) = 1.73205080756887729357372529559455642811371944844722747802734375 "
      "(extended 3FFF DDB3D742C265539E), rounded up from sqrt(3), whose decimals never end\r\n",
  };
  ExpectLines(text, lines);
}

// The steps come in the formula's order whatever order the operands were
// evaluated in; a rounding's result widened again is named by its rounding,
// any other unnamed float by its value; the rounding after the formula's
// singles is the result when it is the last.
TEST(Worksheet, WritesStepsInTheFormulasOrder) {
  const float x = 3.0F;
  const float y = 4.0F;
  Naming naming;
  naming.Add(y, "Y");  // named in this order: Y's line comes first
  naming.Add(x, "X");
  const std::array<std::string_view, 1> singles = {"s"};
  const std::string text = SheetOf(
      naming,
      [&] {
        const Recorded yy = Recorded{y} * Recorded{y};  // the right operand first
        const Recorded xx = Recorded{x} * Recorded{x};
        const Single s = ToSingle(xx + yy);
        const float half = 0.5F;
        (void)static_cast<float>(Sqrt(Recorded{s}) * half);
      },
      2.5F, singles);
  EXPECT_EQ(text,
            "> Y = 4 (float 40800000)\r\n"
            "> X = 3 (float 40400000)\r\n"
            "> t1 = X * X = 9 (extended 4002 9000000000000000), exact\r\n"
            "> t2 = Y * Y = 16 (extended 4003 8000000000000000), exact\r\n"
            "> t3 = t1 + t2 = 25 (extended 4003 C800000000000000), exact\r\n"
            "> s = single(t3) = 25 (float 41C80000), exact\r\n"
            "> t4 = sqrt(s) = 5 (extended 4001 A000000000000000), exact\r\n"
            "> t5 = t4 * 0.5 = 2.5 (extended 4000 A000000000000000), exact\r\n"
            "> v = single(t5) = 2.5 (float 40200000), exact\r\n");
}

// Roundings are named by their order: the formula's singles, then the result
// when it is the last; any further one by its place.
TEST(Worksheet, NamesRoundingsByTheirOrder) {
  const float two = 2.0F;
  Naming naming;
  naming.Add(two, "two");
  const std::array<std::string_view, 1> singles = {"s"};
  const std::string text = SheetOf(
      naming,
      [&] {
        (void)static_cast<float>(Recorded{two} * two);
        (void)static_cast<float>(Recorded{two} + two);
        (void)static_cast<float>(Recorded{two} - two);
      },
      0.0F, singles);
  EXPECT_EQ(text,
            "> two = 2 (float 40000000)\r\n"
            "> t1 = two * two = 4 (extended 4001 8000000000000000), exact\r\n"
            "> s = single(t1) = 4 (float 40800000), exact\r\n"
            "> t2 = two + two = 4 (extended 4001 8000000000000000), exact\r\n"
            "> single2 = single(t2) = 4 (float 40800000), exact\r\n"
            "> t3 = two - two = 0 (extended 0000 0000000000000000), exact\r\n"
            "> single3 = single(t3) = 0 (float 00000000), exact\r\n");
}

// Where two roundings give the same bits, each widened result is named by
// the rounding that made it: a square rectangle's sides.
TEST(Worksheet, NamesEqualValuesByTheirOrigin) {
  const Shapes::Rectangle square{7.0F, 7.0F, Objects::Object{0.0F, 0.0F}};
  Naming naming;
  naming.Add(square.X, "X");
  naming.Add(square.Y, "Y");
  naming.Add(square.Corner.X, "Corner.X");
  naming.Add(square.Corner.Y, "Corner.Y");
  const std::string text = SheetOf(
      naming, [&] { EXPECT_EQ(Shapes::Rectangle::AreaOf<Recorded>(square), 49.0F); }, 49.0F,
      Shapes::Rectangle::kArea.singles);
  const char* const lines[] = {
      "> d1 = single(t1) = 7 (float 40E00000), exact\r\n",
      "> d2 = single(t2) = 7 (float 40E00000), exact\r\n",
      "> t3 = d1 * d2 = 49 (extended 4004 C400000000000000), exact\r\n",
      "> v = single(t4) = 49 (float 42440000), exact\r\n",
  };
  ExpectLines(text, lines);
}

TEST(Worksheet, ShowsAValueMadeWhileNobodyListenedByItsValue) {
  const float two = 2.0F;
  const Recorded earlier = two;  // before the recording
  LineRecord line;
  {
    const Recording recording(line);
    (void)static_cast<float>(earlier * earlier);
    (void)static_cast<float>(earlier);
  }
  Worksheet sheet("");
  sheet.Steps(line, Naming{}, {}, "v");
  EXPECT_EQ(sheet.Text(),
            "t1 = 2 * 2 = 4 (extended 4001 8000000000000000), exact\r\n"
            "single1 = single(t1) = 4 (float 40800000), exact\r\n"
            "single2 = single(2) = 2 (float 40000000), exact\r\n");
}

// The two-decimal decision, and the text is the number format's own.
TEST(Worksheet, ExplainsTheTwoDecimalText) {
  struct Case {
    float value;
    const char* ends;
  };
  const Case cases[] = {
      {0.125F,
       "below the hundredths: 0.5, at least a half: up, away from zero, to 13 hundredths: "
       "written 0.13\r\n"},
      {2.675F, "less than a half: down to 267 hundredths: written 2.67\r\n"},
      {-0.004F, "less than a half: down to 0 hundredths, the sign taken first: written -0.00\r\n"},
      // A negative zero has its sign too.
      {-0.0F, "less than a half: down to 0 hundredths, the sign taken first: written -0.00\r\n"},
      {0.0F, "less than a half: down to 0 hundredths: written 0.00\r\n"},
      {-2.5F,
       "below the hundredths: 0, less than a half: down to 250 hundredths, the sign taken "
       "first: written -2.50\r\n"},
      {99.995F, "at least a half: up, away from zero, to 10000 hundredths: written 100.00\r\n"},
      {1e20F, "v is a whole number: written 100000002004087734000.00\r\n"},
      {-8388608.0F, "v is a whole number: written -8388608.00\r\n"},
      {kInf, "v is not a finite number: written +Inf\r\n"},
      {kNaN, "v is not a finite number: written NaN\r\n"},
  };
  for (const Case& c : cases) {
    Worksheet sheet("");
    EXPECT_EQ(sheet.Fixed2("v", c.value), Format::FormatFixed2(c.value));
    const std::string& text = sheet.Text();
    const std::string ends = c.ends;
    EXPECT_TRUE(text.size() >= ends.size() && text.ends_with(ends)) << text;
  }
}

// --- The trace of each run -----------------------------------------------------

// What the program writes for `run` on standard output, from the trace:
// each line's "output: " part, and the line end the frame adds to a line
// that got no value.
std::string OutputOf(const Trace::LineTraces& traces) {
  std::string output;
  const std::string_view marker = "  output: ";
  const std::string_view no_value = "(no value; the frame ends the line)";
  for (const Trace::LineTrace& trace : traces) {
    const std::size_t at = trace.text.rfind(marker);
    std::string line = trace.text.substr(at + marker.size());
    if (line.starts_with("nothing")) {
      continue;
    }
    if (const std::size_t cut = line.find(no_value); cut != std::string::npos) {
      line.erase(cut, no_value.size());
    }
    output += line;
  }
  return output;
}

class DerivedCircle : public Shapes::Circle {
 public:
  using Circle::Circle;
};

// The bytes of tests/expected/`name`.
std::string_view Expected(std::string_view name) {
  for (const ExpectedFile& file : kExpectedOutputs) {
    if (file.name == name) {
      return file.bytes;
    }
  }
  ADD_FAILURE() << "no expected output " << name;
  return {};
}

bool Holds(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The trace's "output:" lines are the bytes the program writes, for every
// run of the table.
TEST(Trace, EachRunsOutputIsTheProgramsBytes) {
  for (const Runs::Run& run : Runs::kRuns) {
    SCOPED_TRACE(run.name);
    const Trace::LineTraces traces = Trace::TraceLines(run);
    EXPECT_EQ(OutputOf(traces), Expected(run.out));
    for (const Trace::LineTrace& trace : traces) {
      if (trace.value) {
        EXPECT_TRUE(trace.text.ends_with(Format::FormatFixed2(*trace.value) + "\r\n"));
      }
    }
  }
}

// Seams that make X from the circle with `copy`.
class CopySeams final : public Main::Seams {
 public:
  explicit CopySeams(Main::ShapeHandle (*copy)(const Shapes::Circle&)) : copy_(copy) {}
  [[nodiscard]] Main::ShapeHandle CopyToHeap(const Shapes::Circle& circle) const override {
    return copy_(circle);
  }

 private:
  Main::ShapeHandle (*copy_)(const Shapes::Circle&);
};

// X holding other kinds: what it holds, which Area runs, and its steps.
TEST(Trace, ExplainsEveryKindXMayHold) {
  struct Case {
    Main::ShapeHandle (*copy)(const Shapes::Circle&);
    std::vector<std::string> line5;
    std::vector<std::string> line6;
  };
  const Case cases[] = {
      {[](const Shapes::Circle& circle) -> Main::ShapeHandle {
         return std::make_unique<const Shapes::Rectangle>(circle.X, circle.Y,
                                                          Objects::Object{0.0F, 0.0F});
       },
       {"X holds a Rectangle from (10, 5) to its Corner (0, 0)\r\n",
        "a Rectangle has its own Area: |d1 * d2|",
        "  d1 = single(t1) = 10 (float 41200000), exact\r\n",
        "  t3 = d1 * d2 = 50 (extended 4004 C800000000000000), exact\r\n",
        "output: X Points at Original Circle. The Area: 50.00\r\n"},
       {"the tag check failed: a Rectangle is not in the family of Circle\r\n"}},
      // A square: both sides are 7, each named by the rounding that made it.
      {[](const Shapes::Circle& /*circle*/) -> Main::ShapeHandle {
         return std::make_unique<const Shapes::Rectangle>(7.0F, 7.0F, Objects::Object{0.0F, 0.0F});
       },
       {"  t3 = d1 * d2 = 49 (extended 4004 C400000000000000), exact\r\n",
        "output: X Points at Original Circle. The Area: 49.00\r\n"},
       {"the tag check failed: a Rectangle is not in the family of Circle\r\n"}},
      {[](const Shapes::Circle& circle) -> Main::ShapeHandle {
         return std::make_unique<const Shapes::Point>(circle.X, circle.Y);
       },
       {"X holds a Point at (10, 5)\r\n", "a Point keeps Object's Area: +0",
        "  Area = 0 (float 00000000)\r\n"},
       {"the tag check failed: a Point is not in the family of Circle\r\n"}},
      {[](const Shapes::Circle& circle) -> Main::ShapeHandle {
         return std::make_unique<const Objects::Object>(circle.X, circle.Y);
       },
       {"X holds a plain Object at (10, 5)\r\n", "a plain Object has its own Area: +0"},
       {"the tag check failed: a plain Object is not in the family of Circle\r\n"}},
      {[](const Shapes::Circle& circle) -> Main::ShapeHandle {
         return std::make_unique<const DerivedCircle>(circle, circle.Radius);
       },
       {"X holds a kind derived from Circle, centre (10, 5), radius 5.25",
        "a kind derived from Circle keeps Circle's Area"},
       {"the tag check passed: a kind derived from Circle is in the family of Circle\r\n"
        "  a kind derived from Circle keeps Circle's Circumference: ",
        "  Circumference = single(t1) = 32.986724853515625 (float 4203F268)"}},
  };
  for (const Case& c : cases) {
    const Trace::LineTraces traces = Trace::TraceLines("kind", CopySeams(c.copy));
    for (const std::string& part : c.line5) {
      EXPECT_TRUE(Holds(traces[4].text, part)) << part << " is not in\n" << traces[4].text;
    }
    for (const std::string& part : c.line6) {
      EXPECT_TRUE(Holds(traces[5].text, part)) << part << " is not in\n" << traces[5].text;
    }
  }
}

// Each line says what it calls, from the list of lines: which shape, its
// kind, and whether the kind keeps an inherited version or has its own.
TEST(Trace, SaysWhatEachLineCalls) {
  const Trace::LineTraces traces = Trace::TraceLines(*Runs::Find("complete"));
  const char* const calls[] = {
      "  point.Distance(): the point is a Point at (1, 2)\r\n"
      "  a Point keeps Object's Distance: ",
      "  circle.Distance(): the circle is a Circle, centre (10, 5), radius 10\r\n"
      "  a Circle keeps Object's Distance: ",
      "  circle.Area(): the circle is a Circle, centre (10, 5), radius 10\r\n"
      "  a Circle has its own Area: ",
      "  rectangle.Area(): the rectangle is a Rectangle from (5, 3) to its Corner (10, 10)\r\n"
      "  a Rectangle has its own Area: ",
      "  X.Area(): X, the shape handle, is typed Object.\r\n"
      "  the access check passed: X is not empty. X holds a Circle, centre (10, 5), radius "
      "5.25\r\n"
      "  Area is virtual: the call reaches the version of X's kind\r\n"
      "  a Circle has its own Area: ",
      "  X.Circumference(): X, the shape handle, is typed Object; Circumference is Circle's, so X "
      "is narrowed to Circle first.\r\n"
      "  the access check passed: X is not empty. X holds a Circle, centre (10, 5), radius "
      "5.25\r\n"
      "  the tag check passed: a Circle is in the family of Circle\r\n"
      "  a Circle has its own Circumference: ",
  };
  ASSERT_GE(traces.size(), std::size(calls));
  for (std::size_t line = 0; line < std::size(calls); ++line) {
    EXPECT_TRUE(traces[line].text.starts_with(std::string(Runs::Find("complete")->name) +
                                              " run, line " + std::to_string(line + 1)));
    EXPECT_TRUE(Holds(traces[line].text, calls[line])) << traces[line].text;
  }
}

TEST(Trace, ALineAfterAFailureIsNotReached) {
  const Trace::LineTraces traces = Trace::TraceLines(*Runs::Find("access-line5"));
  EXPECT_TRUE(traces[4].text.ends_with(
      "  the access check failed: X is empty\r\n"
      "  no value: the program stops here with CONSTRAINT_ERROR \"main:40 access check "
      "failed\", reported on standard error, exit status 1\r\n"
      "  output: X Points at Original Circle. The Area: (no value; the frame ends the line)\r\n"))
      << traces[4].text;
  EXPECT_TRUE(traces[5].text.ends_with(
      "  not reached: the program stopped at line 5\r\n  output: nothing\r\n"))
      << traces[5].text;
}

// Runs whose routine is not the run: what they stop with, and the lines
// they write themselves.
TEST(Trace, ExplainsARoutineOfItsOwn) {
  const Trace::LineTraces failed = Trace::TraceLines(*Runs::Find("program-error"));
  EXPECT_TRUE(failed[0].text.ends_with(
      "  not reached: the run stopped before line 1 with PROGRAM_ERROR \"unexpected\", reported "
      "on standard error, exit status 1\r\n  output: nothing\r\n"))
      << failed[0].text;
  const Trace::LineTraces label = Trace::TraceLines(*Runs::Find("no-line-end"));
  EXPECT_TRUE(Holds(label[0].text, "  no value: the run returned after the label\r\n"));
  EXPECT_TRUE(
      label[1].text.ends_with("  not reached: the run ended after line 1\r\n"
                              "  output: nothing\r\n"))
      << label[1].text;
  // A routine that writes only a number, and one that writes nothing.
  const Runs::Run number_only{.name = "number",
                              .description = "a number without a label",
                              .test = "",
                              .out = "",
                              .err = "",
                              .status = 0,
                              .routine = [](Main::Output& output) { output.WriteNumber(2.5F); }};
  const Trace::LineTraces number = Trace::TraceLines(number_only);
  EXPECT_EQ(number[0].value, 2.5F);
  EXPECT_TRUE(Holds(number[0].text, "  output: 2.50\r\n")) << number[0].text;
  const Runs::Run nothing{.name = "nothing",
                          .description = "writes nothing",
                          .test = "",
                          .out = "",
                          .err = "",
                          .status = 0,
                          .routine = [](Main::Output& /*output*/) {}};
  EXPECT_TRUE(
      Holds(Trace::TraceLines(nothing)[0].text, "not reached: the run ended before line 1"));
  // A routine's failure after its own label.
  const Runs::Run label_then_failure{.name = "label-then-failure",
                                     .description = "a label, then a failure",
                                     .test = "",
                                     .out = "",
                                     .err = "",
                                     .status = 1,
                                     .routine = [](Main::Output& output) {
                                       output.Write("Point Distance: ");
                                       throw Main::Failure(Main::Failure::Kind::kConstraint,
                                                           "stop");
                                     }};
  EXPECT_TRUE(Holds(Trace::TraceLines(label_then_failure)[0].text,
                    "  no value: the program stops here with CONSTRAINT_ERROR \"stop\""));
}

// A kind whose version the trace's formula does not give: not explained.
TEST(Trace, RefusesANumberItsFormulaDoesNotGive) {
  class OddCircle final : public Shapes::Circle {
   public:
    using Circle::Circle;
    [[nodiscard]] float Area() const override { return 1.0F; }
  };
  const CopySeams odd([](const Shapes::Circle& circle) -> Main::ShapeHandle {
    return std::make_unique<const OddCircle>(circle, circle.Radius);
  });
  EXPECT_THROW((void)Trace::TraceLines("odd", odd), std::logic_error);
}

// A seam that throws is the program's failure, explained as the frame reports it.
TEST(Trace, ExplainsAFailingSeamAsTheFrameReportsIt) {
  class ThrowingSeams final : public Main::Seams {
   public:
    void AfterLine(std::size_t line, Main::ShapeHandle& /*x*/) const override {
      if (line == 5) {
        throw std::runtime_error("seam");
      }
    }
  };
  const Trace::LineTraces traces = Trace::TraceLines("throwing", ThrowingSeams());
  EXPECT_TRUE(Holds(traces[4].text, "output: X Points at Original Circle. The Area: 86.59"));
  EXPECT_TRUE(traces[5].text.ends_with(
      "  not reached: the program stopped at line 5\r\n  output: nothing\r\n"))
      << traces[5].text;
}

}  // namespace
