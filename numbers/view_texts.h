#pragma once

#include <cstdint>
#include <string>

#include "numbers/display_mode.h"

// The texts the refresh writes into the fields, as functions of the register alone. The window
// shows them; the command line prints them. AppendFloatFieldText appends FloatFieldText's text.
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

// The float with these bits, as the float field writes it.
std::string FloatFieldText(std::uint32_t bits);
void AppendFloatFieldText(std::string& out, std::uint32_t bits);

}  // namespace bitlens
