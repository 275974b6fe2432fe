// Shapes: the shape kinds Point, Circle and Rectangle, each derived directly
// from Objects::Object and inheriting its Distance (measured from X, Y).
//
// Contract:
// - Plain values with public fields and no defaults, as Object. Any single
//   value is accepted in every field, a zero or negative radius and
//   infinities and NaN included; results follow IEEE arithmetic and nothing
//   throws.
// - Results are single values. Each formula is worked in the extended format
//   and rounded to single once, on return, unless it says otherwise.
// - The set of kinds is open: a kind derived from Circle is a Circle for the
//   family membership test.
#pragma once

#include "objects/objects.hpp"

namespace Shapes {

using Objects::Fabs;
using Objects::ToSingle;

// The single values nearest to pi and to two pi (0x40490FDB, 0x40C90FDB).
inline constexpr float kPi = 3.14159274F;
inline constexpr float kTwoPi = 6.28318548F;

// A bare position with a type of its own; Area is the inherited +0.0.
class Point : public Objects::Object {
 public:
  Point() = default;
  constexpr Point(float x, float y) : Object(x, y) {}
};

// A circle: X, Y is the centre.
class Circle : public Objects::Object {
 public:
  float Radius;  // taken as it is: no absolute value, no check

  // cppcheck-suppress uninitMemberVar ; no default values, by design
  Circle() = default;
  constexpr Circle(float x, float y, float radius) : Object(x, y), Radius(radius) {}
  // A circle at the position of `position` (any shape) with the given radius.
  constexpr Circle(const Object& position, float radius)
      : Object(position.X, position.Y), Radius(radius) {}

  // pi * Radius * Radius: the square is exact in extended precision, the
  // product with pi rounds to extended, the result rounds to single.
  [[nodiscard]] float Area() const override;

  // 2 pi * Radius, exact in extended precision and rounded to single. A
  // negative radius gives a negative circumference.
  [[nodiscard]] virtual float Circumference() const;

  template <class E>
  [[nodiscard]] static float AreaOf(const Circle& circle) {
    const E radius = circle.Radius;
    return static_cast<float>(radius * radius * E{kPi});
  }
  // cppcheck-suppress duplInheritedMember ; a kind's own words hide Object's, as its Area does
  static constexpr Objects::Formula kArea = {
      "pi * Radius * Radius in extended precision, rounded to single once", {}};

  template <class E>
  [[nodiscard]] static float CircumferenceOf(const Circle& circle) {
    return static_cast<float>(E{circle.Radius} * kTwoPi);
  }
  static constexpr Objects::Formula kCircumference = {
      "2 pi * Radius in extended precision, rounded to single once", {}};
};

// A rectangle with sides parallel to the axes: X, Y is one corner and Corner
// the opposite one, in the same coordinates. Either corner may lie anywhere.
class Rectangle : public Objects::Object {
 public:
  Objects::Object Corner;  // always a plain Object, whatever is assigned to it

  Rectangle() = default;
  constexpr Rectangle(float x, float y, const Object& corner)
      : Object(x, y), Corner(Objects::BasePart(corner)) {}

  // |d1 * d2| with d1 = X - Corner.X and d2 = Y - Corner.Y, each difference
  // rounded to single first; the product is exact in extended precision.
  // An infinite difference gives +Inf, or NaN when the other one is zero.
  [[nodiscard]] float Area() const override;

  template <class E>
  [[nodiscard]] static float AreaOf(const Rectangle& rectangle) {
    const auto width = ToSingle(E{rectangle.X} - rectangle.Corner.X);
    const auto height = ToSingle(E{rectangle.Y} - rectangle.Corner.Y);
    return static_cast<float>(Fabs(E{width} * height));
  }
  static constexpr std::array<std::string_view, 2> kAreaSingles = {"d1", "d2"};
  // cppcheck-suppress duplInheritedMember ; a kind's own words hide Object's, as its Area does
  static constexpr Objects::Formula kArea = {
      "|d1 * d2|, with d1 = X - Corner.X and d2 = Y - Corner.Y each rounded to single first, the "
      "product in extended precision, rounded to single once",
      kAreaSingles};
};

}  // namespace Shapes
