// A register layout in the real window: the bit boxes' tool tips name the bit fields, the
// Register Fields panel follows the value and writes a field by the rule for outside changes,
// and the window's menu loads, edits and clears the layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <variant>

#include "registers/layout_file.h"
#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

RegisterLayout PortLayout() {
  auto read = ReadLayoutText(
      "MODE    1:0    0=input 1=output 2=alternate 3=analog\n"
      "ENABLE  31                          # turns the port on\n",
      "port.layout", "PORT");
  return std::get<RegisterLayout>(read);
}

class WindowRegisterTest : public ::testing::Test {
 protected:
  WindowRegisterTest() { window_.setRegisterLayout(PortLayout()); }

  QWidget& control(const char* name) {
    return *window_.findChild<QWidget*>(QString::fromLatin1(name));
  }
  std::uint32_t value() const { return window_.core().Value(); }
  QString hover(const char* name) {
    QWidget& widget = control(name);
    const QPoint inside(2, 2);
    QHelpEvent rest(QEvent::ToolTip, inside, widget.mapToGlobal(inside));
    QCoreApplication::sendEvent(&widget, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QMenu& openMenu(const char* name) {
    QWidget& target = control(name);
    const QPoint centre = target.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target.mapToGlobal(centre));
    QApplication::sendEvent(&target, &event);
    return *qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  test_support::ShownWindow shown_;
  MainWindow& window_ = shown_.window();
};

TEST_F(WindowRegisterTest, BitBoxesNameTheirFieldUnderTheMouse) {
  EXPECT_TRUE(hover("chkBit1").startsWith("MODE, bits 1:0\nvalue: 0x0 = 0 (input)"))
      << hover("chkBit1").toStdString();
  EXPECT_TRUE(hover("chkBit31").startsWith("ENABLE, bit 31\n")) << hover("chkBit31").toStdString();
  EXPECT_TRUE(hover("chkBit5").startsWith("Bit 5\n"));  // no field holds it
}

// Qt shows tool tips for the mouse alone; a bit box reached with the keys shows its own.
TEST_F(WindowRegisterTest, ABitBoxReachedWithTheKeysShowsItsFieldsToolTip) {
  QCoreApplication::processEvents();  // the panel's opening settles first
  ASSERT_FALSE(QToolTip::isVisible());
  control("chkBit0").setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(control("chkBit0").hasFocus());
  QCoreApplication::processEvents();
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(QToolTip::text().startsWith("MODE, bits 1:0")) << QToolTip::text().toStdString();
}

TEST_F(WindowRegisterTest, ThePanelFollowsTheValueAndWritesOneFieldAsOneStep) {
  RegisterFieldsPanel& panel = window_.registerFieldsPanel();
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(panel.windowTitle(), "PORT");
  QTest::mouseClick(&control("cmdSet"), Qt::LeftButton);
  ASSERT_EQ(value(), 0xFFFFFFFFu);
  emit panel.valueChosen(0xFFFFFFFE, QStringLiteral("Set MODE"));
  EXPECT_EQ(value(), 0xFFFFFFFEu);
  ASSERT_TRUE(window_.core().NextUndo());
  EXPECT_EQ(window_.core().NextUndo()->name, "Set MODE");
}

TEST_F(WindowRegisterTest, TheMenuEditsAFieldOfABitAndClearsTheLayout) {
  QMenu& menu = openMenu("chkBit1");
  EXPECT_NE(menu.findChild<QAction*>(QStringLiteral("actionEditBitField")), nullptr);
  EXPECT_NE(menu.findChild<QAction*>(QStringLiteral("actionLoadRegisterLayout")), nullptr);
  menu.findChild<QAction*>(QStringLiteral("actionClearLayout"))->trigger();
  menu.close();
  EXPECT_EQ(window_.core().Layout(), nullptr);
  EXPECT_TRUE(hover("chkBit1").startsWith("Bit 1\n"));
  QMenu& cleared = openMenu("chkBit1");
  EXPECT_EQ(cleared.findChild<QAction*>(QStringLiteral("actionEditBitField")), nullptr);
  cleared.close();
}

// Edit Bit Field... takes the keys to the panel's editor; once the edit is over (Enter, or
// Escape), they come back to the bit box the menu was opened on.
TEST_F(WindowRegisterTest, EditBitFieldGivesTheFocusBackToTheBitBox) {
  RegisterFieldsPanel& panel = window_.registerFieldsPanel();
  struct Row {
    const char* keys;
    Qt::Key end;
    std::uint32_t value;
  };
  for (const Row& row :
       {Row{"2", Qt::Key_Return, 0x00000002}, Row{"3", Qt::Key_Escape, 0x00000002}}) {
    SCOPED_TRACE(row.keys);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window_; }));
    control("txtBits").setFocus();
    QMenu& menu = openMenu("chkBit1");
    menu.setActiveAction(menu.findChild<QAction*>(QStringLiteral("actionEditBitField")));
    QTest::keyClick(&menu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &panel; }));
    QTableWidget& table = panel.table();
    auto* combo = qobject_cast<QComboBox*>(table.indexWidget(table.currentIndex()));
    ASSERT_TRUE(combo != nullptr && combo->hasFocus());
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, QString::fromLatin1(row.keys));
    QTest::keyClick(editor, row.end);
    EXPECT_EQ(value(), row.value);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window_; }));
    EXPECT_TRUE(control("chkBit1").hasFocus())
        << qPrintable(QApplication::focusWidget()->objectName());
  }
}

// Most sessions load no layout: the panel, a good part of the start-up, is made when one comes.
TEST(WindowWithoutLayoutTest, MakesThePanelOnlyWhenALayoutComes) {
  test_support::ShownWindow shown;
  MainWindow& window = shown.window();
  EXPECT_EQ(window.findChild<RegisterFieldsPanel*>(), nullptr);
  window.clearRegisterLayout();  // nothing to clear
  EXPECT_EQ(window.findChild<RegisterFieldsPanel*>(), nullptr);
  window.setRegisterLayout(PortLayout());
  EXPECT_TRUE(window.registerFieldsPanel().isVisible());
}

}  // namespace
}  // namespace bitlens
