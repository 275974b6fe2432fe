// Start-up's floating-point mode: from any state a parent or a library could
// leave (another precision, another rounding, unmasked exceptions already
// pending, flush to zero), the frame's start-up must bring back the mode the
// shape arithmetic is defined in: x87 at 64-bit precision, round to nearest,
// every exception masked and no flag left set; SSE at round to nearest, every
// exception masked, no flush to zero.
//
// The expected register values are written here from the hardware's
// layout, not taken from the program, and each mode is also checked by
// results that a wrong precision, rounding or masking would change. Built
// only where long double is the x87 format (tests/CMakeLists.txt): the
// results are long double arithmetic on the x87 unit. floating_point_test.cpp
// checks start-up on every CPU.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "platform/platform.hpp"
#include "platform/test_hooks.hpp"

namespace {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// x87 control word: bits 0-5 exception masks, 8-9 precision (11 = 64 bits),
// 10-11 rounding (00 = nearest). Bits 6, 7 and 12 carry nothing here.
constexpr std::uint16_t kX87Fields = 0x0F3F;
constexpr std::uint16_t kX87Wanted = 0x033F;
// MXCSR: bit 6 denormals are zero, 7-12 exception masks, 13-14 rounding,
// 15 flush to zero. Bits 0-5 are the sticky exception flags: not mode.
constexpr std::uint32_t kSseFields = 0xFFC0;
constexpr std::uint32_t kSseWanted = 0x1F80;

struct State {
  const char* name;
  Platform::FloatingPointControl control;
};

// Each wrong in one way. Arithmetic may run in these states.
constexpr State kQuietWrongStates[] = {
    // 53-bit precision is how 64-bit Windows starts the x87 unit.
    {"x87 53-bit precision", {0x027F, 0x1F80}},  {"x87 24-bit precision", {0x007F, 0x1F80}},
    {"x87 round down", {0x077F, 0x1F80}},        {"x87 round up", {0x0B7F, 0x1F80}},
    {"x87 round toward zero", {0x0F7F, 0x1F80}}, {"SSE round down", {0x037F, 0x3F80}},
    {"SSE round up", {0x037F, 0x5F80}},          {"SSE round toward zero", {0x037F, 0x7F80}},
    {"SSE flush to zero", {0x037F, 0x9F80}},     {"SSE denormals are zero", {0x037F, 0x1FC0}},
};

// With exceptions unmasked: the next overflow, invalid operation, inexact
// result... traps, so only start-up may run in these states.
constexpr State kTrappingStates[] = {
    {"x87 exceptions unmasked", {0x0340, 0x1F80}},
    {"SSE exceptions unmasked", {0x037F, 0x0000}},
    // 24-bit precision, toward zero, invalid/zero-divide/overflow unmasked.
    {"everything wrong", {0x0C72, 0x7900}},
};

void PrintTo(const State& state, std::ostream* os) { *os << state.name; }

std::string StateName(const ::testing::TestParamInfo<State>& param_info) {
  std::string name;
  for (const char* c = param_info.param.name; *c != '\0'; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return name;
}

// Results of the arithmetic that each part of the mode decides. Operands are
// volatile, so the operations run now, in the current mode.
struct Results {
  long double sum_64;  // 1 + 2^-60 - 1: 2^-60 only at 64-bit precision
  long double third;   // 1/3 and -1/3: the last bit depends on rounding
  long double minus_third;
  float third_f;  // the same in single precision (SSE on x86-64)
  float minus_third_f;
  float denormal_product;  // 2^-126 * 0.5: a denormal, unless flushed
  float denormal_operand;  // 2^-140 * 2: zero if denormals are read as zero
  // Each of these traps when its exception is unmasked, and otherwise
  // gives its IEEE default.
  long double x87_overflow, x87_invalid, x87_zero_divide, x87_underflow;
  float sse_overflow, sse_invalid, sse_zero_divide, sse_underflow;
};

Results Measure() {
  volatile long double one = 1.0L, three = 3.0L, tiny = 0x1p-60L, zero = 0.0L;
  volatile long double huge = 0x1p16000L, small = 0x1p-16000L;
  volatile float one_f = 1.0F, three_f = 3.0F, zero_f = 0.0F, half = 0.5F, two = 2.0F;
  volatile float least_normal = 0x1p-126F, denormal = 0x1p-140F, big = 0x1p120F;
  Results r{};
  r.sum_64 = (one + tiny) - one;
  r.third = one / three;
  r.minus_third = -one / three;
  r.third_f = one_f / three_f;
  r.minus_third_f = -one_f / three_f;
  r.denormal_product = least_normal * half;
  r.denormal_operand = denormal * two;
  r.x87_overflow = huge * huge;
  r.x87_invalid = zero / zero;
  r.x87_zero_divide = one / zero;
  r.x87_underflow = small * small;
  r.sse_overflow = big * big;
  r.sse_invalid = zero_f / zero_f;
  r.sse_zero_divide = one_f / zero_f;
  r.sse_underflow = least_normal * least_normal;
  return r;
}

// The results in the wanted mode, written out: 1/3 rounded to nearest is
// 0x1.5555555555555556p-2 in 64 bits and 0x1.555556p-2 in 24; toward zero
// both end in ...4.
::testing::AssertionResult AsWanted(const Results& r) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const float inf_f = std::numeric_limits<float>::infinity();
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  const auto check = [&](bool ok, const char* what) {
    if (!ok) {
      if (result) result = ::testing::AssertionFailure();
      result << what << "; ";
    }
  };
  check(r.sum_64 == 0x1p-60L, "1 + 2^-60 lost bits below 64-bit precision");
  check(r.third == 0x1.5555555555555556p-2L, "1/3 in extended not rounded to nearest");
  check(r.minus_third == -0x1.5555555555555556p-2L, "-1/3 in extended not rounded to nearest");
  check(Bits(r.third_f) == 0x3EAAAAABU, "1/3 in single not rounded to nearest");
  check(Bits(r.minus_third_f) == 0xBEAAAAABU, "-1/3 in single not rounded to nearest");
  check(r.denormal_product == 0x1p-127F, "a denormal result was flushed to zero");
  check(r.denormal_operand == 0x1p-139F, "a denormal operand was read as zero");
  check(r.x87_overflow == inf && r.sse_overflow == inf_f, "overflow did not give +Inf");
  check(std::isnan(r.x87_invalid) && std::isnan(r.sse_invalid), "0/0 did not give NaN");
  check(r.x87_zero_divide == inf && r.sse_zero_divide == inf_f, "1/0 did not give +Inf");
  check(r.x87_underflow == 0.0L && r.sse_underflow == 0.0F, "underflow did not give 0");
  return result;
}

constexpr int kX87Flags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Loads `control` with the x87 unit's invalid-operation, zero-divide and
// overflow flags set, as a parent or a library may leave it (and as earlier
// cases do when the test binary runs in one process). Where `control`
// unmasks them they are pending: the next waiting x87 instruction traps
// (SIGFPE) unless start-up clears them first.
void LoadWithFlagsSet(Platform::FloatingPointControl control) {
  Platform::InitFloatingPoint();  // all masked: the operations only set flags
  volatile long double zero = 0.0L, one = 1.0L, huge = 0x1p16000L;
  volatile long double result = zero / zero;
  result = one / zero;
  result = huge * huge;
  (void)result;
  std::fexcept_t flags{};
  (void)std::fegetexceptflag(&flags, kX87Flags);
  Platform::SetFloatingPointControl(control);     // clears the flags, then loads
  (void)std::fesetexceptflag(&flags, kX87Flags);  // sets them again, raising nothing
}

// One wrong content of the control registers per case.
class X87AndSseControl : public ::testing::TestWithParam<State> {
 protected:
  void TearDown() override { Platform::InitFloatingPoint(); }
};

// Each state is loaded with exceptions pending where it unmasks them: a
// start-up that does not clear them dies of SIGFPE in this case, whether the
// case runs alone or after others.
TEST_P(X87AndSseControl, StartUpSetsTheWantedMode) {
  LoadWithFlagsSet(GetParam().control);
  const int flags_at_start = std::fetestexcept(kX87Flags);  // reads, raises nothing
  Platform::InitFloatingPoint();
  const int flags_after = std::fetestexcept(FE_ALL_EXCEPT);
  const Platform::FloatingPointControl now = Platform::GetFloatingPointControl();
  const Results results = Measure();

  EXPECT_EQ(now.x87 & kX87Fields, kX87Wanted) << std::hex << now.x87;
  EXPECT_EQ(now.sse & kSseFields, kSseWanted) << std::hex << now.sse;
  EXPECT_TRUE(AsWanted(results));
  EXPECT_EQ(flags_at_start, kX87Flags);  // the case did start with flags set
  EXPECT_EQ(flags_after, 0);
}

INSTANTIATE_TEST_SUITE_P(FromQuietState, X87AndSseControl, ::testing::ValuesIn(kQuietWrongStates),
                         StateName);
INSTANTIATE_TEST_SUITE_P(FromTrappingState, X87AndSseControl, ::testing::ValuesIn(kTrappingStates),
                         StateName);

// Shows that the results above see each wrong state: without start-up, they
// are not as wanted.
class WrongFloatingPointMode : public X87AndSseControl {};

TEST_P(WrongFloatingPointMode, ChangesTheResults) {
  Platform::SetFloatingPointControl(GetParam().control);
  const Results results = Measure();
  Platform::InitFloatingPoint();
  EXPECT_FALSE(AsWanted(results));
}

INSTANTIATE_TEST_SUITE_P(InQuietState, WrongFloatingPointMode,
                         ::testing::ValuesIn(kQuietWrongStates), StateName);

// A shape result after start-up from the state that is wrong in every way,
// and the same result changed without start-up, are checked on every CPU in
// floating_point_test.cpp (HostileFloatingPoint.*: SetHostileFloatingPoint
// is that state on x86).

}  // namespace
