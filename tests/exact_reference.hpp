// Exact: the shape tests' references, exact binary values formed from floats,
// rounded to a 64-bit significand (ties to even) as the extended type rounds,
// then to single. Neither the x87 unit nor SoftExtended is used.
//
// The build picks the backing: IEEE quadruple precision (SHAPES_TEST_QUAD
// names the type: __float128, or long double where that is quadruple; 113
// bits, exact for every value the tests form where it matters) or, where the
// compiler has neither (32-bit Arm, MSVC), MPFR at 640 bits
// (SHAPES_TEST_MPFR), exact for every sum of two squares of floats.
#ifndef SHAPES_TESTS_EXACT_REFERENCE_HPP_
#define SHAPES_TESTS_EXACT_REFERENCE_HPP_

#include <cmath>

#if defined(SHAPES_TEST_MPFR)
#include <mpfr.h>

#include <utility>

class Exact {
 public:
  explicit Exact(float v) : Exact() { mpfr_set_flt(v_, v, MPFR_RNDN); }
  Exact(const Exact& other) : Exact() { mpfr_set(v_, other.v_, MPFR_RNDN); }
  Exact& operator=(Exact other) {
    mpfr_swap(v_, other.v_);
    return *this;
  }
  ~Exact() { mpfr_clear(v_); }

  static Exact TwoTo(int k) {
    Exact r;
    mpfr_set_ui_2exp(r.v_, 1, k, MPFR_RNDN);
    return r;
  }
  friend Exact operator+(const Exact& a, const Exact& b) { return Apply(mpfr_add, a, b); }
  friend Exact operator-(const Exact& a, const Exact& b) { return Apply(mpfr_sub, a, b); }
  friend Exact operator*(const Exact& a, const Exact& b) { return Apply(mpfr_mul, a, b); }
  friend Exact operator-(const Exact& a) {
    Exact r;
    mpfr_neg(r.v_, a.v_, MPFR_RNDN);
    return r;
  }
  friend bool operator==(const Exact& a, const Exact& b) { return mpfr_equal_p(a.v_, b.v_) != 0; }

  // The value rounded to a 64-bit significand, ties to even.
  [[nodiscard]] Exact RoundedTo64Bits() const {
    mpfr_t narrow;
    mpfr_init2(narrow, 64);
    mpfr_set(narrow, v_, MPFR_RNDN);
    Exact r;
    mpfr_set(r.v_, narrow, MPFR_RNDN);
    mpfr_clear(narrow);
    return r;
  }
  // Correctly rounded to single, subnormals included.
  explicit operator float() const { return mpfr_get_flt(v_, MPFR_RNDN); }

 private:
  Exact() { mpfr_init2(v_, 640); }
  template <typename Operation>
  static Exact Apply(Operation operation, const Exact& a, const Exact& b) {
    Exact r;
    operation(r.v_, a.v_, b.v_, MPFR_RNDN);
    return r;
  }

  mpfr_t v_;
};

#elif defined(SHAPES_TEST_QUAD)

class Exact {
 public:
  using Quad = SHAPES_TEST_QUAD;

  explicit Exact(float v) : v_(v) {}

  static Exact TwoTo(int k) { return Exact(static_cast<Quad>(std::ldexp(1.0, k))); }
  friend Exact operator+(Exact a, Exact b) { return Exact(a.v_ + b.v_); }
  friend Exact operator-(Exact a, Exact b) { return Exact(a.v_ - b.v_); }
  friend Exact operator*(Exact a, Exact b) { return Exact(a.v_ * b.v_); }
  friend Exact operator-(Exact a) { return Exact(-a.v_); }
  friend bool operator==(Exact a, Exact b) { return a.v_ == b.v_; }

  // Rounds to a 64-bit significand, ties to even, in Quad arithmetic: adding
  // C = 1.5 * 2^(e + 49), for the leading bit at 2^e, leaves a sum whose last
  // bit weighs 2^(e - 63), so the addition rounds there; taking C away again
  // is exact. Every exact value formed here lies between 2^-300 and 2^260,
  // well inside the range of double, which finds e.
  [[nodiscard]] Exact RoundedTo64Bits() const {
    const Quad v = v_;
    if (v == 0 || v != v || v - v != 0) {
      return *this;  // zero, NaN, infinity
    }
    int e = std::ilogb(static_cast<double>(v));
    const Quad magnitude = v < 0 ? -v : v;
    if (magnitude < static_cast<Quad>(std::ldexp(1.0, e))) {
      --e;  // the conversion to double carried up to the next power of two
    }
    const auto c = static_cast<Quad>(std::ldexp(1.5, e + 49));
    const Quad sum = v + c;
    return Exact(sum - c);
  }
  // Correctly rounded to single: the conversion is IEEE's.
  explicit operator float() const { return static_cast<float>(v_); }

 private:
  explicit Exact(Quad v) : v_(v) {}

  Quad v_;
};

#else
#error "the references need SHAPES_TEST_QUAD or SHAPES_TEST_MPFR"
#endif

#endif  // SHAPES_TESTS_EXACT_REFERENCE_HPP_
