/*
 * Checks that a MemoryWindow shows one 32-bit register value in every field: the bytes, the words,
 * the whole value, the ASCII text, the single-precision float and the bits. A table of ViewRow
 * samples drives a parameterized test. Each row sets a mode, loads a value, compares every field's
 * UTF-8 text with the row and checks that the window's texts equal the core's. The other tests
 * cover the bit field's grouping, that only changed bits are counted as refreshes, that a mode
 * change leaves the value alone, and that neither program writes nor the field being edited are
 * read back into the value.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/memory_window.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::Load;
using test_support::Text;
using test_support::Utf8;

// One sample: a register value, the display mode to show it in, and the text every field must
// show.
struct ViewRow {
  const char* name;
  std::uint32_t value;
  DisplayMode mode;
  // Byte 0 is the low byte, so 0x44434241 shows "41" first, as the LettersInMemoryOrder row shows.
  std::array<const char*, 4> bytes;  // byte 0 first
  std::array<const char*, 2> words;  // low word first
  const char* whole;
  // Held as UTF-8. The text stops at the first NUL byte, so NulFirstEmptiesLetters is empty even
  // though bytes 1 to 3 are letters. Bytes above 0x7F follow the set named by the
  // HighBytesAsWindows1252 row.
  const char* ascii;
  // The bits read as an IEEE single: 0x3F800000 shows "1", and 0x80000000, which is negative zero,
  // shows "0".
  const char* single;
};

// A failing row names itself, in ctest's list too.
void PrintTo(const ViewRow& row, std::ostream* out) { *out << row.name; }

// The same bits change text with the mode: 0x80000000 gives byte 3 as "-128" when signed and "128"
// when unsigned. In Hex mode bytes are padded to two digits and words to four.
const ViewRow kViewRows[] = {
    {"ZeroHex",
     0x00000000,
     DisplayMode::Hex,
     {"00", "00", "00", "00"},
     {"0000", "0000"},
     "00000000",
     "",
     "0"},
    {"OneHex",
     0x00000001,
     DisplayMode::Hex,
     {"01", "00", "00", "00"},
     {"0001", "0000"},
     "00000001",
     "\x01",
     "1.40129846432482E-45"},
    {"AllOnesHex",
     0xFFFFFFFF,
     DisplayMode::Hex,
     {"FF", "FF", "FF", "FF"},
     {"FFFF", "FFFF"},
     "FFFFFFFF",
     "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF",
     "-NAN"},
    {"AllOnesUnsigned",
     0xFFFFFFFF,
     DisplayMode::DecimalUnsigned,
     {"255", "255", "255", "255"},
     {"65535", "65535"},
     "4294967295",
     "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF",
     "-NAN"},
    {"AllOnesSigned",
     0xFFFFFFFF,
     DisplayMode::DecimalSigned,
     {"-1", "-1", "-1", "-1"},
     {"-1", "-1"},
     "-1",
     "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF",
     "-NAN"},
    {"SignBitSigned",
     0x80000000,
     DisplayMode::DecimalSigned,
     {"0", "0", "0", "-128"},
     {"0", "-32768"},
     "-2147483648",
     "",
     "0"},
    {"SignBitUnsigned",
     0x80000000,
     DisplayMode::DecimalUnsigned,
     {"0", "0", "0", "128"},
     {"0", "32768"},
     "2147483648",
     "",
     "0"},
    {"LettersInMemoryOrder",
     0x44434241,
     DisplayMode::Hex,
     {"41", "42", "43", "44"},
     {"4241", "4443"},
     "44434241",
     "ABCD",
     "781.035217285156"},
    {"LettersCutAtNul",
     0x00434241,
     DisplayMode::Hex,
     {"41", "42", "43", "00"},
     {"4241", "0043"},
     "00434241",
     "ABC",
     "6.17674566583882E-39"},
    {"NulFirstEmptiesLetters",
     0x41424300,
     DisplayMode::Hex,
     {"00", "43", "42", "41"},
     {"4300", "4142"},
     "41424300",
     "",
     "12.141357421875"},
    {"HighBytesAsWindows1252",
     0x9F8180A0,
     DisplayMode::Hex,
     {"A0", "80", "81", "9F"},
     {"80A0", "9F81"},
     "9F8180A0",
     "\xC2\xA0\xE2\x82\xAC\xC2\x81\xC5\xB8",
     "-5.48464173104816E-20"},
    {"FloatOne",
     0x3F800000,
     DisplayMode::DecimalSigned,
     {"0", "0", "-128", "63"},
     {"0", "16256"},
     "1065353216",
     "",
     "1"},
    {"FloatPi",
     0x40490FDB,
     DisplayMode::Hex,
     {"DB", "0F", "49", "40"},
     {"0FDB", "4049"},
     "40490FDB",
     "\xC3\x9B\x0FI@",
     "3.14159274101257"},
    {"PlusInfinityUnsigned",
     0x7F800000,
     DisplayMode::DecimalUnsigned,
     {"0", "0", "128", "127"},
     {"0", "32640"},
     "2139095040",
     "",
     "INF"},
};

class ViewTextTest : public ::testing::TestWithParam<ViewRow> {};

TEST_P(ViewTextTest, EveryFieldShowsTheRegister) {
  const ViewRow& row = GetParam();
  MemoryWindow window;
  // The mode is set before the load, so the texts checked are the ones the load writes in that
  // mode.
  window.ChooseMode(row.mode);
  Load(window, row.value);
  // If the load did not land, every text below would differ, so the row stops here.
  ASSERT_EQ(window.core().Value(), row.value);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Utf8(window.Text(ByteField(n))), row.bytes[n]) << n;
  for (int n = 0; n < 2; ++n) EXPECT_EQ(Utf8(window.Text(WordField(n))), row.words[n]) << n;
  EXPECT_EQ(Utf8(window.Text(Field::Long)), row.whole);
  EXPECT_EQ(Utf8(window.Text(Field::Ascii)), row.ascii);
  EXPECT_EQ(Utf8(window.Text(Field::Float)), row.single);
  // The core holds exactly what the window shows.
  for (Field field : kAllFields) EXPECT_EQ(window.Text(field), window.core().Text(field));
}

// test_support::RowName() supplies each instance's name.
INSTANTIATE_TEST_SUITE_P(Samples, ViewTextTest, ::testing::ValuesIn(kViewRows),
                         test_support::RowName());

// Each byte shows as eight digits with a point between its nibbles, and bit 31 is leftmost, as
// 0x80000001 shows.
TEST(BitsTextTest, GroupsNibblesAndBytes) {
  MemoryWindow window;
  EXPECT_EQ(Utf8(window.Text(Field::Bits)),
            " 0000.0000           0000.0000           0000.0000           0000.0000");
  Load(window, 0x80000001);
  EXPECT_EQ(Utf8(window.Text(Field::Bits)),
            " 1000.0000           0000.0000           0000.0000           0000.0001");
  // 70 = one leading space + four groups of 9 + three gaps of 11 spaces.
  EXPECT_EQ(window.Text(Field::Bits).size(), 70U);
}

TEST(RegisterTest, OnlyAChangedBitIsShownAndRefreshed) {
  MemoryWindow window;
  const int start = window.Refreshes();
  // Bit 5 is already clear, so writing false changes nothing and adds no refresh.
  window.core().WriteBit(5, false);
  EXPECT_EQ(window.Refreshes(), start);

  // Byte 0 was 0, so 0x81 sets only bits 0 and 7, which is two refreshes; BitBox reads each bit's
  // shown box.
  window.core().ByteToBin(0x81, 0);  // bits 0 and 7 change, nothing else
  EXPECT_EQ(window.Refreshes(), start + 2);
  EXPECT_TRUE(window.BitBox(0));
  EXPECT_TRUE(window.BitBox(7));
  EXPECT_FALSE(window.BitBox(1));

  // 0x81 with bit 7 flipped leaves 0x01, one more refresh.
  window.core().FlipBit(7);
  EXPECT_EQ(window.core().Value(), 0x01U);
  EXPECT_EQ(window.Refreshes(), start + 3);
}

TEST(RegisterTest, ModeChangeRewritesFieldsButNoBit) {
  MemoryWindow window;
  Load(window, 0xFFFFFF80);
  const int start = window.Refreshes();
  window.ChooseMode(DisplayMode::DecimalSigned);
  EXPECT_EQ(window.core().Mode(), DisplayMode::DecimalSigned);
  EXPECT_EQ(window.core().Value(), 0xFFFFFF80U);
  // The mode change costs one refresh and leaves the value as it was.
  EXPECT_EQ(window.Refreshes(), start + 1);
  // The low byte 0x80 reads as -128 when signed, and so does the whole value 0xFFFFFF80.
  EXPECT_EQ(Utf8(window.Text(Field::Byte0)), "-128");
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "-128");
}

TEST(RefreshTest, ProgramWritesAreNotReadBack) {
  // The float field shows negative zero as "0"; reading that back would clear the sign bit.
  MemoryWindow window;
  // 0x80000000 is negative zero; the value must keep its sign bit even though the float field
  // shows "0".
  Load(window, 0x80000000);
  EXPECT_EQ(Utf8(window.Text(Field::Float)), "0");
  EXPECT_EQ(window.core().Value(), 0x80000000U);
}

TEST(RefreshTest, FieldBeingEditedKeepsItsText) {
  MemoryWindow window;
  window.FocusField(Field::Word0);
  // With Word0 focused, the paste is appended to its "0000".
  window.Paste(U"A");  // the caret is at the end: "0000A"
  EXPECT_EQ(Utf8(window.Text(Field::Word0)), "0000A");
  EXPECT_EQ(window.core().Value(), 0U);  // five hex digits are beyond a word's limit

  // Selecting all first makes the next paste replace the text, giving "A", which is 0xA.
  window.SelectAll();
  window.Paste(U"A");
  EXPECT_EQ(window.core().Value(), 0x0000000AU);
  // Every other field follows; the value field joins the words' texts as they stand.
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "0000A");
  EXPECT_EQ(Utf8(window.Text(Field::Byte0)), "0A");

  // Flipping bits 16 to 23 sets byte 2 to 0xFF. Word1 becomes "00FF", the focused Word0 keeps "A",
  // and Long joins them as "00FFA".
  for (int bit = 16; bit < 24; ++bit) window.core().FlipBit(bit);
  EXPECT_EQ(Utf8(window.Text(Field::Word0)), "A");
  EXPECT_EQ(Utf8(window.Text(Field::Word1)), "00FF");
  EXPECT_EQ(Utf8(window.Text(Field::Long)), "00FFA");
}

}  // namespace
}  // namespace bitlens
