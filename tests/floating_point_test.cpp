// Start-up's floating-point mode: from a hostile state (on x86 24-bit
// precision, rounding toward zero, overflow and invalid operation trapping;
// elsewhere rounding toward zero) the frame's start-up must bring back the
// mode in which every shape result is exact.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "main/platform.hpp"
#include "main/report_format.hpp"
#include "objects/objects.hpp"
#include "shapes/shapes.hpp"

namespace {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

class FloatingPointMode : public ::testing::Test {
 protected:
  void TearDown() override { Platform::InitFloatingPoint(); }
};

TEST_F(FloatingPointMode, HostileStateChangesOnlyX87Results) {
  // Shows that the state used below really matters to the x87 unit: sqrt(5)
  // truncated to 24 bits is the float below the nearest one. The software
  // extended type uses no floating-point instruction: nothing changes.
  Platform::SetHostileFloatingPoint();
  const float distance = Objects::Object(1.0F, 2.0F).Distance();
  Platform::InitFloatingPoint();
  if constexpr (Objects::kSoftExtended) {
    EXPECT_EQ(Bits(distance), Bits(2.236068F));
  } else {
    EXPECT_EQ(Bits(distance), Bits(2.236068F) - 1);
  }
}

TEST_F(FloatingPointMode, StartUpRestoresExactResults) {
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
  EXPECT_EQ(Main::FormatFixed2(2.675F), "2.67");
}

}  // namespace
