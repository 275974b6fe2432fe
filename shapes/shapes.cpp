#include "shapes/shapes.hpp"

namespace Shapes {

using Arithmetic::Extended;
using Arithmetic::Fabs;

float Circle::Area() const {
  const Extended radius = Radius;
  return static_cast<float>(radius * radius * Extended{kPi});
}

float Circle::Circumference() const { return static_cast<float>(Extended{Radius} * kTwoPi); }

float Rectangle::Area() const {
  const auto width = static_cast<float>(Extended{X} - Corner.X);
  const auto height = static_cast<float>(Extended{Y} - Corner.Y);
  return static_cast<float>(Fabs(Extended{width} * height));
}

}  // namespace Shapes
