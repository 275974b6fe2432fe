// The trace: exact decimals, the worksheet's values and words, the traced
// formulas against the shapes' own over many operands, and each run's lines
// against the values and texts the program computes.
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

#include "arithmetic/decimal.hpp"
#include "main/failure.hpp"
#include "main/main.hpp"
#include "main/number_format.hpp"
#include "main/trace.hpp"
#include "main/worksheet.hpp"

namespace {

using Arithmetic::Decimal;
using Main::Worksheet;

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
  using Arithmetic::Extended;
  EXPECT_EQ(Worksheet::Show(Extended{1.0F}), "1 (extended 3FFF 8000000000000000)");
  EXPECT_EQ(Worksheet::Show(Extended{-kInf}), "-Inf (extended FFFF 8000000000000000)");
  EXPECT_EQ(Worksheet::Show(Extended{kNaN}), "NaN (extended 7FFF C000000000000000)");
}

TEST(Worksheet, SaysWhetherEachOperationWasExact) {
  Worksheet sheet("> ");
  const Main::Term third = sheet.Operand("a", 1.0F / 3.0F);
  const Main::Term huge = sheet.Operand("h", std::numeric_limits<float>::max());
  const Main::Term product = sheet.Product(third, third);
  (void)sheet.Sum(huge, sheet.Operand("i", kInf));
  (void)sheet.Root(sheet.Operand("f", 4.0F));
  (void)sheet.Single("r", product);
  (void)sheet.Single("one", sheet.Difference(third, third));
  (void)sheet.Single("big", sheet.Product(huge, huge));
  (void)sheet.Root(sheet.Operand("n", -4.0F));
  (void)sheet.Root(sheet.Operand("j", kInf));
  (void)sheet.Root(sheet.Operand("two", 2.0F));
  (void)sheet.Root(sheet.Operand("three", 3.0F));
  const std::string& text = sheet.Text();
  const char* const lines[] = {
      // (1/3 rounded to single) squared needs 47 bits: exact in extended.
      "> t1 = a * a = 0.11111111773384951817433830001391470432281494140625 "
      "(extended 3FFB E38E39C71C720000), exact\r\n",
      // An infinite operand: no exact value to compare with.
      "> t2 = h + i = +Inf (extended 7FFF 8000000000000000)\r\n",
      "> t3 = sqrt(f) = 2 (extended 4000 8000000000000000), exact\r\n",
      "> r = single(t1) = 0.11111111938953399658203125 (float 3DE38E3A), "
      "rounded from 0.11111111773384951817433830001391470432281494140625\r\n",
      "> t4 = a - a = 0 (extended 0000 0000000000000000), exact\r\n",
      // Beyond the single range: the rounding gives an infinity.
      "> big = single(t5) = +Inf (float 7F800000), rounded from "
      "115792075433823913218582740440686722041514719101048865382650882077830519193600\r\n",
      // The root of a value below zero is the default NaN; of an infinity,
      // the infinity: no exactness to tell.
      "> t6 = sqrt(n) = NaN (extended FFFF C000000000000000)\r\n",
      "> t7 = sqrt(j) = +Inf (extended 7FFF 8000000000000000)\r\n",
      // An inexact root: which way it was rounded, from the root of which
      // value (the root of 2 was rounded down, of 3 up).
      "> t8 = sqrt(two) = 1.4142135623730950487637880730318329369765706360340118408203125 "
      "(extended 3FFF B504F333F9DE6484), rounded down from sqrt(2), whose decimals never end\r\n",
      "> t9 = sqrt(three) = 1.73205080756887729357372529559455642811371944844722747802734375 "
      "(extended 3FFF DDB3D742C265539E), rounded up from sqrt(3), whose decimals never end\r\n",
  };
  for (const char* line : lines) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "is not in\n" << text;
  }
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
    EXPECT_EQ(sheet.Fixed2("v", c.value), Main::FormatFixed2(c.value));
    const std::string& text = sheet.Text();
    const std::string ends = c.ends;
    EXPECT_TRUE(text.size() >= ends.size() && text.ends_with(ends)) << text;
  }
}

// --- The traced formulas against the shapes' own ---------------------------------

