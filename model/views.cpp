// The refresh: every field is a view written from the register.

#include <cstdint>

#include "model/value_core.h"
#include "numbers/text_out.h"
#include "numbers/view_texts.h"

namespace bitlens {

void ValueCore::RecalcFromBits() {
  BitsToText();
  const DisplayMode mode = Mode();
  BinToNumbers(Field::Byte0, 4, 8, mode);
  BinToNumbers(Field::Word0, 2, 16, mode);
  BinToLong(mode);  // after the words: in hex it joins their texts
  BinToAscii();
  BinToFloat();
  window_.RefreshDone();
}

void ValueCore::BitsToText() { WriteText(Field::Bits, BitsText(bits_)); }

// The `count` fields from `first_field` on show the register's `width`-bit pieces, lowest first.
void ValueCore::BinToNumbers(Field first_field, int count, int width, DisplayMode mode) {
  const std::uint32_t mask = (std::uint32_t{1} << width) - 1;
  for (int n = 0; n < count; ++n) {
    const Field field = static_cast<Field>(FieldIndex(first_field) + n);
    if (EditMark(field)) continue;
    const auto piece = static_cast<std::int64_t>((bits_ >> (width * n)) & mask);
    WriteText(field, NumberText(mode, piece, width));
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
  WriteText(Field::Ascii, CharactersText(bits_));
}

void ValueCore::BinToFloat() {
  if (EditMark(Field::Float)) return;
  WriteText(Field::Float, TextOf(FloatFieldText{bits_}));
}

}  // namespace bitlens
