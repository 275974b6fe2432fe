// ns per call of each shape operation, on the extended type the build uses:
// long double (the x87 unit) or the software extended type
// (SHAPES_SOFT_EXTENDED). benchmarks/run.sh builds both and prints them side
// by side. Each benchmark's label names the path.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/sample_values.hpp"
#include "objects/objects.hpp"
#include "platform/platform.hpp"
#include "shapes/shapes.hpp"

namespace {

// 4096 circles and rectangles with coordinates and radii spread in log scale
// from 1e-3 to 1e7, both signs, from a fixed seed: ordinary results, no
// overflow.
struct Sample {
  std::vector<Shapes::Circle> circles;
  std::vector<Shapes::Rectangle> rectangles;
};

const Sample& Shapes4096() {
  static const Sample sample = [] {
    benchmarks::SampleValues value;
    Sample s;
    for (int i = 0; i < 4096; ++i) {
      s.circles.emplace_back(value(), value(), value());
      s.rectangles.emplace_back(value(), value(), Objects::Object(value(), value()));
    }
    return s;
  }();
  return sample;
}

template <class Shape, class Operation>
void Run(benchmark::State& state, const std::vector<Shape>& shapes, const Operation& operation) {
  Platform::InitFloatingPoint();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(shapes[i]));
    i = (i + 1) & 4095;
  }
  state.SetLabel(Arithmetic::kSoftExtended ? "software" : "x87");
}

void Distance(benchmark::State& state) {
  Run(state, Shapes4096().circles, [](const Shapes::Circle& c) { return c.Distance(); });
}
void CircleArea(benchmark::State& state) {
  Run(state, Shapes4096().circles, [](const Shapes::Circle& c) { return c.Area(); });
}
void Circumference(benchmark::State& state) {
  Run(state, Shapes4096().circles, [](const Shapes::Circle& c) { return c.Circumference(); });
}
void RectangleArea(benchmark::State& state) {
  Run(state, Shapes4096().rectangles, [](const Shapes::Rectangle& r) { return r.Area(); });
}

BENCHMARK(Distance);
BENCHMARK(CircleArea);
BENCHMARK(Circumference);
BENCHMARK(RectangleArea);

}  // namespace

BENCHMARK_MAIN();
