// Every one of the 2^32 float bit patterns through the number format, checked
// against the integer oracle; below 1e16 the oracle's rounding is also
// checked against the extended-precision rule. Runs on all cores, or in the
// one thread where no other can be started.
//
// SHAPES_FORMAT_SWEEP_STRIDE=N checks every Nth pattern only (for slow
// builds such as the sanitizer one); unset or 1 means all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "main/platform.hpp"
#include "main/report_format.hpp"
#include "tests/format_oracle.hpp"
#include "tests/literal_rule.hpp"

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

// Checks the magnitudes [begin, end) by step, each with both signs; returns
// the number of mismatches and records the first in `first_bad`.
std::uint64_t Sweep(std::uint64_t begin, std::uint64_t end, std::uint64_t step,
                    std::atomic<std::uint64_t>& first_bad) {
  Platform::InitFloatingPoint();  // the extended rule needs 64-bit precision
  std::uint64_t bad = 0;
  char text[Main::kFixed2MaxChars];
  for (std::uint64_t pattern = begin; pattern < end; pattern += step) {
    const auto bits = static_cast<std::uint32_t>(pattern);
    const float value = std::bit_cast<float>(bits);
    const oracle::Text expected = oracle::Fixed2Text(value);
    bool ok = true;
    for (const std::uint32_t sign : {0U, 0x80000000U}) {
      const float signed_value = std::bit_cast<float>(bits | sign);
      const auto result = Main::FormatFixed2(text, text + sizeof text, signed_value);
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
    if (!ok) {
      ++bad;
      std::uint64_t none = ~std::uint64_t{0};
      first_bad.compare_exchange_strong(none, pattern);
    }
  }
  return bad;
}

TEST(FormatFixed2Exhaustive, EveryBitPatternMatchesTheOracle) {
  const std::uint64_t stride = Stride();
  const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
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
  EXPECT_EQ(total, 0U) << "first mismatching pattern: 0x" << std::hex << first_bad.load();
  RecordProperty("patterns_checked", std::to_string(2 * kMagnitudes / stride));
}

}  // namespace
