// The software extended type against the x87 unit, bit for bit: every
// operation the shape arithmetic uses (widening a float, +, -, *, Sqrt, Fabs,
// rounding to single), over edge values and over random bit patterns (now and
// then an encoding that no x87 operation stores), and
// along the shape formulas themselves, whose intermediates (exact squares,
// their sums, products by pi) are compared step by step. x86 only: the
// reference is long double in the x87 format.
//
// What is compared: the full 80-bit encoding (sign, exponent, significand)
// and the full 32 bits of every single result, except that a NaN matches any
// NaN. The program only asks "is it a NaN" (the number format writes "NaN" for every
// NaN), so the sign and payload of a NaN are left out.
//
// SHAPES_DIFFERENTIAL_ITERATIONS sets the random rounds (default 15,000,000;
// each draws two 80-bit patterns and five floats), SHAPES_TEST_THREADS the
// worker threads (default one per core).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "objects/objects.hpp"
#include "platform/platform.hpp"
#include "shapes/shapes.hpp"
#include "tests/extended_encoding.hpp"
#include "tests/test_threads.hpp"

namespace {

using Arithmetic::SoftExtended;
using Bits = SoftExtended::Bits;
using extended_encoding::BitsOf;
using extended_encoding::FromBits;
using extended_encoding::IsNaN;
using extended_encoding::kBias;
using extended_encoding::kIntegerBit;
using extended_encoding::Text;

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87 format");

// Counts comparisons and keeps the first few differences.
class Tally {
 public:
  void Extended(const char* what, SoftExtended soft, long double hard) {
    ++compared_;
    const Bits a = soft.ToBits();
    const Bits b = BitsOf(hard);
    if ((IsNaN(a) && IsNaN(b)) ||
        (a.significand == b.significand && a.sign_exponent == b.sign_exponent)) {
      return;
    }
    Differ(std::string(what) + ": soft " + Text(a) + ", x87 " + Text(b));
  }
  void Single(const char* what, float soft, float hard) {
    ++compared_;
    const auto a = std::bit_cast<std::uint32_t>(soft);
    const auto b = std::bit_cast<std::uint32_t>(hard);
    if ((std::isnan(soft) && std::isnan(hard)) || a == b) {
      return;
    }
    std::ostringstream text;
    text << std::hex << what << ": soft 0x" << a << ", x87 0x" << b;
    Differ(text.str());
  }
  // The inputs of the checks that follow, kept for the text of a difference.
  void Input(Bits a, Bits b) {
    pair_ = true;
    a_ = a;
    b_ = b;
  }
  void Input(const float (&in)[5]) {
    pair_ = false;
    std::copy(std::begin(in), std::end(in), std::begin(floats_));
  }
  [[nodiscard]] std::uint64_t compared() const { return compared_; }
  [[nodiscard]] std::uint64_t differences() const { return differences_; }
  [[nodiscard]] const std::vector<std::string>& first() const { return first_; }

