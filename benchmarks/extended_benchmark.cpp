// ns per call of each operation of the software extended type on its own,
// over 4096 random operands from a fixed seed. SoftExtended is built on every
// CPU, so this runs in both benchmark builds; benchmarks/run.sh prints it.
// - Sqrt: positive normal values, random significands, exponents from -1000
//   to 1000 (both parities).
// - + and *: both signs, exponents from -100 to 100, the second operand within
//   70 binades of the first (so sums align and round, and some cancel).
// - + on the same operands with one sign for both (AddSameSign), with
//   opposite signs (AddMixedSign), and opposite signs with exponents at most
//   one apart (AddCancel: the difference loses its leading bits); - on the
//   first set (Subtract).
// - float(): values over the single range and a little below and above it,
//   so some round to subnormals and some overflow.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "arithmetic/extended.hpp"

namespace {

using Arithmetic::SoftExtended;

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

const Operands& Operands4096() {
  static const Operands operands = [] {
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
    for (int i = 0; i < 4096; ++i) {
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
            {b_significand,
             static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (binade + 16383))});
      };
      o.same.push_back(with(a_negative, b_exponent));
      o.mixed.push_back(with(!a_negative, b_exponent));
      // From b's own bits, not a new random number: the other operands stay
      // those of the runs before these three sets.
      o.cancel.push_back(with(!a_negative, e - static_cast<int>(b_significand & 1)));
    }
    return o;
  }();
  return operands;
}

template <class Operation>
void Run(benchmark::State& state, const Operation& operation) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(i));
    i = (i + 1) & 4095;
  }
}

void Sqrt(benchmark::State& state) {
  const auto& roots = Operands4096().roots;
  Run(state, [&](std::size_t i) { return Sqrt(roots[i]); });
}
void Add(benchmark::State& state) {
  const Operands& o = Operands4096();
  Run(state, [&](std::size_t i) { return o.a[i] + o.b[i]; });
}
void AddSameSign(benchmark::State& state) {
  const Operands& o = Operands4096();
  Run(state, [&](std::size_t i) { return o.a[i] + o.same[i]; });
}
void AddMixedSign(benchmark::State& state) {
  const Operands& o = Operands4096();
  Run(state, [&](std::size_t i) { return o.a[i] + o.mixed[i]; });
}
void AddCancel(benchmark::State& state) {
  const Operands& o = Operands4096();
  Run(state, [&](std::size_t i) { return o.a[i] + o.cancel[i]; });
}
void Subtract(benchmark::State& state) {
  const Operands& o = Operands4096();
  Run(state, [&](std::size_t i) { return o.a[i] - o.b[i]; });
}
void Multiply(benchmark::State& state) {
  const Operands& o = Operands4096();
  Run(state, [&](std::size_t i) { return o.a[i] * o.b[i]; });
}
void ToFloat(benchmark::State& state) {
  const auto& singles = Operands4096().singles;
  Run(state, [&](std::size_t i) { return static_cast<float>(singles[i]); });
}

BENCHMARK(Sqrt);
BENCHMARK(Add);
BENCHMARK(AddSameSign);
BENCHMARK(AddMixedSign);
BENCHMARK(AddCancel);
BENCHMARK(Subtract);
BENCHMARK(Multiply);
BENCHMARK(ToFloat);

}  // namespace

BENCHMARK_MAIN();
