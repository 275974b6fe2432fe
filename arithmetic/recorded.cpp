/*
 * Does the arithmetic on the wrapped X87 values and reports it to one shared listener, whose
 * answer becomes the new value's id. The operators, Sqrt and Fabs compute first and then pass
 * through Result, so a listener sees a finished value and cannot alter it. Widening and rounding
 * report on their own.
 */
#include "arithmetic/recorded.hpp"

namespace Arithmetic {
namespace {

Listener* current_listener = nullptr;

}  // namespace

Recorded::Recorded(const float& value)
    : value_(value), id_(current_listener != nullptr ? current_listener->Widened(value) : 0) {}

Recorded::operator float() const {
  const auto result = static_cast<float>(value_);
  if (current_listener != nullptr) {
    current_listener->Rounded(*this, result);
  }
  return result;
}

// Passing the returned pointer back to Listen restores the earlier listener, so uses can nest.
Listener* Recorded::Listen(Listener* listener) noexcept {
  Listener* const previous = current_listener;
  current_listener = listener;
  return previous;
}

Recorded Recorded::Result(Operation operation, const Recorded& a, const Recorded* b, X87 value) {
  return {value,
          current_listener != nullptr ? current_listener->Computed(operation, a, b, value) : 0};
}

Recorded operator+(const Recorded& a, const Recorded& b) {
  return Recorded::Result(Operation::kSum, a, &b, a.value_ + b.value_);
}

Recorded operator-(const Recorded& a, const Recorded& b) {
  return Recorded::Result(Operation::kDifference, a, &b, a.value_ - b.value_);
}

Recorded operator*(const Recorded& a, const Recorded& b) {
  return Recorded::Result(Operation::kProduct, a, &b, a.value_ * b.value_);
}

Recorded Sqrt(const Recorded& a) {
  // a.value_ is an X87, so the inner Sqrt is the X87 overload, not a recursive call.
  return Recorded::Result(Operation::kRoot, a, nullptr, Sqrt(a.value_));
}

Recorded Fabs(const Recorded& a) {
  return Recorded::Result(Operation::kMagnitude, a, nullptr, Fabs(a.value_));
}

}  // namespace Arithmetic
