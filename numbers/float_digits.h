#pragma once

#include <array>
#include <cstdint>

// Every decimal digit of a single's value, found with integers alone.
namespace bitlens {

// The magnitude of a finite single as 0.d1 d2 ... dn times 10^point: the digits without
// leading zeros and, after the point, without trailing zeros (a whole number keeps the zeros
// of its units: 2^10 is "1024" with point 4, 10 is "10" with point 2). 0.015625 is "15625"
// with point -1. Zero has no digits and point 0.
struct FloatDigits {
  // 2^-149 * (2^24 - 1), the longest, has 112 significant digits.
  std::array<char, 120> digits;
  int count;
  int point;
  // Whether digits were left out after the first `count` (see ExactFloatDigits), not all zero.
  bool more;
};

// Every digit, or when `wanted` is given at least the first `wanted` (up to nine more are
// written; any left out count in `more`). The sign bit is ignored; an infinity or NaN gives
// no digits.
FloatDigits ExactFloatDigits(std::uint32_t bits, int wanted = 120);

}  // namespace bitlens
