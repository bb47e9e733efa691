// Values in and out of the real window: Paste Value, Copy As and Copy All Readings, from the
// keys and from the menus, and the rule that a value from outside ends a field's open edit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

class WindowValueMenuTest : public ::testing::Test {
 protected:
  QWidget& control(const char* name) {
    return *window_.findChild<QWidget*>(QString::fromLatin1(name));
  }
  QLineEdit& field(const char* name) { return static_cast<QLineEdit&>(control(name)); }
  std::uint32_t value() const { return window_.core().Value(); }
  QString clipboard() const { return QApplication::clipboard()->text(); }

  // Opens the context menu of `target` as a right click does, hands it to `use` and closes it.
  void withMenu(QWidget& target, const std::function<void(QMenu&)>& use) {
    const QPoint centre = target.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target.mapToGlobal(centre));
    QApplication::sendEvent(&target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    use(*menu);
    menu->close();
  }
  // Chooses the item named `action` (an object name) from `target`'s context menu.
  void choose(QWidget& target, const char* action) {
    withMenu(target, [action](QMenu& menu) {
      auto* item = menu.findChild<QAction*>(QString::fromLatin1(action));
      ASSERT_NE(item, nullptr) << action;
      item->trigger();
    });
  }
  void pasteValueKeys(QWidget& target) {
    QTest::keyClick(&target, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  }

  test_support::ShownWindow shown_;
  MainWindow& window_ = shown_.window();
};

TEST_F(WindowValueMenuTest, CtrlShiftVReadsAnyFormAndNotesHowForAWhile) {
  QApplication::clipboard()->setText(QStringLiteral("CD CC CC 3D"));
  pasteValueKeys(field("txtBits"));
  EXPECT_EQ(value(), 0x3DCCCCCDu);
  EXPECT_EQ(field("txtLong").text(), "3DCCCCCD");
  QWidget& bitRow = *control("chkBit0").parentWidget();
  EXPECT_EQ(bitRow.accessibleDescription(), "four bytes, byte 0 first");

  QTimer& timer = window_.valueMenu().noteTimer();
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 2000);
  timer.start(0);  // the two seconds are up
  QCoreApplication::processEvents();
  EXPECT_EQ(bitRow.accessibleDescription(), "");
  EXPECT_EQ(window_.valueMenu().note(), "");
}

TEST_F(WindowValueMenuTest, DigitsAloneFollowTheDisplayModeAndARefusalKeepsTheValue) {
  QApplication::clipboard()->setText(QStringLiteral("100"));
  pasteValueKeys(field("txtBits"));
  EXPECT_EQ(value(), 0x100u);  // hex, as the window shows it
  EXPECT_EQ(window_.valueMenu().note(), "hex, as the display mode");

  QApplication::clipboard()->setText(QStringLiteral("DEAD BEEF"));
  pasteValueKeys(control("chkBit3"));
  EXPECT_EQ(value(), 0x100u);
  EXPECT_EQ(window_.valueMenu().note(), "cannot read: two groups: write 0xDEADBEEF, or four bytes");
}

