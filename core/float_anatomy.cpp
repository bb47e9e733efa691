#include "core/float_anatomy.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <iterator>

#include "core/float_bits.h"

namespace bitlens {
namespace {

constexpr std::uint32_t kHiddenBit = 0x0080'0000;
constexpr int kFractionBits = 23;
constexpr int kBias = 127;
constexpr int kSubnormalPower = 1 - kBias;                           // -126
constexpr int kSmallestStepPower = kSubnormalPower - kFractionBits;  // -149

constexpr std::uint32_t ExponentField(std::uint32_t bits) {
  return (bits & kExponentMask) >> kFractionBits;
}

constexpr bool IsNegative(std::uint32_t bits) { return (bits & kSignMask) != 0; }

// The text of an infinity or NaN, signed by bit 31, as the float field writes it.
std::string NonFiniteTextOf(std::uint32_t bits) {
  return std::string(NonFiniteText(IsNegative(bits), (bits & kFractionMask) != 0));
}

constexpr bool IsFinite(std::uint32_t bits) { return (bits & kExponentMask) != kExponentMask; }

}  // namespace

FloatClass ClassifyFloat(std::uint32_t bits) {
  const std::uint32_t exponent = ExponentField(bits);
  const std::uint32_t fraction = bits & kFractionMask;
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
      anatomy.ulp_power = kSmallestStepPower;
      break;
    case FloatClass::Normal: {
      const int step = anatomy.power - kFractionBits;
      // Up from a negative power of two is toward zero, into the binade below with half steps;
      // below the smallest normal the subnormals keep the same step.
      const bool steps_down = anatomy.negative && anatomy.fraction_field == 0 && field > 1;
      anatomy.ulp_power = steps_down ? step - 1 : step;
      break;
    }
    case FloatClass::QuietNan:
    case FloatClass::SignallingNan:
      anatomy.nan_payload = anatomy.fraction_field & ~kQuietBit;
      break;
    case FloatClass::Infinity:
      break;
  }
  return anatomy;
}

std::string ExactFloatText(std::uint32_t bits) {
  if (!IsFinite(bits)) return NonFiniteTextOf(bits);
  const std::uint32_t fraction = bits & kFractionMask;
  const int field = static_cast<int>(ExponentField(bits));
  const std::uint32_t significand = field == 0 ? fraction : fraction | kHiddenBit;
  if (significand == 0) return IsNegative(bits) ? "-0" : "0";
  // The value is significand * 2^(power - 23); its lowest set bit is the last binary digit
  // after the point, and 2^-k has exactly k decimal digits after the point. So this precision
  // gives every digit and no trailing zero, and the widened double holds the value exactly.
  const int power = field == 0 ? kSubnormalPower : field - kBias;
  const int lowest = power - kFractionBits + std::countr_zero(significand);
  const int precision = std::max(0, -lowest);
  char buffer[200];  // "-0." and 149 digits, or "-" and 39 digits
  const auto written = std::to_chars(std::begin(buffer), std::end(buffer),
                                     static_cast<double>(std::bit_cast<float>(bits)),
                                     std::chars_format::fixed, precision);
  return std::string(buffer, written.ptr);
}

std::string ShortestFloatText(std::uint32_t bits) {
  if (!IsFinite(bits)) return NonFiniteTextOf(bits);
  char buffer[32];  // "-1.17549435e-38" is about the longest
  const auto written =
      std::to_chars(std::begin(buffer), std::end(buffer), std::bit_cast<float>(bits));
  return std::string(buffer, written.ptr);
}

std::string HexFloatText(std::uint32_t bits) {
  if (!IsFinite(bits)) return NonFiniteTextOf(bits);
  std::string text = IsNegative(bits) ? "-0x" : "0x";
  const std::uint32_t fraction = bits & kFractionMask;
  const int field = static_cast<int>(ExponentField(bits));
  if (field == 0 && fraction == 0) return text + "0p+0";
  text += field == 0 ? '0' : '1';
  // 23 fraction bits shifted left by one fill six hex digits.
  std::uint32_t digits = fraction << 1;
  int count = 6;
  while (count > 0 && (digits & 0xF) == 0) {
    digits >>= 4;
    --count;
  }
  if (count > 0) {
    text += '.';
    for (int shift = 4 * (count - 1); shift >= 0; shift -= 4) {
      text += "0123456789abcdef"[(digits >> shift) & 0xF];
    }
  }
  const int power = field == 0 ? kSubnormalPower : field - kBias;
  text += power < 0 ? "p-" : "p+";
  char exponent[8];
  const auto written =
      std::to_chars(std::begin(exponent), std::end(exponent), power < 0 ? -power : power);
  text.append(exponent, written.ptr);
  return text;
}

}  // namespace bitlens
