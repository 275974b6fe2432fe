// Objects: the root of the shape family.
//
// An Object is a position (X, Y) in the plane, given in single precision. It is
// a concrete value type: plain Objects exist next to the derived shape kinds,
// and a Rectangle holds one by value as its opposite corner.
//
// Contract:
// - X and Y have no default value; an Object made with Object() holds
//   indeterminate coordinates until they are assigned. Every single value is
//   accepted: zeros of either sign, infinities and NaN go through the
//   arithmetic by IEEE rules. Nothing here fails or throws.
// - C++'s dynamic type is the type identity: fixed at construction, never
//   changed by assignment. Copying a derived shape into an Object target
//   copies X and Y only; do that through BasePart() so every such copy is
//   visible at its call site.
// - Arithmetic: intermediates in the 80-bit x87 extended format (Arithmetic::Extended,
//   arithmetic/extended.hpp), rounded to single only where an operation says so.
// - Each operation's formula is a template on the extended type E, Name + Of
//   (DistanceOf, AreaOf, ...), which the operation runs on
//   Arithmetic::Extended; beside it stand its words (Formula), for whoever
//   explains it. A type with the same operations as Arithmetic::Extended
//   (widening from float, +, -, *, Sqrt, Fabs, static_cast<float>, and
//   ToSingle for a value the formula keeps as a single and widens again)
//   runs the same formula.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "arithmetic/extended.hpp"

namespace Objects {

using Arithmetic::Fabs;
using Arithmetic::Sqrt;
using Arithmetic::ToSingle;

// A formula in words, and the names of the values it rounds to single on the
// way to its result, in the order it rounds them.
struct Formula {
  std::string_view words;
  std::span<const std::string_view> singles;
};

class Object {
 public:
  float X;  // first coordinate of the position
  float Y;  // second coordinate of the position

  // Leaves X and Y unset: only the type identity is fixed.
  // cppcheck-suppress uninitMemberVar ; no default values, by design
  Object() = default;
  constexpr Object(float x, float y) : X(x), Y(y) {}

  // Intentionally copyable: a plain value. Assignment never changes the
  // target's dynamic type.
  constexpr Object(const Object&) = default;
  constexpr Object& operator=(const Object&) = default;
  constexpr Object(Object&&) = default;
  constexpr Object& operator=(Object&&) = default;
  constexpr virtual ~Object() = default;

  // Distance of (X, Y) from the origin: X*X + Y*Y summed in extended
  // precision, rounded to single (s); +0.0 when s is zero, otherwise the
  // correctly rounded single square root of s. Overflow of s gives +Inf,
  // underflow gives +0.0, a NaN coordinate gives NaN. No kind replaces it.
  [[nodiscard]] virtual float Distance() const;

  // Area of the shape, rounded to single. +0.0 for a bare position.
  [[nodiscard]] virtual float Area() const;

  template <class E>
  [[nodiscard]] static float DistanceOf(const Object& object) {
    const E x = object.X;
    const E y = object.Y;
    // Both squares are exact in extended precision; only the sum rounds.
    const auto sum = ToSingle(x * x + y * y);
    if (sum == 0.0F) {
      return sum;  // +0.0: the squares of signed zeros add up to +0.0
    }
    // A 64-bit square root rounded to 24 bits is the correctly rounded single
    // square root (64 >= 2 * 24 + 2), so the double rounding is harmless.
    return static_cast<float>(Sqrt(E{sum}));
  }
  static constexpr std::array<std::string_view, 1> kDistanceSingles = {"s"};
  static constexpr Formula kDistance = {
      "X * X + Y * Y in extended precision, rounded to single, then its square root, rounded "
      "to single",
      kDistanceSingles};

  template <class E>
  [[nodiscard]] static float AreaOf(const Object& /*object*/) {
    return 0.0F;
  }
  static constexpr Formula kArea = {"+0 for a bare position: no arithmetic", {}};
};

// The position part of any shape as a plain Object: the one way to take a
// shape "as its Object part".
[[nodiscard]] constexpr Object BasePart(const Object& shape) { return {shape.X, shape.Y}; }

// Family membership test: true iff the dynamic type of `object` is T or is
// derived from T.
template <class T>
[[nodiscard]] bool Is(const Object& object) {
  static_assert(std::is_base_of_v<Object, T>, "only types of the shape family have a family");
  if constexpr (std::is_same_v<T, Object>) {
    return true;  // every object is in the family of Object
  } else {
    // The cast's own test for a null pointer never sees one: &object is not
    // null (no coverage counted for that branch).
    return dynamic_cast<const T*>(&object) != nullptr;  // GCOVR_EXCL_BR_LINE
  }
}

// Narrowing that may fail: `object` as a T, or nullptr when `object` is null
// or outside the family of T.
template <class T>
[[nodiscard]] const T* As(const Object* object) {
  static_assert(std::is_base_of_v<Object, T>, "only types of the shape family have a family");
  return dynamic_cast<const T*>(object);
}

}  // namespace Objects
