// Reading a field's text back into the register, keystroke by keystroke.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "input/field_readers.h"
#include "model/value_core.h"
#include "numbers/number_text.h"

namespace bitlens {

void ValueCore::TextChanged(Field field, std::u32string_view text) {
  FieldState& state = fields_[Index(field)];
  state.text.assign(text);
  if (state.edit_mark) {
    ReadBack(field);
    return;
  }
  // A text that arrived without typing (a drop, an accessibility client, a middle-click paste)
  // is applied as if committed, as a step of its own: the field then shows what the bits say,
  // even when no bit changed.
  const std::uint32_t before = StartStep();
  ReadBack(field);
  RecalcFromBits();
  EndStep(EditStepName(field), before);
}

// The field's text-change handler: reads the text and writes the bits it stands for. The field
// keeps its text, whatever was read from it.
void ValueCore::ReadBack(Field field) {
  const std::u32string& text = Text(field);
  if (IsByteField(field)) {
    ByteToBin(TextToByte(Mode(), text), ByteNumber(field));
  } else if (IsWordField(field)) {
    WordToBin(TextToWord(Mode(), text), WordNumber(field));
  } else if (field == Field::Long) {
    LongToBin(TextToLong(Mode(), text));
  } else if (field == Field::Float) {
    FloatToBin(TextToSingle(text));
  } else if (field == Field::Ascii) {
    ReadBackAscii();
  }
  // The bits text is a view only: nothing is read from it.
}

void ValueCore::ReadBackAscii() {
  // Taken once: the refresh after the first byte may rewrite a field that is not being edited.
  // There are four bytes, so characters beyond the fourth are not read.
  const std::u32string text = Text(Field::Ascii).substr(0, 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    ByteToBin(ByteOfCharacter(text[i]), static_cast<int>(i));
  }
}

void ValueCore::ByteToBin(std::int16_t byte, int byte_number) {
  WriteBits(8 * byte_number, 8, static_cast<std::uint16_t>(byte));
}

void ValueCore::WordToBin(std::int32_t word, int word_number) {
  WriteBits(16 * word_number, 16, static_cast<std::uint32_t>(word));
}

void ValueCore::LongToBin(WideInt value) {
  // Rounded first, so the sign and every bit come from the whole number: a pasted "-0.4" is 0,
  // and 2147483647.3 is 7FFFFFFF. The cast keeps the low 32 bits: two's complement for
  // negative values, the plain pattern up to 4294967295.
  WriteBits(0, 32, static_cast<std::uint32_t>(RoundToInteger(value)));
}

void ValueCore::FloatToBin(float value) { WriteBits(0, 32, std::bit_cast<std::uint32_t>(value)); }

}  // namespace bitlens
