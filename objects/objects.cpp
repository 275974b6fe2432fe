#include "objects/objects.hpp"

namespace Objects {

using Arithmetic::Extended;
using Arithmetic::Sqrt;

float Object::Distance() const {
  const Extended x = X;
  const Extended y = Y;
  // Both squares are exact in extended precision; only the sum rounds.
  const auto sum = static_cast<float>(x * x + y * y);
  if (sum == 0.0F) {
    return sum;  // +0.0: the squares of signed zeros add up to +0.0
  }
  // A 64-bit square root rounded to 24 bits is the correctly rounded single
  // square root (64 >= 2 * 24 + 2), so the double rounding is harmless.
  return static_cast<float>(Sqrt(static_cast<Extended>(sum)));
}

float Object::Area() const { return 0.0F; }

}  // namespace Objects
