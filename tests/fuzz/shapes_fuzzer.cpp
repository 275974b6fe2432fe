// libFuzzer target: arbitrary X, Y, Radius and corner values through every
// shape operation, checked against MPFR: each step worked at the precision
// the shape arithmetic names (exact products, sums rounded to 64 bits), then
// rounded once to single with mpfr_get_flt.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 16) return -1;
  float in[4];
  std::memcpy(in, data, sizeof in);
  const Shapes::Circle circle(in[0], in[1], in[2]);
  const Shapes::Rectangle rectangle(in[0], in[1], {in[2], in[3]});
  const Objects::Object& as_object = rectangle;
  Check("Distance", circle.Distance(), Distance(in[0], in[1]), in);
  Check("Circle::Area", circle.Area(), CircleArea(in[2]), in);
  Check("Circumference", circle.Circumference(), Circumference(in[2]), in);
  Check("Rectangle::Area", as_object.Area(), RectangleArea(in[0], in[1], in[2], in[3]), in);
  Check("Point::Area", Shapes::Point(in[2], in[3]).Area(), 0.0F, in);
  return 0;
}
