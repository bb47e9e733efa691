// Plays random user sessions on the in-memory window and checks after every action:
// - the window shows exactly what the core holds (texts, colours, bit boxes), no refresh is left
//   running, and only the field with the focus carries an edit mark;
// - every field without the focus shows the canonical text of the register in the current mode
//   (the bits text excepted while it holds a paste no refresh has overwritten yet);
// - the field with the focus holds exactly what the user's keystrokes and pastes made of it,
//   character by character by the typing rules, and after Enter its canonical text;
// - the register changes only as the action's own rule says, and by one refresh per changed bit;
// - undo and redo agree with a model of the history kept here: the value after each step, a
//   field's whole edit being one step and a step that changes nothing none.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "input/field_readers.h"
#include "model/key_filter.h"
#include "model/memory_window.h"
#include "model/value_history.h"
#include "numbers/number_text.h"

namespace bitlens::fuzz {
namespace {

// Typed characters: mostly those that matter to some field, sometimes anything.
char32_t NextCharacter(FuzzedDataProvider& input) {
  static constexpr std::u32string_view kKeys = U"0123456789ABCDEFabcdef-.eE+ ,\b\r\t\n\x1B\x7F";
  const auto pick = input.ConsumeIntegral<std::uint8_t>();
  if (pick < 0xC0) return kKeys[pick % kKeys.size()];
  return CharacterOf(input.ConsumeIntegral<std::uint8_t>());
}

std::u32string NextText(FuzzedDataProvider& input) {
  std::u32string text;
  const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 24);
  for (std::size_t i = 0; i < length; ++i) text += NextCharacter(input);
  // Now and then a long paste, to check that nothing depends on a field's length.
  if (input.ConsumeBool() && input.ConsumeBool() && input.ConsumeBool() && !text.empty()) {
    const auto copies = input.ConsumeIntegralInRange<std::size_t>(2, 400);
    std::u32string long_text;
    for (std::size_t i = 0; i < copies; ++i) long_text += text;
    text = long_text;
  }
  return text;
}

// The bits a field's text stands for, as its text-change handler writes them into `value`.
std::uint32_t ReadField(Field field, DisplayMode mode, std::u32string_view text,
                        std::uint32_t value) {
  if (IsByteField(field)) {
    const unsigned shift = 8U * static_cast<unsigned>(ByteNumber(field));
    const auto byte = static_cast<std::uint32_t>(TextToByte(mode, text)) & 0xFFU;
    return (value & ~(0xFFU << shift)) | byte << shift;
  }
  if (IsWordField(field)) {
    const unsigned shift = 16U * static_cast<unsigned>(WordNumber(field));
    const auto word = static_cast<std::uint32_t>(TextToWord(mode, text)) & 0xFFFFU;
    return (value & ~(0xFFFFU << shift)) | word << shift;
  }
  switch (field) {
    case Field::Long:
      return LongPattern(TextToLong(mode, text));
    case Field::Float:
      return std::bit_cast<std::uint32_t>(TextToSingle(text));
    case Field::Ascii:
      // The first four characters fill the bytes in order; the bytes beyond the text stay.
      for (std::size_t i = 0; i < std::min<std::size_t>(text.size(), 4); ++i) {
        const unsigned shift = 8U * static_cast<unsigned>(i);
        value = (value & ~(0xFFU << shift)) | std::uint32_t{ByteOfCharacter(text[i])} << shift;
      }
      return value;
    default:
      return value;
  }
}

// The longest text typing may reach in a numeric field.
std::size_t TypingLimit(Field field, DisplayMode mode) {
  const auto index = static_cast<std::size_t>(mode);
  if (IsByteField(field)) return std::size_t{2 + index};
  if (IsWordField(field)) return std::size_t{4 + index};
  return std::array<std::size_t, 3>{8, 10, 11}[index];
}

// What a typed character (not Enter) becomes in the field, or nothing if it is dropped.
std::optional<char32_t> Admitted(Field field, DisplayMode mode, char32_t key,
                                 std::size_t text_length, std::size_t selection_length) {
  if (key == 0 || field == Field::Bits) return std::nullopt;
  if (key == kBackspace) return key;
  if (field == Field::Ascii) {
    if (text_length == 4 && selection_length == 0) return std::nullopt;
    return key;
  }
  const char32_t upper = key >= U'a' && key <= U'z' ? key - U'a' + U'A' : key;
  std::u32string_view allowed = U".-0123456789";
  if (field != Field::Float) {
    if (text_length == TypingLimit(field, mode) && selection_length == 0) return std::nullopt;
    constexpr std::u32string_view kByMode[] = {U"0123456789ABCDEF", U"0123456789", U"-0123456789"};
    allowed = kByMode[static_cast<std::size_t>(mode)];
  }
  if (allowed.find(upper) == std::u32string_view::npos) return std::nullopt;
  return upper;
}

std::uint32_t Commanded(Command command, std::uint32_t v) {
  const auto swap = [v](std::uint32_t low_mask, unsigned distance) {
    const std::uint32_t high_mask = low_mask << distance;
    return (v & ~(low_mask | high_mask)) | (v & low_mask) << distance | (v & high_mask) >> distance;
  };
  switch (command) {
    case Command::Clear:
      return 0;
    case Command::Set:
      return 0xFFFFFFFF;
    case Command::Invert:
      return ~v;
    case Command::ShiftRight:
      return v >> 1;
    case Command::ShiftLeft:
      return v << 1;
    case Command::SwapLowBytes:
      return swap(0x000000FF, 8);
    case Command::SwapHighBytes:
      return swap(0x00FF0000, 8);
    case Command::SwapWords:
      return swap(0x0000FFFF, 16);
    case Command::ReverseEndian:
      return (v >> 24) | (v >> 8 & 0xFF00U) | (v << 8 & 0xFF0000U) | v << 24;
    case Command::LoadNan:
      return 0xFFFFFFFF;
    case Command::LoadNegativeInfinity:
      return 0xFF800000;
    case Command::LoadPositiveInfinity:
      return 0x7F800000;
  }
  Fail("unknown command");
}

class Session {
 public:
  void Play(FuzzedDataProvider& input) {
    Check();
    while (input.remaining_bytes() > 0) {
      Step(input);
      Check();
    }
  }

