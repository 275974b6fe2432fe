// Every one of the 2^32 float bit patterns through the number format, checked
// against the integer oracle; below 1e16 the oracle's rounding is also
// checked against the extended-precision rule. Each magnitude is checked
// with both signs. Runs on the threads below, or in the one thread where no
// other can be started.
//
// SHAPES_FORMAT_SWEEP_STRIDE=N checks every Nth magnitude only (for the
// default test run and slow builds); unset or 1 means all of them. A stride
// up to 2^23 still reaches every exponent, an odd one every residue of the
// low bits; with a stride the edges are checked as well: the first and last
// magnitudes of every exponent (zero, subnormals, the largest float,
// infinity, NaN) and the floats around every power of ten (digit counts,
// the 18-digit limit, the 1e16 limit of the literal rule).
// SHAPES_TEST_THREADS sets the worker threads (default one per core).
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "format/number_format.hpp"
#include "platform/platform.hpp"
#include "tests/format_oracle.hpp"
#include "tests/literal_rule.hpp"
#include "tests/test_threads.hpp"

namespace {

std::uint64_t Stride() {
  const char* text = std::getenv("SHAPES_FORMAT_SWEEP_STRIDE");
  const long long stride = text == nullptr ? 1 : std::atoll(text);
  return stride < 1 ? 1 : static_cast<std::uint64_t>(stride);
}

bool LiteralRuleAgrees(float magnitude) {
  const oracle::Wide exact = oracle::Hundredths(magnitude);
  return exact.FitsIn64() && exact.Low64() == oracle::LiteralHundredths(magnitude);
}

// Whether the magnitude `bits` (sign bit clear) and its negation format as
// the oracle says.
bool Matches(std::uint32_t bits) {
  char text[Format::kFixed2MaxChars];
  const float value = std::bit_cast<float>(bits);
  const oracle::Text expected = oracle::Fixed2Text(value);
  bool ok = true;
  for (const std::uint32_t sign : {0U, 0x80000000U}) {
    const float signed_value = std::bit_cast<float>(bits | sign);
    const auto result = Format::FormatFixed2(text, text + sizeof text, signed_value);
    const auto size = static_cast<std::size_t>(result.ptr - text);
    const bool add_minus = sign != 0 && !std::isnan(value) && !std::isinf(value);
    const bool inf_sign = sign != 0 && std::isinf(value);
    if (inf_sign) {
      ok = ok && size == 4 && std::memcmp(text, "-Inf", 4) == 0;
    } else if (add_minus) {
      ok = ok && size == expected.size + 1 && text[0] == '-' &&
           std::memcmp(text + 1, expected.data.data(), expected.size) == 0;
    } else {
      ok = ok && size == expected.size && std::memcmp(text, expected.data.data(), size) == 0;
    }
  }
  if (std::isfinite(value) && value < 1e16F) {
    ok = ok && LiteralRuleAgrees(value);
  }
  return ok;
}

// Checks the magnitudes [begin, end) by step; returns the number of
// mismatches and records the first in `first_bad`.
std::uint64_t Sweep(std::uint64_t begin, std::uint64_t end, std::uint64_t step,
                    std::atomic<std::uint64_t>& first_bad) {
  Platform::InitFloatingPoint();  // the extended rule needs 64-bit precision
  std::uint64_t bad = 0;
  for (std::uint64_t pattern = begin; pattern < end; pattern += step) {
    if (!Matches(static_cast<std::uint32_t>(pattern))) {
      ++bad;
      std::uint64_t none = ~std::uint64_t{0};
      first_bad.compare_exchange_strong(none, pattern);
    }
  }
  return bad;
}

// The magnitudes a sampled sweep checks besides every Nth one.
std::vector<std::uint32_t> EdgeMagnitudes() {
  std::vector<std::uint32_t> edges;
  for (std::uint32_t exponent = 0; exponent <= 0xFF; ++exponent) {
    for (const std::uint32_t fraction :
         {0U, 1U, 2U, 3U, 0x400000U, 0x7FFFFCU, 0x7FFFFDU, 0x7FFFFEU, 0x7FFFFFU}) {
      edges.push_back(exponent << 23 | fraction);
    }
  }
  for (int k = -3; k <= 38; ++k) {
    const std::string power = "1e" + std::to_string(k);
    const auto nearest = std::bit_cast<std::uint32_t>(std::strtof(power.c_str(), nullptr));
    for (std::uint32_t bits = nearest - 3; bits <= nearest + 3; ++bits) {
      edges.push_back(bits);
    }
  }
  return edges;
}

TEST(FormatFixed2Exhaustive, EveryBitPatternMatchesTheOracle) {
  const std::uint64_t stride = Stride();
  const unsigned threads = test_threads::Count();
  constexpr std::uint64_t kMagnitudes = std::uint64_t{1} << 31;  // sign handled inside
  std::atomic<std::uint64_t> first_bad{~std::uint64_t{0}};
  std::vector<std::uint64_t> bad(threads, 0);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    const auto share = [&, t] {
      bad[t] = Sweep(t * stride, kMagnitudes, threads * stride, first_bad);
    };
    try {
      workers.emplace_back(share);
    } catch (const std::system_error&) {
      share();  // no threads here (WebAssembly without them): this one sweeps the share
    }
  }
  for (std::thread& worker : workers) worker.join();
  std::uint64_t total = 0;
  for (const std::uint64_t b : bad) total += b;
  std::uint64_t checked = (kMagnitudes + stride - 1) / stride;
  if (stride > 1) {
    Platform::InitFloatingPoint();
    const std::vector<std::uint32_t> edges = EdgeMagnitudes();
    for (const std::uint32_t bits : edges) {
      EXPECT_TRUE(Matches(bits)) << "pattern 0x" << std::hex << bits;
    }
    checked += edges.size();
  }
  EXPECT_EQ(total, 0U) << "first mismatching pattern: 0x" << std::hex << first_bad.load();
  RecordProperty("patterns_checked", std::to_string(2 * checked));
  std::printf("%llu bit patterns checked (magnitude stride %llu%s)\n",
              static_cast<unsigned long long>(2 * checked), static_cast<unsigned long long>(stride),
              stride > 1 ? ", and the edges" : "");
}

}  // namespace
