/*
 * Instantiates the header's formula templates on the extended type, behind virtual calls.
 */
#include "objects/objects.hpp"

namespace Objects {

float Object::Distance() const { return DistanceOf<Arithmetic::Extended>(*this); }

float Object::Area() const { return AreaOf<Arithmetic::Extended>(*this); }

}  // namespace Objects
