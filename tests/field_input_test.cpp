/*
 * Drives a MemoryWindow's fields the way a user would (typing, pasting over a selection, or text
 * arriving without typing) and checks both the 32-bit value its core holds and the text each field
 * shows afterwards. ValueCore's writers are checked first, for the patterns of negative, clamped
 * and rounded input and for refreshing one bit at a time. The paste rows then fix each field's
 * reading per display mode: empty texts clear the field's own bits, decimals clamp to the field's
 * range, and the ASCII field fills bytes from the low end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "model/memory_window.h"
#include "numbers/view_texts.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::Load;
using test_support::Text;
using test_support::Utf8;

TEST(BitWriterTest, NegativeAndBoundaryValuesGiveTheirPatterns) {
  struct Row {
    const char* name;
    // Each row makes one ValueCore call on a fresh window.
    void (*write)(ValueCore&);
    std::uint32_t expected;
  };
  // Negative bytes and words are stored in two's complement, -1 as all ones and -128 as 0x80, at
  // the position their number picks, e.g. byte 2 gives 0x00FF0000. Halves go to the even
  // neighbour: 2.5 gives 2, -0.5 gives 0, 2147483647.5 gives 2^31.
  const Row rows[] = {
      {"byte -1", [](ValueCore& c) { c.ByteToBin(-1, 2); }, 0x00FF0000},
      {"byte -128", [](ValueCore& c) { c.ByteToBin(-128, 3); }, 0x80000000},
      {"word -1", [](ValueCore& c) { c.WordToBin(-1, 1); }, 0xFFFF0000},
      {"word -32", [](ValueCore& c) { c.WordToBin(-32, 0); }, 0x0000FFE0},
      {"long -1", [](ValueCore& c) { c.LongToBin(WideInt::FromWhole(-1)); }, 0xFFFFFFFF},
      {"long min", [](ValueCore& c) { c.LongToBin(WideInt::FromWhole(-2147483648)); }, 0x80000000},
      {"long max unsigned", [](ValueCore& c) { c.LongToBin(WideInt::FromWhole(4294967295)); },
       0xFFFFFFFF},
      {"long 2^31", [](ValueCore& c) { c.LongToBin(WideInt::FromWhole(2147483648)); }, 0x80000000},
      {"long -0.4", [](ValueCore& c) { c.LongToBin(WideInt::FromTenThousandths(-4000)); }, 0},
      {"long 2.5", [](ValueCore& c) { c.LongToBin(WideInt::FromTenThousandths(25000)); }, 2},
      // Fractions at both ends of the range round before bit 31 is decided.
      {"long 2147483647.3",
       [](ValueCore& c) { c.LongToBin(WideInt::FromTenThousandths(21474836473000)); }, 0x7FFFFFFF},
      {"long 2147483647.5",
       [](ValueCore& c) { c.LongToBin(WideInt::FromTenThousandths(21474836475000)); }, 0x80000000},
      {"long 4294967295.4",
       [](ValueCore& c) { c.LongToBin(WideInt::FromTenThousandths(42949672954000)); }, 0xFFFFFFFF},
      {"long -2147483648.4",
       [](ValueCore& c) { c.LongToBin(WideInt::FromTenThousandths(-21474836484000)); }, 0x80000000},
      {"long -0.5", [](ValueCore& c) { c.LongToBin(WideInt::FromTenThousandths(-5000)); }, 0},
      {"float -0", [](ValueCore& c) { c.FloatToBin(-0.0F); }, 0x80000000},
      {"float NaN payload", [](ValueCore& c) { c.FloatToBin(std::bit_cast<float>(0x7FA00001U)); },
       0x7FA00001},
  };
  for (const Row& row : rows) {
    // A fresh window for each row, so no row sees another's bits.
    MemoryWindow window;
    row.write(window.core());
    EXPECT_EQ(window.core().Value(), row.expected) << row.name;
  }
}

TEST(BitWriterTest, ChangesOneBitAtATimeLowestFirst) {
  // Each changed bit is refreshed on its own, so a typed byte moves through every step.
  MemoryWindow window;
  // Counted from whatever construction left, since only the difference matters.
  const int start = window.Refreshes();
  // 0x8001 sets bits 15 and 0, so two refreshes.
  window.core().WordToBin(0x8001, 0);
  EXPECT_EQ(window.Refreshes(), start + 2);
  // The value already holds 0x8001, so no bit changes and the count stays.
  window.core().LongToBin(WideInt::FromWhole(0x8001));
  EXPECT_EQ(window.Refreshes(), start + 2);
}

struct PasteRow {
  const char* name;
  DisplayMode mode;
  Field field;
  std::uint32_t before;
  std::u32string text;
  std::uint32_t after;
};

// A failing row names itself, in ctest's list too.
void PrintTo(const PasteRow& row, std::ostream* out) { *out << row.name; }

class PasteTest : public ::testing::TestWithParam<PasteRow> {};

// SelectAll makes the paste replace the whole field, and the field keeps showing exactly the
// pasted text, in the window and in the core, even when its bits were clamped or cleared.
TEST_P(PasteTest, ReadsTheFieldIntoItsBitsAndKeepsTheText) {
  const PasteRow& row = GetParam();
  MemoryWindow window;
  window.ChooseMode(row.mode);
  Load(window, row.before);
  window.FocusField(row.field);
  window.SelectAll();
  window.Paste(row.text);
  EXPECT_EQ(window.core().Value(), row.after);
  EXPECT_EQ(window.Text(row.field), row.text);
  EXPECT_EQ(window.core().Text(row.field), row.text);
}

// SignedByteClamped takes -200 to -128 (0x80), and UnsignedWordClamped takes 70000 to 65535. On
// the value and float fields, an overlong or unreadable text such as "1,5" clears every bit. In
// AsciiOutsideTheSetIsQuestionMark the euro sign lands in byte 0 as 0x80, and U+0100 lands in byte
// 1 as '?' (0x3F).
const PasteRow kPasteRows[] = {
    {"HexByteFF", DisplayMode::Hex, Field::Byte1, 0, U"FF", 0x0000FF00},
    {"HexByteOneDigit", DisplayMode::Hex, Field::Byte0, 0xFF, U"F", 0x0000000F},
    {"EmptyByteClearsItsBits", DisplayMode::Hex, Field::Byte2, 0xFFFFFFFF, U"", 0xFF00FFFF},
    {"EmptyWordClearsItsBits", DisplayMode::Hex, Field::Word1, 0xFFFFFFFF, U"", 0x0000FFFF},
    {"EmptyValueClearsAll", DisplayMode::Hex, Field::Long, 0xFFFFFFFF, U"", 0},
    {"EmptyFloatClearsAll", DisplayMode::Hex, Field::Float, 0xFFFFFFFF, U"", 0},
    {"EmptyAsciiChangesNothing", DisplayMode::Hex, Field::Ascii, 0x44434241, U"", 0x44434241},
    {"OverLongValueClearsAll", DisplayMode::Hex, Field::Long, 0x12345678, U"123456789", 0},
    {"MegabyteClearsAll", DisplayMode::DecimalSigned, Field::Long, 0x12345678,
     std::u32string(1 << 20, U'9'), 0},
    {"SignedWordMinusOne", DisplayMode::DecimalSigned, Field::Word0, 0, U"-1", 0x0000FFFF},
    {"SignedByteClamped", DisplayMode::DecimalSigned, Field::Byte0, 0, U"-200", 0x00000080},
    {"UnsignedWordClamped", DisplayMode::DecimalUnsigned, Field::Word0, 0, U"70000", 0x0000FFFF},
    {"UnsignedValueClamped", DisplayMode::DecimalUnsigned, Field::Long, 0, U"9999999999",
     0xFFFFFFFF},
    {"SignedValueClampedLow", DisplayMode::DecimalSigned, Field::Long, 0, U"-9999999999",
     0x80000000},
    {"SignedValueClampedHigh", DisplayMode::DecimalSigned, Field::Long, 0, U"2147483648",
     0x7FFFFFFF},
    {"FloatText", DisplayMode::Hex, Field::Float, 0, U"-1.5E-05", 0xB77BA882},
    {"FloatNotANumber", DisplayMode::Hex, Field::Float, 0x3F800000, U"1,5", 0},
    {"AsciiTwoLettersKeepHighBytes", DisplayMode::Hex, Field::Ascii, 0x44434241, U"xy", 0x44437978},
    {"AsciiOutsideTheSetIsQuestionMark", DisplayMode::Hex, Field::Ascii, 0, U"\u20AC\u0100",
     0x00003F80},
    {"AsciiFirstFourOfMore", DisplayMode::Hex, Field::Ascii, 0, U"ABCDEFG", 0x44434241},
    {"AsciiControlCharacters", DisplayMode::Hex, Field::Ascii, 0, U"\t\n", 0x00000A09},
};

INSTANTIATE_TEST_SUITE_P(Fields, PasteTest, ::testing::ValuesIn(kPasteRows),
                         test_support::RowName());

// The float field is reread after each key: "1" and "1." both give 1.0 (0x3F800000), "1.5" gives
// 0x3FC00000, and the value field then shows that in hex.
TEST(FieldInputTest, FloatFollowsEachKeystroke) {
  MemoryWindow window;
  window.FocusField(Field::Float);
  window.SelectAll();
  const std::pair<const char32_t*, std::uint32_t> steps[] = {
      {U"1", 0x3F800000}, {U".", 0x3F800000}, {U"5", 0x3FC00000}};
  for (const auto& [key, bits] : steps) {
    window.Type(key);
    EXPECT_EQ(window.core().Value(), bits) << Utf8(window.Text(Field::Float));
  }
  EXPECT_EQ(Utf8(window.Text(Field::Float)), "1.5");
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "3FC00000");
}

// Erasing the letters changes nothing, and "AB" rewrites bytes that already hold 0x41 and 0x42;
// retyping "z" over everything sets only byte 0 to 0x7A and keeps byte 1.
TEST(FieldInputTest, TypedLettersFillTheLowBytesInOrder) {
  MemoryWindow window;
  Load(window, 0x44434241);
  window.FocusField(Field::Ascii);
  window.SelectAll();
  window.Backspace();
  EXPECT_EQ(window.core().Value(), 0x44434241U);
  window.Type(U"AB");
  EXPECT_EQ(window.core().Value(), 0x44434241U);
  window.SelectAll();
  window.Type(U"z");
  EXPECT_EQ(window.core().Value(), 0x4443427AU);
  EXPECT_EQ(Utf8(window.Text(Field::Byte0)), "7A");
}

// A text that reaches a field without typing while the field is not being edited (a drop from
// another program, an accessibility client): it is read once, then the field shows what the bits
// say, whether or not a bit changed.
TEST(TextWithoutTypingTest, IsReadOnceAndTheFieldRewrittenFromTheBits) {
  struct Row {
    const char* name;
    DisplayMode mode;
    Field field;
    std::uint32_t before;
    std::u32string_view text;
    std::uint32_t after;
    std::string shown;
  };
  // "100" over a byte's limit and "zz" change no bit, and the field returns to "00"; the bits
  // field ignores the text and shows BitsText of the unchanged value.
  const Row rows[] = {
      {"characters beyond four", DisplayMode::Hex, Field::Ascii, 0, U"ABCDEFGH", 0x44434241,
       "ABCD"},
      {"four characters", DisplayMode::Hex, Field::Ascii, 0x01020304, U"PQRS", 0x53525150, "PQRS"},
      {"two characters keep bytes 2 and 3", DisplayMode::Hex, Field::Ascii, 0x44434241, U"xy",
       0x44437978, "xyCD"},
      {"byte not a number, no bit changes", DisplayMode::Hex, Field::Byte0, 0, U"zz", 0, "00"},
      {"byte longer than its limit", DisplayMode::Hex, Field::Byte0, 0, U"100", 0, "00"},
      {"word clamped", DisplayMode::DecimalUnsigned, Field::Word1, 0, U"70000", 0xFFFF0000,
       "65535"},
      {"float named infinity", DisplayMode::Hex, Field::Float, 0, U"-inf", 0xFF800000, "-INF"},
      {"bits text", DisplayMode::Hex, Field::Bits, 1, U"hello", 1, BitsText(1)},
  };
  for (const Row& row : rows) {
    MemoryWindow window;
    window.ChooseMode(row.mode);
    Load(window, row.before);
    // The focus is recorded before and compared after, so ReplaceText must not move it.
    const std::optional<Field> focus = window.Focus();
    window.ReplaceText(row.field, row.text);
    EXPECT_EQ(window.core().Value(), row.after) << row.name;
    EXPECT_EQ(Utf8(window.Text(row.field)), row.shown) << row.name;
    EXPECT_EQ(window.Focus(), focus) << row.name;
  }
}

}  // namespace
}  // namespace bitlens