 private:
  std::uint32_t Value() const { return window_.core().Value(); }
  bool EditedField() const { return window_.Focus() && *window_.Focus() != Field::Bits; }

  // Refreshes since the last action, the action's own refreshes being `explicit_runs` plus one
  // per changed bit.
  void ExpectRefreshes(int explicit_runs, std::uint32_t before, std::uint32_t after) {
    const int expected = explicit_runs + std::popcount(before ^ after);
    Require(window_.Refreshes() - refreshes_ == expected, "wrong number of refreshes");
  }

  void ExpectValue(std::uint32_t expected, const char* action) {
    if (Value() != expected) Fail(action);
  }

  // --- The model of the history ---

  // Adds the step from `before` to `after`, unless it changed nothing.
  void RecordStep(std::uint32_t before, std::uint32_t after) {
    Require(values_[place_] == before, "the history model lost track of the value");
    if (before == after) return;
    values_.resize(place_ + 1);
    values_.push_back(after);
    if (values_.size() > ValueHistory::kMaxSteps + 1) values_.erase(values_.begin());
    place_ = values_.size() - 1;
  }

  // The edit of the field with the focus ends: it is one step, if it changed the value.
  void EndEditStep(std::uint32_t value) {
    if (edit_before_) RecordStep(*edit_before_, value);
    edit_before_.reset();
  }

  // An action that is a step of its own while a field may be edited: what the edit changed so
  // far is a step before it, and the edit's next step starts after it.
  void RecordStepWithinEdit(std::uint32_t before, std::uint32_t after) {
    if (edit_before_) RecordStep(*edit_before_, before);
    RecordStep(before, after);
    if (edit_before_) edit_before_ = after;
  }

  bool EditChangedValue() const { return edit_before_ && *edit_before_ != Value(); }
  bool ModelCanUndo() const { return EditChangedValue() || place_ > 0; }
  bool ModelCanRedo() const { return !EditChangedValue() && place_ + 1 < values_.size(); }

