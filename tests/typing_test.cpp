/*
 * Drives a MemoryWindow the way a user would, through focus, typing, pasting, Enter and Leave, and
 * checks the texts, caret, background colours, refresh count and value that result. Gaining the
 * focus opens an edit on a field: its EditMark is set and it shows kEditColour. Typing changes the
 * shared value and rewrites every other field, while the edited field keeps its own text. Enter
 * rewrites the edited field in its canonical form and keeps the edit open. Leave, or another field
 * gaining the focus, ends the edit. The key rules for each field and display mode are kept in one
 * table that runs as a parameterized test.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/memory_window.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::Load;
using test_support::Utf8;

// Typing "a" into the high word sets bits 16 to 31 to 0x000A, giving 0x000A0000. Byte2 covers bits
// 16 to 23, so it shows "0A". Hex A is 1010, so bits 1 and 3 of the word are set, which are bits
// 17 and 19 of the value.
TEST(TypingTest, TypicalEditOfTheHighWord) {
  MemoryWindow window;
  window.FocusField(Field::Word1);
  EXPECT_TRUE(window.core().EditMark(Field::Word1));
  EXPECT_EQ(window.Background(Field::Word1), kEditColour);
  EXPECT_EQ(window.Background(Field::Word0), kIdleColour);

  window.SelectAll();
  window.Type(U"a");
  EXPECT_EQ(window.core().Value(), 0x000A0000U);
  EXPECT_EQ(Utf8(window.Text(Field::Word1)), "A");
  EXPECT_EQ(Utf8(window.Text(Field::Byte2)), "0A");
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "A0000");  // the word's text as typed
  EXPECT_EQ(Utf8(window.Text(Field::Ascii)), "");
  EXPECT_EQ(Utf8(window.Text(Field::Float)), "9.18354961579912E-40");
  EXPECT_TRUE(window.BitBox(17));
  EXPECT_TRUE(window.BitBox(19));

  // Enter pads the word to its four hex digits and puts the caret after the last one. The long
  // field now gets its full eight digits, while the edit stays open.
  window.Enter();
  EXPECT_EQ(Utf8(window.Text(Field::Word1)), "000A");
  EXPECT_EQ(window.Caret(), 4U);
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "000A0000");
  EXPECT_TRUE(window.core().EditMark(Field::Word1));
  EXPECT_EQ(window.Background(Field::Word1), kEditColour);
  EXPECT_EQ(window.Focus(), Field::Word1);

  window.Leave();
  EXPECT_FALSE(window.core().EditMark(Field::Word1));
  EXPECT_EQ(window.Background(Field::Word1), kIdleColour);
}

// One table row: the field and mode to type into, an optional starting text, whether to select
// everything before typing, the characters typed and the text the field must end with.
struct KeyRow {
  const char* name;
  DisplayMode mode;
  Field field;
  const char32_t* start;  // pasted over the whole field first; nullptr keeps the refreshed text
  bool select_all;        // select the whole text before typing
  const char32_t* typed;
  const char* expected;
};

// A failing row names itself, in ctest's list too.
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

class KeyRuleTest : public ::testing::TestWithParam<KeyRow> {};

// The steps run in a fixed order: mode, focus, paste over the whole field, select-all, then
// typing. A row with a null start is typed into the text the focus left in place, for example "00"
// for a hex byte.
TEST_P(KeyRuleTest, TypedTextIsFilteredAndLimited) {
  const KeyRow& row = GetParam();
  MemoryWindow window;
  window.ChooseMode(row.mode);
  window.FocusField(row.field);
  if (row.start != nullptr) {
    window.SelectAll();
    window.Paste(row.start);
  }
  if (row.select_all) window.SelectAll();
  window.Type(row.typed);
  EXPECT_EQ(Utf8(window.Text(row.field)), row.expected);
}

// Short names so each table row stays on one line.
constexpr auto kHex = DisplayMode::Hex;
constexpr auto kUnsigned = DisplayMode::DecimalUnsigned;
constexpr auto kSigned = DisplayMode::DecimalSigned;

// The limits follow the widest text of each form. A signed long takes 11 characters
// ("-2147483648"), so the twelfth typed character is dropped. An unsigned long takes 10
// ("4294967295"). A hex byte takes 2. The float and ASCII fields have their own rules, and the
// bits field takes no typed key at all.
const KeyRow kKeyRows[] = {
    {"HexLowerCaseIsUpperCased", kHex, Field::Byte0, U"1", false, U"a", "1A"},
    {"HexDropsOtherLetters", kHex, Field::Byte0, U"1", false, U"g-.", "1"},
    {"FullByteTakesNoMore", kHex, Field::Byte0, nullptr, false, U"7", "00"},
    {"FullByteTakesBackspace", kHex, Field::Byte0, nullptr, false, U"\b", "0"},
    {"SelectionIsReplaced", kHex, Field::Byte0, U"FF", true, U"7", "7"},
    {"PastedOverLongTextTakesMore", kHex, Field::Byte0, U"123", false, U"4", "1234"},
    {"UnsignedDropsMinus", kUnsigned, Field::Word0, U"", false, U"-12-", "12"},
    {"SignedTakesMinusAnywhere", kSigned, Field::Word0, U"", false, U"1-", "1-"},
    {"SignedValueTakesElevenCharacters", kSigned, Field::Long, U"", false, U"-21474836489",
     "-2147483648"},
    {"UnsignedValueTakesTen", kUnsigned, Field::Long, U"", false, U"42949672951", "4294967295"},
    {"NumericDropsControlCharacters", kSigned, Field::Byte3, U"", false, U"\t1\n\x1B", "1"},
    {"FloatHasNoLimit", kHex, Field::Float, U"", false, U"-123456789012345678.5",
     "-123456789012345678.5"},
    {"FloatDropsExponentAndLetters", kHex, Field::Float, U"", false, U"1e5x,", "15"},
    {"FloatKeepsAnExponentAlreadyThere", kHex, Field::Float, U"1E+1", false, U"\b5", "1E+5"},
    {"AsciiKeepsCaseAndFour", kHex, Field::Ascii, U"", false, U"aBcDe", "aBcD"},
    {"AsciiTakesControlCharacters", kHex, Field::Ascii, U"", false, U"\t", "\t"},
    {"AsciiReplacesASelection", kHex, Field::Ascii, U"abcd", true, U"x", "x"},
    {"BitsTakesNothing", kHex, Field::Bits, nullptr, true, U"1\b\r",
     " 0000.0000           0000.0000           0000.0000           0000.0000"},
};

// Each instance is named by test_support::RowName, so a failure names its row.
INSTANTIATE_TEST_SUITE_P(Fields, KeyRuleTest, ::testing::ValuesIn(kKeyRows),
                         test_support::RowName());

// For example, "-0032" in a signed Word0 reads as -32. Its 16-bit two's complement 0xFFE0 fills
// only the low word, giving 0x0000FFE0. "1.50" reads as 0x3FC00000 and is rewritten as "1.5".
TEST(CommitTest, EnterRewritesTheFieldAndPutsTheCaretAtItsEnd) {
  struct Row {
    const char* name;
    DisplayMode mode;
    Field field;
    const char32_t* typed;
    std::uint32_t value;
    const char* canonical;
  };
  const Row rows[] = {
      {"FloatTrailingZero", kHex, Field::Float, U"1.50", 0x3FC00000, "1.5"},
      {"SignedWordLeadingZeros", kSigned, Field::Word0, U"-0032", 0x0000FFE0, "-32"},
      {"HexByteOneDigit", kHex, Field::Byte0, U"5", 0x00000005, "05"},
      {"DecimalWordLeadingZeros", kUnsigned, Field::Word1, U"007", 0x00070000, "7"},
  };
  for (const Row& row : rows) {
    MemoryWindow window;
    window.ChooseMode(row.mode);
    window.FocusField(row.field);
    window.SelectAll();
    window.Type(row.typed);
    window.Enter();
    EXPECT_EQ(window.core().Value(), row.value) << row.name;
    EXPECT_EQ(Utf8(window.Text(row.field)), row.canonical) << row.name;
    // The caret must sit after the last character of the rewritten text, whatever its new length.
    EXPECT_EQ(window.Caret(), window.Text(row.field).size()) << row.name;
    EXPECT_TRUE(window.core().EditMark(row.field)) << row.name;
  }
}

// Enter on a field that still holds its loaded text must read that text back to the same bits in
// every mode, and must cost exactly one refresh.
TEST(CommitTest, EnterOnAnUntouchedFieldChangesNoBit) {
  for (const Field field : {Field::Byte0, Field::Byte3, Field::Word0, Field::Word1, Field::Long,
                            Field::Ascii, Field::Float}) {
    for (const DisplayMode mode : {kHex, kUnsigned, kSigned}) {
      MemoryWindow window;
      window.ChooseMode(mode);
      Load(window, 0xC0FFEE42);
      window.FocusField(field);
      const int start = window.Refreshes();
      window.Enter();
      EXPECT_EQ(window.core().Value(), 0xC0FFEE42U) << static_cast<int>(field);
      EXPECT_EQ(window.Refreshes(), start + 1) << static_cast<int>(field);
    }
  }
}

TEST(CommitTest, EnterInTheFloatFieldReadsWhatItShows) {
  // Negative zero is shown as "0", so Enter makes it positive.
  MemoryWindow window;
  // 0x80000000 is the float negative zero.
  Load(window, 0x80000000);
  window.FocusField(Field::Float);
  window.Leave();
  EXPECT_EQ(window.core().Value(), 0x80000000U);  // leaving without Enter changes nothing
  window.FocusField(Field::Float);
  window.Enter();
  EXPECT_EQ(window.core().Value(), 0U);

  // An infinity reads back exactly; a NaN's text has no payload, so it becomes the quiet NaN.
  const struct {
    std::uint32_t shown;
    const char* text;
    std::uint32_t after;
  } non_finite[] = {{0x7F800000, "INF", 0x7F800000},
                    {0xFF800000, "-INF", 0xFF800000},
                    {0xFFFFFFFF, "-NAN", 0xFFC00000},
                    {0x7F800001, "NAN", 0x7FC00000}};
  for (const auto& row : non_finite) {
    // Leave first ends the previous row's edit, so the float field takes the text of the newly
    // loaded value.
    window.Leave();
    Load(window, row.shown);
    EXPECT_EQ(Utf8(window.Text(Field::Float)), row.text);
    window.FocusField(Field::Float);
    window.Enter();
    EXPECT_EQ(window.core().Value(), row.after) << row.text;
    EXPECT_EQ(Utf8(window.Text(Field::Float)), row.text);
  }
}

// Gaining the focus costs no refresh. Moving to another field rewrites the one left: "5" becomes
// "05". A final Leave costs exactly one refresh.
TEST(FocusTest, GainingChangesNoTextAndLeavingRewritesEveryField) {
  MemoryWindow window;
  const int start = window.Refreshes();
  window.FocusField(Field::Byte0);
  EXPECT_EQ(window.Refreshes(), start);
  window.SelectAll();
  window.Type(U"5");
  EXPECT_EQ(Utf8(window.Text(Field::Byte0)), "5");

  window.FocusField(Field::Long);  // moving between fields: the first loses the focus
  EXPECT_EQ(Utf8(window.Text(Field::Byte0)), "05");
  EXPECT_EQ(window.Background(Field::Byte0), kIdleColour);
  EXPECT_EQ(window.Background(Field::Long), kEditColour);

  const int before_leave = window.Refreshes();
  window.Leave();
  EXPECT_EQ(window.Refreshes(), before_leave + 1);
}

// A window system that hands the focus around oddly may never report that a field lost it; the
// next field to gain the focus ends that edit, so the old field follows the value again.
TEST(FocusTest, AFieldGainingTheFocusEndsAnEditLeftOpen) {
  MemoryWindow window;
  window.FocusField(Field::Ascii);
  window.Type(U"ab");
  window.core().FocusGained(Field::Byte0);  // no focus loss for the character field came first
  EXPECT_FALSE(window.core().EditMark(Field::Ascii));
  EXPECT_EQ(window.Background(Field::Ascii), kIdleColour);
  EXPECT_TRUE(window.core().EditMark(Field::Byte0));

  // Setting byte 0 to 0x41 turns the character field's "a" into "A". This shows the field follows
  // the value again once its edit has ended.
  window.core().TextChanged(Field::Byte0, U"41");
  EXPECT_EQ(Utf8(window.Text(Field::Ascii)), "Ab");
}

// The edited byte keeps its typed "F" through the mode change, while the long field already shows
// 15 in signed decimal. Leave then rewrites the byte in the new mode.
TEST(FocusTest, ModeChosenWhileEditingLeavesTheFieldAlone) {
  MemoryWindow window;
  window.FocusField(Field::Byte0);
  window.SelectAll();
  window.Type(U"F");
  window.core().ChooseMode(kSigned);  // as a screen reader's action does, without a focus move
  EXPECT_EQ(Utf8(window.Text(Field::Byte0)), "F");
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "15");
  window.Leave();
  EXPECT_EQ(Utf8(window.Text(Field::Byte0)), "15");
}

}  // namespace
}  // namespace bitlens
