#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "model/field.h"

// The undo history of the register's value: one step per user action that changed it.
namespace bitlens {

// What undoing or redoing a step would do: the step's name ("Clear", "Edit Byte 0", "Paste
// Value", a menu item's name) and the value it would put back.
struct HistoryStep {
  std::string name;
  std::uint32_t value = 0;
  friend bool operator==(const HistoryStep&, const HistoryStep&) = default;
};

// A list of steps, each the value before and after one action, and a place in it: the steps
// before the place can be undone, those after it redone. The display mode is not part of it.
class ValueHistory {
 public:
  // Older steps are dropped beyond this many.
  static constexpr std::size_t kMaxSteps = 1000;

  // Adds the step that took the value from `before` to `after` and drops the steps that could
  // be redone. A step that changed nothing is not added, and leaves the redo steps too.
  void Record(std::string_view name, std::uint32_t before, std::uint32_t after);

  bool CanUndo() const { return place_ > 0; }
  bool CanRedo() const { return place_ < steps_.size(); }
  // The step Undo would take back and the value it would restore; nothing when there is none.
  std::optional<HistoryStep> NextUndo() const;
  // The step Redo would do again and the value it would restore; nothing when there is none.
  std::optional<HistoryStep> NextRedo() const;

  // Moves the place one step back and gives the value before that step; nothing (and no move)
  // when there is nothing to undo.
  std::optional<std::uint32_t> Undo();
  // Moves the place one step on and gives the value after that step; nothing (and no move) when
  // there is nothing to redo.
  std::optional<std::uint32_t> Redo();

  // Steps held, undoable and redoable together.
  std::size_t Size() const { return steps_.size(); }

 private:
  struct Step {
    std::string name;
    std::uint32_t before;
    std::uint32_t after;
  };

  std::deque<Step> steps_;
  std::size_t place_ = 0;  // steps_[0..place_) are done, steps_[place_..) undone
};

// A field's edit as a step's name, the field named by its label in the window: "Edit Byte 0",
// "Edit Low Word", "Edit 32 Bit Value", "Edit Ascii", "Edit 32 Bit IEEE Float".
std::string EditStepName(Field field);

// The text of the window's undo menu item: "Undo Clear (back to 3DCCCCCD)", the value written
// in `mode` as the value field writes it; "Undo" alone when there is nothing to undo.
std::string UndoItemText(const std::optional<HistoryStep>& step, DisplayMode mode);
// The same for redo, with the value the step left: "Redo Clear (to 00000000)", or "Redo".
std::string RedoItemText(const std::optional<HistoryStep>& step, DisplayMode mode);

}  // namespace bitlens
