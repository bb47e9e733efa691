// What the user may type into each field, and how a field behaves while it is edited.

#include "core/field_readers.h"
#include "core/key_filter.h"
#include "core/value_core.h"

namespace bitlens {

void ValueCore::FocusGained(Field field) {
  if (field == Field::Bits) return;
  // From now on the refresh leaves this field's text to the user.
  fields_[Index(field)].edit_mark = true;
  SetBackground(field, kEditColour);
}

void ValueCore::FocusLost(Field field) {
  if (field == Field::Bits) return;
  fields_[Index(field)].edit_mark = false;
  SetBackground(field, kIdleColour);
  // Rewrites the field just left in the canonical form of the mode.
  RecalcFromBits();
}

void ValueCore::Commit(Field field, char32_t& key) {
  FieldState& state = fields_[Index(field)];
  // The mark is lifted only while the text is applied and the field rewritten in canonical form.
  state.edit_mark = false;
  ReadBack(field);
  RecalcFromBits();
  state.edit_mark = true;
  window_.ShowSelectionStart(field, state.text.size());
  key = 0;
}

void ValueCore::NumericKey(Field field, char32_t& key, std::size_t selection_length) {
  if (key == kEnter) Commit(field, key);
  if (key == kBackspace) return;
  const DisplayMode mode = GetOption();
  const std::size_t limit = IsByteField(field)   ? ByteLimit(mode)
                            : IsWordField(field) ? WordLimit(mode)
                                                 : LongLimit(mode);
  // Equality, not more: a longer text can only be pasted, and must not lock the field.
  if (Text(field).size() == limit && selection_length == 0) {
    key = 0;
    return;
  }
  key = FilterKey(key, KeyClassOf(mode));
}

void ValueCore::KeyPress(Field field, char32_t& key, std::size_t selection_length) {
  switch (field) {
    case Field::Bits:
      key = 0;
      return;
    case Field::Float:
      if (key == kEnter) Commit(field, key);
      if (key != kBackspace) key = FilterKey(key, KeyClass::FloatEntry);
      return;
    case Field::Ascii:
      if (key == kEnter) Commit(field, key);
      if (key == kBackspace) return;
      if (Text(field).size() == 4 && selection_length == 0) key = 0;
      return;
    default:
      NumericKey(field, key, selection_length);
      return;
  }
}

}  // namespace bitlens
