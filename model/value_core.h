#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "layout/bit_field.h"
#include "model/colour.h"
#include "model/command.h"
#include "model/field.h"
#include "model/value_history.h"
#include "model/window.h"
#include "numbers/wide_int.h"

namespace bitlens {

// A new value for one bit field of the register's layout: the register's value with that field
// written, and the name of its step in the history ("Set MODE").
struct FieldChoice {
  std::uint32_t bits = 0;
  std::string step_name;
};

// The whole state of the program and all its logic: the 32-bit register, the display mode and
// the fields with their texts, edit marks and colours. It knows its window only through the
// Window interface; the window forwards each user event to the matching handler below.
//
// Every change of a bit is shown at once: the window is told the bit, then RecalcFromBits
// rewrites every field whose edit mark is clear, before the write returns. A field being
// edited keeps its text until it is left or Enter is pressed in it. What the core shows never
// comes back to it as an event: the window's own writes are silent.
//
// Each user action that changes the value is one step of its undo history: a command, a bit
// box, a text set in a field that is not being edited, a change from outside, and a field's
// whole edit, from taking the focus to losing it (Enter included). The bit writers below are
// not user actions and record nothing.
class ValueCore {
 public:
  // Does not touch the window; call RecalcFromBits once the window is ready to show the fields.
  explicit ValueCore(Window& window);
  ValueCore(const ValueCore&) = delete;
  ValueCore& operator=(const ValueCore&) = delete;

  // The register. Bits are numbered 0 (least significant) to 31.
  bool Bit(int bit) const { return (bits_ >> bit) & 1U; }
  std::uint32_t Value() const { return bits_; }
  // Stores `set` in the bit; if that changed it, shows the bit and runs a refresh.
  void WriteBit(int bit, bool set);
  void FlipBit(int bit) { WriteBit(bit, !Bit(bit)); }

  // Bit writers: each writes its bits one at a time, lowest first, so every bit that changes
  // runs a whole refresh before the next is written. Negative numbers give their two's
  // complement bits.
  void ByteToBin(std::int16_t byte, int byte_number);
  void WordToBin(std::int32_t word, int word_number);
  // Any value from -2147483648 to 4294967295 leaves its 32-bit pattern in the register, rounded
  // to the nearest whole number (a half to the even one).
  void LongToBin(WideInt value);
  void FloatToBin(float value);
  // The whole pattern, as a value handed to the program from outside.
  void Load(std::uint32_t pattern) { WriteBits(0, 32, pattern); }

  DisplayMode Mode() const { return mode_; }

  // Field state as the core holds it; the window shows the same.
  const std::u32string& Text(Field field) const { return fields_[Index(field)].text; }
  bool EditMark(Field field) const { return fields_[Index(field)].edit_mark; }
  Colour Background(Field field) const { return fields_[Index(field)].background; }

  // The refresh: rewrites every field whose edit mark is clear from the register.
  void RecalcFromBits();

  // Events from the window.

  // The user set bit box `bit` to `checked`.
  void BitBoxChanged(int bit, bool checked);
  // The user chose a display mode: every unmarked field is rewritten in it; no bit changes.
  void ChooseMode(DisplayMode mode);
  // The field's text is now `text`, by typing, pasting, dropping, undoing or an accessibility
  // client. A field being edited keeps the text; any other is read and then rewritten from the
  // bits, as if committed.
  void TextChanged(Field field, std::u32string_view text);
  // The field took the focus; a field still marked from an edit the window never ended ends
  // its edit first, so at most one field is ever being edited.
  void FocusGained(Field field);
  void FocusLost(Field field);
  // A character is about to be inserted into the field, whose selection holds
  // `selection_length` characters. Returns the character to insert: the key, another one, or 0
  // to drop the keystroke. Enter (kEnter) commits the field and is always dropped; Backspace
  // (kBackspace) is returned when the field lets it delete.
  [[nodiscard]] char32_t KeyPress(Field field, char32_t key, std::size_t selection_length);
  // A push button was clicked (after the focus moved to it).
  void Run(Command command);

