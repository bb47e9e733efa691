#pragma once

#include <cstdint>
#include <string_view>

#include "numbers/display_mode.h"
#include "numbers/wide_int.h"

// Readers that turn a field's text into the number its bits are written from. None fails:
// an empty text reads as "0", a text longer than the field's limit for the mode gives 0, and
// an out-of-range number is clamped.
namespace bitlens {

// The longest text a byte, word or value field reads, and lets the user type, in `mode`:
// byte 2/3/4, word 4/5/6, value 8/10/11 for hex/unsigned/signed.
std::size_t ByteLimit(DisplayMode mode);
std::size_t WordLimit(DisplayMode mode);
std::size_t LongLimit(DisplayMode mode);

// Hex: the pattern's value (two digits give at most 255). Unsigned: rounded, above 255 becomes
// 255. Signed: rounded, then clamped to -128..127.
std::int16_t TextToByte(DisplayMode mode, std::u32string_view text);

// As TextToByte, with 65535 and -32768..32767.
std::int32_t TextToWord(DisplayMode mode, std::u32string_view text);

// Hex: the 32-bit two's-complement value ("FFFFFFFF" gives -1). Unsigned: to four places,
// above 4294967295 becomes 4294967295. Signed: to four places, clamped to
// -2147483648..2147483647.
WideInt TextToLong(DisplayMode mode, std::u32string_view text);

// The float text read to the nearest single, or the infinity or quiet NaN it names; a text that
// is not a number, or is beyond the largest finite single, gives 0.
float TextToSingle(std::u32string_view text);

}  // namespace bitlens