 private:
  void Differ(const std::string& text) {
    if (++differences_ > 5) return;
    std::ostringstream inputs;
    if (pair_) {
      inputs << std::hex << "pair {0x" << a_.significand << ", 0x" << a_.sign_exponent << "} {0x"
             << b_.significand << ", 0x" << b_.sign_exponent << "}";
    } else {
      inputs << "floats" << std::hexfloat;
      for (const float v : floats_) inputs << ' ' << v;
    }
    first_.push_back(text + " for " + inputs.str());
  }
  std::uint64_t compared_ = 0;
  std::uint64_t differences_ = 0;
  bool pair_ = true;
  Bits a_{};
  Bits b_{};
  float floats_[5] = {};
  std::vector<std::string> first_;
};

// Every operation on one pair of 80-bit values.
void CheckPair(Tally& tally, Bits a_bits, Bits b_bits) {
  tally.Input(a_bits, b_bits);
  const SoftExtended a = SoftExtended::FromBits(a_bits);
  const SoftExtended b = SoftExtended::FromBits(b_bits);
  const long double x = FromBits(a_bits);
  const long double y = FromBits(b_bits);
  tally.Extended("a + b", a + b, x + y);
  tally.Extended("a - b", a - b, x - y);
  tally.Extended("a * b", a * b, x * y);
  tally.Extended("sqrt(a)", Sqrt(a), std::sqrt(x));
  tally.Extended("fabs(a)", Fabs(a), std::fabs(x));
  tally.Single("float(a)", static_cast<float>(a), static_cast<float>(x));
  tally.Single("float(a * b)", static_cast<float>(a * b), static_cast<float>(x * y));
}

// The shape formulas step by step, on x = in[0], y = in[1], radius = in[2]
// and the corner (in[3], in[4]).
void CheckShapes(Tally& tally, const float (&in)[5]) {
  tally.Input(in);
  SoftExtended s[5];
  long double h[5];
  for (int i = 0; i < 5; ++i) {
    s[i] = in[i];
    h[i] = in[i];
    tally.Extended("widen", s[i], h[i]);
    tally.Single("round trip", static_cast<float>(s[i]), in[i]);
  }
  // Distance.
  const SoftExtended sxx = s[0] * s[0];
  const SoftExtended syy = s[1] * s[1];
  const long double hxx = h[0] * h[0];
  const long double hyy = h[1] * h[1];
  tally.Extended("x * x", sxx, hxx);
  tally.Extended("y * y", syy, hyy);
  tally.Extended("x * x + y * y", sxx + syy, hxx + hyy);
  const auto ssum = static_cast<float>(sxx + syy);
  const auto hsum = static_cast<float>(hxx + hyy);
  tally.Single("sum to single", ssum, hsum);
  tally.Extended("sqrt(sum)", Sqrt(SoftExtended(hsum)), std::sqrt(static_cast<long double>(hsum)));
  tally.Single("root to single", static_cast<float>(Sqrt(SoftExtended(hsum))),
               static_cast<float>(std::sqrt(static_cast<long double>(hsum))));
  // The same final steps on |x| as the single s, so that every kind of
  // float reaches the square root.
  const float magnitude = std::fabs(in[0]);
  tally.Single("root of a single", static_cast<float>(Sqrt(SoftExtended(magnitude))),
               static_cast<float>(std::sqrt(static_cast<long double>(magnitude))));
  // Circle.
  const SoftExtended pi = Shapes::kPi;
  const SoftExtended two_pi = Shapes::kTwoPi;
  const SoftExtended srr = s[2] * s[2];
  const long double hrr = h[2] * h[2];
  tally.Extended("r * r", srr, hrr);
  tally.Extended("r * r * pi", srr * pi, hrr * Shapes::kPi);
  tally.Single("area to single", static_cast<float>(srr * pi),
               static_cast<float>(hrr * Shapes::kPi));
  tally.Extended("r * 2pi", s[2] * two_pi, h[2] * Shapes::kTwoPi);
  tally.Single("circumference to single", static_cast<float>(s[2] * two_pi),
               static_cast<float>(h[2] * Shapes::kTwoPi));
  // Rectangle.
  tally.Extended("x - cx", s[0] - s[3], h[0] - h[3]);
  const auto sd1 = static_cast<float>(s[0] - s[3]);
  const auto sd2 = static_cast<float>(s[1] - s[4]);
  const auto hd1 = static_cast<float>(h[0] - h[3]);
  const auto hd2 = static_cast<float>(h[1] - h[4]);
  tally.Single("d1", sd1, hd1);
  tally.Single("d2", sd2, hd2);
  const SoftExtended sproduct = Fabs(SoftExtended(hd1) * hd2);
  const long double hproduct = std::fabs(static_cast<long double>(hd1) * hd2);
  tally.Extended("|d1 * d2|", sproduct, hproduct);
  tally.Single("rectangle area to single", static_cast<float>(sproduct),
               static_cast<float>(hproduct));
  // And the program's own operations, whichever type the build uses.
  const Shapes::Circle circle(in[0], in[1], in[2]);
  tally.Single("Distance", circle.Distance(), static_cast<float>(Sqrt(SoftExtended(hsum))));
  tally.Single("Circle::Area", circle.Area(), static_cast<float>(hrr * Shapes::kPi));
  tally.Single("Rectangle::Area", Shapes::Rectangle(in[0], in[1], {in[3], in[4]}).Area(),
               static_cast<float>(hproduct));
}

// --- Inputs ---------------------------------------------------------------------

std::uint16_t Field(int exponent) { return static_cast<std::uint16_t>(exponent + kBias); }

Bits Make(bool negative, int field, std::uint64_t significand) {
  // Canonical: the integer bit is set exactly when the exponent field is not
  // zero (what an x87 unit ever stores from these operations).
  significand = field == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
  return {significand,
          static_cast<std::uint16_t>((negative ? 0x8000 : 0) | std::clamp(field, 0, 0x7FFF))};
}

std::vector<float> EdgeFloats() {
  std::vector<float> values;
  for (const std::uint32_t bits :
       {0x00000000U, 0x00000001U, 0x00000002U, 0x007FFFFFU, 0x00800000U, 0x00800001U, 0x3F800000U,
        0x3F800001U, 0x3F7FFFFFU, 0x7F7FFFFFU, 0x7F7FFFFEU, 0x7F800000U, 0x7FC00000U, 0x7F800001U,
        0x5F800000U,  // 2^64: its square is 2^128, past the single range
        0x5F7FFFFFU,  // just below: the square rounds to the largest float or overflows
        0x1A000000U,  // 2^-75: its square 2^-150 is a tie at the subnormal bottom
        0x1A400000U,  // 1.5 * 2^-75
        0x1F800000U,  // 2^-64
        0x40490FDBU,  // pi
        0x40C90FDBU,  // two pi
        0x4B800000U,  // 2^24
        0x4B800001U, 0x33800000U, 0x34000000U, 0x41280000U, 0x40A80000U, 0x41200000U}) {
    values.push_back(std::bit_cast<float>(bits));
    values.push_back(std::bit_cast<float>(bits | 0x80000000U));
  }
  return values;
}

std::vector<Bits> EdgeExtended() {
  std::vector<Bits> values;
  const std::uint64_t all = ~std::uint64_t{0};
  for (const bool negative : {false, true}) {
    for (const Bits& b : std::initializer_list<Bits>{
             {0, 0},                // zero
             {1, 0},                // the smallest denormal
             {kIntegerBit - 1, 0},  // the largest denormal
             {kIntegerBit, 1},      // the smallest normal
             {kIntegerBit | 1, 1},
             {all, 0x7FFE},  // the largest value
             {kIntegerBit, 0x7FFE},
             {kIntegerBit, 0x7FFF},                       // infinity
             {kIntegerBit | (kIntegerBit >> 1), 0x7FFF},  // quiet NaN
             {kIntegerBit, Field(0)},                     // 1
             {kIntegerBit | 1, Field(0)},                 // 1 + 2^-63
             {all, Field(-1)},                            // 1 - 2^-64
             {kIntegerBit, Field(-64)},                   // 2^-64: half an ulp of 1
             {kIntegerBit | (kIntegerBit >> 1), Field(-64)},
             {kIntegerBit, Field(-65)},
             {kIntegerBit | 1, Field(-65)},  // 1 minus it: its last bit, shifted out, breaks a tie
             {kIntegerBit, Field(-8191)},    // squares near the denormal range
             {kIntegerBit, Field(8191)},     // squares near overflow
             {all, Field(8191)},
             {kIntegerBit | (std::uint64_t{1} << 39), Field(0)},  // a tie of the 24-bit rounding
             {kIntegerBit | (std::uint64_t{3} << 39), Field(0)},
             {kIntegerBit | (std::uint64_t{1} << 39), Field(-150)},  // a tie at a subnormal single
             {kIntegerBit, Field(-150)},
             {all, Field(127)},                 // rounds up to 2^128: overflow
             {0xFFFFFF7FFFFFFFFF, Field(127)},  // just below the overflow tie
             {kIntegerBit, Field(-16000)},
         }) {
      values.push_back(
          {b.significand, static_cast<std::uint16_t>(b.sign_exponent | (negative ? 0x8000 : 0))});
    }
  }
  for (const float f : EdgeFloats()) {
    values.push_back(BitsOf(static_cast<long double>(f)));
  }
  return values;
}

// Random 80-bit operands of several kinds, the second often tied to the first
// so that sums cancel or round and products meet ties.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Next() { return random_(); }
  int Uniform(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool Coin() { return (Next() & 1) != 0; }

  // A significand with only its top `bits` bits random: short ones make
  // exact ties in products and sums.
  std::uint64_t Short(int bits) {
    return bits >= 64 ? Next() : kIntegerBit | (Next() & ~(~std::uint64_t{0} >> bits));
  }

  // One pair in eight has an encoding that no x87 operation stores: one
  // operand's integer bit flipped (a pseudo-denormal, an unnormal, a
  // pseudo-infinity or a pseudo-NaN, after its exponent field), or a
  // pseudo-denormal beside a value at the bottom of the range.
  void Pair(Bits& a, Bits& b) {
    CanonicalPair(a, b);
    switch (Next() % 16) {
      case 0:
        (Coin() ? a : b).significand ^= kIntegerBit;
        return;
      case 1:
        a = {Next() | kIntegerBit, static_cast<std::uint16_t>(Coin() ? 0x8000 : 0)};
        b = Make(Coin(), Uniform(0, 3), Next());
        if (Coin()) std::swap(a, b);
        return;
      default:
        return;
    }
  }

  void CanonicalPair(Bits& a, Bits& b) {
    switch (Next() % 6) {
      case 0: {  // any canonical patterns
        a = Make(Coin(), static_cast<int>(Next() & 0x7FFF), Next());
        b = Make(Coin(), static_cast<int>(Next() & 0x7FFF), Next());
        return;
      }
      case 1: {  // moderate exponents, close to each other
        const int e = Uniform(-300, 300);
        a = Make(Coin(), kBias + e, Next());
        b = Make(Coin(), kBias + e + Uniform(-70, 70), Next());
        return;
      }
      case 2: {  // short significands: ties of + and *
        const int e = Uniform(-100, 100);
        a = Make(Coin(), kBias + e, Short(Uniform(1, 64)));
        b = Make(Coin(), kBias + e + Uniform(-66, 66), Short(Uniform(1, 8)));
        return;
      }
      case 3: {  // near cancellation: b is -a with its last bits changed
        const int e = Uniform(-300, 300);
        const std::uint64_t s = Next();
        a = Make(false, kBias + e, s);
        b = Make(true, kBias + e - Uniform(0, 1), s ^ (Next() >> Uniform(1, 63)));
        return;
      }
      case 4: {  // products and sums at the ends of the range
        const bool low = Coin();
        const int e = low ? Uniform(-8260, -8150) : Uniform(8150, 8200);
        a = Make(Coin(), kBias + e, Short(Uniform(1, 64)));
        b = Make(Coin(), kBias + e + Uniform(-40, 40), Short(Uniform(1, 64)));
        if (Coin()) a = Make(Coin(), low ? Uniform(0, 70) : Uniform(0x7FFE - 70, 0x7FFE), Next());
        return;
      }
      default: {  // the 24-bit rounding: ties, near ties, single subnormals, overflow
        const int e = Uniform(-160, 130);
        const int position = e >= -126 ? 40 : std::min(63, 40 + (-126 - e));
        const std::uint64_t half = std::uint64_t{1} << (position - 1);
        const std::uint64_t kept = Next() & ~((half << 1) - 1);
        const std::uint64_t tails[] = {half, half - 1, half + 1, 0, (half << 1) - 1};
        a = Make(Coin(), kBias + e, kept | tails[Next() % 5]);
        b = Make(Coin(), kBias + Uniform(-40, 40), Short(Uniform(1, 24)));
        return;
      }
    }
  }

  float Single(int near_exponent) {
    if (Next() % 4 == 0) {
      return std::bit_cast<float>(static_cast<std::uint32_t>(Next()));  // any bit pattern
    }
    const int e = std::clamp(near_exponent + Uniform(-70, 70), 0, 254);
    const auto bits = static_cast<std::uint32_t>((Next() & 0x807FFFFF) | (std::uint64_t(e) << 23));
    return std::bit_cast<float>(bits);
  }

  void Floats(float (&in)[5]) {
    const int base = Uniform(1, 254);
    for (float& v : in) v = Single(base);
    if (Coin())
      in[3] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(in[0]) ^
                                   static_cast<std::uint32_t>(Next() & 0x80FFFFFF));
  }

