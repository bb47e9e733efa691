// The register's layout lives in the model: setting and clearing it go through the core, which
// tells its window, and a bit field's new value comes in as every change from outside does.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/memory_window.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::PortLayout;
using test_support::Text;

// Each row as "NAME hex decimal label", the highest field first.
std::vector<std::string> Rows(const MemoryWindow& window) {
  std::vector<std::string> rows;
  for (const MemoryWindow::FieldRow& row : window.FieldRows()) {
    rows.push_back(row.name + " " + row.cells.hex + " " + row.cells.decimal + " " +
                   row.cells.enum_name);
  }
  return rows;
}

TEST(LayoutModelTest, TheWindowFollowsTheLayoutAndTheValueItNames) {
  MemoryWindow window;
  window.core().Load(0x00000012);
  EXPECT_EQ(window.core().Layout(), nullptr);
  EXPECT_TRUE(window.FieldRows().empty());

  window.core().SetLayout(PortLayout());
  ASSERT_NE(window.core().Layout(), nullptr);
  EXPECT_EQ(window.core().Layout()->name(), "GPIOA.MODER");
  EXPECT_EQ(Rows(window),
            (std::vector<std::string>{"ENABLE 0x0 0 ", "PULL 0x1 1 up", "MODE 0x2 2 alternate"}));
  EXPECT_EQ(window.FieldRows()[1].cells.description, "Pull resistor");
  // The layout names the value; it neither changes it nor is a step of its history.
  EXPECT_EQ(window.core().Value(), 0x00000012U);
  EXPECT_FALSE(window.core().CanUndo());

  window.ClickBit(31);
  window.FocusField(Field::Byte0);
  window.SelectAll();
  window.Type(U"21");
  EXPECT_EQ(Rows(window),
            (std::vector<std::string>{"ENABLE 0x1 1 ", "PULL 0x2 2 down", "MODE 0x1 1 output"}));

  // Another layout replaces the first.
  auto other = RegisterLayout::Make("CTRL", {BitField{"EN", {0, 0}, "", {}}});
  window.core().SetLayout(std::get<RegisterLayout>(std::move(other)));
  EXPECT_EQ(Rows(window), std::vector<std::string>{"EN 0x1 1 "});

  window.core().ClearLayout();
  EXPECT_EQ(window.core().Layout(), nullptr);
  EXPECT_TRUE(window.FieldRows().empty());
  window.core().Load(0);
  EXPECT_TRUE(window.FieldRows().empty());
}

TEST(LayoutModelTest, AFieldsTextComesInAsAChangeFromOutside) {
  struct Row {
    const char* text;
    std::uint32_t bits;  // from 0x80000012
    const char* word0;
  };
  const Row rows[] = {
      {"3", 0x80000013, "0013"},
      {"0x0", 0x80000010, "0010"},
      {" Output ", 0x80000011, "0011"},
      {"-1", 0x80000013, "0013"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    MemoryWindow window;
    window.core().SetLayout(PortLayout());
    window.core().Load(0x80000012);
    // An edit open in a field ends first and starts again on the new value.
    window.FocusField(Field::Word0);
    window.SelectAll();
    window.Type(U"12");
    ASSERT_TRUE(window.core().EditMark(Field::Word0));

    EXPECT_EQ(window.ChooseFieldText(2, row.text), "");
    EXPECT_EQ(window.core().Value(), row.bits);
    EXPECT_EQ(window.Focus(), Field::Word0);
    EXPECT_TRUE(window.core().EditMark(Field::Word0));
    EXPECT_EQ(window.Text(Field::Word0), Text(row.word0));
    EXPECT_EQ(window.FieldRows()[2].cells.hex, "0x" + std::string(1, row.word0[3]));
    ASSERT_TRUE(window.core().NextUndo());
    EXPECT_EQ(window.core().NextUndo()->name, "Set MODE");
    window.core().Undo();
    EXPECT_EQ(window.core().Value(), 0x80000012U);
  }
}

TEST(LayoutModelTest, ARefusedTextNamesItsFieldAndChangesNothing) {
  MemoryWindow window;
  EXPECT_NE(window.ChooseFieldText(0, "1"), "") << "no layout, no field";
  window.core().SetLayout(PortLayout());
  window.core().Load(0x00000002);
  for (const char* text : {"4", "fast", "0x", "1.5"}) {
    SCOPED_TRACE(text);
    const std::string refusal = window.ChooseFieldText(2, text);
    EXPECT_NE(refusal.find("MODE"), std::string::npos) << refusal;
    EXPECT_EQ(window.core().Value(), 0x00000002U);
    EXPECT_FALSE(window.core().CanUndo());
  }
  EXPECT_NE(window.ChooseFieldText(3, "1"), "") << "beyond the last field";
  EXPECT_EQ(window.core().Value(), 0x00000002U);

  // A name that fields share is told apart by its bits, in the step's name too.
  auto shared = RegisterLayout::Make(
      "R", {BitField{"RESERVED", {7, 4}, "", {}}, BitField{"RESERVED", {3, 0}, "", {}}},
      std::nullopt, kRegisterBits, FieldNames::kMayRepeat);
  window.core().SetLayout(std::get<RegisterLayout>(std::move(shared)));
  const auto chosen = window.core().ChooseFieldText(0, "1");
  ASSERT_TRUE(std::holds_alternative<FieldChoice>(chosen));
  EXPECT_EQ(std::get<FieldChoice>(chosen).bits, 0x00000012U);
  EXPECT_EQ(std::get<FieldChoice>(chosen).step_name, "Set RESERVED (7:4)");
  EXPECT_EQ(window.core().Value(), 0x00000002U) << "choosing alone writes nothing";
}

}  // namespace
}  // namespace bitlens