// The value chosen from a field's own menu while that field is being edited: the edit ends
// first, so Enter afterwards cannot bring the typed text back.
TEST_F(WindowValueMenuTest, PasteValueFromAFieldsMenuWhileItIsEdited) {
  QLineEdit& byte0 = field("txtByte0");
  QTest::mouseClick(&byte0, Qt::LeftButton);
  byte0.selectAll();
  QTest::keyClicks(&byte0, "41");
  ASSERT_EQ(value(), 0x41u);

  QApplication::clipboard()->setText(QStringLiteral("0x12345678"));
  withMenu(byte0, [this](QMenu& menu) {
    EXPECT_TRUE(window_.core().EditMark(Field::Byte0));  // the open menu only pauses the edit
    auto* paste = menu.findChild<QAction*>(QStringLiteral("actionPasteValue"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
  });
  EXPECT_EQ(value(), 0x12345678u);
  EXPECT_EQ(byte0.text(), "78");
  QTest::keyClick(&byte0, Qt::Key_Return);
  EXPECT_EQ(value(), 0x12345678u);
}

TEST_F(WindowValueMenuTest, CopyAsPreviewsEachFormatAndCopiesExactlyIt) {
  QApplication::clipboard()->setText(QStringLiteral("0.1"));
  pasteValueKeys(field("txtBits"));
  ASSERT_EQ(value(), 0x3DCCCCCDu);
  withMenu(control("lblBit5"), [](QMenu& menu) {
    auto* copyAs = menu.findChild<QMenu*>(QStringLiteral("menuCopyAs"));
    ASSERT_NE(copyAs, nullptr);
    auto* cFloat = copyAs->findChild<QAction*>(QStringLiteral("actionCopyAs-c-float"));
    ASSERT_NE(cFloat, nullptr);
    EXPECT_EQ(cFloat->text(), "c-float: 0.1f");
    auto* bytes = copyAs->findChild<QAction*>(QStringLiteral("actionCopyAs-c-bytes"));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->text(), "c-bytes: {0xCD, 0xCC, 0xCC, 0x3D}");
    // The JSON line is long: the item shows its start, the tool tip all of it.
    auto* json = copyAs->findChild<QAction*>(QStringLiteral("actionCopyAs-json"));
    ASSERT_NE(json, nullptr);
    EXPECT_TRUE(json->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(json->toolTip().startsWith(R"({"hex":"3DCCCCCD",)"));
    EXPECT_TRUE(json->toolTip().endsWith(u'}'));
    bytes->trigger();
  });
  EXPECT_EQ(clipboard(), "{0xCD, 0xCC, 0xCC, 0x3D}");

  QTest::keyClick(&control("chkBit0"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(clipboard(), "0x3DCCCCCD");
  // In a field too, the key is the value's, not a character.
  QTest::mouseClick(&field("txtAscii"), Qt::LeftButton);
  QApplication::clipboard()->clear();
  QTest::keyClick(&field("txtAscii"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(clipboard(), "0x3DCCCCCD");
  EXPECT_EQ(value(), 0x3DCCCCCDu);
}

TEST_F(WindowValueMenuTest, TheBitsTextHasItsOwnCopyThenTheValuesItems) {
  withMenu(field("txtBits"), [this](QMenu& menu) {
    const QList<QAction*> items = menu.actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.front()->text().contains(QStringLiteral("Copy")));
    EXPECT_TRUE(items.contains(&window_.valueMenu().keepOnTopAction()));  // the window's items
    auto* all = menu.findChild<QAction*>(QStringLiteral("actionCopyAllReadings"));
    ASSERT_NE(all, nullptr);
    all->trigger();
  });
  EXPECT_TRUE(clipboard().startsWith(QStringLiteral("0x00000000\n")));
  EXPECT_FALSE(clipboard().endsWith(u'\n'));
}

// A word-swapped 1.0 from a device, put right from a field's menu while that field is edited.
TEST_F(WindowValueMenuTest, ByteOrderPreviewsEachOrderAndLoadsTheOneChosen) {
  QApplication::clipboard()->setText(QStringLiteral("0x00003F81"));
  pasteValueKeys(field("txtBits"));
  QLineEdit& byte0 = field("txtByte0");
  QTest::mouseClick(&byte0, Qt::LeftButton);
  byte0.selectAll();
  QTest::keyClicks(&byte0, "80");
  ASSERT_EQ(value(), 0x00003F80u);

  withMenu(byte0, [](QMenu& menu) {
    auto* cdab = menu.findChild<QAction*>(QStringLiteral("actionByteOrder-cdab"));
    ASSERT_NE(cdab, nullptr);
    EXPECT_EQ(cdab->text(), QString::fromUtf8("cdab: 3F800000 (float 1) \u2713"));
    EXPECT_EQ(menu.findChild<QAction*>(QStringLiteral("actionEnterFixedPoint")), nullptr);
    cdab->trigger();
  });
  EXPECT_EQ(value(), 0x3F800000u);
  EXPECT_EQ(byte0.text(), "00");
  QTest::keyClick(&byte0, Qt::Key_Return);
  EXPECT_EQ(value(), 0x3F800000u);
}

TEST_F(WindowValueMenuTest, FixedPointDialogShowsWhatTheNumberBecomesAndRemembersTheFormat) {
  choose(control("lblBit0"), "actionEnterFixedPoint");
  auto* dialog = window_.findChild<QDialog*>(QStringLiteral("fixedPointDialog"));
  ASSERT_NE(dialog, nullptr);
  auto* format = dialog->findChild<QLineEdit*>(QStringLiteral("fixedFormat"));
  auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("fixedNumber"));
  auto* note = dialog->findChild<QLabel*>(QStringLiteral("fixedNote"));
  ASSERT_TRUE(format != nullptr && number != nullptr && note != nullptr);
  EXPECT_EQ(format->text(), "16.16");
  QTest::keyClicks(number, "0.1");
  EXPECT_EQ(note->text(), "0.1 is 0.100006103515625 in Q16.16, the nearest step");
  format->setText(QStringLiteral("u8.24"));
  EXPECT_EQ(note->text(), "0.1 is 0.10000002384185791015625 in UQ8.24, the nearest step");
  dialog->accept();
  EXPECT_EQ(value(), 0x0019999Au);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed dialog goes

  choose(field("txtLong"), "actionEnterFixedPoint");
  dialog = window_.findChild<QDialog*>(QStringLiteral("fixedPointDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fixedFormat"))->text(), "u8.24");
  dialog->reject();
  EXPECT_EQ(value(), 0x0019999Au);
}

TEST_F(WindowValueMenuTest, UndoAndRedoTheValueFromTheKeysAndTheMenu) {
  QTest::mouseClick(&control("cmdSet"), Qt::LeftButton);
  QTest::mouseClick(&control("cmdClr"), Qt::LeftButton);
  ASSERT_EQ(value(), 0u);
  withMenu(control("lblBit0"), [](QMenu& menu) {
    auto* undo = menu.findChild<QAction*>(QStringLiteral("actionUndoValue"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), "Undo Clear (back to FFFFFFFF)");
    undo->trigger();
  });
  EXPECT_EQ(value(), 0xFFFFFFFFu);
  QTest::keyClick(&control("chkBit3"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(value(), 0u);
  QTest::keyClick(&control("cmdSet"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value(), 0xFFFFFFFFu);
  choose(control("lblBit0"), "actionRedoValue");
  EXPECT_EQ(value(), 0u);
}

// In a field Ctrl+Z and Ctrl+Shift+Z take back and do again its own typing first, then the value.
TEST_F(WindowValueMenuTest, UndoKeysInAFieldFallThroughToTheValue) {
  QTest::mouseClick(&control("cmdSet"), Qt::LeftButton);
  QLineEdit& byte1 = field("txtByte1");
  QTest::mouseClick(&byte1, Qt::LeftButton);
  byte1.selectAll();
  QTest::keyClicks(&byte1, "12");
  ASSERT_EQ(value(), 0xFFFF12FFu);
  // Bounded, so that a Ctrl+Z that undoes nothing fails the test rather than hangs it.
  const auto undoTyping = [&byte1] {
    for (int presses = 0; presses < 20 && byte1.isUndoAvailable(); ++presses) {
      QTest::keyClick(&byte1, Qt::Key_Z, Qt::ControlModifier);
    }
    ASSERT_FALSE(byte1.isUndoAvailable());
  };
  undoTyping();
  EXPECT_EQ(value(), 0xFFFFFFFFu);  // the field's text is back, and the bits with it
  QTest::keyClick(&byte1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(value(), 0xFFFF12FFu);  // the typing again, not a character typed
  undoTyping();
  QTest::keyClick(&byte1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(value(), 0u);  // then Set is undone
  EXPECT_TRUE(byte1.hasFocus());
  EXPECT_TRUE(window_.core().EditMark(Field::Byte1));  // its edit starts again on the new text
  QTest::keyClick(&byte1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(value(), 0xFFFFFFFFu);
}

TEST_F(WindowValueMenuTest, KeepOnTopKeepsThePlaceTheFocusAndTheEdit) {
  QLineEdit& ascii = field("txtAscii");
  QTest::mouseClick(&ascii, Qt::LeftButton);
  QTest::keyClicks(&ascii, "ab");
  const QRect place = window_.geometry();
  QTest::keyClick(&ascii, Qt::Key_T, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window_.valueMenu().keepOnTopAction().isChecked());
  EXPECT_EQ(window_.geometry(), place);
  EXPECT_EQ(window_.focusWidget(), &ascii);
  EXPECT_EQ(ascii.text(), "ab");  // Ctrl+T typed nothing
  EXPECT_TRUE(window_.core().EditMark(Field::Ascii));
  QTest::keyClick(&ascii, Qt::Key_T, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace bitlens
