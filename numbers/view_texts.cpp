/*
 * Builds the register's field texts: its bit pattern, a field value in a display mode, and its
 * bytes as characters.
 */
#include "numbers/view_texts.h"

#include <bit>

#include "numbers/number_text.h"

namespace bitlens {

std::string BitsText(std::uint32_t bits) {
  std::string text = " ";
  text.reserve(70);
  for (int bit = 31; bit >= 0; --bit) {
    // Points go before nibbles and eleven blanks before bytes: 1 + 32 + 4 + 33 = 70 characters, as
    // reserved.
    if (bit == 27 || bit == 19 || bit == 11 || bit == 3) text += '.';
    if (bit == 23 || bit == 15 || bit == 7) text.append(11, ' ');
    text += ((bits >> bit) & 1U) != 0 ? '1' : '0';
  }
  return text;
}

std::string NumberText(DisplayMode mode, std::int64_t value, int width) {
  const std::int64_t span = std::int64_t{1} << width;
  switch (mode) {
    case DisplayMode::Hex:
      return DecToHex(value, width / 4);
    case DisplayMode::DecimalUnsigned:
      return DecimalText(value);
    case DisplayMode::DecimalSigned:
      // At width 8, 200 is at least 128, so it reads as 200 - 256 = -56.
      return DecimalText(value >= span / 2 ? value - span : value);
  }
  return {};
}

std::u32string CharactersText(std::uint32_t bits) {
  std::u32string text;
  for (int n = 0; n < 4; ++n) {
    const auto byte = static_cast<std::uint8_t>(bits >> (8 * n));
    if (byte == 0) break;
    text += CharacterOfByte(byte);
  }
  return text;
}

}  // namespace bitlens
