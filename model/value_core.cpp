/*
 * Holds the register's bit writes and the window writes beneath them. A bit write that changes its
 * bit tells the window and reruns the whole refresh. The text and colour writers call the window
 * only when the held state differs, so a refresh that changes nothing stays silent. StartStep and
 * EndStep bracket a user action, so an open edit's earlier changes and the action are recorded as
 * separate history steps.
 */
#include "model/value_core.h"

#include <algorithm>

#include "numbers/number_text.h"

namespace bitlens {

ValueCore::ValueCore(Window& window) : window_(window) {}

void ValueCore::WriteBit(int bit, bool set) {
  const std::uint32_t mask = std::uint32_t{1} << bit;
  // Writing the value a bit already holds returns before any window call or refresh, so loading
  // the current pattern runs no refresh.
  if (((bits_ & mask) != 0) == set) return;
  bits_ ^= mask;
  window_.ShowBit(bit, set);
  RecalcFromBits();
}

void ValueCore::WriteBits(int first, int count, std::uint32_t pattern) {
  for (int i = 0; i < count; ++i) WriteBit(first + i, ((pattern >> i) & 1U) != 0);
}

void ValueCore::BitBoxChanged(int bit, bool checked) {
  const std::uint32_t before = StartStep();
  WriteBit(bit, checked);
  EndStep("Bit " + DecimalText(std::int64_t{bit}), before);
}

std::uint32_t ValueCore::StartStep() {
  if (edit_) {
    // For example, an edit opened at 0x10 that has reached 0x12 records 0x10 to 0x12 as its own
    // step; the edit's next step then starts from 0x12.
    history_.Record(EditStepName(edit_->field), edit_->before, bits_);
    edit_->before = bits_;
  }
  return bits_;
}

void ValueCore::EndStep(std::string_view name, std::uint32_t before) {
  history_.Record(name, before, bits_);
  if (edit_) edit_->before = bits_;
}

void ValueCore::ChooseMode(DisplayMode mode) {
  mode_ = mode;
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
  if (std::equal(held.begin(), held.end(), ascii_text.begin(), ascii_text.end())) return;
  held.assign(ascii_text.begin(), ascii_text.end());
  window_.ShowText(field, held);
}

}  // namespace bitlens
