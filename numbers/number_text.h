#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numbers/ascii.h"
#include "numbers/float_digits.h"
#include "numbers/wide_int.h"

// How numbers are written as text and read back. Every function here is locale-free: the
// texts are the same whatever locale the process runs under.
namespace bitlens {

// "-" for a negative value, then the digits of the magnitude without leading zeros; "0" for zero.
std::string DecimalText(std::int64_t value);

// The whole part of `value` as a decimal integer (the fraction is dropped), as DecimalText.
std::string DecimalText(WideInt value);

// Upper-case hexadecimal digits of `value` (0 as "0"), zero-padded on the left to `width`; a
// text already that long or longer keeps all its digits. Callers pass 0..255 with width 2 and
// 0..65535 with width 4.
std::string DecToHex(std::int64_t value, int width);

inline constexpr char kHexDigits[] = "0123456789ABCDEF";
inline constexpr char kLowerHexDigits[] = "0123456789abcdef";
// "00" to "99", for writing decimal digits two at a time.
inline constexpr char kDecimalPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A control character, C0, DEL or C1, which has no glyph and which a terminal may act on.
constexpr bool IsControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

// A power of two as every explanation writes it: "2^-4", "2^31".
std::string PowerText(int power);

// The low 4 * width bits of `value` (width 1..16) as that many upper-case hex digits, leading
// zeros kept: width 8 gives "3F800000" for 3F800000, width 4 gives "000A" for 10. Inline, so
// that a constant width unrolls.
struct HexDigits {
  std::uint64_t value;
  int width;

  static constexpr std::size_t kMost = 16;
  char* operator()(char* at) const {
    std::uint64_t rest = value;
    for (int n = width - 1; n >= 0; --n) {
      at[n] = kHexDigits[rest & 0xFU];
      rest >>= 4;
    }
    return at + width;
  }
};

// The eight decimal digits of a number below 10^8, leading zeros included, one to a byte and
// the first in the lowest, split all at once: the two halves of four digits go into the two
// 32-bit lanes of one integer, each lane splits into two 16-bit lanes of two digits and those
// into bytes of one digit (x * 10486 >> 20 is x / 100 below 43,699, and x * 103 >> 10 is x / 10
// below 179; checked for every number below 10^8). Adding kZeroLanes makes them characters.
constexpr std::uint64_t EightDigitLanes(std::uint32_t number) {
  const std::uint32_t high = number / 10'000;
  std::uint64_t lanes = high | (std::uint64_t{number - high * 10'000} << 32);
  const std::uint64_t hundreds = ((lanes * 10'486) >> 20) & 0x0000'007F'0000'007FU;
  lanes = hundreds | ((lanes - hundreds * 100) << 16);
  const std::uint64_t tens = ((lanes * 103) >> 10) & 0x000F'000F'000F'000FU;
  return tens | ((lanes - tens * 10) << 8);
}
inline constexpr std::uint64_t kZeroLanes = 0x3030'3030'3030'3030U;  // '0' in every byte

// The decimal digits of `value` written at `at`, as std::to_chars writes them; gives the end
// of what it wrote. It may store up to kDecimalRoom characters from `at`, beyond that end: the
// place must have that room. Without division loops, and inline, for the writers of many
// numbers a line.
inline constexpr std::size_t kDecimalRoom = 16;
inline char* PutDecimal(char* at, std::uint32_t value) {
  if (value >= 100'000'000) {
    const std::uint32_t high = value / 100'000'000;  // 1..42
    if (high >= 10) {
      std::memcpy(at, &kDecimalPairs[2 * high], 2);
      at += 2;
    } else {
      *at++ = static_cast<char>('0' + high);
    }
    value -= high * 100'000'000;
    const std::uint64_t lanes = EightDigitLanes(value) + kZeroLanes;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &lanes, 8);
    } else {
      for (int n = 0; n < 8; ++n) at[n] = static_cast<char>(lanes >> (8 * n));
    }
    return at + 8;
  }
  std::uint64_t lanes = EightDigitLanes(value);
  // The leading zeros are the low zero bytes; zero itself keeps one.
  const int zeros = value == 0 ? 7 : std::countr_zero(lanes) / 8;
  lanes = (lanes >> (8 * zeros)) + kZeroLanes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &lanes, 8);  // the bytes past the digits are room, not text
  } else {
    for (int n = 0; n < 8 - zeros; ++n) at[n] = static_cast<char>(lanes >> (8 * n));
  }
  return at + 8 - zeros;
}

inline char* PutDecimal(char* at, std::int32_t value) {
  if (value < 0) *at++ = '-';
  return PutDecimal(
      at, value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value));
}

