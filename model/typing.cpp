// What the user may type into each field, and how a field behaves while it is edited.

#include "input/field_readers.h"
#include "model/key_filter.h"
#include "model/value_core.h"

namespace bitlens {

void ValueCore::FocusGained(Field field) {
  // A window system that hands the focus around oddly (none managing the windows, say) can
  // skip a focus loss; the edit it leaves open ends here, so it follows the value again.
  for (const Field other : kAllFields) {
    if (other != field && EditMark(other)) FocusLost(other);
  }
  if (field == Field::Bits) return;
  // A focus regained without having been lost (after a context menu, say) goes on with the
  // same edit and the same step.
  if (!edit_ || edit_->field != field) edit_ = OpenEdit{field, bits_};
  // From now on the refresh leaves this field's text to the user.
  fields_[Index(field)].edit_mark = true;
  SetBackground(field, kEditColour);
}

void ValueCore::FocusLost(Field field) {
  if (field == Field::Bits) return;
  if (edit_ && edit_->field == field) {
    history_.Record(EditStepName(field), edit_->before, bits_);
    edit_.reset();
  }
  fields_[Index(field)].edit_mark = false;
  SetBackground(field, kIdleColour);
  // Rewrites the field just left in the canonical form of the mode.
  RecalcFromBits();
}

void ValueCore::Commit(Field field) {
  FieldState& state = fields_[Index(field)];
  // The mark is lifted only while the text is applied and the field rewritten in canonical form.
  state.edit_mark = false;
  ReadBack(field);
  RecalcFromBits();
  state.edit_mark = true;
  window_.ShowSelectionStart(field, state.text.size());
}

char32_t ValueCore::NumericKey(Field field, char32_t key, std::size_t selection_length) {
  if (key == kBackspace) return key;
  const DisplayMode mode = Mode();
  const std::size_t limit = IsByteField(field)   ? ByteLimit(mode)
                            : IsWordField(field) ? WordLimit(mode)
                                                 : LongLimit(mode);
  // Equality, not more: a longer text can only be pasted, and must not lock the field.
  if (Text(field).size() == limit && selection_length == 0) return 0;
  return FilterKey(key, KeyClassOf(mode));
}

char32_t ValueCore::KeyPress(Field field, char32_t key, std::size_t selection_length) {
  if (field == Field::Bits) return 0;
  if (key == kEnter) {
    Commit(field);
    return 0;
  }
  switch (field) {
    case Field::Float:
      return key == kBackspace ? key : FilterKey(key, KeyClass::FloatEntry);
    case Field::Ascii:
      if (key == kBackspace) return key;
      return Text(field).size() == 4 && selection_length == 0 ? 0 : key;
    default:
      return NumericKey(field, key, selection_length);
  }
}

}  // namespace bitlens
