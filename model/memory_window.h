#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/bit_field.h"
#include "model/colour.h"
#include "model/command.h"
#include "model/field.h"
#include "model/value_core.h"
#include "model/window.h"

namespace bitlens {

// A window without a window system: it keeps what a real window would show (bit boxes, field
// texts, colours, focus, caret and selection, the Register Fields panel's rows), behaves as the Qt
// window does (what the core shows raises no event; a user's edit raises a text change, focus moves
// raise focus events) and replays what a user does, so tests and benchmarks drive the core exactly
// as the Qt window does.
class MemoryWindow final : public Window {
 public:
  // Builds the core and runs the first refresh, as the program's start-up does. The focus
  // starts in the bits text.
  MemoryWindow();

  ValueCore& core() { return core_; }
  const ValueCore& core() const { return core_; }

  // What the window shows.
  bool BitBox(int bit) const { return boxes_[static_cast<std::size_t>(bit)]; }
  const std::u32string& Text(Field field) const { return Control(field).text; }
  Colour Background(Field field) const { return Control(field).background; }
  std::optional<Field> Focus() const { return focus_; }
  std::size_t Caret() const;
  std::size_t SelectionLength() const;
  // Refreshes run since this window was built, the first included.
  int Refreshes() const { return refreshes_; }
  // The Register Fields panel: a row for each field of the layout, the highest first; none
  // without a layout.
  struct FieldRow {
    std::string name;  // BitFieldShownName
    BitFieldCells cells;
  };
  const std::vector<FieldRow>& FieldRows() const { return field_rows_; }

  // What a user does. Typing and editing act on the field with the focus and do nothing when
  // no field has it.

  // Moves the focus into the field (from a field, that one loses it first); caret at the end.
  void FocusField(Field field);
  // Moves the focus out of the fields, to a button or check box.
  void Leave();
  void SelectAll();
  void Select(std::size_t start, std::size_t length);
  // Types each character: the key handler sees it first; what it leaves is inserted at the
  // caret, replacing the selection ("\b" deletes, as Backspace does).
  void Type(std::u32string_view characters);
  void Backspace() { Type(U"\b"); }
  void Enter() { Type(U"\r"); }
  // Replaces the selection with `text`, bypassing the key handler, as a paste command does.
  void Paste(std::u32string_view text);
  // Sets the field's whole text without typing and without moving the focus, as a drop from
  // another program or an accessibility client does.
  void ReplaceText(Field field, std::u32string_view text);
  // Clicking takes the focus out of the fields first, as it does in a real window.
  void Click(Command command);
  void ClickBit(int bit);
  void ChooseMode(DisplayMode mode);
  // Writes `text` into the value of the panel's row `row`: the value it gives comes in as every
  // change from outside the fields does, the focus staying where it is. Returns why the text
  // was refused, the value unchanged, or "" when it was taken.
  std::string ChooseFieldText(std::size_t row, std::string_view text);

  // Window
  void ShowBit(int bit, bool set) override;
  void ShowText(Field field, std::u32string_view text) override;
  void ShowBackground(Field field, Colour colour) override;
  void ShowSelectionStart(Field field, std::size_t start) override;
  void ShowFocus(Field field) override;
  void RefreshDone() override { ++refreshes_; }
  void ShowLayout(const RegisterLayout* layout) override;

 private:
  struct FieldControl {
    std::u32string text;
    Colour background = kIdleColour;
    std::size_t caret = 0;
    std::size_t selection_length = 0;  // the selection runs from the caret to the right
  };

  FieldControl& Control(Field field) { return fields_[static_cast<std::size_t>(field)]; }
  const FieldControl& Control(Field field) const {
    return fields_[static_cast<std::size_t>(field)];
  }
  void ReplaceSelection(std::u32string_view text);
  void UserChangedText(Field field);

  std::array<bool, 32> boxes_{};
  std::array<FieldControl, kFieldCount> fields_;
  std::optional<Field> focus_;
  int refreshes_ = 0;
  std::vector<FieldRow> field_rows_;
  ValueCore core_{*this};
};

}  // namespace bitlens
