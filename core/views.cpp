// The refresh: every field is a view written from the register.

#include <array>
#include <cstdint>
#include <string>

#include "core/number_text.h"
#include "core/value_core.h"

namespace bitlens {

void ValueCore::RecalcFromBits() {
  recalculating_ = true;
  BitsToText();
  const DisplayMode mode = GetOption();
  BinToBytes(mode);
  BinToWords(mode);
  BinToLong(mode);  // after the words: in hex it joins their texts
  BinToAscii();
  BinToFloat();
  recalculating_ = false;
  window_.RefreshDone();
}

void ValueCore::BitsToText() {
  // " 0000.0000           0000.0000 ...": nibbles split by a point, bytes by eleven blanks.
  std::string text = " ";
  text.reserve(70);
  for (int bit = 31; bit >= 0; --bit) {
    if (bit == 27 || bit == 19 || bit == 11 || bit == 3) text += '.';
    if (bit == 23 || bit == 15 || bit == 7) text.append(11, ' ');
    text += Bit(bit) ? '1' : '0';
  }
  WriteText(Field::Bits, text);
}

namespace {

// The text of a `width`-bit unsigned field value in `mode`: hex digits filling the width, or
// the decimal number, read as two's complement when signed.
std::string NumberText(DisplayMode mode, std::int64_t value, int width) {
  const std::int64_t span = std::int64_t{1} << width;
  switch (mode) {
    case DisplayMode::Hex:
      return DecToHex(value, width / 4);
    case DisplayMode::DecimalUnsigned:
      return DecimalText(value);
    case DisplayMode::DecimalSigned:
      return DecimalText(value >= span / 2 ? value - span : value);
  }
  return {};
}

}  // namespace

void ValueCore::BinToBytes(DisplayMode mode) {
  for (int n = 0; n < 4; ++n) {
    const auto byte = static_cast<std::int64_t>((bits_ >> (8 * n)) & 0xFFU);
    const Field field = ByteField(n);
    if (EditMark(field)) continue;
    WriteText(field, NumberText(mode, byte, 8));
  }
}

void ValueCore::BinToWords(DisplayMode mode) {
  for (int n = 0; n < 2; ++n) {
    const auto word = static_cast<std::int64_t>((bits_ >> (16 * n)) & 0xFFFFU);
    const Field field = WordField(n);
    if (EditMark(field)) continue;
    WriteText(field, NumberText(mode, word, 16));
  }
}

void ValueCore::BinToLong(DisplayMode mode) {
  if (EditMark(Field::Long)) return;
  if (mode == DisplayMode::Hex) {
    // The word fields as they stand, so a word being typed shows here exactly as typed.
    WriteText(Field::Long, Text(Field::Word1) + Text(Field::Word0));
  } else {
    WriteText(Field::Long, NumberText(mode, static_cast<std::int64_t>(bits_), 32));
  }
}

void ValueCore::BinToAscii() {
  if (EditMark(Field::Ascii)) return;
  // Memory order, byte 0 first; a field cannot hold a NUL, so the text stops before one.
  std::u32string text;
  for (int n = 0; n < 4; ++n) {
    const auto byte = static_cast<std::uint8_t>(bits_ >> (8 * n));
    if (byte == 0) break;
    text += CharacterOfByte(byte);
  }
  WriteText(Field::Ascii, text);
}

void ValueCore::BinToFloat() {
  if (EditMark(Field::Float)) return;
  std::array<std::uint8_t, 4> bytes{};
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    bytes[n] = static_cast<std::uint8_t>(bits_ >> (8 * n));
  }
  // Every pattern has a text (non-finite ones included), so "ERROR" is never needed here.
  WriteText(Field::Float, FloatText(Bytes_to_Single(bytes, 0)));
}

}  // namespace bitlens
