// ns per call of the number format against the usual ways of writing
// a float with two decimals. The peers round exact halves to even and so
// are not correct here; they only set the pace.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "format/number_format.hpp"

namespace {

// 4096 floats, magnitudes spread evenly in log scale from 1e-3 to 1e7, both
// signs, from a fixed seed.
const std::vector<float>& Values() {
  static const std::vector<float> values = [] {
    std::mt19937 random(4096);
    std::uniform_real_distribution<double> exponent(-3.0, 7.0);
    std::bernoulli_distribution negative(0.5);
    std::vector<float> v(4096);
    for (float& value : v) {
      const auto magnitude = static_cast<float>(std::pow(10.0, exponent(random)));
      value = negative(random) ? -magnitude : magnitude;
    }
    return v;
  }();
  return values;
}

template <class Format>
void Run(benchmark::State& state, const Format& format) {
  const std::vector<float>& values = Values();
  std::array<char, 64> buffer{};
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = format(buffer.data(), buffer.data() + buffer.size(), values[i]);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void FormatFixed2(benchmark::State& state) {
  Run(state,
      [](char* first, char* last, float v) { return Format::FormatFixed2(first, last, v).ptr; });
}

void Snprintf(benchmark::State& state) {
  Run(state, [](char* first, char* last, float v) {
    return first + std::snprintf(first, static_cast<std::size_t>(last - first), "%.2f",
                                 static_cast<double>(v));
  });
}

void ToChars(benchmark::State& state) {
  Run(state, [](char* first, char* last, float v) {
    return std::to_chars(first, last, v, std::chars_format::fixed, 2).ptr;
  });
}

void Fmt(benchmark::State& state) {
  Run(state, [](char* first, char* last, float v) {
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), "{:.2f}", v).out;
  });
}

BENCHMARK(FormatFixed2);
BENCHMARK(Snprintf);
BENCHMARK(ToChars);
BENCHMARK(Fmt);

}  // namespace

BENCHMARK_MAIN();
