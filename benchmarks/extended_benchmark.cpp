// ns per call of each operation of the software extended type on its own,
// over 4096 operands from a fixed seed. SoftExtended is built on every CPU,
// so this runs in both benchmark builds; benchmarks/run.sh prints it and
// benchmarks/compare.sh compares two commits' figures.
//
// Random operands (random significands, so every rounding direction):
// - Sqrt: positive normal values, exponents from -1000 to 1000 (both
//   parities).
// - + and *: both signs, exponents from -100 to 100, the second operand within
//   70 binades of the first (so sums align and round, and some cancel).
// - + on the same operands with one sign for both (AddSameSign), with
//   opposite signs (AddMixedSign), and opposite signs with exponents at most
//   one apart (AddCancel: the difference loses its leading bits); - on the
//   first set (Subtract).
// - float(): values over the single range and a little below and above it,
//   so some round to subnormals and some overflow.
//
// The program's own operands (Formula*): the operands each operation gets in
// the shape formulas (objects/objects.cpp, shapes/shapes.cpp), worked on the
// 4096 shapes of shapes_benchmark.cpp (coordinates and radii from 1e-3 to
// 1e7, both signs). They are widened floats and their exact products, so
// most of their low bits are zero and most roundings are exact:
// - FormulaMultiply: x * x and y * y (Distance), r * r and r^2 * pi (Circle
//   Area), r * 2 pi (Circumference), width * height (Rectangle Area), in turn.
// - FormulaAdd: x^2 + y^2 (Distance), X - Corner.X and Y - Corner.Y
//   (Rectangle Area), in turn.
// - FormulaSqrt: the sum of squares rounded to single and widened (Distance).
// - FormulaToFloat: each formula's result rounded to single: the sum of
//   squares and the root (Distance), the circle's area, the circumference,
//   the rectangle's width, height and area, in turn.
//
// `extended_benchmark --count` runs each benchmark's operation once on each
// of its 4096 operands, untimed, each benchmark in a function of its own
// (Count<...Of>): under valgrind that gives the instructions per call
// (benchmarks/compare.sh divides each function's inclusive count by 4096).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "arithmetic/extended.hpp"
#include "benchmarks/sample_values.hpp"
#include "shapes/shapes.hpp"

namespace {

using Arithmetic::SoftExtended;

constexpr std::size_t kOperands = 4096;  // a power of two: the index wraps by a mask
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

struct Operands {
  std::vector<SoftExtended> roots;  // operands of Sqrt
  std::vector<SoftExtended> a;      // first operands of + and *
  std::vector<SoftExtended> b;      // second operands of + and *
  std::vector<SoftExtended> singles;
  std::vector<SoftExtended> same;    // b with a's sign
  std::vector<SoftExtended> mixed;   // b with the sign opposite to a's
  std::vector<SoftExtended> cancel;  // b with a's exponent or one less, opposite sign
};

Operands MakeRandom() {
  std::mt19937_64 random(4096);
  const auto exponent = [&](int low, int high) {
    return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
  };
  const auto make = [&](bool negative, int e) {
    return SoftExtended::FromBits(
        {random() | kIntegerBit,
         static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (e + 16383))});
  };
  Operands o;
  for (std::size_t i = 0; i < kOperands; ++i) {
    o.roots.push_back(make(false, exponent(-1000, 1000)));
    const int e = exponent(-100, 100);
    o.a.push_back(make((random() & 1) != 0, e));
    o.b.push_back(make((random() & 1) != 0, e + exponent(-70, 70)));
    o.singles.push_back(make((random() & 1) != 0, exponent(-160, 130)));
    const bool a_negative = (o.a.back().ToBits().sign_exponent & 0x8000) != 0;
    const int b_exponent = (o.b.back().ToBits().sign_exponent & 0x7FFF) - 16383;
    const std::uint64_t b_significand = o.b.back().ToBits().significand;
    const auto with = [&](bool negative, int binade) {
      return SoftExtended::FromBits(
          {b_significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (binade + 16383))});
    };
    o.same.push_back(with(a_negative, b_exponent));
    o.mixed.push_back(with(!a_negative, b_exponent));
    // From b's own bits, not a new random number: the other operands stay
    // those of the runs before these three sets.
    o.cancel.push_back(with(!a_negative, e - static_cast<int>(b_significand & 1)));
  }
  return o;
}

struct FormulaOperands {
  std::vector<SoftExtended> product_a;
  std::vector<SoftExtended> product_b;
  std::vector<SoftExtended> sum_a;
  std::vector<SoftExtended> sum_b;
  std::vector<SoftExtended> roots;
  std::vector<SoftExtended> to_single;
};

