// Start-up's floating-point mode: from a hostile state (on x86 24-bit
// precision, rounding toward zero, overflow and invalid operation trapping;
// elsewhere rounding toward zero) the frame's start-up must bring back the
// mode in which every shape result is exact: InitFloatingPoint itself, and
// RunInFrame before it calls the routine.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "format/number_format.hpp"
#include "main/frame.hpp"
#include "objects/objects.hpp"
#include "platform/platform.hpp"
#include "platform/test_hooks.hpp"
#include "shapes/shapes.hpp"

namespace {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Tests that leave the hostile mode (or the frame's) behind: the mode is
// brought back for the next test either way.
class HostileFloatingPoint : public ::testing::Test {
 protected:
  void TearDown() override { Platform::InitFloatingPoint(); }
};

TEST_F(HostileFloatingPoint, ChangesOnlyX87Results) {
  // Shows that the state used below really matters to the x87 unit: sqrt(5)
  // truncated to 24 bits is the float below the nearest one. The software
  // extended type uses no floating-point instruction: nothing changes.
  Platform::SetHostileFloatingPoint();
  const float distance = Objects::Object(1.0F, 2.0F).Distance();
  Platform::InitFloatingPoint();
  if constexpr (Arithmetic::kSoftExtended) {
    EXPECT_EQ(Bits(distance), Bits(2.236068F));
  } else {
    EXPECT_EQ(Bits(distance), Bits(2.236068F) - 1);
  }
}

TEST_F(HostileFloatingPoint, StartUpRestoresExactResults) {
  Platform::SetHostileFloatingPoint();
  EXPECT_EQ(std::fegetround(), Platform::kFixedFloatingPoint ? FE_TONEAREST : FE_TOWARDZERO);
  Platform::InitFloatingPoint();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  if constexpr (Platform::kX86FloatingPoint) {
    const Platform::FloatingPointControl now = Platform::GetFloatingPointControl();
    EXPECT_EQ(now.x87 & 0x0F3F, Platform::kShapeArithmeticControl.x87 & 0x0F3F);
    EXPECT_EQ(now.sse & 0xFFC0, Platform::kShapeArithmeticControl.sse & 0xFFC0);
  }

  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Bits(Objects::Object(1.0F, 2.0F).Distance()), Bits(2.236068F));
  EXPECT_EQ(Bits(Objects::Object(10.0F, 5.0F).Distance()), Bits(11.18034F));
  EXPECT_EQ(Bits(Shapes::Circle(10.0F, 5.0F, 10.0F).Area()), Bits(314.15927F));
  EXPECT_EQ(Bits(Shapes::Circle(10.0F, 5.0F, 5.25F).Area()), Bits(86.59015F));
  EXPECT_EQ(Bits(Shapes::Circle(10.0F, 5.0F, 5.25F).Circumference()), Bits(32.986725F));
  // Overflow and invalid operation give Inf and NaN instead of trapping.
  EXPECT_EQ(Objects::Object(2.0e19F, 0.0F).Distance(), inf);
  EXPECT_EQ(Shapes::Circle(0.0F, 0.0F, 2.0e19F).Area(), inf);
  EXPECT_TRUE(std::isnan(Shapes::Rectangle(3.0e38F, 1.0F, {-3.0e38F, 1.0F}).Area()));
  EXPECT_EQ(Format::FormatFixed2(2.675F), "2.67");
}

// What the routine saw of the floating-point mode, inside the run.
struct SeenInRun {
  bool ran = false;
  int rounding = -1;
  Platform::FloatingPointControl control{};  // x86 only
  std::uint32_t distance_bits = 0;           // sqrt(5) as the shape code computes it
};
SeenInRun seen_in_run;

void LookAtTheMode(Main::Output& /*output*/) {
  seen_in_run.ran = true;
  seen_in_run.rounding = std::fegetround();
  if constexpr (Platform::kX86FloatingPoint) {
    seen_in_run.control = Platform::GetFloatingPointControl();
  }
  seen_in_run.distance_bits = Bits(Objects::Object(1.0F, 2.0F).Distance());
}

// Start-up as the program does it: the frame itself, entered in the hostile
// state, must set the mode before the routine runs. The routine writes
// nothing, so the run leaves no byte on standard output. The number format's two
// decimals cannot show this (they hide a last bit), the bits can.
TEST_F(HostileFloatingPoint, RunInFrameSetsTheModeBeforeTheRoutine) {
  seen_in_run = {};
  Platform::SetHostileFloatingPoint();
  const int status = Main::RunInFrame(LookAtTheMode);
  Platform::InitFloatingPoint();

  EXPECT_EQ(status, Main::kExitSuccess);
  ASSERT_TRUE(seen_in_run.ran);
  EXPECT_EQ(seen_in_run.rounding, FE_TONEAREST);
  if constexpr (Platform::kX86FloatingPoint) {
    EXPECT_EQ(seen_in_run.control.x87 & 0x0F3F, Platform::kShapeArithmeticControl.x87 & 0x0F3F)
        << std::hex << seen_in_run.control.x87;
    EXPECT_EQ(seen_in_run.control.sse & 0xFFC0, Platform::kShapeArithmeticControl.sse & 0xFFC0)
        << std::hex << seen_in_run.control.sse;
  }
  EXPECT_EQ(seen_in_run.distance_bits, Bits(2.236068F));
}

}  // namespace