 private:
  std::mt19937_64 random_;
};

std::uint64_t Iterations() {
  const char* text = std::getenv("SHAPES_DIFFERENTIAL_ITERATIONS");
  const long long n = text == nullptr ? 15000000 : std::atoll(text);
  return n < 1 ? 1 : static_cast<std::uint64_t>(n);
}

void ExpectNoDifference(const Tally& tally) {
  for (const std::string& difference : tally.first()) ADD_FAILURE() << difference;
  EXPECT_EQ(tally.differences(), 0U) << "of " << tally.compared() << " comparisons";
}

TEST(SoftExtendedDifferential, EdgeValues) {
  Platform::InitFloatingPoint();
  Tally tally;
  const std::vector<Bits> extended = EdgeExtended();
  for (const Bits& a : extended) {
    for (const Bits& b : extended) CheckPair(tally, a, b);
  }
  const std::vector<float> singles = EdgeFloats();
  for (const float x : singles) {
    for (const float y : singles) {
      for (const float c : {singles[0], x, y, -y, 1.0F}) {
        const float in[5] = {x, y, c == singles[0] ? x : c, c, y};
        CheckShapes(tally, in);
      }
    }
  }
  ExpectNoDifference(tally);
  RecordProperty("comparisons", std::to_string(tally.compared()));
}

TEST(SoftExtendedDifferential, RandomPatterns) {
  const std::uint64_t iterations = Iterations();
  const unsigned threads = test_threads::Count();
  std::vector<Tally> tallies(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Platform::InitFloatingPoint();  // the x87 unit's mode is per thread
      Generator generator(20261215 + t);
      for (std::uint64_t i = t; i < iterations; i += threads) {
        Bits a{};
        Bits b{};
        generator.Pair(a, b);
        CheckPair(tallies[t], a, b);
        float in[5];
        generator.Floats(in);
        CheckShapes(tallies[t], in);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  std::uint64_t compared = 0;
  for (const Tally& tally : tallies) {
    ExpectNoDifference(tally);
    compared += tally.compared();
  }
  // Two 80-bit patterns and five floats a round.
  RecordProperty("random_patterns", std::to_string(iterations * 7));
  RecordProperty("comparisons", std::to_string(compared));
  std::printf("%llu random patterns, %llu comparisons\n",
              static_cast<unsigned long long>(iterations * 7),
              static_cast<unsigned long long>(compared));
}

}  // namespace
