/*
 * Keeps the undo history as a bounded deque of before and after values, with a place that marks
 * the next undo. Record cuts off the redo steps before it appends. Undo and Redo only move the
 * place and return a stored value. The free functions turn a step into the undo or redo menu
 * item's text.
 */
#include "model/value_history.h"

#include "numbers/number_text.h"
#include "numbers/view_texts.h"

namespace bitlens {

void ValueHistory::Record(std::string_view name, std::uint32_t before, std::uint32_t after) {
  // This check comes before the erase, so an unchanged value keeps the redo steps.
  if (before == after) return;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(place_), steps_.end());
  steps_.push_back({std::string(name), before, after});
  // Suppose 1000 steps are held and place_ is 1000: a new step makes 1001, the oldest is dropped,
  // and place_ becomes 1000 again.
  if (steps_.size() > kMaxSteps) steps_.pop_front();
  place_ = steps_.size();
}

std::optional<HistoryStep> ValueHistory::NextUndo() const {
  if (!CanUndo()) return std::nullopt;
  const Step& step = steps_[place_ - 1];
  return HistoryStep{step.name, step.before};
}

std::optional<HistoryStep> ValueHistory::NextRedo() const {
  if (!CanRedo()) return std::nullopt;
  const Step& step = steps_[place_];
  return HistoryStep{step.name, step.after};
}

std::optional<std::uint32_t> ValueHistory::Undo() {
  if (!CanUndo()) return std::nullopt;
  // place_ counts the steps done, so the step undone is the one just before it, and its before
  // value is returned.
  --place_;
  return steps_[place_].before;
}

std::optional<std::uint32_t> ValueHistory::Redo() {
  if (!CanRedo()) return std::nullopt;
  ++place_;
  return steps_[place_ - 1].after;
}

std::string EditStepName(Field field) {
  switch (field) {
    case Field::Bits:
      return "Edit Bits";
    case Field::Byte0:
    case Field::Byte1:
    case Field::Byte2:
    case Field::Byte3:
      return "Edit Byte " + DecimalText(std::int64_t{ByteNumber(field)});
    case Field::Word0:
      return "Edit Low Word";
    case Field::Word1:
      return "Edit High Word";
    case Field::Long:
      return "Edit 32 Bit Value";
    case Field::Ascii:
      return "Edit Ascii";
    case Field::Float:
      return "Edit 32 Bit IEEE Float";
  }
  // Any field not listed above gets an empty name.
  return {};
}

namespace {

std::string ItemText(std::string_view action, const std::optional<HistoryStep>& step,
                     std::string_view preposition, DisplayMode mode) {
  std::string text(action);
  // With no step, the item is the action word alone.
  if (!step) return text;
  text += ' ';
  text += step->name;
  text += " (";
  text += preposition;
  text += ' ';
  // Widening the unsigned value keeps 0x80000000 and above non-negative.
  text += NumberText(mode, static_cast<std::int64_t>(step->value), 32);
  text += ')';
  return text;
}

}  // namespace

std::string UndoItemText(const std::optional<HistoryStep>& step, DisplayMode mode) {
  return ItemText("Undo", step, "back to", mode);
}

std::string RedoItemText(const std::optional<HistoryStep>& step, DisplayMode mode) {
  return ItemText("Redo", step, "to", mode);
}

}  // namespace bitlens
