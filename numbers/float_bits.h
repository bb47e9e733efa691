#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/ascii.h"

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

// The bits, sign clear, of what a word names in any case: "inf" or "infinity" an infinity,
// "nan" the quiet NaN (a text carries no payload). Nothing for any other text. Every reader
// takes these words, the texts NonFiniteText writes among them.
constexpr std::optional<std::uint32_t> NonFiniteBits(std::string_view word) {
  if (MatchesLowerCase(word, "inf") || MatchesLowerCase(word, "infinity")) return kExponentMask;
  if (MatchesLowerCase(word, "nan")) return kExponentMask | kQuietBit;
  return std::nullopt;
}

}  // namespace bitlens
