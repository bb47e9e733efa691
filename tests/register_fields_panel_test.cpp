#include "ui/register_fields_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <functional>
#include <set>
#include <variant>

#include "model/memory_window.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::PortLayout;

QString Cell(QTableWidget& table, int row, int column) { return table.item(row, column)->text(); }

class RegisterFieldsPanelTest : public ::testing::Test {
 protected:
  RegisterFieldsPanelTest() : panel_(model_.core(), &window_) {
    window_.setGeometry(10, 10, 200, 100);
    window_.show();
    model_.core().SetLayout(PortLayout());
    panel_.showLayout();
  }

  // The model's value is now `bits`, and the panel is told of each bit that changed, as its
  // window tells it.
  void showValue(std::uint32_t bits) {
    const std::uint32_t changed = model_.core().Value() ^ bits;
    model_.core().Load(bits);
    for (int bit = 0; bit < kRegisterBits; ++bit) {
      if (((changed >> bit) & 1U) != 0) panel_.showBit(bit);
    }
  }

  // Opens the cell's editor; nullptr when none opens.
  QComboBox* edit(int row, int column) {
    QTableWidget& table = panel_.table();
    table.editItem(table.item(row, column));
    return qobject_cast<QComboBox*>(table.indexWidget(table.model()->index(row, column)));
  }

  // Types `text` into the editor of the cell, as the user does, and ends with Enter.
  void typeInto(int row, int column, const QString& text) {
    QComboBox* combo = edit(row, column);
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo->lineEdit(), text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  }

  MemoryWindow model_;
  QWidget window_;
  RegisterFieldsPanel panel_;
};

TEST_F(RegisterFieldsPanelTest, ShowsEachFieldHighFirstAndFollowsTheValue) {
  QTableWidget& table = panel_.table();
  EXPECT_EQ(panel_.windowTitle(), "GPIOA.MODER");
  ASSERT_EQ(table.rowCount(), 3);
  const char* const rows[3][6] = {
      {"ENABLE", "31", "0x0", "0", "", ""},
      {"PULL", "5:4", "0x0", "0", "none", "Pull resistor"},
      {"MODE", "1:0", "0x0", "0", "input", "Port mode"},
  };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < RegisterFieldsPanel::kColumnCount; ++column) {
      EXPECT_EQ(Cell(table, row, column), rows[row][column]) << row << "," << column;
    }
  }

  showValue(0x80000022);
  EXPECT_EQ(Cell(table, 0, RegisterFieldsPanel::kHex), "0x1");
  EXPECT_EQ(Cell(table, 1, RegisterFieldsPanel::kDecimal), "2");
  EXPECT_EQ(Cell(table, 1, RegisterFieldsPanel::kEnum), "down");
  EXPECT_EQ(Cell(table, 2, RegisterFieldsPanel::kEnum), "alternate");

  // A change of MODE's bits alone touches MODE's row and nothing else, so nothing flickers.
  QSignalSpy changed(table.model(), &QAbstractItemModel::dataChanged);
  showValue(0x80000021);
  std::set<int> rows_changed;
  for (const QList<QVariant>& change : changed) rows_changed.insert(change[0].toModelIndex().row());
  EXPECT_EQ(rows_changed, std::set<int>{2});
  showValue(0x80000021);
  EXPECT_EQ(changed.size(), 3);  // hex, decimal and name of MODE; the same value again is free

  // A layout given before any value, and a value before any layout.
  MemoryWindow laterModel;
  laterModel.core().Load(0x00000010);
  RegisterFieldsPanel later(laterModel.core(), &window_);
  laterModel.core().SetLayout(PortLayout());
  later.showLayout();
  EXPECT_EQ(Cell(later.table(), 1, RegisterFieldsPanel::kEnum), "up");
}

TEST_F(RegisterFieldsPanelTest, AnEditWritesOnlyItsFieldsBits) {
  struct Row {
    int row;
    int column;
    const char* text;
    std::uint32_t bits;
  };
  const Row rows[] = {
      {2, RegisterFieldsPanel::kDecimal, "3", 0x80000013},
      {2, RegisterFieldsPanel::kHex, "0x0", 0x80000010},
      {2, RegisterFieldsPanel::kEnum, "Output", 0x80000011},
      {1, RegisterFieldsPanel::kDecimal, "0b10", 0x80000022},
      {0, RegisterFieldsPanel::kDecimal, "0", 0x00000012},
      {1, RegisterFieldsPanel::kDecimal, "-1", 0x80000032},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    showValue(0x80000012);
    QSignalSpy chosen(&panel_, &RegisterFieldsPanel::valueChosen);
    typeInto(row.row, row.column, row.text);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].value<std::uint32_t>(), row.bits);
    EXPECT_EQ(chosen[0][1].toString(), "Set " + Cell(panel_.table(), row.row, 0));
    // The table shows the register, not the text: the value changes when the window says so.
    EXPECT_EQ(Cell(panel_.table(), 2, RegisterFieldsPanel::kDecimal), "2");
  }
}