  // Changes from outside the fields (a paste, a menu item, undo) all follow one rule: a field
  // being edited ends its edit first, as if it had lost the focus, so its stale text cannot
  // come back at the next Enter; the value is loaded as one change and every field follows;
  // and the field keeps the focus, its edit starting again on the new text.
  // The change is one step of the history, named `step_name` (a menu item's name).
  void LoadFromOutside(std::uint32_t pattern, std::string_view step_name = "Change Value");
  // Reads `text` (UTF-8, the clipboard's) as a value in any form, digits alone in the display
  // mode, and loads it by the rule above. Returns the note for the user: how the text was read
  // ("hex float", "four bytes, byte 0 first"), or why it was refused, the value unchanged.
  std::string PasteValue(std::string_view text);

  // The register's layout, which names its bit fields: none until one is set. Setting or
  // clearing it shows it (Window::ShowLayout); the value is not touched.
  const RegisterLayout* Layout() const { return layout_ ? &*layout_ : nullptr; }
  void SetLayout(RegisterLayout layout);
  void ClearLayout();
  // Reads `text` as a new value of the layout's field number `field` (in the order of
  // RegisterLayout::fields, the highest first): one of its value names or a whole number, as
  // WriteBitFieldText reads it. Gives the register's value with the field written, for
  // LoadFromOutside, or why the text was refused, naming the field. Changes nothing.
  std::variant<FieldChoice, BitFieldError> ChooseFieldText(std::size_t field,
                                                           std::string_view text) const;

  // The undo history. A field being edited counts its edit so far as the newest step, since
  // undoing or redoing ends that edit first: while it has changed the value, it is what Undo
  // takes back and nothing can be redone.
  bool CanUndo() const;
  bool CanRedo() const;
  std::optional<HistoryStep> NextUndo() const;
  std::optional<HistoryStep> NextRedo() const;
  // Each restores a value by the rule for changes from outside, recording no step of its own;
  // with nothing to undo or redo, they do nothing.
  void Undo();
  void Redo();

 private:
  struct FieldState {
    std::u32string text;
    bool edit_mark = false;
    Colour background = kIdleColour;
  };

  static constexpr std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

  // The one bit writer: the low `count` bits of `pattern` into bits first..first+count-1,
  // lowest first.
  void WriteBits(int first, int count, std::uint32_t pattern);

  // The view writers of the refresh.
  void BitsToText();
  void BinToNumbers(Field first_field, int count, int width, DisplayMode mode);
  void BinToLong(DisplayMode mode);
  void BinToAscii();
  void BinToFloat();

  void WriteText(Field field, std::string_view ascii_text);
  void WriteText(Field field, std::u32string_view text);
  void SetBackground(Field field, Colour colour);
  void ReadBack(Field field);
  void ReadBackAscii();
  void Commit(Field field);
  char32_t NumericKey(Field field, char32_t key, std::size_t selection_length);
  // Writes the command's bits; true when the command leaves the focus in the bits text.
  bool ApplyCommand(Command command);
  void Exchange(int bit_a, int bit_b);
  void LoadPattern(std::u32string_view hex_pattern);

  // The open edit of a field: the value when its step began.
  struct OpenEdit {
    Field field;
    std::uint32_t before;
  };

  // Around an action that is a step of its own: StartStep records what the open edit changed
  // so far as its own step and gives the value before the action; EndStep records the action
  // and starts the open edit's next step after it.
  std::uint32_t StartStep();
  void EndStep(std::string_view name, std::uint32_t before);
  bool EditChangedValue() const { return edit_ && edit_->before != bits_; }
  // Ends the edit of the field being edited, if any, and gives that field.
  std::optional<Field> EndEdit();
  // The rule for changes from outside: `load` runs between the end of an open edit and its
  // start again on the new value.
  template <class Change>
  void ChangeFromOutside(Change change);

  Window& window_;
  std::uint32_t bits_ = 0;
  DisplayMode mode_ = DisplayMode::Hex;
  std::array<FieldState, kFieldCount> fields_;
  ValueHistory history_;
  std::optional<OpenEdit> edit_;
  std::optional<RegisterLayout> layout_;
};

}  // namespace bitlens
