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

#include "arithmetic/recorded.hpp"
#include "format/number_format.hpp"
#include "main/main.hpp"
#include "main/output.hpp"
#include "runs/runs.hpp"
#include "shapes/shapes.hpp"
#include "trace/decimal.hpp"
#include "trace/recording.hpp"
#include "trace/trace.hpp"
#include "trace/worksheet.hpp"
#include "trace_expected.hpp"

namespace {

using Arithmetic::Recorded;
using Arithmetic::X87;
using Trace::Decimal;
using Trace::LineRecord;
using Trace::Naming;
using Trace::Recording;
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
  EXPECT_EQ(Worksheet::Show(X87{1.0F}), "1 (extended 3FFF 8000000000000000)");
  EXPECT_EQ(Worksheet::Show(X87{-kInf}), "-Inf (extended FFFF 8000000000000000)");
  EXPECT_EQ(Worksheet::Show(X87{kNaN}), "NaN (extended 7FFF C000000000000000)");
}

bool Same(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool Same(X87 a, X87 b) {
  const auto x = Arithmetic::EncodingOf(a);
  const auto y = Arithmetic::EncodingOf(b);
  return x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}

// --- The recorded arithmetic -------------------------------------------------

// Recorded is X87 with a listener: the same results bit for bit, with or
// without one, over special and random operands.
TEST(Recorded, GivesTheResultsOfX87BitForBit) {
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
    std::optional<Recording> recording;
    if (listening) {
      recording.emplace();
      recording->Write("line: ");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      const float a = values[i];
      const float b = values[(i * 7 + 3) % values.size()];
      const Recorded x = a;
      const Recorded y = b;
      const X87 p = a;
      const X87 q = b;
      EXPECT_TRUE(Same((x + y).value(), p + q)) << a << " + " << b;
      EXPECT_TRUE(Same((x - y).value(), p - q)) << a << " - " << b;
      EXPECT_TRUE(Same((x * y).value(), p * q)) << a << " * " << b;
      EXPECT_TRUE(Same(Sqrt(x).value(), Arithmetic::Sqrt(p))) << a;
      EXPECT_TRUE(Same(Fabs(x).value(), Arithmetic::Fabs(p))) << a;
      EXPECT_TRUE(Same(static_cast<float>(x * y), static_cast<float>(p * q))) << a << " * " << b;
    }
    if (listening) {
      // Per pair: 2 widenings and 6 operations, one rounding.
      ASSERT_EQ(recording->Lines().size(), 1U);
      EXPECT_EQ(recording->Lines()[0].values.size(), values.size() * 8);
      EXPECT_EQ(recording->Lines()[0].roundings.size(), values.size());
    }
  }
}

TEST(Recording, KeepsEachLinesValuesFromItsLabelOn) {
  const float one = 1.0F;
  EXPECT_EQ(Recorded(one).id(), 0);  // nobody listens
  Recording recording;
  EXPECT_EQ(Recording::Current(), &recording);
  const Recorded before = one;  // before any label: numbered, not kept
  (void)static_cast<float>(before * before);
  recording.WriteNumber(2.0F);  // nor a number without a line
  EXPECT_TRUE(recording.Lines().empty());
  recording.Write("a: ");
  const Recorded sum = before + before;
  (void)static_cast<float>(sum);
  recording.WriteNumber(2.0F);
  recording.Write("b: ");
  const std::vector<LineRecord>& lines = recording.Lines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0].label, "a: ");
  ASSERT_EQ(lines[0].values.size(), 1U);
  EXPECT_EQ(lines[0].values[0].a, before.id());
  EXPECT_EQ(lines[0].values[0].b, before.id());
  EXPECT_EQ(lines[0].first, before.id() + 2);  // the product before the label took one
  EXPECT_EQ(lines[0].roundings.size(), 1U);
  EXPECT_EQ(lines[0].number, 2.0F);
  EXPECT_TRUE(lines[1].values.empty());
  EXPECT_FALSE(lines[1].number);
}

// --- The worksheet -------------------------------------------------------------