  // Undo or redo: the edit ends (a step, if it changed the value), the value goes back or on a
  // step, and the edit starts again on it, the field rewritten from the new value.
  void UndoOrRedo(bool undo) {
    const std::uint32_t before = Value();
    const bool can = undo ? ModelCanUndo() : ModelCanRedo();
    const int leave_refresh = EditedField() ? 1 : 0;
    if (undo) {
      window_.core().Undo();
    } else {
      window_.core().Redo();
    }
    if (!can) {
      ExpectValue(before, "undo or redo with nothing to do changed the value");
      ExpectRefreshes(0, before, before);
      return;
    }
    const bool edited = edit_before_.has_value();
    EndEditStep(before);
    place_ = undo ? place_ - 1 : place_ + 1;
    const std::uint32_t expected = values_[place_];
    ExpectValue(expected, undo ? "undo restored the wrong value" : "redo restored the wrong value");
    ExpectRefreshes(leave_refresh, before, expected);
    if (edited) {
      edit_before_ = expected;
      edited_text_ = CanonicalText(*window_.Focus(), mode_, expected);
    }
  }

  void LoadFromOutside(std::uint32_t pattern) {
    const std::uint32_t before = Value();
    const int leave_refresh = EditedField() ? 1 : 0;
    window_.core().LoadFromOutside(pattern, "Fuzz");
    ExpectValue(pattern, "a change from outside gave the wrong value");
    ExpectRefreshes(leave_refresh, before, pattern);
    RecordStepWithinEdit(before, pattern);
    if (EditedField()) edited_text_ = CanonicalText(*window_.Focus(), mode_, pattern);
  }

  // --- The actions ---

  void Step(FuzzedDataProvider& input) {
    const std::uint32_t before = Value();
    const int leave_refresh = EditedField() ? 1 : 0;
    refreshes_ = window_.Refreshes();
    switch (input.ConsumeIntegralInRange<int>(0, 14)) {
      case 0: {
        const auto field = static_cast<Field>(input.ConsumeIntegralInRange<int>(0, 9));
        const bool moves = window_.Focus() != field;
        if (moves) {
          EndEditStep(before);
          if (field != Field::Bits) edit_before_ = before;
        }
        window_.FocusField(field);
        ExpectValue(before, "moving the focus changed the value");
        ExpectRefreshes(moves ? leave_refresh : 0, before, before);
        if (moves && field != Field::Bits) {
          Require(window_.Text(field) == CanonicalText(field, mode_, before),
                  "a field took the focus with a stale text", window_.Text(field));
        }
        edited_text_ = window_.Text(field);
        break;
      }
      case 1:
        EndEditStep(before);
        window_.Leave();
        ExpectValue(before, "leaving changed the value");
        ExpectRefreshes(leave_refresh, before, before);
        break;
      case 2:
        window_.SelectAll();
        ExpectValue(before, "selecting changed the value");
        break;
      case 3:
        window_.Select(input.ConsumeIntegralInRange<std::size_t>(0, 30),
                       input.ConsumeIntegralInRange<std::size_t>(0, 30));
        ExpectValue(before, "selecting changed the value");
        break;
      case 4:
        TypeCharacter(NextCharacter(input));
        break;
      case 5:
        TypeCharacter(kBackspace);
        break;
      case 6:
        TypeCharacter(kEnter);
        break;
      case 7:
        Paste(NextText(input));
        break;
      case 8: {
        const Command command =
            kAllCommands[input.ConsumeIntegralInRange<std::size_t>(0, kAllCommands.size() - 1)];
        window_.Click(command);
        const std::uint32_t expected = Commanded(command, before);
        ExpectValue(expected, "a command gave the wrong value");
        ExpectRefreshes(leave_refresh, before, expected);
        EndEditStep(before);
        RecordStep(before, expected);
        break;
      }
      case 9: {
        const int bit = input.ConsumeIntegralInRange<int>(0, 31);
        window_.ClickBit(bit);
        ExpectValue(before ^ (1U << bit), "a bit click gave the wrong value");
        ExpectRefreshes(leave_refresh, before, before ^ (1U << bit));
        EndEditStep(before);
        RecordStep(before, before ^ (1U << bit));
        break;
      }
      case 10:
        mode_ = static_cast<DisplayMode>(input.ConsumeIntegralInRange<int>(0, 2));
        window_.ChooseMode(mode_);
        ExpectValue(before, "choosing a mode changed the value");
        ExpectRefreshes(leave_refresh + 1, before, before);
        EndEditStep(before);
        break;
      case 11:
        ReplaceText(static_cast<Field>(input.ConsumeIntegralInRange<int>(0, 9)), NextText(input));
        break;
      case 12:
        UndoOrRedo(true);
        break;
      case 13:
        UndoOrRedo(false);
        break;
      case 14:
        LoadFromOutside(input.ConsumeIntegral<std::uint32_t>());
        break;
    }
  }

