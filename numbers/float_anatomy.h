#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/float_digits.h"

// The IEEE single held in a 32-bit pattern, taken apart and written out exactly. Every
// function and text here works on the bits and is locale-free.
namespace bitlens {

enum class FloatClass { Zero, Subnormal, Normal, Infinity, QuietNan, SignallingNan };

FloatClass ClassifyFloat(std::uint32_t bits);

// "zero", "subnormal", "normal", "infinity", "quiet NaN", "signalling NaN".
std::string_view FloatClassName(FloatClass float_class);

// The fields of a single and what they stand for.
struct FloatAnatomy {
  FloatClass float_class;
  bool negative;                 // bit 31
  std::uint32_t exponent_field;  // bits 23..30, 0..255
  // The power of two the exponent field stands for: the field - 127, and -126 for zeros and
  // subnormals (whose significand has no hidden 1). 128 for infinities and NaNs, where the
  // field stands for no power.
  int power;
  std::uint32_t fraction_field;  // bits 0..22
  // A NaN's payload: the fraction bits below the quiet bit (bit 22), 0..0x3FFFFF; 0 for any
  // number. A signalling NaN's payload is never 0 (that pattern is an infinity).
  std::uint32_t nan_payload;
  // k such that the distance from this value to the next single up (toward +INF) is 2^k:
  // -149 for zeros and subnormals, and the step of the binade for the rest, one less for a
  // negative power of two above the smallest normal (the next single up is nearer zero, where
  // the steps are half as wide). For the largest finite value, whose next single up is INF, the
  // step of its binade (104). Nothing for infinities and NaNs.
  std::optional<int> step_up_power;
};

FloatAnatomy DissectFloat(std::uint32_t bits);

// Every decimal digit of the stored value, in plain notation with no exponent and no digit
// grouping: 0x3DCCCCCD gives "0.100000001490116119384765625", 0x7F7FFFFF gives
// "340282346638528859811704183484516925440", the smallest subnormal 149 digits after the
// point. No trailing zeros after the point and no point for a whole number; "-0" for
// negative zero; "INF", "-INF", "NAN", "-NAN" for the non-finite, the sign from bit 31.
struct ExactFloatText {
  std::uint32_t bits;
  // The bits' exact digits found beforehand, every one, as ExactFloatDigits gives them when no
  // number is wanted; without them the writer finds them.
  const FloatDigits* exact = nullptr;

  static constexpr std::size_t kMost = 152;  // "-0." and 149 digits after the point
  char* operator()(char* at) const;
};

// The shortest text that reads back to these bits, as std::to_chars writes a float without a
// format: plain or scientific, whichever is shorter ("0.1", "1.5", "1e-45", "3.4028235e+38").
// "-0" for negative zero; non-finite as ExactFloatText.
struct ShortestFloatText {
  std::uint32_t bits;

  static constexpr std::size_t kMost = 16;  // "-1.17549435e-38"
  char* operator()(char* at) const;
};

// C's hexadecimal float notation with lower-case digits and no trailing zeros in the fraction:
// 1.5 gives "0x1.8p+0", 0.1 "0x1.99999ap-4", zero "0x0p+0" ("-0x0p+0" negative). Subnormals
// keep the exponent -126 and a leading 0 ("0x0.000002p-126" for the smallest), so that the
// hex digits after the point are the fraction field itself, shifted left by one bit.
// Non-finite as ExactFloatText.
struct HexFloatText {
  std::uint32_t bits;

  static constexpr std::size_t kMost = 24;  // "-0x1.xxxxxxp-126"
  char* operator()(char* at) const;
};

}  // namespace bitlens
