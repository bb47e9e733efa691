/*
 * Checks two ways a value reaches the window besides typing. LoadFromOutside replaces the value
 * and every field's text, and if a field is being edited it starts that edit again on the new
 * text. PasteValue reads a text in one of several forms and returns a note naming the form, or
 * refuses with a reason and leaves the value as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/memory_window.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::Load;
using test_support::Text;

// A value chosen from a menu while a field is being edited: without the rule the field's stale
// text would come back at the next Enter.
TEST(LoadFromOutsideTest, EndsTheEditFirstAndStartsItAgainOnTheNewText) {
  MemoryWindow window;
  window.FocusField(Field::Byte0);
  window.SelectAll();
  window.Type(U"41");
  // Typing changes the value before Enter: 41 over byte 0 of zero gives 0x41.
  ASSERT_EQ(window.core().Value(), 0x00000041U);

  window.core().LoadFromOutside(0x12345678);
  EXPECT_EQ(window.core().Value(), 0x12345678U);
  EXPECT_EQ(window.Text(Field::Byte0), Text("78"));
  EXPECT_EQ(window.Text(Field::Long), Text("12345678"));
  EXPECT_TRUE(window.core().EditMark(Field::Byte0));
  EXPECT_EQ(window.core().Background(Field::Byte0), kEditColour);

  // Enter commits the restarted field's text 78, which is the loaded byte 0, so the value stays;
  // had the stale 41 survived, the value would become 0x12345641.
  window.Enter();
  EXPECT_EQ(window.core().Value(), 0x12345678U);
}

TEST(LoadFromOutsideTest, LeavesEveryFieldUnmarkedWithoutAnEdit) {
  MemoryWindow window;
  window.core().LoadFromOutside(0xDEADBEEF);
  EXPECT_EQ(window.core().Value(), 0xDEADBEEFU);
  for (const Field field : kAllFields) EXPECT_FALSE(window.core().EditMark(field));
  EXPECT_EQ(window.Text(Field::Word1), Text("DEAD"));
}

TEST(PasteValueTest, ReadsAnyFormDigitsAloneInTheDisplayMode) {
  struct Row {
    DisplayMode mode;
    const char* text;
    std::uint32_t bits;
    const char* note;
  };
  // In the fourth row the bytes come byte 0 first, so CD CC CC 3D is 0x3DCCCCCD.
  const Row rows[] = {
      {DisplayMode::Hex, "3DCCCCCD", 0x3DCCCCCD, "hex, as the display mode"},
      {DisplayMode::DecimalUnsigned, "100", 100, "decimal"},
      {DisplayMode::DecimalSigned, "100", 100, "decimal"},
      {DisplayMode::Hex, "CD CC CC 3D", 0x3DCCCCCD, "four bytes, byte 0 first"},
      {DisplayMode::Hex, "0x1.8p+0", 0x3FC00000, "hex float"},
  };
  for (const Row& row : rows) {
    MemoryWindow window;
    window.ChooseMode(row.mode);
    EXPECT_EQ(window.core().PasteValue(row.text), row.note) << row.text;
    EXPECT_EQ(window.core().Value(), row.bits) << row.text;
  }
}

TEST(PasteValueTest, ARefusedTextLeavesTheValueAndSaysWhy) {
  MemoryWindow window;
  Load(window, 0x12345678);
  EXPECT_EQ(window.core().PasteValue("DEAD BEEF"),
            "cannot read: two groups: write 0xDEADBEEF, or four bytes");
  EXPECT_EQ(window.core().PasteValue("0x123456789"), "cannot read: beyond 32 bits");
  EXPECT_EQ(window.core().Value(), 0x12345678U);
}

}  // namespace
}  // namespace bitlens
