// The software square root against the x87 unit's, bit for bit, over every
// non-negative float widened to the extended format and over random normal
// extended operands. The floats are every operand the program can give Sqrt:
// Object::Distance rounds the sum of the squares to a float before it takes
// the root (objects/objects.cpp), so the full sweep covers them all. x86
// only: the reference is long double in the x87 format.
//
// SHAPES_SQRT_SWEEP_STRIDE=N checks every Nth float bit pattern from +0 to
// +Inf (default 1: all 2,139,095,041 of them; the last, +Inf, always);
// SHAPES_SQRT_RANDOM_OPERANDS sets the random operands (default
// 1,000,000,000); SHAPES_TEST_THREADS the worker threads (default one per
// core).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "arithmetic/extended.hpp"
#include "platform/platform.hpp"
#include "tests/extended_encoding.hpp"
#include "tests/test_threads.hpp"

namespace {

using Arithmetic::SoftExtended;
using Bits = SoftExtended::Bits;
using extended_encoding::BitsOf;
using extended_encoding::FromBits;
using extended_encoding::kIntegerBit;
using extended_encoding::Text;

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87 format");

constexpr std::uint32_t kPositiveInfinity = 0x7F800000;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  const long long n = text == nullptr ? 0 : std::atoll(text);
  return n < 1 ? fallback : static_cast<std::uint64_t>(n);
}

// The software root's encoding and whether two encodings are the same, out
// of line: inlined into the sweep's optimized loop, gcov counts branches of
// the loop against SoftExtended::ToBits' line in arithmetic/extended.hpp.
[[gnu::noinline]] Bits SoftRoot(Bits operand) {
  return Sqrt(SoftExtended::FromBits(operand)).ToBits();
}

[[gnu::noinline]] bool Same(Bits a, Bits b) {
  return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

// One worker's count of roots compared and the first roots that differ.
struct Tally {
  std::uint64_t compared = 0;
  std::uint64_t differences = 0;
  std::vector<std::string> first;

  void Compare(Bits operand, long double operand_x87) {
    ++compared;
    const Bits soft = SoftRoot(operand);
    const Bits x87 = BitsOf(std::sqrt(operand_x87));
    if (Same(soft, x87)) {
      return;
    }
    if (++differences <= 5) {
      first.push_back("Sqrt(" + Text(operand) + "): soft " + Text(soft) + ", x87 " + Text(x87));
    }
  }
};

// Runs body(tally, worker, workers) on each worker thread, each in the
// program's floating-point mode (the x87 unit's mode is per thread), then
// reports every difference; returns the roots compared.
template <typename Body>
std::uint64_t RunWorkers(Body body) {
  const unsigned threads = test_threads::Count();
  std::vector<Tally> tallies(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Platform::InitFloatingPoint();
      body(tallies[t], t, threads);
    });
  }
  for (std::thread& worker : workers) worker.join();
  std::uint64_t compared = 0;
  for (const Tally& tally : tallies) {
    for (const std::string& difference : tally.first) ADD_FAILURE() << difference;
    EXPECT_EQ(tally.differences, 0U) << "of " << tally.compared << " roots";
    compared += tally.compared;
  }
  return compared;
}

TEST(SqrtSweep, EveryNonNegativeFloat) {
  const std::uint64_t stride = FromEnvironment("SHAPES_SQRT_SWEEP_STRIDE", 1);
  const std::uint64_t compared = RunWorkers([stride](Tally& tally, unsigned t, unsigned threads) {
    const std::uint64_t step = stride * threads;
    for (std::uint64_t pattern = t * stride; pattern <= kPositiveInfinity; pattern += step) {
      const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
      tally.Compare(SoftExtended(value).ToBits(), static_cast<long double>(value));
    }
    if (t == 0 && kPositiveInfinity % stride != 0) {
      tally.Compare(SoftExtended(std::bit_cast<float>(kPositiveInfinity)).ToBits(),
                    std::numeric_limits<long double>::infinity());
    }
  });
  EXPECT_GE(compared, (std::uint64_t{kPositiveInfinity} + 1) / stride);
  std::printf("%llu floats, every %llu%s pattern\n", static_cast<unsigned long long>(compared),
              static_cast<unsigned long long>(stride), stride == 1 ? "" : "th");
}

TEST(SqrtSweep, RandomNormalOperands) {
  const std::uint64_t operands = FromEnvironment("SHAPES_SQRT_RANDOM_OPERANDS", 1000000000);
  const std::uint64_t compared = RunWorkers([operands](Tally& tally, unsigned t, unsigned threads) {
    std::mt19937_64 random(20261216 + t);
    std::uniform_int_distribution<std::uint16_t> exponent(1, 0x7FFE);
    for (std::uint64_t i = t; i < operands; i += threads) {
      const Bits operand{random() | kIntegerBit, exponent(random)};
      tally.Compare(operand, FromBits(operand));
    }
  });
  EXPECT_EQ(compared, operands);
  std::printf("%llu random normal operands\n", static_cast<unsigned long long>(compared));
}

}  // namespace
