// The extended type the shape arithmetic is done in: the 80-bit x87 extended
// format, as long double where that is the x87 format, and as SoftExtended,
// the same format worked in integers, where it is not (or when the build asks
// for it with SHAPES_SOFT_EXTENDED=1). The results are the same bit for bit.
//
// Contract: Extended offers what the shape code may use, and nothing more:
// widening from float, +, -, *, Sqrt, Fabs, static_cast<float> and ToSingle. Nothing
// here fails or throws; every bit pattern is a valid operand.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Arithmetic {

// A value of the x87 80-bit extended format, with the x87 unit's results for
// the operations the shape arithmetic uses, worked in integers: no
// floating-point instruction is used, so neither the CPU nor its
// floating-point mode changes a result. The x87 unit's mode is the one start-up
// sets: 64-bit precision, round to nearest with ties to even, every exception
// masked.
// - Widening from float is exact (a signalling NaN comes back quiet).
// - +, - and * round the exact result once to a 64-bit significand, ties to
//   even. Below the normal range (2^-16382) the result is rounded to the
//   format's denormal grid; at 2^16384 and above it becomes an infinity.
// - Sqrt is the correctly rounded square root, Fabs clears the sign.
// - The explicit conversion to float rounds once to nearest, ties to even, to
//   a subnormal or a zero below the single normal range and to an infinity
//   above it.
// - Zeros and infinities follow IEEE 754 (x - x is +0.0, -0.0 + -0.0 is -0.0,
//   the square root of -0.0 is -0.0). An invalid operation (Inf - Inf,
//   0 * Inf, the square root of a value below zero) gives the x87 default
//   NaN. An operation on a NaN gives a NaN; which one (sign and payload) is
//   not part of the contract.
class SoftExtended {
 public:
  // The x87 encoding: the significand with its explicit integer bit, then
  // the sign (bit 15) and the exponent biased by 16383 (bits 0 to 14).
  struct Bits {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
  };

  // +0.0.
  constexpr SoftExtended() = default;
  // Exact, and implicit like the widening of a float to long double.
  // cppcheck-suppress noExplicitConstructor ; implicit by design
  SoftExtended(float value) noexcept;  // NOLINT(google-explicit-constructor)

  // Rounds to single (see above).
  explicit operator float() const noexcept;

  // Any 80-bit pattern; the ones an x87 unit refuses as operands (an
  // unnormal, a pseudo-infinity, a pseudo-NaN) count as NaN.
  [[nodiscard]] static constexpr SoftExtended FromBits(Bits bits) noexcept {
    SoftExtended value;
    value.significand_ = bits.significand;
    value.sign_exponent_ = bits.sign_exponent;
    return value;
  }
  // The x87 encoding of the value: what an x87 unit would hold.
  [[nodiscard]] constexpr Bits ToBits() const noexcept { return {significand_, sign_exponent_}; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept;
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept;
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept;
  friend constexpr SoftExtended operator-(SoftExtended a) noexcept {
    a.sign_exponent_ ^= kSignBit;
    return a;
  }
  friend SoftExtended Sqrt(SoftExtended a) noexcept;
  [[nodiscard]] friend constexpr SoftExtended Fabs(SoftExtended a) noexcept {
    a.sign_exponent_ &= static_cast<std::uint16_t>(~kSignBit);
    return a;
  }

 private:
  static constexpr std::uint16_t kSignBit = 0x8000;

  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept;
SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept;
SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept;
[[nodiscard]] SoftExtended Sqrt(SoftExtended a) noexcept;
constexpr SoftExtended Fabs(SoftExtended a) noexcept;

// True when the shape arithmetic runs on SoftExtended: where long double is
// not the x87 format, or where the build asks for it (SHAPES_SOFT_EXTENDED=1).
#ifdef SHAPES_SOFT_EXTENDED
inline constexpr bool kSoftExtended = SHAPES_SOFT_EXTENDED != 0;
#else
inline constexpr bool kSoftExtended = !(std::numeric_limits<long double>::digits == 64 &&
                                        std::numeric_limits<long double>::max_exponent == 16384);
#endif

// The type the shape code computes in: the x87 format as this build works
// it, long double or SoftExtended, with a 64-bit significand either way. The
// shape code reads the same on both: widening from float, +, -, *, Sqrt,
// Fabs and static_cast<float>.
using Extended = std::conditional_t<kSoftExtended, SoftExtended, long double>;
static_assert(kSoftExtended || (std::numeric_limits<long double>::digits == 64 &&
                                std::numeric_limits<long double>::max_exponent == 16384),
              "long double is not the x87 80-bit extended format: build without "
              "SHAPES_SOFT_EXTENDED=0");

// The x87 encoding of a value of either extended type: what an x87 unit would
// hold. The long double form exists only where long double is the x87 format
// (x86, little-endian: the significand's 8 bytes, then sign and exponent).
[[nodiscard]] constexpr SoftExtended::Bits EncodingOf(SoftExtended value) noexcept {
  return value.ToBits();
}
template <class T>
requires std::is_same_v<T, long double>
[[nodiscard]] SoftExtended::Bits EncodingOf(T value) noexcept {
  static_assert(
      std::numeric_limits<T>::digits == 64 && std::numeric_limits<T>::max_exponent == 16384,
      "long double is not the x87 80-bit extended format here");
  const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
  SoftExtended::Bits bits{};
  std::memcpy(&bits.significand, bytes.data(), sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, bytes.data() + sizeof bits.significand,
              sizeof bits.sign_exponent);
  return bits;
}

// The long double forms, for the x87 path.
[[nodiscard]] inline long double Sqrt(long double value) { return std::sqrt(value); }
[[nodiscard]] inline long double Fabs(long double value) { return std::fabs(value); }

// Rounds to single, as static_cast<float> does: the form the shape code uses
// for a value that it keeps as a single and widens again, so that another
// type with these operations (one that records them) can tell that value
// from any other float.
[[nodiscard]] inline float ToSingle(long double value) { return static_cast<float>(value); }
[[nodiscard]] inline float ToSingle(SoftExtended value) { return static_cast<float>(value); }

}  // namespace Arithmetic
