#pragma once

#include <cstddef>
#include <cstdint>

#include "numbers/float_anatomy.h"

// The IEEE double held in a 64-bit pattern, written out in the same forms as the single's texts
// (numbers/float_anatomy.h): shortest, exact and hexadecimal, and its class. Every writer works
// on the bits, is locale-free, writes at `at` no more than its kMost characters and gives the
// end of what it wrote. Infinities and NaNs are "INF", "-INF", "NAN", "-NAN", the sign from
// bit 63.
namespace bitlens {

FloatClass ClassifyDouble(std::uint64_t bits);

// FloatClassName of the double's class: "zero", "subnormal", "normal", "infinity", "quiet NaN",
// "signalling NaN" (the quiet bit is bit 51).
struct DoubleClassName {
  std::uint64_t bits;

  static constexpr std::size_t kMost = 14;  // "signalling NaN"
  char* operator()(char* at) const;
};

// The shortest text that reads back to these bits, as std::to_chars writes a double without a
// format: plain or scientific, whichever is shorter ("0.1", "1e+22", "5e-324"); "-0" for
// negative zero.
struct ShortestDoubleText {
  std::uint64_t bits;

  static constexpr std::size_t kMost = 24;  // "-2.2250738585072014e-308"
  char* operator()(char* at) const;
};

// Every decimal digit of the stored value, in plain notation with no exponent and no digit
// grouping, no trailing zeros after the point and no point for a whole number; "-0" for
// negative zero. 0.1 gives "0.1000000000000000055511151231257827021181583404541015625", the
// largest finite double its 309 digits, the smallest subnormal 1074 digits after the point.
struct ExactDoubleText {
  std::uint64_t bits;

  static constexpr std::size_t kMost = 1077;  // "-0." and 1074 digits
  char* operator()(char* at) const;
};

// C's hexadecimal float notation with lower-case digits and no trailing zeros in the fraction:
// 1.5 gives "0x1.8p+0", 0.1 "0x1.999999999999ap-4", zero "0x0p+0" ("-0x0p+0" negative).
// Subnormals keep the exponent -1022 and a leading 0 ("0x0.0000000000001p-1022" for the
// smallest), so that the 13 hex digits after the point are the fraction field itself.
struct HexDoubleText {
  std::uint64_t bits;

  static constexpr std::size_t kMost = 24;  // "-0x1.xxxxxxxxxxxxxp-1022"
  char* operator()(char* at) const;
};

}  // namespace bitlens