// Eight decimal digits of a number below 10^8, leading zeros kept.
inline char* PutEightDigits(char* at, std::uint32_t number) {
  const std::uint64_t lanes = EightDigitLanes(number) + kZeroLanes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &lanes, 8);
  } else {
    for (int n = 0; n < 8; ++n) at[n] = static_cast<char>(lanes >> (8 * n));
  }
  return at + 8;
}

// The same for a 64-bit number, up to 20 digits: at most kDecimalRoom + 4 characters from `at`.
inline char* PutDecimal(char* at, std::uint64_t value) {
  if (value <= 0xFFFF'FFFFU) return PutDecimal(at, static_cast<std::uint32_t>(value));
  const auto low = static_cast<std::uint32_t>(value % 100'000'000);
  const std::uint64_t rest = value / 100'000'000;
  if (rest < 100'000'000) {
    at = PutDecimal(at, static_cast<std::uint32_t>(rest));
  } else {
    at = PutDecimal(at, static_cast<std::uint32_t>(rest / 100'000'000));  // up to 1844
    at = PutEightDigits(at, static_cast<std::uint32_t>(rest % 100'000'000));
  }
  return PutEightDigits(at, low);
}

inline char* PutDecimal(char* at, std::int64_t value) {
  if (value < 0) *at++ = '-';
  return PutDecimal(at, value < 0 ? 0U - static_cast<std::uint64_t>(value)
                                  : static_cast<std::uint64_t>(value));
}

// 0..15 for a hex digit of either case, -1 for anything else.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads hexadecimal digits as a 32-bit two's-complement pattern: eight digits starting with 8..F
// give a negative value ("FFFFFFFF" is -1), anything shorter its plain value. Blanks around the
// digits are skipped, lower-case digits read as upper-case, and reading stops at the first
// character that is not a hex digit. No digit gives 0. Beyond eight digits the low 32 bits stay.
std::int32_t ReadHex(std::string_view text);

// Reads an optional "-", decimal digits and an optional "." with more digits, stopping at the
// first character that cannot continue that number; blanks in front are skipped. No digit
// gives 0 ("-", "--3", "x1" all give 0; "1-2" gives 1). Correctly rounded to double; a whole
// part beyond the double range gives an infinity of the text's sign.
double ReadDecimal(std::string_view text);

// To the nearest integer, an exact half going to the even neighbour; saturates at the int64 range.
// NaN gives 0.
std::int64_t RoundToInteger(double value);
std::int64_t RoundToInteger(WideInt value);

// To the nearest ten-thousandth of the double's exact binary value, an exact half going to the
// even neighbour; saturates at the int64 range of the count. NaN gives 0.
WideInt RoundToWideInt(double value);

// Reads a float text: an optional leading "-", digits with at most one "." among them (one
// digit at least), then an optional exponent: E or e, an optional sign and digits. A text that
// ends in an unfinished exponent ("1E", "1E+") reads as the number before the E. Blanks around
// the text are skipped. Correctly rounded to the nearest single; a magnitude too small for a
// nonzero single gives zero of the text's sign ("-0" gives negative zero). Gives nothing for a
// text that is not such a number or whose magnitude lies beyond the largest finite single
// by half a unit in the last place or more. Also reads "inf", "infinity" and "nan" in any case
// after an optional "-" or "+" (so "INF", "-INF", "NAN" and "-NAN", which FloatText writes):
// infinities exactly, a NaN as the quiet NaN of that sign (7FC00000 or FFC00000).
std::optional<float> ReadFloat(std::string_view text);

// The float widened to double, in the general format with 15 significant digits, correctly
// rounded (ties to even): fixed notation for decimal exponents -4..14, else scientific with
// "E", a sign and at least two exponent digits; trailing zeros dropped; both zeros as "0";
// non-finite values as "INF", "-INF", "NAN" and "-NAN".
inline constexpr int kFloatTextDigits = 15;
struct FloatText {
  float value;
  // The value's exact digits found beforehand, ExactFloatDigits with at least
  // kFloatTextDigits + 1 wanted, to round from; without them the writer finds them.
  const FloatDigits* exact = nullptr;

  static constexpr std::size_t kMost = 24;  // "-0.0001" and 15 digits
  char* operator()(char* at) const;
};

// The single whose little-endian byte form is bytes[address..address+3], copied bit for bit.
// Needs address + 4 <= bytes.size().
float Bytes_to_Single(std::span<const std::uint8_t> bytes, std::size_t address);

// The character of a byte in the single-byte character set (Windows-1252; its five undefined
// codes map to the Unicode characters of the same number).
char32_t CharacterOfByte(std::uint8_t byte);

// The code of a character in that set; a character the set lacks gives '?' (63).
std::uint8_t ByteOfCharacter(char32_t character);

// a-z become A-Z; every other character stays as it is.
char32_t UpperCase(char32_t character);

}  // namespace bitlens
