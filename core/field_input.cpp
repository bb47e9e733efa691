// Reading a field's text back into the register, keystroke by keystroke.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/field_readers.h"
#include "core/number_text.h"
#include "core/value_core.h"

namespace bitlens {

void ValueCore::TextChanged(Field field, std::u32string_view text) {
  std::u32string& held = fields_[Index(field)].text;
  if (held != text) held.assign(text);
  // The refresh's own writes come back here; they must not be read into the bits again.
  if (recalculating_) return;
  ReadBack(field);
}

// The field's text-change handler: reads the text and writes the bits it stands for. The field
// keeps its text, whatever was read from it.
void ValueCore::ReadBack(Field field) {
  const std::u32string& text = Text(field);
  if (IsByteField(field)) {
    ByteToBin(TextToByte(GetOption(), text), ByteNumber(field));
  } else if (IsWordField(field)) {
    WordToBin(TextToWord(GetOption(), text), WordNumber(field));
  } else if (field == Field::Long) {
    LongToBin(TextToLong(GetOption(), text));
  } else if (field == Field::Float) {
    FloatToBin(TextToSingle(text));
  } else if (field == Field::Ascii) {
    ReadBackAscii();
  }
  // The bits text has no handler: an edit there lasts until the next refresh.
}

void ValueCore::ReadBackAscii() {
  // The count is taken once; each character is read from the field as it stands when its byte
  // is written. There are four bytes, so characters beyond the fourth are not read.
  const std::size_t count = std::min<std::size_t>(Text(Field::Ascii).size(), 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::u32string& text = Text(Field::Ascii);
    // A refresh in between may have shortened an unmarked field; there is nothing left to read.
    if (i >= text.size()) break;
    ByteToBin(ByteOfCharacter(text[i]), static_cast<int>(i));
  }
}

void ValueCore::ByteToBin(std::int16_t byte, int byte_number) {
  const auto pattern = static_cast<std::uint16_t>(byte);
  for (int i = 0; i < 8; ++i) WriteBit(8 * byte_number + i, (pattern >> i) & 1U);
}

void ValueCore::WordToBin(std::int32_t word, int word_number) {
  const auto pattern = static_cast<std::uint32_t>(word);
  for (int i = 0; i < 16; ++i) WriteBit(16 * word_number + i, (pattern >> i) & 1U);
}

void ValueCore::LongToBin(WideInt value) {
  // Values above the signed range carry bit 31 separately, so the rest fits 31 bits.
  bool high = false;
  if (value > WideInt::FromWhole(2147483647)) {
    value = value - WideInt::FromWhole(2147483648);
    high = true;
  }
  const std::int64_t whole = RoundToInteger(value);
  const auto pattern = static_cast<std::uint32_t>(whole);
  for (int i = 0; i <= 30; ++i) WriteBit(i, (pattern >> i) & 1U);
  // The sign is taken after rounding: a pasted "-0.4" is 0, not -2147483648.
  WriteBit(31, whole < 0 || high);
}

void ValueCore::FloatToBin(float value) {
  const auto pattern = std::bit_cast<std::uint32_t>(value);
  for (int n = 0; n < 4; ++n) {
    const auto byte = static_cast<std::uint8_t>(pattern >> (8 * n));
    for (int j = 0; j < 8; ++j) WriteBit(8 * n + j, (byte >> j) & 1U);
  }
}

}  // namespace bitlens
