/*
 * Checks the memory window's command buttons and CommandResult, which gives a command's result
 * from a value alone, with no window. A parameterised suite loads one value per row into a fresh
 * MemoryWindow, clicks the command, then checks the core value and that every bit box agrees with
 * the core. The other tests check the refresh count per click, where the focus ends up, how a
 * click acts on a field being edited, and that CommandResult matches what the core's Run leaves.
 * Each test builds its own windows, so no state is shared between tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/command.h"
#include "model/memory_window.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::Load;
using test_support::Utf8;

// One parameter case: the name shown when the row fails, the command, the value loaded before the
// click and the value expected after it.
struct CommandRow {
  const char* name;
  Command command;
  std::uint32_t before;
  std::uint32_t after;
};

// A failing row names itself, in ctest's list too.
void PrintTo(const CommandRow& row, std::ostream* out) { *out << row.name; }

class CommandTest : public ::testing::TestWithParam<CommandRow> {};

// Besides the value, all 32 bit boxes must match the core's bits, so a click that changes the
// value without redrawing the boxes also fails.
TEST_P(CommandTest, GivesThePattern) {
  const CommandRow& row = GetParam();
  MemoryWindow window;
  Load(window, row.before);
  window.Click(row.command);
  EXPECT_EQ(window.core().Value(), row.after);
  for (int bit = 0; bit < 32; ++bit) EXPECT_EQ(window.BitBox(bit), window.core().Bit(bit));
}

// Worked rows: ShiftRight on 0x80000001 drops bit 0 and moves bit 31 to bit 30, giving 0x40000000.
// SwapLowBytes exchanges bytes 0 and 1 (3344 becomes 4433) and leaves the high half. The three
// Load rows ignore the value before.
const CommandRow kCommandRows[] = {
    {"ClearAll", Command::Clear, 0xDEADBEEF, 0},
    {"SetAll", Command::Set, 0x00000000, 0xFFFFFFFF},
    {"Invert", Command::Invert, 0x0000FFFF, 0xFFFF0000},
    {"ShiftRightDropsBitZero", Command::ShiftRight, 0x80000001, 0x40000000},
    {"ShiftLeftDropsBit31", Command::ShiftLeft, 0x80000001, 0x00000002},
    {"SwapLowBytes", Command::SwapLowBytes, 0x11223344, 0x11224433},
    {"SwapHighBytes", Command::SwapHighBytes, 0x11223344, 0x22113344},
    {"SwapWords", Command::SwapWords, 0x11223344, 0x33441122},
    {"ReverseEndian", Command::ReverseEndian, 0x11223344, 0x44332211},
    {"Nan", Command::LoadNan, 0x12345678, 0xFFFFFFFF},
    {"NegativeInfinity", Command::LoadNegativeInfinity, 0x12345678, 0xFF800000},
    {"PositiveInfinity", Command::LoadPositiveInfinity, 0x12345678, 0x7F800000},
};

INSTANTIATE_TEST_SUITE_P(Samples, CommandTest, ::testing::ValuesIn(kCommandRows),
                         test_support::RowName());

// Each of these commands undoes itself, so two clicks give the start back. 0x9ABC0123 has four
// different bytes, so a swap that moved the wrong bytes would show.
TEST(CommandTest, InvolutionsGiveTheStartBack) {
  for (const Command command : {Command::Invert, Command::SwapLowBytes, Command::SwapHighBytes,
                                Command::SwapWords, Command::ReverseEndian}) {
    MemoryWindow window;
    Load(window, 0x9ABC0123);
    window.Click(command);
    window.Click(command);
    EXPECT_EQ(window.core().Value(), 0x9ABC0123U) << static_cast<int>(command);
  }
}

// A fresh window holds zero, so Clear changes no bit and runs no refresh. Set then changes 32
// bits, so it runs 32 refreshes.
TEST(CommandTest, RunsOneRefreshPerChangedBit) {
  MemoryWindow window;
  int start = window.Refreshes();
  window.Click(Command::Clear);
  EXPECT_EQ(window.Refreshes(), start);

  window.Click(Command::Set);
  EXPECT_EQ(window.Refreshes(), start + 32);
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "FFFFFFFF");
  // The bits text groups four bits around a dot and separates the bytes by runs of spaces.
  EXPECT_EQ(Utf8(window.Text(Field::Bits)),
            " 1111.1111           1111.1111           1111.1111           1111.1111");

  // From a field the click first takes the focus away, which refreshes once more.
  window.Click(Command::Clear);
  window.FocusField(Field::Byte0);
  start = window.Refreshes();
  window.Click(Command::Set);
  EXPECT_EQ(window.Refreshes(), start + 33);
}

// With Byte0 fully selected, typing "1" edits the field only. The click commits it first (value
// 1), then ShiftLeft gives 2, and Byte0 shows its canonical two-digit "02" with no edit mark left.
TEST(CommandTest, ClickFromAFieldShowsItCanonicalThenRunsTheCommand) {
  MemoryWindow window;
  window.FocusField(Field::Byte0);
  window.SelectAll();
  window.Type(U"1");
  window.Click(Command::ShiftLeft);
  EXPECT_EQ(window.core().Value(), 2U);
  EXPECT_EQ(Utf8(window.Text(Field::Byte0)), "02");
  EXPECT_FALSE(window.core().EditMark(Field::Byte0));
}

// Invert is the only command checked here that leaves the focus where it was.
TEST(CommandTest, SwapsAndPatternsMoveTheFocusToTheBitsText) {
  for (const Command command :
       {Command::SwapLowBytes, Command::SwapHighBytes, Command::SwapWords, Command::ReverseEndian,
        Command::LoadNan, Command::LoadNegativeInfinity, Command::LoadPositiveInfinity}) {
    MemoryWindow window;
    window.Click(command);
    EXPECT_EQ(window.Focus(), Field::Bits) << static_cast<int>(command);
  }
  MemoryWindow window;
  window.Click(Command::Invert);
  EXPECT_EQ(window.Focus(), std::nullopt);  // stays on the button
}

// In decimal mode the pattern still loads the bits 0x7F800000 rather than reading a number. The
// Long field shows them in decimal, and the Float field shows them as infinity.
TEST(CommandTest, PatternsReadAsHexInEveryMode) {
  MemoryWindow window;
  window.ChooseMode(DisplayMode::DecimalUnsigned);
  window.Click(Command::LoadPositiveInfinity);
  EXPECT_EQ(window.core().Value(), 0x7F800000U);
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "2139095040");
  EXPECT_EQ(Utf8(window.Text(Field::Float)), "INF");
}

// Samples: all clear, all set, four distinct bytes, both end bits, a mixed word, the
// positive-infinity pattern and alternating bytes.
constexpr std::uint32_t kSamples[] = {0x00000000, 0xFFFFFFFF, 0x12345678, 0x80000001,
                                      0xDEADBEEF, 0x7F800000, 0x00FF00FF};

// Compares CommandResult with core().Run for every command in kAllCommands on every sample, so the
// two paths cannot drift apart.
TEST(CommandResultTest, LeavesWhatTheButtonLeaves) {
  for (const Command command : kAllCommands) {
    for (const std::uint32_t bits : kSamples) {
      MemoryWindow window;
      test_support::Load(window, bits);
      window.core().Run(command);
      EXPECT_EQ(CommandResult(command, bits), window.core().Value())
          << CommandName(command) << " on " << std::hex << bits;
    }
  }
}

// The same self-inverse property as above, checked on the pure function over every sample.
TEST(CommandResultTest, SwapsReverseAndInvertTwiceGiveTheStart) {
  for (const Command command : {Command::Invert, Command::SwapLowBytes, Command::SwapHighBytes,
                                Command::SwapWords, Command::ReverseEndian}) {
    for (const std::uint32_t bits : kSamples) {
      EXPECT_EQ(CommandResult(command, CommandResult(command, bits)), bits)
          << CommandName(command) << " on " << std::hex << bits;
    }
  }
}

}  // namespace
}  // namespace bitlens