// The worksheet of one line whose arithmetic `work` does, with `number` as
// the number written, the floats in `naming` named.
template <class Work>
std::string SheetOf(const Naming& naming, Work work, std::optional<float> number = std::nullopt,
                    std::span<const std::string_view> singles = {}) {
  Recording recording;
  recording.Write("line: ");
  work();
  if (number) {
    recording.WriteNumber(*number);
  }
  Worksheet sheet("> ");
  sheet.Steps(recording.Lines().back(), naming, singles, "v");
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
// evaluated in; a float rounded before is named by its rounding, any other
// unnamed float by its value; the last rounding is the result when it gives
// the number written.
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
        const auto s = static_cast<float>(xx + yy);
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

// A last rounding that is not the number written keeps its own name: the
// result's name is only for the rounding that gives the line's number.
TEST(Worksheet, NamesTheResultOnlyWhenItIsTheNumberWritten) {
  const float two = 2.0F;
  Naming naming;
  naming.Add(two, "two");
  const std::array<std::string_view, 1> singles = {"s"};
  const std::string text = SheetOf(
      naming, [&] { (void)static_cast<float>(Recorded{two} * two); }, 5.0F, singles);
  EXPECT_EQ(text,
            "> two = 2 (float 40000000)\r\n"
            "> t1 = two * two = 4 (extended 4001 8000000000000000), exact\r\n"
            "> s = single(t1) = 4 (float 40800000), exact\r\n");
}

// Without a recording, the trace's build of the run's output writes nothing
// anywhere: nothing to record, nothing to fail.
TEST(Recording, TheRunsOutputIsQuietWithoutOne) {
  ASSERT_EQ(Recording::Current(), nullptr);
  Main::Write("Point Distance: ");
  Main::WriteNumber(2.0F);
  Main::WriteLineEnd();
  EXPECT_TRUE(Main::AtLineStart());
  Main::ResetColumn();
  Recording recording;
  EXPECT_TRUE(recording.Lines().empty());
}

TEST(Worksheet, ShowsAValueFromBeforeTheLineByItsValue) {
  Recording recording;
  const float two = 2.0F;
  const Recorded earlier = two;  // before the label
  recording.Write("line: ");
  (void)static_cast<float>(earlier * earlier);
  (void)static_cast<float>(earlier);
  Worksheet sheet("");
  sheet.Steps(recording.Lines().back(), Naming{}, {}, "v");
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
std::string OutputOf(const std::array<Trace::LineTrace, Main::kLabels.size()>& traces) {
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

// The trace's "output:" lines are the bytes the program writes, for every
// run of the table that is the run with seams: the page's runs, and X
// holding a Point, a Rectangle, a kind derived from Circle, or nothing.
TEST(Trace, EachRunsOutputIsTheProgramsBytes) {
  int traced = 0;
  for (const Runs::Run& run : Runs::kRuns) {
    if (run.routine != nullptr) {
      continue;  // a routine of its own: not the run
    }
    SCOPED_TRACE(run.name);
    const auto traces = Trace::TraceLines({run.name, run.description, run.seams});
    EXPECT_EQ(OutputOf(traces), Expected(run.out));
    for (const Trace::LineTrace& trace : traces) {
      if (trace.value) {
        EXPECT_TRUE(trace.text.ends_with(Format::FormatFixed2(*trace.value) + "\r\n"));
      }
    }
    ++traced;
  }
  // complete, tag-object, tag-point, tag-rectangle, derived-circle, access,
  // access-line5, heap-refused, hostile-fpu.
  EXPECT_EQ(traced, 9);
}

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
        "the call reaches Rectangle's Area: |d1 * d2|",
        "  d1 = single(t1) = 10 (float 41200000), exact\r\n",
        "  t3 = d1 * d2 = 50 (extended 4004 C800000000000000), exact\r\n",
        "output: X Points at Original Circle. The Area: 50.00\r\n"},
       {"the tag check failed: a Rectangle is not in the family of Circle\r\n"}},
      {[](const Shapes::Circle& circle) -> Main::ShapeHandle {
         return std::make_unique<const Shapes::Point>(circle.X, circle.Y);
       },
       {"X holds a Point at (10, 5): a position, no radius\r\n",
        "the call reaches Object's own Area", "  Area = 0 (float 00000000)\r\n"},
       {"the tag check failed: a Point is not in the family of Circle\r\n"}},
      {[](const Shapes::Circle& circle) -> Main::ShapeHandle {
         return std::make_unique<const DerivedCircle>(circle, circle.Radius);
       },
       {"X holds a kind derived from Circle, centre (10, 5), radius 5.25"},
       {"the tag check passed: a kind derived from Circle is in the family of Circle.",
        "  Circumference = single(t1) = 32.986724853515625 (float 4203F268)"}},
  };
  for (const Case& c : cases) {
    const auto traces = Trace::TraceLines({"kind", "X holds another kind", {c.copy, nullptr}});
    for (const std::string& part : c.line5) {
      EXPECT_NE(traces[4].text.find(part), std::string::npos) << part << " is not in\n"
                                                              << traces[4].text;
    }
    for (const std::string& part : c.line6) {
      EXPECT_NE(traces[5].text.find(part), std::string::npos) << part << " is not in\n"
                                                              << traces[5].text;
    }
  }
}

TEST(Trace, ALineAfterAFailureIsNotReached) {
  const auto traces = Trace::TraceLines(
      {"access-line5", "X is empty before line 5",
       Main::Seams{[](const Shapes::Circle&) { return Main::ShapeHandle{}; }, nullptr}});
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

TEST(Trace, PassesOnWhatItCannotExplain) {
  // Making the heap copy fails other than for want of memory: not the
  // trace's to explain.
  const Trace::TraceRun broken{"broken", "making the heap copy throws",
                               Main::Seams{[](const Shapes::Circle&) -> Main::ShapeHandle {
                                             throw std::runtime_error("no copy");
                                           },
                                           nullptr}};
  EXPECT_THROW((void)Trace::TraceLines(broken), std::runtime_error);
  // So does a seam that throws between the lines.
  const Trace::TraceRun throwing{
      "throwing", "the seam after line 5 throws",
      Main::Seams{Main::CopyToHeap, [](Main::ShapeHandle&) { throw std::runtime_error("seam"); }}};
  EXPECT_THROW((void)Trace::TraceLines(throwing), std::runtime_error);
  EXPECT_FALSE(Trace::FindPageRun("tag-point"));  // a run, but not the page's
  ASSERT_TRUE(Trace::FindPageRun("access"));
  EXPECT_EQ(Trace::FindPageRun("access")->name, "access");
}

}  // namespace