TEST_F(RegisterFieldsPanelTest, ANameChosenFromTheListWritesItsValue) {
  showValue(0x00000000);
  QTableWidget& table = panel_.table();
  const QModelIndex cell = table.model()->index(1, RegisterFieldsPanel::kEnum);
  table.edit(cell);
  auto* combo = qobject_cast<QComboBox*>(table.indexWidget(cell));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(2), "down");
  QSignalSpy chosen(&panel_, &RegisterFieldsPanel::valueChosen);
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(2, 0)).center());
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0][0].value<std::uint32_t>(), 0x00000020u);
}

// The list of a field's value names, as a user reaches it: a click on the editor's arrow, or
// Down in the editor, opens it at the value's own name; the arrows move within it, and only a
// name picked with Enter or a click is written.
TEST_F(RegisterFieldsPanelTest, TheListOfNamesOpensAndItsArrowsMoveWithinIt) {
  QTableWidget& table = panel_.table();
  panel_.showBeside();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_));
  for (const bool by_mouse : {true, false}) {
    SCOPED_TRACE(by_mouse ? "a click on the arrow" : "Down in the editor");
    showValue(0x00000010);  // PULL is "up", the second of none, up, down
    QSignalSpy chosen(&panel_, &RegisterFieldsPanel::valueChosen);
    const QModelIndex cell = table.model()->index(1, RegisterFieldsPanel::kEnum);
    const QPoint centre = table.visualRect(cell).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, centre);
    auto* combo = qobject_cast<QComboBox*>(table.indexWidget(cell));
    ASSERT_NE(combo, nullptr);
    if (by_mouse) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = true;
      option.subControls = QStyle::SC_All;
      const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxArrow, combo);
      QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    } else {
      QTest::keyClick(combo, Qt::Key_Down);
    }
    ASSERT_EQ(table.indexWidget(cell), combo) << "the editor closed";
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(chosen.size(), 0);

    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 2);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(chosen.size(), 0) << "an arrow wrote a name";
    EXPECT_TRUE(list->isVisible());

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].value<std::uint32_t>(), 0x00000020u);  // down
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.indexWidget(cell) == nullptr; }));
  }
}

TEST_F(RegisterFieldsPanelTest, ARefusedTextSaysWhyAndLeavesTheValue) {
  showValue(0x00000002);
  QSignalSpy chosen(&panel_, &RegisterFieldsPanel::valueChosen);
  for (const char* text : {"4", "fast", "0x"}) {
    SCOPED_TRACE(text);
    typeInto(2, RegisterFieldsPanel::kDecimal, text);
    EXPECT_EQ(chosen.size(), 0);
    EXPECT_EQ(panel_.status().count("MODE"), 1) << panel_.status().toStdString();
    EXPECT_EQ(panel_.table().item(2, RegisterFieldsPanel::kDecimal)->toolTip(), panel_.status());
    EXPECT_EQ(Cell(panel_.table(), 2, RegisterFieldsPanel::kDecimal), "2");
  }
  EXPECT_TRUE(panel_.status().contains("input")) << "the names are listed";
  typeInto(2, RegisterFieldsPanel::kDecimal, "1");
  EXPECT_EQ(chosen.size(), 1);
  EXPECT_EQ(panel_.status(), "");
  EXPECT_EQ(panel_.table().item(2, RegisterFieldsPanel::kDecimal)->toolTip(), "");
}

