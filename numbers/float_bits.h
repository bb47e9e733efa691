#pragma once

#include <cstdint>
#include <string_view>

// The fields of an IEEE 754 single's 32 bits.
namespace bitlens {

inline constexpr std::uint32_t kSignMask = 0x8000'0000;
inline constexpr std::uint32_t kExponentMask = 0x7F80'0000;
inline constexpr std::uint32_t kFractionMask = 0x007F'FFFF;
// The fraction's top bit: set in a quiet NaN, clear in a signalling one.
inline constexpr std::uint32_t kQuietBit = 0x0040'0000;

// How every float text here writes an infinity or a NaN (of any width): "INF", "-INF", "NAN",
// "-NAN". The sign is the sign bit's, whatever a library would print.
constexpr std::string_view NonFiniteText(bool negative, bool nan) {
  if (nan) return negative ? "-NAN" : "NAN";
  return negative ? "-INF" : "INF";
}

}  // namespace bitlens
