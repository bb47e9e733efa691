#include <optional>

#include "input/value_reader.h"
#include "model/value_core.h"

namespace bitlens {

std::optional<Field> ValueCore::EndEdit() {
  for (const Field field : kAllFields) {
    if (EditMark(field)) {
      // Records the edit's step, so that what follows is a step apart from it.
      FocusLost(field);
      return field;
    }
  }
  return std::nullopt;
}

template <class Change>
void ValueCore::ChangeFromOutside(Change change) {
  const std::optional<Field> edited = EndEdit();
  change();
  if (edited) FocusGained(*edited);
}

void ValueCore::LoadFromOutside(std::uint32_t pattern, std::string_view step_name) {
  ChangeFromOutside([&] {
    const std::uint32_t before = bits_;
    Load(pattern);
    history_.Record(step_name, before, bits_);
  });
}

std::string ValueCore::PasteValue(std::string_view text) {
  ValueReadOptions options;
  // A value field copied in Hex mode pastes back as it was.
  if (mode_ == DisplayMode::Hex) options.bare_digits = BareDigits::Hex;
  const ValueRead read = ReadValue(text, options);
  if (!read) return "cannot read: " + std::string(RefusalReason(*read.refusal));
  LoadFromOutside(static_cast<std::uint32_t>(read.bits), "Paste Value");  // read at 32 bits
  return std::string(ValueFormName(read.form));
}

bool ValueCore::CanUndo() const { return EditChangedValue() || history_.CanUndo(); }

bool ValueCore::CanRedo() const { return !EditChangedValue() && history_.CanRedo(); }

std::optional<HistoryStep> ValueCore::NextUndo() const {
  if (EditChangedValue()) return HistoryStep{EditStepName(edit_->field), edit_->before};
  return history_.NextUndo();
}

std::optional<HistoryStep> ValueCore::NextRedo() const {
  if (EditChangedValue()) return std::nullopt;
  return history_.NextRedo();
}

void ValueCore::Undo() {
  if (!CanUndo()) return;
  // Ending the edit records it, so an edit still open is the step taken back.
  ChangeFromOutside([this] {
    if (const std::optional<std::uint32_t> value = history_.Undo()) Load(*value);
  });
}

void ValueCore::Redo() {
  if (!CanRedo()) return;
  ChangeFromOutside([this] {
    if (const std::optional<std::uint32_t> value = history_.Redo()) Load(*value);
  });
}

}  // namespace bitlens
