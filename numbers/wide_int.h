#pragma once

#include <cstdint>

namespace bitlens {

// A signed fixed-point number with four decimal places, held as a count of ten-thousandths.
// The whole 32-bit value travels in it, wide enough for both 0..4294967295 and
// -2147483648..2147483647.
class WideInt {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr WideInt() = default;
  static constexpr WideInt FromWhole(std::int64_t whole) { return WideInt(whole * kScale); }
  static constexpr WideInt FromTenThousandths(std::int64_t count) { return WideInt(count); }

  constexpr std::int64_t TenThousandths() const { return count_; }

  friend constexpr auto operator<=>(WideInt, WideInt) = default;
  friend constexpr WideInt operator-(WideInt a, WideInt b) { return WideInt(a.count_ - b.count_); }
  friend constexpr WideInt operator+(WideInt a, WideInt b) { return WideInt(a.count_ + b.count_); }

 private:
  constexpr explicit WideInt(std::int64_t count) : count_(count) {}
  std::int64_t count_ = 0;
};

}  // namespace bitlens