// A refusal speaks of the last text given: it goes once another field is edited or the value
// changes, and stays while the user goes back to the field it names.
TEST_F(RegisterFieldsPanelTest, ARefusalGoesWithTheNextEditOrValue) {
  QTableWidget& table = panel_.table();
  struct Row {
    const char* then;
    std::function<void()> act;
    bool stays;
  };
  const Row rows[] = {
      {"another field written", [&] { typeInto(1, RegisterFieldsPanel::kDecimal, "2"); }, false},
      {"another field's edit left with Escape",
       [&] { QTest::keyClick(edit(0, RegisterFieldsPanel::kHex), Qt::Key_Escape); }, false},
      {"the value changed", [&] { showValue(0x00000001); }, false},
      {"its own field's edit left with Escape",
       [&] { QTest::keyClick(edit(2, RegisterFieldsPanel::kDecimal), Qt::Key_Escape); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.then);
    showValue(0x00000002);
    typeInto(2, RegisterFieldsPanel::kDecimal, "300");
    const std::string refusal = "300 is beyond MODE (bits 1:0), which takes -2 to 3";
    ASSERT_EQ(panel_.status().toStdString(), refusal);
    row.act();
    EXPECT_EQ(panel_.status().toStdString(), row.stays ? refusal : "");
    EXPECT_EQ(table.item(2, RegisterFieldsPanel::kDecimal)->toolTip(), panel_.status());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed editors go
    ASSERT_EQ(table.findChild<QComboBox*>(), nullptr) << "an editor is left open";
  }
}

// Escape leaves one thing at a time: the list of names, the edit, then the panel, which gives the
// keys back to its window.
TEST_F(RegisterFieldsPanelTest, EscapeLeavesTheListThenTheEditThenThePanel) {
  QTableWidget& table = panel_.table();
  panel_.showBeside();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&panel_));
  QSignalSpy chosen(&panel_, &RegisterFieldsPanel::valueChosen);
  QComboBox* combo = edit(1, RegisterFieldsPanel::kEnum);
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_Down);
  ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));

  QTest::keyClick(combo->view(), Qt::Key_Escape);
  EXPECT_FALSE(combo->view()->isVisible());
  EXPECT_EQ(table.indexWidget(table.model()->index(1, RegisterFieldsPanel::kEnum)), combo);

  QTest::keyClick(combo, Qt::Key_Escape);
  EXPECT_EQ(table.indexWidget(table.model()->index(1, RegisterFieldsPanel::kEnum)), nullptr);
  EXPECT_TRUE(panel_.isVisible());

  QTest::keyClick(&table, Qt::Key_Escape);
  EXPECT_FALSE(panel_.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  EXPECT_EQ(table.rowCount(), 3);
  EXPECT_EQ(chosen.size(), 0);
}

TEST_F(RegisterFieldsPanelTest, EditFieldOfBitShowsThePanelEditingThatField) {
  ASSERT_FALSE(panel_.isVisible());
  panel_.editFieldOfBit(10);  // no field holds bit 10
  EXPECT_FALSE(panel_.isVisible());

  panel_.editFieldOfBit(5);
  ASSERT_TRUE(panel_.isVisible());
  QTableWidget& table = panel_.table();
  EXPECT_EQ(table.currentRow(), 1);
  EXPECT_EQ(table.currentColumn(), RegisterFieldsPanel::kDecimal);
  EXPECT_NE(qobject_cast<QComboBox*>(table.indexWidget(table.currentIndex())), nullptr);
}

TEST_F(RegisterFieldsPanelTest, StandsBesideItsWindowAndClosingKeepsTheLayout) {
  EXPECT_TRUE(panel_.isWindow());
  EXPECT_EQ(panel_.windowFlags() & Qt::Tool, Qt::Tool);
  panel_.showBeside();
  EXPECT_EQ(panel_.frameGeometry().left(), window_.frameGeometry().right() + 1);
  EXPECT_EQ(panel_.frameGeometry().top(), window_.frameGeometry().top());

  panel_.close();
  EXPECT_FALSE(panel_.isVisible());
  ASSERT_NE(model_.core().Layout(), nullptr);
  EXPECT_EQ(panel_.table().rowCount(), 3);

  // A window at the screen's right edge: the panel goes to its left, rather than over it.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  window_.move(screen.right() - 150, 10);
  panel_.showBeside();
  EXPECT_EQ(panel_.frameGeometry().right() + 1, window_.frameGeometry().left());
  EXPECT_EQ(panel_.frameGeometry().top(), window_.frameGeometry().top());

  model_.core().ClearLayout();
  panel_.showLayout();
  EXPECT_EQ(panel_.table().rowCount(), 0);
  EXPECT_EQ(panel_.windowTitle(), "Register Fields");
  panel_.editFieldOfBit(5);  // no layout: nothing to edit
  EXPECT_EQ(panel_.table().findChild<QComboBox*>(), nullptr);
}

}  // namespace
}  // namespace bitlens
