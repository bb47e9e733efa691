/*
 * Writes a 64-bit pattern as a double's class name, its shortest decimal text or C's hexadecimal
 * notation, each read straight from the exponent and fraction fields. Infinities and NaNs go to
 * PutNonFiniteDouble before any other step, so the decimal and hex paths only ever see finite
 * values.
 */
#include "numbers/double_texts.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

#include "numbers/double_bits.h"
#include "numbers/number_text.h"

namespace bitlens {

FloatClass ClassifyDouble(std::uint64_t bits) {
  const int exponent = DoubleExponentField(bits);
  const std::uint64_t fraction = bits & kDoubleFractionMask;
  if (exponent == 0) return fraction == 0 ? FloatClass::Zero : FloatClass::Subnormal;
  if (exponent != 0x7FF) return FloatClass::Normal;
  if (fraction == 0) return FloatClass::Infinity;
  // Both fields are nonzero here, so only the quiet bit tells the two NaNs apart:
  // 0x7FF8000000000000 is quiet, while 0x7FF0000000000001 is signalling.
  return (fraction & kDoubleQuietBit) != 0 ? FloatClass::QuietNan : FloatClass::SignallingNan;
}

char* DoubleClassName::operator()(char* at) const {
  const std::string_view name = FloatClassName(ClassifyDouble(bits));
  return std::copy(name.begin(), name.end(), at);
}

char* ShortestDoubleText::operator()(char* at) const {
  if (!IsDoubleFinite(bits)) return PutNonFiniteDouble(at, bits);
  return std::to_chars(at, at + kMost, std::bit_cast<double>(bits)).ptr;
}

char* HexDoubleText::operator()(char* at) const {
  if (!IsDoubleFinite(bits)) return PutNonFiniteDouble(at, bits);
  char* end = at;
  if (IsDoubleNegative(bits)) *end++ = '-';
  *end++ = '0';
  *end++ = 'x';
  const std::uint64_t fraction = bits & kDoubleFractionMask;
  const int field = DoubleExponentField(bits);
  if (field == 0 && fraction == 0) {
    std::memcpy(end, "0p+0", 4);
    return end + 4;
  }
  *end++ = field == 0 ? '0' : '1';
  // 52 fraction bits are exactly 13 hex digits; the trailing zero digits go.
  if (fraction != 0) {
    *end++ = '.';
    // Rounding the trailing zero count down to a multiple of 4 finds the last hex digit that has a
    // set bit. For 1.5 the fraction is 0x8000000000000: the count is 51, which gives 48, so only
    // "8" is written.
    const int last_shift = std::countr_zero(fraction) / 4 * 4;
    for (int shift = 48; shift >= last_shift; shift -= 4) {
      *end++ = kLowerHexDigits[(fraction >> shift) & 0xF];
    }
  }
  // A subnormal takes the exponent of the smallest normal, 1 - 1023 = -1022, so the leading 0 and
  // the fraction digits give its value.
  const int power = field == 0 ? 1 - kDoubleBias : field - kDoubleBias;
  *end++ = 'p';
  *end++ = power < 0 ? '-' : '+';
  return std::to_chars(end, at + kMost, power < 0 ? -power : power).ptr;
}

}  // namespace bitlens
