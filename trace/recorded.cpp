/*
 * Computes on extended values and reports each step to the current listener, if there is one. The
 * id the listener returns is stored with the result, so a later step's operands identify the steps
 * that made them. Without a listener the values are the same and the ids are 0.
 */
#include "trace/recorded.hpp"

namespace Trace {
namespace {

using Arithmetic::Extended;

// Not owned: a listener must live until Listen replaces it.
Listener* current_listener = nullptr;

}  // namespace

Recorded::Recorded(const float& value)
    : value_(value), id_(current_listener != nullptr ? current_listener->Widened(value) : 0) {}

Recorded::Recorded(const Single& value)
    : value_(value.value),
      id_(current_listener != nullptr ? current_listener->Rewidened(value) : 0) {}

// Goes through ToSingle so that the rounding is reported too; the id is dropped.
Recorded::operator float() const { return ToSingle(*this).value; }

Single ToSingle(const Recorded& a) {
  const auto result = static_cast<float>(a.value_);
  return {result, current_listener != nullptr ? current_listener->Rounded(a, result) : 0};
}

// Returns the listener it replaces so that the caller can put it back; null stops the reports.
Listener* Recorded::Listen(Listener* listener) noexcept {
  Listener* const previous = current_listener;
  current_listener = listener;
  return previous;
}

Recorded Recorded::Result(Operation operation, const Recorded& a, const Recorded* b,
                          Extended value) {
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
  using Arithmetic::Sqrt;
  // The using declaration hides this function's own name, so the call takes the bare extended
  // value.
  return Recorded::Result(Operation::kRoot, a, nullptr, Sqrt(a.value_));
}

Recorded Fabs(const Recorded& a) {
  using Arithmetic::Fabs;
  return Recorded::Result(Operation::kMagnitude, a, nullptr, Fabs(a.value_));
}

}  // namespace Trace