FormulaOperands MakeFormulas() {
  // Drawn as in shapes_benchmark.cpp: a circle (x, y, r) and a rectangle
  // (x, y, corner x, corner y) at a time.
  benchmarks::SampleValues value;
  const SoftExtended pi = Shapes::kPi;
  const SoftExtended two_pi = Shapes::kTwoPi;
  FormulaOperands o;
  const auto product = [&](SoftExtended a, SoftExtended b) {
    o.product_a.push_back(a);
    o.product_b.push_back(b);
  };
  const auto sum = [&](SoftExtended a, SoftExtended b) {
    o.sum_a.push_back(a);
    o.sum_b.push_back(b);
  };
  for (std::size_t i = 0; o.to_single.size() < kOperands; ++i) {
    const SoftExtended x = value();
    const SoftExtended y = value();
    const SoftExtended r = value();
    const float rectangle_x = value();
    const float rectangle_y = value();
    const float corner_x = value();
    const float corner_y = value();
    // Distance: float(x * x + y * y), then float(Sqrt(that)).
    const SoftExtended squares = x * x + y * y;
    const auto sum_single = static_cast<float>(squares);
    const SoftExtended root = Sqrt(SoftExtended{sum_single});
    // Circle Area: float(r * r * pi); Circumference: float(r * 2 pi).
    const SoftExtended area = r * r * pi;
    const SoftExtended circumference = r * two_pi;
    // Rectangle Area: float(|float(X - Corner.X) * float(Y - Corner.Y)|).
    const SoftExtended width = SoftExtended{rectangle_x} - corner_x;
    const SoftExtended height = SoftExtended{rectangle_y} - corner_y;
    const SoftExtended rectangle =
        Fabs(SoftExtended{static_cast<float>(width)} * static_cast<float>(height));
    switch (i % 6) {
      case 0:
        product(x, x);
        break;
      case 1:
        product(y, y);
        break;
      case 2:
        product(r, r);
        break;
      case 3:
        product(r * r, pi);
        break;
      case 4:
        product(r, two_pi);
        break;
      default:
        product(SoftExtended{static_cast<float>(width)}, static_cast<float>(height));
        break;
    }
    switch (i % 3) {
      case 0:
        sum(x * x, y * y);
        break;
      case 1:
        sum(rectangle_x, -SoftExtended{corner_x});
        break;
      default:
        sum(rectangle_y, -SoftExtended{corner_y});
        break;
    }
    o.roots.push_back(SoftExtended{sum_single});
    const SoftExtended results[] = {squares, root, area, circumference, width, height, rectangle};
    o.to_single.push_back(results[i % 7]);
  }
  return o;
}

// Made before main: the loops below read them with no check of a
// function-local static.
const Operands kRandom = MakeRandom();
const FormulaOperands kFormulas = MakeFormulas();

// Each benchmark's operation on operand i of its set.
SoftExtended SqrtOf(std::size_t i) { return Sqrt(kRandom.roots[i]); }
SoftExtended AddOf(std::size_t i) { return kRandom.a[i] + kRandom.b[i]; }
SoftExtended AddSameSignOf(std::size_t i) { return kRandom.a[i] + kRandom.same[i]; }
SoftExtended AddMixedSignOf(std::size_t i) { return kRandom.a[i] + kRandom.mixed[i]; }
SoftExtended AddCancelOf(std::size_t i) { return kRandom.a[i] + kRandom.cancel[i]; }
SoftExtended SubtractOf(std::size_t i) { return kRandom.a[i] - kRandom.b[i]; }
SoftExtended MultiplyOf(std::size_t i) { return kRandom.a[i] * kRandom.b[i]; }
float ToFloatOf(std::size_t i) { return static_cast<float>(kRandom.singles[i]); }
SoftExtended FormulaSqrtOf(std::size_t i) { return Sqrt(kFormulas.roots[i]); }
SoftExtended FormulaAddOf(std::size_t i) { return kFormulas.sum_a[i] + kFormulas.sum_b[i]; }
SoftExtended FormulaMultiplyOf(std::size_t i) {
  return kFormulas.product_a[i] * kFormulas.product_b[i];
}
float FormulaToFloatOf(std::size_t i) { return static_cast<float>(kFormulas.to_single[i]); }

template <auto kOperation>
void Time(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kOperation(i));
    i = (i + 1) & (kOperands - 1);
  }
}

template <auto kOperation>
[[gnu::noinline]] void Count() {
  for (std::size_t i = 0; i < kOperands; ++i) {
    benchmark::DoNotOptimize(kOperation(i));
  }
}

struct Entry {
  const char* name;
  void (*time)(benchmark::State&);
  void (*count)();
};

template <auto kOperation>
constexpr Entry Make(const char* name) {
  return {name, &Time<kOperation>, &Count<kOperation>};
}

const Entry kEntries[] = {
    Make<SqrtOf>("Sqrt"),
    Make<AddOf>("Add"),
    Make<AddSameSignOf>("AddSameSign"),
    Make<AddMixedSignOf>("AddMixedSign"),
    Make<AddCancelOf>("AddCancel"),
    Make<SubtractOf>("Subtract"),
    Make<MultiplyOf>("Multiply"),
    Make<ToFloatOf>("ToFloat"),
    Make<FormulaSqrtOf>("FormulaSqrt"),
    Make<FormulaAddOf>("FormulaAdd"),
    Make<FormulaMultiplyOf>("FormulaMultiply"),
    Make<FormulaToFloatOf>("FormulaToFloat"),
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--count") == 0) {
    for (const Entry& entry : kEntries) {
      entry.count();
    }
    return 0;
  }
  for (const Entry& entry : kEntries) {
    benchmark::RegisterBenchmark(entry.name, entry.time);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
