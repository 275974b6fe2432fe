/*
 * Does exact decimal arithmetic on limb vectors, with sign and decimal scale kept apart from the
 * magnitude. Binary input becomes limbs in FromBinary; addition and equality first bring copies to
 * a common scale with ScaleTo, then work on the bare magnitudes. Zero is the empty vector and no
 * top limb is zero: Compare judges by length first, so each helper has to keep that form.
 */
#include "trace/decimal.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Trace {
namespace {

using Limbs = std::vector<std::uint32_t>;

constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;

// Drops the zero limbs at the top: zero has no limbs.
void Trim(Limbs& limbs) {
  while (!limbs.empty() && limbs.back() == 0) {
    limbs.pop_back();
  }
}

// limbs *= factor, for factor < 2^31: each limb's product and carry stay
// below 2^64.
void MultiplySmall(Limbs& limbs, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  // The last carry can need two limbs: 999999999 times 5^13 (1220703125) leaves carry 1220703123,
  // pushed as 220703123 and then 1. Zero has no limbs and no carry, so it stays empty.
  while (carry != 0) {
    limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    carry /= kLimbBase;
  }
}

// limbs *= base^count, in steps of at most base^step.
void MultiplyPower(Limbs& limbs, std::uint32_t base, int count, int step) {
  // The caller picks step so that base^step stays below 2^31, as MultiplySmall needs: 2^29 and
  // 5^13 both do.
  while (count > 0) {
    const int now = std::min(count, step);
    std::uint32_t factor = 1;
    for (int i = 0; i < now; ++i) {
      factor *= base;
    }
    MultiplySmall(limbs, factor);
    count -= now;
  }
}

// -1, 0 or 1 as |a| is below, equal to or above |b| (both trimmed).
int Compare(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

Limbs Add(const Limbs& a, const Limbs& b) {
  // One limb more than the longer operand takes the final carry; Trim drops it when it is zero.
  Limbs sum(std::max(a.size(), b.size()) + 1, 0);
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i + 1 < sum.size(); ++i) {
    const std::uint32_t digit =
        (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;  // below 2^31
    sum[i] = digit % kLimbBase;
    carry = digit / kLimbBase;
  }
  sum.back() = carry;
  Trim(sum);
  return sum;
}

// |larger| - |smaller|, for |larger| >= |smaller|.
Limbs Subtract(const Limbs& larger, const Limbs& smaller) {
  Limbs difference = larger;
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < difference.size(); ++i) {
    const std::uint32_t taken = (i < smaller.size() ? smaller[i] : 0) + borrow;
    borrow = difference[i] < taken ? 1 : 0;
    // Adding the base before subtracting keeps the unsigned result in range: 5 - 7 borrows and
    // gives 999999998. No borrow is left after the top limb because larger >= smaller.
    difference[i] = difference[i] + borrow * kLimbBase - taken;
  }
  Trim(difference);
  return difference;
}

}  // namespace

Decimal Decimal::FromBinary(bool negative, std::uint64_t significand, int exponent) {
  Decimal value;
  value.negative_ = negative;
  while (significand != 0) {
    value.limbs_.push_back(static_cast<std::uint32_t>(significand % kLimbBase));
    significand /= kLimbBase;
  }
  if (exponent >= 0) {
    MultiplyPower(value.limbs_, 2, exponent, 29);
  } else {
    // significand * 2^-n = significand * 5^n / 10^n.
    MultiplyPower(value.limbs_, 5, -exponent, 13);
    // 3 * 2^-2 is held as 3 * 25 = 75 with scale 2, which is 0.75.
    value.scale_ = -exponent;
  }
  return value;
}

Decimal Decimal::FromInteger(std::int64_t value) {
  const bool negative = value < 0;
  // Negating as unsigned also works for the lowest int64, whose magnitude 2^63 has no int64 value.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return FromBinary(negative, magnitude, 0);
}

// Rewrites the same value with more decimal places; scale must not be below scale_. Going up by 20
// places puts two zero limbs at the bottom (10^18) and multiplies by 100. Zero gets no limbs, or
// it would no longer be trimmed.
void Decimal::ScaleTo(int scale) {
  const int more = scale - scale_;
  if (!limbs_.empty()) {
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(more / kLimbDigits), 0);
    MultiplyPower(limbs_, 10, more % kLimbDigits, kLimbDigits);
  }
  scale_ = scale;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  Decimal x = a;
  Decimal y = b;
  const int scale = std::max(x.scale_, y.scale_);
  x.ScaleTo(scale);
  y.ScaleTo(scale);
  Decimal sum;
  sum.scale_ = scale;
  if (x.negative_ == y.negative_) {
    sum.limbs_ = Add(x.limbs_, y.limbs_);
    sum.negative_ = x.negative_;
  } else if (Compare(x.limbs_, y.limbs_) >= 0) {
    sum.limbs_ = Subtract(x.limbs_, y.limbs_);
    // Equal magnitudes of opposite sign cancel to +0. The branch below needs no such check, since
    // its difference is never zero.
    sum.negative_ = x.negative_ && !sum.limbs_.empty();
  } else {
    sum.limbs_ = Subtract(y.limbs_, x.limbs_);
    sum.negative_ = y.negative_;
  }
  return sum;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
  Decimal negated = b;
  negated.negative_ = !negated.negative_;
  return a + negated;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  Decimal product;
  product.negative_ = a.negative_ != b.negative_;
  // Scales add, so no alignment is needed: 0.5 * 0.5 is 5 * 5 = 25 with scale 2, or 0.25.
  product.scale_ = a.scale_ + b.scale_;
  Limbs& limbs = product.limbs_;
  limbs.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Below 10^18 + 2 * 10^9 < 2^64.
      const std::uint64_t sum = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + limbs[i + j] + carry;
      limbs[i + j] = static_cast<std::uint32_t>(sum % kLimbBase);
      carry = sum / kLimbBase;
    }
    // Earlier rows end one limb lower, so this limb is still zero and the carry can be stored
    // rather than added.
    limbs[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  Trim(limbs);
  return product;
}

bool operator==(const Decimal& a, const Decimal& b) {
  Decimal x = a;
  Decimal y = b;
  const int scale = std::max(x.scale_, y.scale_);
  x.ScaleTo(scale);
  y.ScaleTo(scale);
  return Compare(x.limbs_, y.limbs_) == 0 && (x.limbs_.empty() || x.negative_ == y.negative_);
}

std::string Decimal::Text() const {
  std::string digits = "0";
  if (!limbs_.empty()) {
    digits = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string limb = std::to_string(limbs_[i]);
      // Limbs below the top one need their leading zeros: limbs 5 and 1, lowest first, read
      // 1000000005.
      digits.append(static_cast<std::size_t>(kLimbDigits) - limb.size(), '0').append(limb);
    }
  }
  const auto scale = static_cast<std::size_t>(scale_);
  if (scale > 0) {
    // Leaves at least one digit before the point: 75 with scale 3 becomes 0075, then 0.075.
    if (digits.size() <= scale) {
      digits.insert(0, scale + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - scale, 1, '.');
    // The point is already in place, so this stops there at the latest and keeps the integer
    // part's zeros: 100.00 ends as 100.
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') {
      digits.pop_back();
    }
  }
  return negative_ ? "-" + digits : digits;
}

}  // namespace Trace
