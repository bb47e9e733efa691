/*
 * Checks that each user action on a MemoryWindow becomes exactly one named step in the value's
 * history, and that undo and redo restore the value and what the fields and bit boxes show. A
 * table of actions is run from one start value through act, undo and redo, checking the step
 * offered at each point. Separate tests cover actions that change nothing, new steps dropping redo
 * steps, undo in the middle of a field edit, commands splitting an edit, the step limit, the
 * display mode surviving undo, and the Undo and Redo menu texts.
 */
#include "model/value_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "model/memory_window.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::Load;
using test_support::Text;

// Every action row and most tests start here; its bytes, byte 0 first, are CD CC CC 3D, which the
// no-change test retypes into fields.
constexpr std::uint32_t kStart = 0x3DCCCCCD;

}  // namespace

// A failing comparison of steps prints them readably.
void PrintTo(const HistoryStep& step, std::ostream* out) {
  *out << '"' << step.name << "\" " << std::hex << std::uppercase << step.value;
}

namespace {

// Every field shows the register's value, none is marked, as after any refresh of all fields.
void ExpectAllFieldsShow(const MemoryWindow& window, std::uint32_t value) {
  // A window loaded directly with the value in the same display mode gives the reference text of
  // each field.
  MemoryWindow fresh;
  fresh.ChooseMode(window.core().Mode());
  Load(fresh, value);
  for (const Field field : kAllFields) {
    // The focused field is skipped, since while it is being edited its text is the user's; tests
    // that care check it themselves.
    if (window.Focus() == field) continue;
    EXPECT_EQ(window.Text(field), fresh.Text(field)) << FieldIndex(field);
  }
  // Bit box n must match bit n of the value, bit 0 being the lowest.
  for (int bit = 0; bit < 32; ++bit) EXPECT_EQ(window.BitBox(bit), ((value >> bit) & 1U) != 0);
}

// One user action from kStart, which must be exactly one step of the history.
struct ActionRow {
  const char* name;
  void (*act)(MemoryWindow& window);
  // The name the step must carry; `after` is the value the action must leave.
  const char* step_name;
  std::uint32_t after;
};

void PrintTo(const ActionRow& row, std::ostream* out) { *out << row.name; }

// Each row traces from 3DCCCCCD. For example, Reverse Endian swaps the bytes to CDCCCC3D, and bit
// 31 sets the top bit, giving BDCCCCCD.
const ActionRow kActionRows[] = {
    {"Command", [](MemoryWindow& w) { w.Click(Command::ReverseEndian); }, "Reverse Endian",
     0xCDCCCC3D},
    {"BitBox", [](MemoryWindow& w) { w.ClickBit(31); }, "Bit 31", 0xBDCCCCCD},
    {"WholeEditWithEnterInside",
     [](MemoryWindow& w) {
       w.FocusField(Field::Byte0);
       w.SelectAll();
       // The Enter inside this edit must not split it: typing 12 and then 34 is one "Edit Byte 0"
       // step from the start value to 3DCCCC34, recorded at Leave.
       w.Type(U"12\r");
       w.SelectAll();
       w.Type(U"34");
       w.Leave();
     },
     "Edit Byte 0", 0x3DCCCC34},
    {"EditEndedByTheNextFocus",
     [](MemoryWindow& w) {
       w.FocusField(Field::Word1);
       w.SelectAll();
       w.Type(U"1234");
       // Moving the focus to another field ends the Word1 edit and records it.
       w.FocusField(Field::Bits);
     },
     "Edit High Word", 0x1234CCCD},
    {"FloatTypedThroughManyValues",
     [](MemoryWindow& w) {
       w.FocusField(Field::Float);
       w.SelectAll();
       // The value passes through 1 and 1. while typing, yet only the final 1.5 is one step.
       w.Type(U"1.5");
       w.Leave();
     },
     "Edit 32 Bit IEEE Float", 0x3FC00000},
    {"TextDroppedOnAnUneditedField",
     [](MemoryWindow& w) { w.ReplaceText(Field::Long, U"12345678"); }, "Edit 32 Bit Value",
     0x12345678},
    {"PasteValue", [](MemoryWindow& w) { (void)w.core().PasteValue("0x1.8p+0"); }, "Paste Value",
     0x3FC00000},
    {"MenuItem", [](MemoryWindow& w) { w.core().LoadFromOutside(0xCDCCCC3D, "Byte Order"); },
     "Byte Order", 0xCDCCCC3D},
    {"MenuItemWithoutAName", [](MemoryWindow& w) { w.core().LoadFromOutside(7); }, "Change Value",
     7},
};

class ActionStepTest : public ::testing::TestWithParam<ActionRow> {};

TEST_P(ActionStepTest, IsOneStepUndoneAndRedone) {
  const ActionRow& row = GetParam();
  MemoryWindow window;
  Load(window, kStart);
  ASSERT_FALSE(window.core().CanUndo());
  row.act(window);
  ASSERT_EQ(window.core().Value(), row.after);
  EXPECT_EQ(window.core().NextUndo(), (HistoryStep{row.step_name, kStart}));

  // Leaving first means no edit is open, so Undo takes back exactly the row's step.
  window.Leave();
  window.core().Undo();
  EXPECT_EQ(window.core().Value(), kStart);
  ExpectAllFieldsShow(window, kStart);
  EXPECT_FALSE(window.core().CanUndo());
  // A redo step carries the value it restores, an undo step the value it goes back to.
  EXPECT_EQ(window.core().NextRedo(), (HistoryStep{row.step_name, row.after}));

  window.core().Redo();
  EXPECT_EQ(window.core().Value(), row.after);
  ExpectAllFieldsShow(window, row.after);
  EXPECT_FALSE(window.core().CanRedo());
  EXPECT_EQ(window.core().NextUndo(), (HistoryStep{row.step_name, kStart}));
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionStepTest, ::testing::ValuesIn(kActionRows),
                         test_support::RowName());

// Undo and redo from the menu while the focus is out of the fields.
void UndoTimes(MemoryWindow& window, int times) {
  for (int i = 0; i < times; ++i) window.core().Undo();
}

TEST(ValueHistoryTest, RecordsNoStepThatChangesNothing) {
  MemoryWindow window;
  Load(window, kStart);
  // Shifting left, undoing, redoing and undoing again leaves one redo step, whose value is
  // 3DCCCCCD << 1 = 7B99999A.
  window.Click(Command::ShiftLeft);
  window.core().Undo();
  window.core().Redo();
  window.core().Undo();
  ASSERT_TRUE(window.core().CanRedo());

  // None of these leaves the value changed, so none is a step that would drop the redo step.
  window.ChooseMode(DisplayMode::DecimalSigned);
  window.ChooseMode(DisplayMode::Hex);
  window.core().LoadFromOutside(kStart, "Byte Order");
  // 3d is byte 3's current value, so this replacement changes nothing.
  window.ReplaceText(Field::Byte3, U"3d");
  window.FocusField(Field::Byte0);
  window.SelectAll();
  window.Type(U"00");
  window.SelectAll();
  // Byte 0 goes through 00 and back to CD. The edit ends on its starting value, so it records no
  // step.
  window.Type(U"CD");  // through other values, back to the one it had
  window.Leave();

  EXPECT_EQ(window.core().Value(), kStart);
  EXPECT_FALSE(window.core().CanUndo());
  // The redo step surviving shows that none of the above counted as a step.
  EXPECT_EQ(window.core().NextRedo(), (HistoryStep{"Shift left (<<)", kStart << 1}));
}

TEST(ValueHistoryTest, ANewStepDropsTheRedoSteps) {
  MemoryWindow window;
  window.Click(Command::Set);
  window.ClickBit(3);
  UndoTimes(window, 2);
  ASSERT_EQ(window.core().Value(), 0U);
  // After Set and bit 3 are undone, the value is 0. A new click records "Bit 5" and clears both
  // redo steps, so the Redo that follows changes nothing.
  window.ClickBit(5);
  EXPECT_FALSE(window.core().CanRedo());
  window.core().Redo();
  EXPECT_EQ(window.core().Value(), 0x20U);
  EXPECT_EQ(window.core().NextUndo(), (HistoryStep{"Bit 5", 0}));
}

// Undo in the middle of an edit ends the edit first, which records it: the edit so far is what
// is taken back, and the field goes on being edited on the restored value.
TEST(ValueHistoryTest, UndoDuringAnEditTakesBackTheEditSoFar) {
  MemoryWindow window;
  Load(window, kStart);
  window.ClickBit(0);  // 3DCCCCCC
  window.FocusField(Field::Byte1);
  window.SelectAll();
  window.Type(U"00");
  // Byte 1 of 3DCCCCCC typed as 00 gives 3DCC00CC while the edit is still open.
  ASSERT_EQ(window.core().Value(), 0x3DCC00CCU);
  EXPECT_EQ(window.core().NextUndo(), (HistoryStep{"Edit Byte 1", 0x3DCCCCCC}));
  EXPECT_FALSE(window.core().CanRedo()) << "redoing would end the edit, dropping the redo steps";

  // Undo first ends the open edit, recording it, then takes it back; the field stays focused and
  // marked as being edited.
  window.core().Undo();
  EXPECT_EQ(window.core().Value(), 0x3DCCCCCCU);
  EXPECT_EQ(window.Focus(), Field::Byte1);
  EXPECT_TRUE(window.core().EditMark(Field::Byte1));
  EXPECT_EQ(window.Text(Field::Byte1), Text("CC"));
  ExpectAllFieldsShow(window, 0x3DCCCCCC);
  EXPECT_EQ(window.core().NextRedo(), (HistoryStep{"Edit Byte 1", 0x3DCC00CC}));

  // The reopened edit is still unchanged when this Undo ends it, so no step is recorded and the
  // bit box is taken back.
  window.core().Undo();  // the edit, open again, has changed nothing: the bit box is next
  EXPECT_EQ(window.core().Value(), kStart);
  EXPECT_FALSE(window.core().CanUndo());

  window.core().Redo();
  window.core().Redo();
  EXPECT_EQ(window.core().Value(), 0x3DCC00CCU);
  EXPECT_EQ(window.Text(Field::Byte1), Text("00"));
  // Enter commits the field's current text, which must be the redone 00 and not the CC shown
  // before.
  window.Enter();
  EXPECT_EQ(window.core().Value(), 0x3DCC00CCU) << "a stale text came back at Enter";
}

// A command run while a field is still being edited (a button that takes no focus) is a step
// between two parts of the edit.
TEST(ValueHistoryTest, ACommandSplitsAnOpenEdit) {
  MemoryWindow window;
  Load(window, kStart);
  window.FocusField(Field::Byte0);
  window.SelectAll();
  window.Type(U"00");
  // Byte 0 as 00 gives 3DCCCC00, Invert gives C23333FF, and byte 0 as 12 gives C2333312. That
  // makes three steps, the edit being split in two.
  window.core().Run(Command::Invert);
  window.SelectAll();
  window.Type(U"12");
  window.Leave();
  ASSERT_EQ(window.core().Value(), 0xC2333312U);

  // The steps in undo order, newest first, each with the value it goes back to.
  const HistoryStep expected[] = {
      {"Edit Byte 0", 0xC23333FF}, {"Invert", 0x3DCCCC00}, {"Edit Byte 0", kStart}};
  for (const HistoryStep& step : expected) {
    EXPECT_EQ(window.core().NextUndo(), step);
    window.core().Undo();
    EXPECT_EQ(window.core().Value(), step.value);
  }
  EXPECT_FALSE(window.core().CanUndo());
}

TEST(ValueHistoryTest, KeepsTheNewestThousandSteps) {
  MemoryWindow window;
  // Every click toggles a bit, so each one changes the value and is a step. Five more clicks than
  // kMaxSteps means the oldest five are dropped.
  const int clicks = static_cast<int>(ValueHistory::kMaxSteps) + 5;
  std::uint32_t after_fifth = 0;
  for (int i = 0; i < clicks; ++i) {
    window.ClickBit(i % 32);
    if (i == 4) after_fifth = window.core().Value();
  }
  int undone = 0;
  while (window.core().CanUndo()) {
    window.core().Undo();
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(ValueHistory::kMaxSteps));
  // With the first five steps dropped, undoing everything lands on the value after the fifth
  // click.
  EXPECT_EQ(window.core().Value(), after_fifth);
}

TEST(ValueHistoryTest, TheDisplayModeStaysThroughUndoAndRedo) {
  MemoryWindow window;
  window.Click(Command::Set);
  // Changing the mode is no step, so this Undo takes back Set while the signed-decimal mode stays.
  window.ChooseMode(DisplayMode::DecimalSigned);
  window.core().Undo();
  EXPECT_EQ(window.core().Mode(), DisplayMode::DecimalSigned);
  EXPECT_EQ(window.Text(Field::Long), Text("0"));
  window.core().Redo();
  EXPECT_EQ(window.Text(Field::Long), Text("-1"));
}

TEST(HistoryItemTextTest, SaysTheStepAndTheValueAsTheValueFieldWritesIt) {
  struct Row {
    std::string text;
    const char* expected;
  };
  const HistoryStep clear{"Clear", kStart};
  const HistoryStep set{"Set", 0xFFFFFFFF};
  // With no step the item is plain Undo or Redo. Otherwise Undo names the value it goes back to
  // and Redo the value it goes to, written as the Long field would write it in that mode: hex
  // padded to eight digits, so 0x41 shows as 00000041.
  const Row rows[] = {
      {UndoItemText(std::nullopt, DisplayMode::Hex), "Undo"},
      {RedoItemText(std::nullopt, DisplayMode::DecimalSigned), "Redo"},
      {UndoItemText(clear, DisplayMode::Hex), "Undo Clear (back to 3DCCCCCD)"},
      {UndoItemText(clear, DisplayMode::DecimalUnsigned), "Undo Clear (back to 1036831949)"},
      {RedoItemText(set, DisplayMode::DecimalSigned), "Redo Set (to -1)"},
      {UndoItemText(HistoryStep{"Byte 0", 0x41}, DisplayMode::Hex),
       "Undo Byte 0 (back to 00000041)"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.text, row.expected);
}

}  // namespace
}  // namespace bitlens
