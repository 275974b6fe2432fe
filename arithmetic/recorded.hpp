// Recorded: an extended type that computes exactly as X87 does and tells a
// listener of each operation. The trace builds the shape code once more on
// it (SHAPES_RECORDED=1, arithmetic/extended.hpp), so every number the trace
// shows is one the shape code itself computed.
//
// Contract:
// - Each operation returns X87's result bit for bit: widening from float,
//   +, -, *, Sqrt, Fabs and static_cast<float>, as Extended offers them.
// - With a listener set (Listen), each widening, operation and rounding to
//   single is told to it, in the order the code does them; the listener
//   gives each new value its number (id). Without one, nothing else happens
//   and every id is 0.
// - One listener for the whole program: the shape code is single-threaded.
#pragma once

#include "arithmetic/extended.hpp"

namespace Arithmetic {

class Recorded;

enum class Operation { kSum, kDifference, kProduct, kRoot, kMagnitude };

class Listener {
 public:
  Listener() = default;
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  Listener(Listener&&) = delete;
  Listener& operator=(Listener&&) = delete;
  virtual ~Listener() = default;

  // `source` widened to extended (exactly). `source` is the float itself, so
  // its address tells which field or constant it is. Returns the value's id.
  virtual int Widened(const float& source) = 0;
  // `operation` done on `a` (and `b` for the two-operand ones, else null),
  // giving `result`. Returns the result's id.
  virtual int Computed(Operation operation, const Recorded& a, const Recorded* b, X87 result) = 0;
  // `a` rounded to single, giving `result`.
  virtual void Rounded(const Recorded& a, float result) = 0;
};

class Recorded {
 public:
  // +0.0.
  Recorded() = default;
  // Exact, and implicit like the widening of a float to long double.
  // cppcheck-suppress noExplicitConstructor ; implicit by design
  Recorded(const float& value);  // NOLINT(google-explicit-constructor)

  // Rounds to single.
  explicit operator float() const;

  [[nodiscard]] X87 value() const noexcept { return value_; }
  [[nodiscard]] int id() const noexcept { return id_; }

  // Sets the listener (null for none) and returns the one it replaces.
  static Listener* Listen(Listener* listener) noexcept;

  friend Recorded operator+(const Recorded& a, const Recorded& b);
  friend Recorded operator-(const Recorded& a, const Recorded& b);
  friend Recorded operator*(const Recorded& a, const Recorded& b);
  friend Recorded Sqrt(const Recorded& a);
  friend Recorded Fabs(const Recorded& a);

 private:
  Recorded(X87 value, int id) : value_(value), id_(id) {}
  static Recorded Result(Operation operation, const Recorded& a, const Recorded* b, X87 value);

  X87 value_{};
  int id_ = 0;
};

Recorded operator+(const Recorded& a, const Recorded& b);
Recorded operator-(const Recorded& a, const Recorded& b);
Recorded operator*(const Recorded& a, const Recorded& b);
[[nodiscard]] Recorded Sqrt(const Recorded& a);
[[nodiscard]] Recorded Fabs(const Recorded& a);

}  // namespace Arithmetic
