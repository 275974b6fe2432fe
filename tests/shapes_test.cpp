// The shape model: known answers at the edges, dispatch and copy rules, and
// agreement with references that use neither the x87 unit nor the software
// extended type (exact products in double or in tests/exact_reference.hpp's
// exact type, rounded to 64 bits, then correctly rounded conversions) over
// many values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "objects/objects.hpp"
#include "platform/platform.hpp"
#include "shapes/shapes.hpp"
#include "tests/exact_reference.hpp"

namespace {

using Objects::Object;
using Shapes::Circle;
using Shapes::Point;
using Shapes::Rectangle;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Same value and same sign of zero; any NaN matches any NaN.
::testing::AssertionResult SameFloat(float actual, float expected) {
  if ((std::isnan(actual) && std::isnan(expected)) || Bits(actual) == Bits(expected)) {
    return ::testing::AssertionSuccess();
  }
  // Formatted here first: AssertionResult streams each << into a fresh
  // stream, which would drop std::hexfloat and std::hex.
  std::ostringstream message;
  message << std::hexfloat << actual << " (0x" << std::hex << Bits(actual) << ") instead of "
          << expected << " (0x" << Bits(expected) << ")";
  return ::testing::AssertionFailure() << message.str();
}

// --- References ------------------------------------------------------------

// Rounds an exact value to the 64-bit extended format and then to single,
// as the shape arithmetic does.
float Via64(const Exact& exact) { return static_cast<float>(exact.RoundedTo64Bits()); }

float ReferenceDistance(float x, float y) {
  const float s = Via64(Exact(x) * Exact(x) + Exact(y) * Exact(y));
  if (s == 0.0F) return s;
  // A correctly rounded double square root rounded again to single is the
  // correctly rounded single square root (53 >= 2 * 24 + 2).
  return static_cast<float>(std::sqrt(static_cast<double>(s)));
}

float ReferenceCircleArea(float radius) {
  // radius^2 * pi: at most 72 significant bits.
  return Via64(Exact(radius) * Exact(radius) * Exact(Shapes::kPi));
}

float ReferenceCircumference(float radius) {
  return static_cast<float>(static_cast<double>(radius) * Shapes::kTwoPi);  // exact product
}

float ReferenceRectangleArea(float x, float y, float cx, float cy) {
  const float d1 = Via64(Exact(x) - Exact(cx));
  const float d2 = Via64(Exact(y) - Exact(cy));
  return static_cast<float>(std::fabs(static_cast<double>(d1) * d2));  // exact product
}

class ShapeArithmetic : public ::testing::Test {
 protected:
  void SetUp() override { Platform::InitFloatingPoint(); }
};

// The references' own rounding: the exact type keeps more than 64 bits, and
// ties at the 64th bit go to even on both sides of a binade.
TEST_F(ShapeArithmetic, ReferenceRoundsTo64BitsTiesToEven) {
  const Exact one(1.0F);
  ASSERT_FALSE(one + Exact::TwoTo(-112) == one);
  struct Case {
    Exact exact, rounded;
  };
  const Case cases[] = {
      {one + Exact::TwoTo(-64), one},                                           // tie, down to even
      {one + Exact::TwoTo(-63) + Exact::TwoTo(-64), one + Exact::TwoTo(-62)},   // tie, up to even
      {one + Exact::TwoTo(-64) + Exact::TwoTo(-112), one + Exact::TwoTo(-63)},  // above the tie
      {-(one + Exact::TwoTo(-63) + Exact::TwoTo(-64)), -(one + Exact::TwoTo(-62))},
      {Exact::TwoTo(1) - Exact::TwoTo(-64), Exact::TwoTo(1)},  // carries into the next binade
      {Exact::TwoTo(-290) * (one + Exact::TwoTo(-64)), Exact::TwoTo(-290)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.exact.RoundedTo64Bits() == c.rounded);
  }
}

// --- Known answers -----------------------------------------------------------

TEST_F(ShapeArithmetic, DistanceKnownAnswers) {
  struct Case {
    float x, y, distance;
  };
  const Case cases[] = {
      {0.0F, 0.0F, 0.0F},
      {-0.0F, -0.0F, 0.0F},  // +0.0, never -0.0
      {3.0F, 4.0F, 5.0F},
      {-3.0F, 4.0F, 5.0F},
      {1.0F, 2.0F, 2.236068F},
      {10.0F, 5.0F, 11.18034F},
      {2.0e19F, 0.0F, kInf},   // X*X overflows the single range before the
                               // root
      {1.0e-30F, 0.0F, 0.0F},  // the sum underflows to zero when rounded to single
      {kNaN, 1.0F, kNaN},
      {1.0F, kNaN, kNaN},
      {kInf, 1.0F, kInf},
      {-kInf, kNaN, kNaN},
      {1.0F, -kInf, kInf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    EXPECT_TRUE(SameFloat(Object(c.x, c.y).Distance(), c.distance));
    EXPECT_TRUE(SameFloat(Point(c.x, c.y).Distance(), c.distance));
    EXPECT_TRUE(SameFloat(Circle(c.x, c.y, 123.0F).Distance(), c.distance));
    EXPECT_TRUE(SameFloat(Rectangle(c.x, c.y, {7.0F, -9.0F}).Distance(), c.distance));
  }
}

TEST_F(ShapeArithmetic, AreaOfAPositionIsPositiveZero) {
  for (const float v : {0.0F, -0.0F, 1.0F, -5.0F, kInf, -kInf, kNaN, 3.4e38F}) {
    EXPECT_EQ(Bits(Object(v, v).Area()), 0U);
    EXPECT_EQ(Bits(Point(v, -v).Area()), 0U);
  }
}

TEST_F(ShapeArithmetic, CircleKnownAnswers) {
  struct Case {
    float radius, area, circumference;
  };
  const Case cases[] = {
      {1.0F, Shapes::kPi, Shapes::kTwoPi},
      {10.0F, 314.15927F, 62.831856F},
      {5.25F, 86.59015F, 32.986725F},
      {-5.25F, 86.59015F, -32.986725F},  // no absolute value in the circumference
      {0.0F, 0.0F, 0.0F},
      {-0.0F, 0.0F, -0.0F},
      {2.0e19F, kInf, 1.2566371e20F},  // the area overflows only when rounded to single
      {kInf, kInf, kInf},
      {-kInf, kInf, -kInf},
      {kNaN, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    const Circle circle(10.0F, 5.0F, c.radius);
    EXPECT_TRUE(SameFloat(circle.Area(), c.area));
    EXPECT_TRUE(SameFloat(circle.Circumference(), c.circumference));
  }
}

TEST_F(ShapeArithmetic, RectangleKnownAnswers) {
  struct Case {
    float x, y, cx, cy, area;
  };
  const Case cases[] = {
      {5.0F, 3.0F, 10.0F, 10.0F, 35.0F},
      {10.0F, 10.0F, 5.0F, 3.0F, 35.0F},  // corners exchanged
      {10.0F, 3.0F, 5.0F, 10.0F, 35.0F},  // only the X values exchanged
      {5.0F, 3.0F, 5.0F, 10.0F, 0.0F},    // same X
      {5.0F, 3.0F, 10.0F, 3.0F, 0.0F},    // same Y
      {-5.0F, -3.0F, 0.0F, 0.0F, 15.0F},
      {3.0e38F, 0.0F, -3.0e38F, 1.0F, kInf},  // the difference leaves the single range
      {3.0e38F, 1.0F, -3.0e38F, 1.0F, kNaN},  // infinity times zero
      {kNaN, 0.0F, 1.0F, 1.0F, kNaN},
      {0.0F, 0.0F, 1.0F, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " / " << c.cx << ", " << c.cy);
    EXPECT_TRUE(SameFloat(Rectangle(c.x, c.y, {c.cx, c.cy}).Area(), c.area));
  }
}

// --- Against the references over many values ----------------------------------

// Random bit patterns (every class of float, NaN and infinities included)
// mixed with moderate values that give ordinary results.
std::vector<float> SampleValues() {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  std::uniform_real_distribution<float> moderate(-1.0e4F, 1.0e4F);
  std::vector<float> values;
  for (int i = 0; i < 20000; ++i) {
    values.push_back(i % 2 == 0 ? std::bit_cast<float>(any_bits(random)) : moderate(random));
  }
  return values;
}

TEST_F(ShapeArithmetic, MatchesTheReferencesOverManyValues) {
  const std::vector<float> values = SampleValues();
  int failures = 0;
  for (std::size_t i = 0; i + 3 < values.size() && failures < 10; ++i) {
    const float a = values[i], b = values[i + 1], c = values[i + 2], d = values[i + 3];
    const Circle circle(a, b, c);
    const Rectangle rectangle(a, b, {c, d});
    const bool ok = SameFloat(circle.Distance(), ReferenceDistance(a, b)) &&
                    SameFloat(circle.Area(), ReferenceCircleArea(c)) &&
                    SameFloat(circle.Circumference(), ReferenceCircumference(c)) &&
                    SameFloat(rectangle.Area(), ReferenceRectangleArea(a, b, c, d));
    if (!ok) {
      ++failures;
      ADD_FAILURE() << std::hexfloat << "values " << a << ' ' << b << ' ' << c << ' ' << d;
    }
  }
}

// --- Dispatch, copies, membership --------------------------------------------

TEST(ShapeModel, CallsThroughTheBaseReachTheOwnVersion) {
  const Circle circle(10.0F, 5.0F, 5.25F);
  const Rectangle rectangle(5.0F, 3.0F, {10.0F, 10.0F});
  const Point point(1.0F, 2.0F);
  const Object& as_circle = circle;
  const Object& as_rectangle = rectangle;
  const Object& as_point = point;
  EXPECT_EQ(as_circle.Area(), 86.59015F);
  EXPECT_EQ(as_rectangle.Area(), 35.0F);
  EXPECT_EQ(Bits(as_point.Area()), 0U);
  EXPECT_EQ(as_circle.Distance(), 11.18034F);
  EXPECT_EQ(as_rectangle.Distance(), Object(5.0F, 3.0F).Distance());  // Corner plays no part
}

TEST(ShapeModel, BasePartKeepsOnlyThePosition) {
  const Circle circle(10.0F, 5.0F, 5.25F);
  // The part itself is a new plain Object, not the circle seen as one.
  const Object& part = Objects::BasePart(circle);
  EXPECT_FALSE(Objects::Is<Circle>(part));

  Object base;
  base = Objects::BasePart(circle);
  EXPECT_EQ(base.X, 10.0F);
  EXPECT_EQ(base.Y, 5.0F);
  EXPECT_EQ(base.Distance(), circle.Distance());
  EXPECT_EQ(Bits(base.Area()), 0U);
  EXPECT_FALSE(Objects::Is<Circle>(base));
  EXPECT_FALSE(Objects::Is<Point>(base));
  EXPECT_FALSE(Objects::Is<Rectangle>(base));
}

TEST(ShapeModel, AssignmentKeepsTheTargetsType) {
  Circle circle(1.0F, 2.0F, 3.0F);
  circle = Circle(Objects::BasePart(Point(7.0F, 8.0F)), 10.0F);  // built from a position
  EXPECT_EQ(circle.X, 7.0F);
  EXPECT_EQ(circle.Y, 8.0F);
  EXPECT_EQ(circle.Radius, 10.0F);

  // A position assigned to a circle through its Object part: X and Y change,
  // the radius and the type stay, and calls still reach Circle's versions.
  Object& as_object = circle;
  as_object = Objects::BasePart(Point(-3.0F, 4.0F));
  EXPECT_TRUE(Objects::Is<Circle>(as_object));
  EXPECT_EQ(circle.X, -3.0F);
  EXPECT_EQ(circle.Y, 4.0F);
  EXPECT_EQ(circle.Radius, 10.0F);
  EXPECT_EQ(as_object.Area(), 314.15927F);
  EXPECT_EQ(as_object.Distance(), 5.0F);

  // A rectangle's corner stays a plain Object holding only the position,
  // whatever it was built from.
  Rectangle rectangle(0.0F, 0.0F, Point(1.0F, 2.0F));
  EXPECT_FALSE(Objects::Is<Point>(rectangle.Corner));
  EXPECT_EQ(rectangle.Corner.X, 1.0F);
  EXPECT_EQ(rectangle.Corner.Y, 2.0F);
  rectangle = Rectangle(5.0F, 3.0F, Circle(10.0F, 10.0F, 99.0F));
  EXPECT_FALSE(Objects::Is<Circle>(rectangle.Corner));
  EXPECT_EQ(Bits(rectangle.Corner.Area()), 0U);
  EXPECT_EQ(rectangle.Corner.X, 10.0F);
  EXPECT_EQ(rectangle.Area(), 35.0F);
}

class LargeCircle : public Circle {
 public:
  using Circle::Circle;
};

TEST(ShapeModel, FamilyMembership) {
  const Object object(0.0F, 0.0F);
  const Point point(0.0F, 0.0F);
  const Circle circle(0.0F, 0.0F, 1.0F);
  const Rectangle rectangle(0.0F, 0.0F, {1.0F, 1.0F});
  const LargeCircle large(0.0F, 0.0F, 1e6F);

  struct Case {
    const Object* shape;
    bool object, point, circle, rectangle;
  };
  const Case cases[] = {
      {&object, true, false, false, false}, {&point, true, true, false, false},
      {&circle, true, false, true, false},  {&rectangle, true, false, false, true},
      {&large, true, false, true, false},  // derived from Circle: in its family
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(typeid(*c.shape).name());
    EXPECT_EQ(Objects::Is<Object>(*c.shape), c.object);
    EXPECT_EQ(Objects::Is<Point>(*c.shape), c.point);
    EXPECT_EQ(Objects::Is<Circle>(*c.shape), c.circle);
    EXPECT_EQ(Objects::Is<Rectangle>(*c.shape), c.rectangle);
    EXPECT_EQ(Objects::As<Circle>(c.shape) != nullptr, c.circle);
  }
  EXPECT_EQ(Objects::As<Circle>(static_cast<const Object*>(nullptr)), nullptr);
  EXPECT_EQ(Objects::As<Circle>(&large)->Circumference(), large.Circumference());
}

}  // namespace
