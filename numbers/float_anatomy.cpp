/*
 * Takes a single's 32 bits apart and writes them out three ways: exact decimal, shortest
 * round-trip, and C hex notation. ClassifyFloat decides the class from the exponent and fraction
 * fields, and DissectFloat builds on it to fill the fields, power and step. Each text writer puts
 * its characters at `at`, which needs room for its kMost, and returns the end. Every non-finite
 * pattern is written by the same NonFiniteTextOf, so all three writers agree on "INF" and "NAN".
 */
#include "numbers/float_anatomy.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <iterator>

#include "numbers/float_bits.h"
#include "numbers/float_digits.h"
#include "numbers/number_text.h"
#include "numbers/shortest_float.h"

namespace bitlens {
namespace {

constexpr int kFractionBits = 23;
constexpr int kBias = 127;
// A zero exponent field stands for the same power as field 1; subnormals only lack the hidden 1.
constexpr int kSubnormalPower = 1 - kBias;                           // -126
// The subnormal power less one step per fraction bit: -126 - 23.
constexpr int kSmallestStepPower = kSubnormalPower - kFractionBits;  // -149

constexpr std::uint32_t ExponentField(std::uint32_t bits) {
  return (bits & kExponentMask) >> kFractionBits;
}

constexpr bool IsNegative(std::uint32_t bits) { return (bits & kSignMask) != 0; }

// The text of an infinity or NaN, signed by bit 31, as the float field writes it.
std::string_view NonFiniteTextOf(std::uint32_t bits) {
  return NonFiniteText(IsNegative(bits), (bits & kFractionMask) != 0);
}

constexpr bool IsFinite(std::uint32_t bits) { return (bits & kExponentMask) != kExponentMask; }

}  // namespace

FloatClass ClassifyFloat(std::uint32_t bits) {
  const std::uint32_t exponent = ExponentField(bits);
  const std::uint32_t fraction = bits & kFractionMask;
  // The exponent field is tested first, so the quiet bit is read only once the field is 0xFF and
  // the fraction is nonzero.
  if (exponent == 0) return fraction == 0 ? FloatClass::Zero : FloatClass::Subnormal;
  if (exponent != 0xFF) return FloatClass::Normal;
  if (fraction == 0) return FloatClass::Infinity;
  return (fraction & kQuietBit) != 0 ? FloatClass::QuietNan : FloatClass::SignallingNan;
}

std::string_view FloatClassName(FloatClass float_class) {
  switch (float_class) {
    case FloatClass::Zero:
      return "zero";
    case FloatClass::Subnormal:
      return "subnormal";
    case FloatClass::Normal:
      return "normal";
    case FloatClass::Infinity:
      return "infinity";
    case FloatClass::QuietNan:
      return "quiet NaN";
    case FloatClass::SignallingNan:
      return "signalling NaN";
  }
  // Reached only for a value outside the enum, which gets an empty name.
  return {};
}

FloatAnatomy DissectFloat(std::uint32_t bits) {
  FloatAnatomy anatomy{};
  anatomy.float_class = ClassifyFloat(bits);
  anatomy.negative = IsNegative(bits);
  anatomy.exponent_field = ExponentField(bits);
  anatomy.fraction_field = bits & kFractionMask;
  const int field = static_cast<int>(anatomy.exponent_field);
  anatomy.power = field == 0 ? kSubnormalPower : field - kBias;
  switch (anatomy.float_class) {
    case FloatClass::Zero:
    case FloatClass::Subnormal:
      anatomy.step_up_power = kSmallestStepPower;
      break;
    case FloatClass::Normal: {
      // The width of one fraction step in this binade: 1.0 (field 127, power 0) gives -23.
      const int step = anatomy.power - kFractionBits;
      // Up from a negative power of two is toward zero, into the binade below with half steps;
      // below the smallest normal the subnormals keep the same step.
      const bool steps_down = anatomy.negative && anatomy.fraction_field == 0 && field > 1;
      // -2.0 (field 128, power 1) has step -22, but the next single up is -1.99999988, 2^-23 away,
      // in the binade below.
      anatomy.step_up_power = steps_down ? step - 1 : step;
      break;
    }
    case FloatClass::QuietNan:
    case FloatClass::SignallingNan:
      // The quiet bit is masked off, so a quiet NaN with no other fraction bits has payload 0.
      anatomy.nan_payload = anatomy.fraction_field & ~kQuietBit;
      break;
    case FloatClass::Infinity:
      break;
  }
  return anatomy;
}

namespace {

char* PutExactFloatText(char* at, std::uint32_t bits, const FloatDigits& exact) {
  if (!IsFinite(bits)) {
    const std::string_view text = NonFiniteTextOf(bits);
    return std::copy(text.begin(), text.end(), at);
  }
  const char* const digits = exact.digits.data();
  // Zero has no digits, so it is written directly as "0", or "-0" when bit 31 is set.
  if (exact.count == 0) {
    if (IsNegative(bits)) *at++ = '-';
    *at = '0';
    return at + 1;
  }
  char* end = at;
  if (IsNegative(bits)) *end++ = '-';
  // The value is below 1, so zeros follow "0.": 0.015625 is "15625" with point -1, giving "0."
  // then "0" then "15625".
  if (exact.point <= 0) {
    *end++ = '0';
    *end++ = '.';
    end = std::fill_n(end, -exact.point, '0');
    end = std::copy_n(digits, exact.count, end);
  } else if (exact.point >= exact.count) {
    end = std::copy_n(digits, exact.count, end);
    end = std::fill_n(end, exact.point - exact.count, '0');
  } else {
    end = std::copy_n(digits, exact.point, end);
    *end++ = '.';
    end = std::copy_n(digits + exact.point, exact.count - exact.point, end);
  }
  return end;
}

}  // namespace

char* ExactFloatText::operator()(char* at) const {
  // Digits found beforehand are used as given; otherwise every digit is found here.
  if (exact != nullptr) return PutExactFloatText(at, bits, *exact);
  return PutExactFloatText(at, bits, ExactFloatDigits(bits));
}

char* ShortestFloatText::operator()(char* at) const {
  if (!IsFinite(bits)) {
    const std::string_view text = NonFiniteTextOf(bits);
    return std::copy(text.begin(), text.end(), at);
  }
  return PutShortestFloat(at, bits);
}

char* HexFloatText::operator()(char* at) const {
  if (!IsFinite(bits)) {
    const std::string_view text = NonFiniteTextOf(bits);
    return std::copy(text.begin(), text.end(), at);
  }
  char* end = at;
  if (IsNegative(bits)) *end++ = '-';
  *end++ = '0';
  *end++ = 'x';
  const std::uint32_t fraction = bits & kFractionMask;
  const int field = static_cast<int>(ExponentField(bits));
  if (field == 0 && fraction == 0) {
    std::memcpy(end, "0p+0", 4);
    return end + 4;
  }
  *end++ = field == 0 ? '0' : '1';
  // 23 fraction bits shifted left by one fill six hex digits; the trailing zero digits go.
  const std::uint32_t digits = fraction << 1;
  if (digits != 0) {
    *end++ = '.';
    // The trailing zero bits are rounded down to whole hex digits, so the loop stops at the lowest
    // nonzero digit: 0x800000 has 23 zeros, giving shift 20, so only "8" is written.
    const int last_shift = std::countr_zero(digits) / 4 * 4;
    for (int shift = 20; shift >= last_shift; shift -= 4) {
      *end++ = kLowerHexDigits[(digits >> shift) & 0xF];
    }
  }
  // Subnormals keep -126, matching the leading 0 written above.
  const int power = field == 0 ? kSubnormalPower : field - kBias;
  *end++ = 'p';
  *end++ = power < 0 ? '-' : '+';
  return std::to_chars(end, at + kMost, power < 0 ? -power : power).ptr;
}

}  // namespace bitlens