bool Same(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(TracedFormulas, GiveTheShapesResultsBitForBit) {
  std::vector<float> values = {
      0.0F,           -0.0F, 1.0F,   2.0F,
      3.0F,           5.25F, 10.0F,  -7.5F,
      1e-30F,         3e38F, -3e38F, kInf,
      -kInf,          kNaN,  0.1F,   std::numeric_limits<float>::denorm_min(),
      1.17549435e-38F};
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 300; ++i) {
    values.push_back(std::bit_cast<float>(bits(random)));
  }
  std::uniform_real_distribution<float> moderate(-100.0F, 100.0F);
  for (int i = 0; i < 300; ++i) {
    values.push_back(moderate(random));
  }
  std::size_t checked = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float a = values[i];
    const float b = values[(i * 7 + 3) % values.size()];
    const float c = values[(i * 13 + 5) % values.size()];
    const float d = values[(i * 31 + 11) % values.size()];
    Worksheet sheet("");
    const Shapes::Circle circle{a, b, c};
    const Shapes::Rectangle rectangle{a, b, Objects::Object{c, d}};
    EXPECT_TRUE(Same(Main::TraceDistance(sheet, circle), circle.Distance())) << a << ", " << b;
    EXPECT_TRUE(Same(Main::TraceArea(sheet, circle), circle.Area())) << c;
    EXPECT_TRUE(Same(Main::TraceCircumference(sheet, circle), circle.Circumference())) << c;
    EXPECT_TRUE(Same(Main::TraceArea(sheet, rectangle), rectangle.Area()))
        << a << ", " << b << " to " << c << ", " << d;
    ++checked;
  }
  EXPECT_EQ(checked, values.size());
}

// --- Each run's lines against the program ------------------------------------------

// The value the program computes for `line` of `run`, as main runs it:
// nothing when the line fails a check or the run never reaches it.
std::optional<float> ProgramValue(const Main::TraceRun& run, std::size_t line) {
  try {
    Main::RunShapes shapes = Main::BuildShapes(run.seams);
    Main::BeforeLine(line, run.seams, shapes);
    return Main::Measure(line, shapes);
  } catch (const Main::Failure&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

TEST(Trace, EachLineEndsInTheProgramsValueAndText) {
  // The page's runs, and one whose handle is empty before line 5.
  std::vector<Main::TraceRun> runs(Main::kTraceRuns.begin(), Main::kTraceRuns.end());
  runs.push_back({"access-line5", "X is empty before line 5",
                  Main::Seams{[](const Shapes::Circle&) { return Main::ShapeHandle{}; }, nullptr}});
  int values = 0;
  for (const Main::TraceRun& run : runs) {
    for (std::size_t line = 0; line < Main::kLabels.size(); ++line) {
      SCOPED_TRACE(std::string(run.name) + " line " + std::to_string(line + 1));
      const Main::LineTrace trace = Main::TraceLine(run, line);
      const std::optional<float> program = ProgramValue(run, line);
      ASSERT_EQ(trace.value.has_value(), program.has_value()) << trace.text;
      if (program) {
        EXPECT_TRUE(Same(*trace.value, *program)) << *trace.value << " instead of " << *program;
        const std::string output =
            "output: " + std::string(Main::kLabels[line]) + Main::FormatFixed2(*program) + "\r\n";
        EXPECT_TRUE(trace.text.ends_with(output)) << trace.text;
        ++values;
      }
    }
  }
  // complete: 6, tag-object: 5, access: 5, heap-refused: none, access-line5: 4.
  EXPECT_EQ(values, 20);
}

TEST(Trace, PassesOnWhatItCannotExplain) {
  // Making the heap copy fails other than for want of memory: not the
  // trace's to explain.
  const Main::TraceRun broken{"broken", "making the heap copy throws",
                              Main::Seams{[](const Shapes::Circle&) -> Main::ShapeHandle {
                                            throw std::runtime_error("no copy");
                                          },
                                          nullptr}};
  EXPECT_THROW((void)Main::TraceLine(broken, 0), std::runtime_error);
  // The handle holds a kind the trace has no words for.
  const Main::TraceRun rectangle{"rectangle", "X holds a Rectangle",
                                 Main::Seams{[](const Shapes::Circle& circle) -> Main::ShapeHandle {
                                               return std::make_unique<const Shapes::Rectangle>(
                                                   circle.X, circle.Y, Objects::Object{0.0F, 0.0F});
                                             },
                                             nullptr}};
  EXPECT_THROW((void)Main::TraceLine(rectangle, 4), std::logic_error);
  EXPECT_EQ(Main::FindTraceRun("rectangle"), nullptr);
  ASSERT_NE(Main::FindTraceRun("access"), nullptr);
  EXPECT_EQ(Main::FindTraceRun("access")->name, "access");
}

}  // namespace
