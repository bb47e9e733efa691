/*
 * Holds the state of a window's text fields, bit boxes and field table without a real toolkit, and
 * passes what a user does to core_. Typing, pasting, focus changes and clicks become core_ calls
 * such as KeyPress, TextChanged, FocusLost and Run. core_ answers through the Show methods, which
 * set a control's text, caret, colour, focus or rows without calling back. At most one field,
 * focus_, has the focus; the buttons, bit boxes and mode choice clear it first, so the focused
 * field is left before the value changes.
 */
#include "model/memory_window.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "model/key_filter.h"

namespace bitlens {

// The focus starts on the bits text without a FocusGained, and every field is filled from the
// initial bits.
MemoryWindow::MemoryWindow() : focus_(Field::Bits) { core_.RecalcFromBits(); }

std::size_t MemoryWindow::Caret() const { return focus_ ? Control(*focus_).caret : 0; }

std::size_t MemoryWindow::SelectionLength() const {
  return focus_ ? Control(*focus_).selection_length : 0;
}

// Focusing the field that already has it raises nothing. focus_ already names the new field when
// FocusLost runs for the old one; the new field's caret then goes to its end.
void MemoryWindow::FocusField(Field field) {
  if (focus_ == field) return;
  const std::optional<Field> previous = focus_;
  focus_ = field;
  if (previous) core_.FocusLost(*previous);
  FieldControl& control = Control(field);
  control.caret = control.text.size();
  control.selection_length = 0;
  core_.FocusGained(field);
}

void MemoryWindow::Leave() {
  const std::optional<Field> previous = focus_;
  focus_.reset();
  if (previous) core_.FocusLost(*previous);
}

void MemoryWindow::SelectAll() {
  if (focus_) Select(0, Control(*focus_).text.size());
}

// Both values are clamped to the text: with 4 characters, Select(2, 10) leaves the caret at 2 and
// selects 2.
void MemoryWindow::Select(std::size_t start, std::size_t length) {
  if (!focus_) return;
  FieldControl& control = Control(*focus_);
  control.caret = std::min(start, control.text.size());
  control.selection_length = std::min(length, control.text.size() - control.caret);
}

// Focus is checked again before each character, since handling one may change it. A key of 0 is
// dropped. Backspace deletes the selection, else the character before the caret, and does nothing
// at the start.
void MemoryWindow::Type(std::u32string_view characters) {
  for (const char32_t character : characters) {
    if (!focus_) return;
    const Field field = *focus_;
    const char32_t key = core_.KeyPress(field, character, Control(field).selection_length);
    if (key == 0) continue;
    FieldControl& control = Control(field);
    if (key != kBackspace) {
      ReplaceSelection(std::u32string(1, key));
    } else if (control.selection_length > 0) {
      ReplaceSelection({});
    } else if (control.caret > 0) {
      // Selecting that one character lets ReplaceSelection delete it.
      --control.caret;
      control.selection_length = 1;
      ReplaceSelection({});
    }
  }
}

void MemoryWindow::Paste(std::u32string_view text) {
  if (focus_) ReplaceSelection(text);
}

// Unlike ShowText, this reports the new text to core_, as an edit from outside typing; an
// unchanged text reports nothing.
void MemoryWindow::ReplaceText(Field field, std::u32string_view text) {
  FieldControl& control = Control(field);
  if (control.text == text) return;
  control.text.assign(text);
  control.caret = control.text.size();
  control.selection_length = 0;
  core_.TextChanged(field, control.text);
}

// Needs a focused field; each caller checks focus_ first.
void MemoryWindow::ReplaceSelection(std::u32string_view text) {
  const Field field = *focus_;
  FieldControl& control = Control(field);
  const std::u32string before = control.text;
  control.text.replace(control.caret, control.selection_length, text);
  control.caret += text.size();
  control.selection_length = 0;
  // Like a real text field, an edit that leaves the text as it was raises no event.
  if (control.text != before) core_.TextChanged(field, control.text);
}

void MemoryWindow::Click(Command command) {
  Leave();
  core_.Run(command);
}

void MemoryWindow::ClickBit(int bit) {
  Leave();
  auto& box = boxes_[static_cast<std::size_t>(bit)];
  box = !box;
  core_.BitBoxChanged(bit, box);
}

void MemoryWindow::ChooseMode(DisplayMode mode) {
  Leave();
  core_.ChooseMode(mode);
}

std::string MemoryWindow::ChooseFieldText(std::size_t row, std::string_view text) {
  auto chosen = core_.ChooseFieldText(row, text);
  // The refusal's sentence is returned for display; an empty string means the choice was loaded as
  // a step.
  if (auto* refused = std::get_if<BitFieldError>(&chosen)) return std::move(refused->message);
  const FieldChoice& choice = std::get<FieldChoice>(chosen);
  core_.LoadFromOutside(choice.bits, choice.step_name);
  return {};
}

void MemoryWindow::ShowBit(int bit, bool set) {
  boxes_[static_cast<std::size_t>(bit)] = set;
  // The panel's row of the field that holds the bit follows, as in the Qt window.
  const RegisterLayout* layout = core_.Layout();
  const BitField* field = layout != nullptr ? layout->FieldAt(bit) : nullptr;
  if (field == nullptr || field_rows_.empty()) return;
  // FieldAt points into layout->fields(), and ShowLayout builds the rows in that order, so the
  // pointer's offset is the row.
  field_rows_[static_cast<std::size_t>(field - layout->fields().data())].cells =
      BitFieldRowTexts(*field, core_.Value());
}

// core_ is not told of this text, so what it shows is not read back into the bits.
void MemoryWindow::ShowText(Field field, std::u32string_view text) {
  FieldControl& control = Control(field);
  control.text.assign(text);
  control.caret = control.text.size();
  control.selection_length = 0;
}

void MemoryWindow::ShowBackground(Field field, Colour colour) {
  Control(field).background = colour;
}

void MemoryWindow::ShowSelectionStart(Field field, std::size_t start) {
  FieldControl& control = Control(field);
  control.caret = std::min(start, control.text.size());
  control.selection_length = 0;
}

void MemoryWindow::ShowFocus(Field field) { FocusField(field); }

void MemoryWindow::ShowLayout(const RegisterLayout* layout) {
  field_rows_.clear();
  if (layout == nullptr) return;
  for (const BitField& field : layout->fields()) {
    field_rows_.push_back(
        {BitFieldShownName(*layout, field), BitFieldRowTexts(field, core_.Value())});
  }
}

}  // namespace bitlens
