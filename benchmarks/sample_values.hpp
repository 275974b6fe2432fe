// The values the shape benchmarks build their shapes from: floats of either
// sign whose magnitudes spread evenly in the exponent over 10^-3 to 10^7,
// the same sequence in every benchmark program (seed 4096), so that
// extended_benchmark's formula operands come from the shapes that
// shapes_benchmark measures.
#pragma once

#include <cmath>
#include <random>

namespace benchmarks {

class SampleValues {
 public:
  // The next value of the sequence.
  float operator()() {
    const float magnitude = std::pow(10.0F, exponent_(random_));
    return negative_(random_) ? -magnitude : magnitude;
  }

 private:
  std::mt19937 random_{4096};
  std::uniform_real_distribution<float> exponent_{-3.0F, 7.0F};
  std::bernoulli_distribution negative_{0.5};
};

}  // namespace benchmarks
