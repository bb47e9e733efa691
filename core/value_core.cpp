/*
 * Holds the register, the mode options and each field's state, and tells the window of a change
 * only when it differs from what the core already holds. Bit writes and mode choices end in
 * RecalcFromBits, which rewrites unmarked fields through WriteText, so a write equal to the held
 * text or colour sends nothing to the window.
 */
#include "core/value_core.h"

#include <algorithm>

namespace bitlens {

ValueCore::ValueCore(Window& window) : window_(window) {}

void ValueCore::WriteBit(int bit, bool set) {
  if (Bit(bit) == set) return;
  // XOR flips the bit because the check above proved it differs from `set`; `bit` is taken to be
  // 0..31.
  bits_ ^= 1U << bit;
  window_.ShowBit(bit, set);
  RecalcFromBits();
}

DisplayMode ValueCore::GetOption() const {
  int option = 0;
  for (int index = 0; index < static_cast<int>(options_.size()); ++index) {
    if (options_[static_cast<std::size_t>(index)]) option = index;
  }
  return static_cast<DisplayMode>(option);
}

void ValueCore::BitBoxChanged(int bit, bool checked) {
  // A box set by the program to mirror the register finds it equal and does nothing.
  WriteBit(bit, checked);
}

void ValueCore::ChooseMode(DisplayMode mode) {
  for (std::size_t index = 0; index < options_.size(); ++index) {
    // Exactly one option is left set, so GetOption then returns `mode`.
    options_[index] = index == static_cast<std::size_t>(mode);
  }
  RecalcFromBits();
}

void ValueCore::SetBackground(Field field, Colour colour) {
  FieldState& state = fields_[Index(field)];
  if (state.background == colour) return;
  state.background = colour;
  window_.ShowBackground(field, colour);
}

void ValueCore::WriteText(Field field, std::u32string_view text) {
  std::u32string& held = fields_[Index(field)].text;
  if (held == text) return;
  held.assign(text);
  window_.ShowText(field, held);
}

void ValueCore::WriteText(Field field, std::string_view ascii_text) {
  std::u32string& held = fields_[Index(field)].text;
  // The four-iterator form also compares lengths, so "AB" held against "ABC" counts as different.
  if (std::equal(held.begin(), held.end(), ascii_text.begin(), ascii_text.end())) return;
  held.assign(ascii_text.begin(), ascii_text.end());
  window_.ShowText(field, held);
}

}  // namespace bitlens
