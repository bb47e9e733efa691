#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "numbers/display_mode.h"
#include "numbers/number_text.h"

// The texts the refresh writes into the fields, as functions of the register alone. The window
// shows them; the command line prints them.
namespace bitlens {

// " 0000.0000           0000.0000 ...": bit 31 first, nibbles split by a point and bytes by
// eleven blanks; 70 characters.
std::string BitsText(std::uint32_t bits);

// A `width`-bit field value (0 .. 2^width - 1) in `mode`: hex digits filling the width, the
// unsigned decimal number, or the decimal number read as two's complement.
std::string NumberText(DisplayMode mode, std::int64_t value, int width);

// The bytes as Windows-1252 characters in memory order, byte 0 first, up to the first zero byte
// (a field cannot hold a NUL).
std::u32string CharactersText(std::uint32_t bits);

// The float with these bits, as the float field writes it. Every pattern has a text (non-finite
// ones included), so "ERROR" is never needed here.
struct FloatFieldText {
  std::uint32_t bits;

  static constexpr std::size_t kMost = FloatText::kMost;
  char* operator()(char* at) const { return FloatText{std::bit_cast<float>(bits)}(at); }
};

}  // namespace bitlens
