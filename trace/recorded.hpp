// Recorded: an extended type that computes exactly as Arithmetic::Extended
// does and tells a listener of each step. The trace runs the shape code's own
// formulas on it (DistanceOf, AreaOf, ... in objects/ and shapes/), so every
// number the trace shows is one those formulas computed.
//
// Contract:
// - Each operation returns Arithmetic::Extended's result bit for bit:
//   widening from float, +, -, *, Sqrt, Fabs, static_cast<float> and ToSingle.
// - ToSingle gives a Single: the rounded float with the number of the rounding
//   that made it, so that widening it again is known for what it is, whatever
//   other value has the same bits.
// - With a listener set (Listen), each widening, operation and rounding to
//   single is told to it, in the order the code does them; the listener
//   numbers the values and the roundings. Without one, nothing else happens
//   and every number is 0.
// - One listener for the whole program: the trace is single-threaded.
#pragma once

#include "arithmetic/extended.hpp"

namespace Trace {

class Recorded;

enum class Operation { kSum, kDifference, kProduct, kRoot, kMagnitude };

// A value the code rounded to single and keeps, with the number of its
// rounding (0 when nobody listened).
struct Single {
  float value;
  int rounding;

  // cppcheck-suppress noExplicitConstructor ; used as the float it holds
  operator float() const noexcept { return value; }  // NOLINT(google-explicit-constructor)
};

class Listener {
 public:
  Listener() = default;
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  Listener(Listener&&) = delete;
  Listener& operator=(Listener&&) = delete;
  virtual ~Listener() = default;

  // `source` widened to extended (exactly). `source` is the float itself, so
  // its address tells which field or constant it is. Returns the value's number.
  virtual int Widened(const float& source) = 0;
  // `single`, a rounding's result, widened again. Returns the value's number.
  virtual int Rewidened(const Single& single) = 0;
  // `operation` done on `a` (and `b` for the two-operand ones, else null),
  // giving `result`. Returns the result's number.
  virtual int Computed(Operation operation, const Recorded& a, const Recorded* b,
                       Arithmetic::Extended result) = 0;
  // `a` rounded to single, giving `result`. Returns the rounding's number.
  virtual int Rounded(const Recorded& a, float result) = 0;
};

class Recorded {
 public:
  // +0.0.
  Recorded() = default;
  // Exact, and implicit like the widening of a float to long double.
  // cppcheck-suppress noExplicitConstructor ; implicit by design
  Recorded(const float& value);  // NOLINT(google-explicit-constructor)
  // cppcheck-suppress noExplicitConstructor ; implicit by design
  Recorded(const Single& value);  // NOLINT(google-explicit-constructor)

  // Rounds to single.
  explicit operator float() const;

  [[nodiscard]] Arithmetic::Extended value() const noexcept { return value_; }
  [[nodiscard]] int id() const noexcept { return id_; }

  // Sets the listener (null for none) and returns the one it replaces.
  static Listener* Listen(Listener* listener) noexcept;

  friend Recorded operator+(const Recorded& a, const Recorded& b);
  friend Recorded operator-(const Recorded& a, const Recorded& b);
  friend Recorded operator*(const Recorded& a, const Recorded& b);
  friend Recorded Sqrt(const Recorded& a);
  friend Recorded Fabs(const Recorded& a);
  friend Single ToSingle(const Recorded& a);

 private:
  Recorded(Arithmetic::Extended value, int id) : value_(value), id_(id) {}
  static Recorded Result(Operation operation, const Recorded& a, const Recorded* b,
                         Arithmetic::Extended value);

  Arithmetic::Extended value_{};
  int id_ = 0;
};

Recorded operator+(const Recorded& a, const Recorded& b);
Recorded operator-(const Recorded& a, const Recorded& b);
Recorded operator*(const Recorded& a, const Recorded& b);
[[nodiscard]] Recorded Sqrt(const Recorded& a);
[[nodiscard]] Recorded Fabs(const Recorded& a);
[[nodiscard]] Single ToSingle(const Recorded& a);

}  // namespace Trace