  void TypeCharacter(char32_t key) {
    if (!window_.Focus()) {
      const std::uint32_t before = Value();
      window_.Type(std::u32string(1, key));
      ExpectValue(before, "typing without a focus changed the value");
      return;
    }
    const Field field = *window_.Focus();
    const std::uint32_t before = Value();
    const std::u32string text = window_.Text(field);
    const std::size_t caret = window_.Caret();
    const std::size_t selection = window_.SelectionLength();
    window_.Type(std::u32string(1, key));
    if (field == Field::Bits) {
      Require(window_.Text(field) == text, "typing changed the bits text", text);
      ExpectValue(before, "typing into the bits text changed the value");
      ExpectRefreshes(0, before, before);
      return;
    }
    if (key == kEnter) {
      // Enter reads the text as it stands and rewrites the field in canonical form.
      const std::uint32_t expected = ReadField(field, mode_, text, before);
      ExpectValue(expected, "Enter gave the wrong value");
      ExpectRefreshes(1, before, expected);
      edited_text_ = CanonicalText(field, mode_, expected);
      Require(window_.Text(field) == edited_text_, "Enter left a non-canonical text",
              window_.Text(field));
      Require(window_.Caret() == edited_text_.size() && window_.SelectionLength() == 0,
              "Enter left the caret elsewhere than at the end");
      if (field != Field::Float && text == CanonicalText(field, mode_, before)) {
        ExpectValue(before, "Enter in an untouched field changed the value");
      }
      return;
    }
    std::u32string expected_text = text;
    if (const auto admitted = Admitted(field, mode_, key, text.size(), selection)) {
      if (*admitted != kBackspace) {
        expected_text.replace(caret, selection, 1, *admitted);
      } else if (selection > 0) {
        expected_text.erase(caret, selection);
      } else if (caret > 0) {
        expected_text.erase(caret - 1, 1);
      }
    }
    Edited(field, expected_text, text, before);
  }

  void Paste(const std::u32string& pasted) {
    if (!window_.Focus()) return;
    const Field field = *window_.Focus();
    const std::uint32_t before = Value();
    std::u32string expected_text = window_.Text(field);
    const std::u32string text = expected_text;
    expected_text.replace(window_.Caret(), window_.SelectionLength(), pasted);
    window_.Paste(pasted);
    if (field == Field::Bits) {
      // A view only: whatever reaches it is replaced by what the bits say.
      ExpectValue(before, "a paste into the bits text changed the value");
      ExpectRefreshes(expected_text != text ? 1 : 0, before, before);
      return;
    }
    Edited(field, expected_text, text, before);
  }

  // A text set without typing (a drop, an accessibility client): an edited field keeps it as a
  // paste would; any other field is read and rewritten from the bits at once.
  void ReplaceText(Field field, const std::u32string& text) {
    const std::uint32_t before = Value();
    const std::u32string old_text = window_.Text(field);
    window_.ReplaceText(field, text);
    if (window_.Focus() == field && field != Field::Bits) {
      Edited(field, text, old_text, before);
      return;
    }
    if (text == old_text) {
      ExpectValue(before, "an unchanged text changed the value");
      ExpectRefreshes(0, before, before);
      return;
    }
    const std::uint32_t expected = ReadField(field, mode_, text, before);
    ExpectValue(expected, "a text set without typing gave the wrong value");
    ExpectRefreshes(1, before, expected);
    RecordStepWithinEdit(before, expected);
  }

