// libFuzzer target: arbitrary X, Y, Radius and corner values through every
// shape operation, checked against MPFR: each step worked at the precision
// the shape arithmetic names (exact products, sums rounded to 64 bits), then
// rounded once to single with mpfr_get_flt. The same formulas are worked in
// the software extended type as well, whichever type the build's shape code
// uses. Inputs of 36 bytes or more also carry two arbitrary 80-bit patterns
// (bytes 16 to 35, little-endian significand then sign and exponent): every
// operation of the software extended type on them is checked against MPFR
// at 64 bits within the x87 format's exponent range, denormals included.
// <cstdint> before <mpfr.h>: MPFR declares its intmax_t functions
// (mpfr_set_uj_2exp, mpfr_get_uj) only after it.
#include <cstdint>

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "objects/objects.hpp"
#include "shapes/shapes.hpp"

namespace {

// An MPFR number of a given precision, freed on scope exit.
class Real {
 public:
  explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  Real(mpfr_prec_t precision, float v) : Real(precision) { mpfr_set_flt(value_, v, MPFR_RNDN); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  ~Real() { mpfr_clear(value_); }
  mpfr_ptr get() { return value_; }
  [[nodiscard]] float ToSingle() const { return mpfr_get_flt(value_, MPFR_RNDN); }

 private:
  mpfr_t value_;
};

constexpr mpfr_prec_t kExact = 128;  // enough for every product formed here
constexpr mpfr_prec_t kExtended = 64;

float Distance(float x, float y) {
  Real xx(kExact, x), yy(kExact, y), sum(kExtended);
  mpfr_sqr(xx.get(), xx.get(), MPFR_RNDN);
  mpfr_sqr(yy.get(), yy.get(), MPFR_RNDN);
  mpfr_add(sum.get(), xx.get(), yy.get(), MPFR_RNDN);
  const float s = sum.ToSingle();
  if (s == 0.0F) return s;
  Real root(24, s);
  mpfr_sqrt(root.get(), root.get(), MPFR_RNDN);  // correctly rounded to 24 bits
  return root.ToSingle();
}

float CircleArea(float radius) {
  Real square(kExact, radius), pi(kExact, Shapes::kPi), area(kExtended);
  mpfr_sqr(square.get(), square.get(), MPFR_RNDN);
  mpfr_mul(area.get(), square.get(), pi.get(), MPFR_RNDN);
  return area.ToSingle();
}

float Circumference(float radius) {
  Real r(kExact, radius), two_pi(kExact, Shapes::kTwoPi);
  mpfr_mul(r.get(), r.get(), two_pi.get(), MPFR_RNDN);
  return r.ToSingle();
}

float RectangleArea(float x, float y, float cx, float cy) {
  Real d1(kExtended), d2(kExtended), a(kExact, x), b(kExact, y), c(kExact, cx), d(kExact, cy);
  mpfr_sub(d1.get(), a.get(), c.get(), MPFR_RNDN);
  mpfr_sub(d2.get(), b.get(), d.get(), MPFR_RNDN);
  Real w(kExact, d1.ToSingle()), h(kExact, d2.ToSingle());
  mpfr_mul(w.get(), w.get(), h.get(), MPFR_RNDN);
  mpfr_abs(w.get(), w.get(), MPFR_RNDN);
  return w.ToSingle();
}

void Check(const char* what, float got, float expected, const float (&in)[4]) {
  const bool same = (std::isnan(got) && std::isnan(expected)) ||
                    std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(expected);
  if (!same) {
    std::fprintf(stderr, "%s(%a, %a, %a, %a) = %a, expected %a\n", what, in[0], in[1], in[2], in[3],
                 got, expected);
    std::abort();
  }
}

// --- The software extended type --------------------------------------------

using Arithmetic::SoftExtended;
using Bits = SoftExtended::Bits;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// The shape formulas written out in SoftExtended, as the shape code reads.
float SoftDistance(float x, float y) {
  const SoftExtended sx = x;
  const SoftExtended sy = y;
  const auto sum = static_cast<float>(sx * sx + sy * sy);
  if (sum == 0.0F) return sum;
  return static_cast<float>(Sqrt(SoftExtended(sum)));
}
float SoftCircleArea(float radius) {
  const SoftExtended r = radius;
  return static_cast<float>(r * r * SoftExtended(Shapes::kPi));
}
float SoftCircumference(float radius) {
  return static_cast<float>(SoftExtended(radius) * Shapes::kTwoPi);
}
float SoftRectangleArea(float x, float y, float cx, float cy) {
  const auto d1 = static_cast<float>(SoftExtended(x) - cx);
  const auto d2 = static_cast<float>(SoftExtended(y) - cy);
  return static_cast<float>(Fabs(SoftExtended(d1) * d2));
}

// The x87 format's range in MPFR's terms (significand in [1/2, 1)): the
// smallest denormal is 2^-16445, the largest value just below 2^16384.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

// An 80-bit pattern as an MPFR number (precision 64); false for the patterns
// that are NaN (an unnormal, pseudo-infinities and pseudo-NaNs included).
bool SetExact(Real& out, Bits bits) {
  const int field = bits.sign_exponent & 0x7FFF;
  const bool negative = (bits.sign_exponent & 0x8000) != 0;
  if (field == 0x7FFF) {
    if (bits.significand != kIntegerBit) return false;
    mpfr_set_inf(out.get(), negative ? -1 : 1);
    return true;
  }
  if (field != 0 && (bits.significand & kIntegerBit) == 0) return false;
  const long exponent = (field == 0 ? 1 : field) - 16383 - 63;
  mpfr_set_uj_2exp(out.get(), bits.significand, exponent, MPFR_RNDN);  // exact
  if (negative) mpfr_neg(out.get(), out.get(), MPFR_RNDN);
  return true;
}

// The x87 encoding of an MPFR number already rounded to the format.
Bits Encode(Real& value) {
  mpfr_ptr v = value.get();
  const std::uint16_t sign = mpfr_signbit(v) != 0 ? 0x8000 : 0;
  if (mpfr_inf_p(v) != 0) return {kIntegerBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
  if (mpfr_zero_p(v) != 0) return {0, sign};
  const mpfr_exp_t exponent = mpfr_get_exp(v) - 1;  // of the leading bit
  Real scaled(64);
  mpfr_abs(scaled.get(), v, MPFR_RNDN);
  mpfr_mul_2si(scaled.get(), scaled.get(), 63 - exponent, MPFR_RNDN);  // exact
  std::uint64_t significand = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  if (exponent < -16382) {
    significand >>= -16382 - exponent;  // denormal: exact after subnormalize
    return {significand, sign};
  }
  return {significand, static_cast<std::uint16_t>(sign | (exponent + 16383))};
}

// Rounds an exact result with ternary value `t` into the x87 range.
void FitRange(Real& value, int t) {
  t = mpfr_check_range(value.get(), t, MPFR_RNDN);
  mpfr_subnormalize(value.get(), t, MPFR_RNDN);
}

bool IsNaN(Bits bits) {
  return (bits.sign_exponent & 0x7FFF) == 0x7FFF && bits.significand != kIntegerBit;
}

void CheckBits(const char* what, SoftExtended got, Real& expected, Bits a, Bits b) {
  const Bits g = got.ToBits();
  const bool nan = mpfr_nan_p(expected.get()) != 0;
  Bits e{};
  if (!nan) e = Encode(expected);
  const bool same =
      nan ? IsNaN(g)
          : !IsNaN(g) && g.significand == e.significand && g.sign_exponent == e.sign_exponent;
  if (!same) {
    std::fprintf(stderr,
                 "%s({0x%016llx, 0x%04x}, {0x%016llx, 0x%04x}) = {0x%016llx, 0x%04x}, expected "
                 "{0x%016llx, 0x%04x}%s\n",
                 what, static_cast<unsigned long long>(a.significand), a.sign_exponent,
                 static_cast<unsigned long long>(b.significand), b.sign_exponent,
                 static_cast<unsigned long long>(g.significand), g.sign_exponent,
                 static_cast<unsigned long long>(e.significand), e.sign_exponent,
                 nan ? " (NaN)" : "");
    std::abort();
  }
}

void CheckOperations(Bits a_bits, Bits b_bits) {
  const mpfr_exp_t saved_min = mpfr_get_emin();
  const mpfr_exp_t saved_max = mpfr_get_emax();
  mpfr_set_emin(kMinExponent);
  mpfr_set_emax(kMaxExponent);
  Real a(64), b(64);
  const bool a_number = SetExact(a, a_bits);
  const bool b_number = SetExact(b, b_bits);
  if (!a_number) mpfr_set_nan(a.get());
  if (!b_number) mpfr_set_nan(b.get());
  const SoftExtended x = SoftExtended::FromBits(a_bits);
  const SoftExtended y = SoftExtended::FromBits(b_bits);

  Real sum(64), difference(64), product(64), root(64);
  FitRange(sum, mpfr_add(sum.get(), a.get(), b.get(), MPFR_RNDN));
  FitRange(difference, mpfr_sub(difference.get(), a.get(), b.get(), MPFR_RNDN));
  FitRange(product, mpfr_mul(product.get(), a.get(), b.get(), MPFR_RNDN));
  FitRange(root, mpfr_sqrt(root.get(), a.get(), MPFR_RNDN));
  CheckBits("add", x + y, sum, a_bits, b_bits);
  CheckBits("sub", x - y, difference, a_bits, b_bits);
  CheckBits("mul", x * y, product, a_bits, b_bits);
  CheckBits("sqrt", Sqrt(x), root, a_bits, b_bits);
  // Fabs clears the sign bit of any pattern, as the x87 unit's fabs does.
  const Bits magnitude = Fabs(x).ToBits();
  if (magnitude.significand != a_bits.significand ||
      magnitude.sign_exponent != (a_bits.sign_exponent & 0x7FFF)) {
    std::fprintf(stderr, "fabs({0x%016llx, 0x%04x}) = {0x%016llx, 0x%04x}\n",
                 static_cast<unsigned long long>(a_bits.significand), a_bits.sign_exponent,
                 static_cast<unsigned long long>(magnitude.significand), magnitude.sign_exponent);
    std::abort();
  }

  // Rounding to single, of an operand and of the product.
  const float single = mpfr_get_flt(b.get(), MPFR_RNDN);
  const float product_single = mpfr_get_flt(product.get(), MPFR_RNDN);
  const float in[4] = {single, product_single, 0.0F, 0.0F};
  mpfr_set_emin(saved_min);
  mpfr_set_emax(saved_max);
  Check("float(b)", static_cast<float>(y), single, in);
  Check("float(a * b)", static_cast<float>(x * y), product_single, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 16) return -1;
  float in[4];
  std::memcpy(in, data, sizeof in);
  const Shapes::Circle circle(in[0], in[1], in[2]);
  const Shapes::Rectangle rectangle(in[0], in[1], {in[2], in[3]});
  const Objects::Object& as_object = rectangle;
  const float distance = Distance(in[0], in[1]);
  const float area = CircleArea(in[2]);
  const float circumference = Circumference(in[2]);
  const float rectangle_area = RectangleArea(in[0], in[1], in[2], in[3]);
  Check("Distance", circle.Distance(), distance, in);
  Check("Circle::Area", circle.Area(), area, in);
  Check("Circumference", circle.Circumference(), circumference, in);
  Check("Rectangle::Area", as_object.Area(), rectangle_area, in);
  Check("Point::Area", Shapes::Point(in[2], in[3]).Area(), 0.0F, in);
  Check("SoftExtended Distance", SoftDistance(in[0], in[1]), distance, in);
  Check("SoftExtended Circle::Area", SoftCircleArea(in[2]), area, in);
  Check("SoftExtended Circumference", SoftCircumference(in[2]), circumference, in);
  Check("SoftExtended Rectangle::Area", SoftRectangleArea(in[0], in[1], in[2], in[3]),
        rectangle_area, in);
  if (size >= 36) {
    Bits a{};
    Bits b{};
    std::memcpy(&a.significand, data + 16, 8);
    std::memcpy(&a.sign_exponent, data + 24, 2);
    std::memcpy(&b.significand, data + 26, 8);
    std::memcpy(&b.sign_exponent, data + 34, 2);
    CheckOperations(a, b);
  }
  return 0;
}
