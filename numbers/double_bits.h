#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "numbers/float_bits.h"

// The fields of an IEEE 754 double's 64 bits.
namespace bitlens {

inline constexpr std::uint64_t kDoubleSignMask = 0x8000'0000'0000'0000;
inline constexpr std::uint64_t kDoubleExponentMask = 0x7FF0'0000'0000'0000;
inline constexpr std::uint64_t kDoubleFractionMask = 0x000F'FFFF'FFFF'FFFF;
// The fraction's top bit: set in a quiet NaN, clear in a signalling one.
inline constexpr std::uint64_t kDoubleQuietBit = 0x0008'0000'0000'0000;
inline constexpr int kDoubleFractionBits = 52;
inline constexpr int kDoubleBias = 1023;

constexpr bool IsDoubleNegative(std::uint64_t bits) { return (bits & kDoubleSignMask) != 0; }
constexpr bool IsDoubleFinite(std::uint64_t bits) {
  return (bits & kDoubleExponentMask) != kDoubleExponentMask;
}
constexpr int DoubleExponentField(std::uint64_t bits) {
  return static_cast<int>((bits & kDoubleExponentMask) >> kDoubleFractionBits);
}

// Writes the text of an infinity or NaN, signed by bit 63, as the float texts do.
inline char* PutNonFiniteDouble(char* at, std::uint64_t bits) {
  const std::string_view text =
      NonFiniteText(IsDoubleNegative(bits), (bits & kDoubleFractionMask) != 0);
  return std::copy(text.begin(), text.end(), at);
}

}  // namespace bitlens