  // The edited field holds `expected_text`, and the register what that text stands for.
  void Edited(Field field, const std::u32string& expected_text, const std::u32string& text,
              std::uint32_t before) {
    Require(window_.Text(field) == expected_text, "the edited field does not hold the edit",
            window_.Text(field));
    edited_text_ = expected_text;
    // A text left as it was raises no change, so nothing is read.
    const std::uint32_t expected =
        expected_text == text ? before : ReadField(field, mode_, expected_text, before);
    ExpectValue(expected, "an edit gave the wrong value");
    ExpectRefreshes(0, before, expected);
  }

  void Check() const {
    const ValueCore& core = window_.core();
    const std::uint32_t value = core.Value();
    Require(core.Mode() == mode_, "the display mode changed by itself");
    for (int bit = 0; bit < 32; ++bit) {
      Require(window_.BitBox(bit) == (((value >> bit) & 1U) != 0), "a bit box is wrong");
    }
    const std::optional<Field> focus = window_.Focus();
    CheckHistory();
    for (const Field field : kAllFields) {
      const std::u32string& shown = window_.Text(field);
      Require(shown == core.Text(field), "the window and the core disagree on a text", shown);
      Require(window_.Background(field) == core.Background(field),
              "the window and the core disagree on a colour");
      if (field == Field::Bits) {
        Require(window_.Background(field) == kIdleColour, "the bits text changed its colour");
        Require(shown == CanonicalText(field, mode_, value), "the bits text is stale", shown);
        continue;
      }
      const bool edited = focus == field;
      Require(core.EditMark(field) == edited, "an edit mark is wrong");
      Require(window_.Background(field) == (edited ? kEditColour : kIdleColour),
              "a field colour is wrong");
      if (edited) {
        Require(shown == edited_text_, "a refresh overwrote the edited field", shown);
        continue;
      }
      if (field == Field::Long && mode_ == DisplayMode::Hex && focus && IsWordField(*focus)) {
        // The value joins the word texts as they stand; the word not being edited is canonical.
        const Field other = *focus == Field::Word0 ? Field::Word1 : Field::Word0;
        const std::u32string other_text = CanonicalText(other, mode_, value);
        const bool joined =
            other == Field::Word1 ? shown.starts_with(other_text) : shown.ends_with(other_text);
        Require(joined, "the hex value does not join the word texts", shown);
        continue;
      }
      Require(shown == CanonicalText(field, mode_, value), "a field is not canonical", shown);
    }
  }

  // Undo and redo are offered exactly when the model has a step, with the value it would restore.
  void CheckHistory() const {
    const ValueCore& core = window_.core();
    Require(edit_before_.has_value() == EditedField(), "the history model lost track of the edit");
    Require(core.CanUndo() == ModelCanUndo(), "undo is offered wrongly");
    Require(core.CanRedo() == ModelCanRedo(), "redo is offered wrongly");
    if (ModelCanUndo()) {
      const std::uint32_t back = EditChangedValue() ? *edit_before_ : values_[place_ - 1];
      Require(core.NextUndo() && core.NextUndo()->value == back,
              "undo would restore another value");
    }
    if (ModelCanRedo()) {
      Require(core.NextRedo() && core.NextRedo()->value == values_[place_ + 1],
              "redo would restore another value");
    }
  }

  MemoryWindow window_;
  DisplayMode mode_ = DisplayMode::Hex;
  // The value after each step, the first the value before any; values_[place_] is the value
  // the steps done so far left, and edit_before_ the value when the open edit's step began.
  std::vector<std::uint32_t> values_{0};
  std::size_t place_ = 0;
  std::optional<std::uint32_t> edit_before_;
  std::u32string edited_text_;  // what the focused field must hold
  int refreshes_ = 0;
};

}  // namespace
}  // namespace bitlens::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  bitlens::fuzz::Session session;
  session.Play(input);
  return 0;
}
