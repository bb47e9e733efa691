// Values in and out of the real window: Paste Value, Copy As and Copy All Readings, from the
// keys and from the menus, and the rule that a value from outside ends a field's open edit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "layout/bit_field.h"
#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

// Where a widget lies on the screen.
QRect globalRect(const QWidget& widget) {
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The tool tip showing, or none.
QWidget* shownTip() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->inherits("QTipLabel") && top->isVisible()) return top;
  }
  return nullptr;
}

// A right-to-left desktop (-reverse, or a right-to-left language) for as long as it lives.
struct RightToLeftDesktop {
  RightToLeftDesktop() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
  ~RightToLeftDesktop() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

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
  // The pictures of `target`'s menu and of each of its submenus, laid out as they show.
  std::vector<QImage> menuPictures(QWidget& target) {
    std::vector<QImage> pictures;
    withMenu(target, [&pictures](QMenu& menu) {
      QList<QMenu*> menus = menu.findChildren<QMenu*>();
      menus.prepend(&menu);
      for (QMenu* each : menus) {
        each->adjustSize();
        pictures.push_back(each->grab().toImage());
      }
    });
    return pictures;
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
    // A double needs 64 bits: the 32-bit register offers no such item.
    EXPECT_EQ(copyAs->findChild<QAction*>(QStringLiteral("actionCopyAs-c-double")), nullptr);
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
    EXPECT_TRUE(items.contains(&window_.keepOnTopAction()));  // the window's items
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
    EXPECT_EQ(cdab->text(), QString::fromUtf8("&cdab: 3F800000 (float 1) \u2713"));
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
    EXPECT_EQ(undo->text(), "&Undo Clear (back to FFFFFFFF)");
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
  EXPECT_TRUE(window_.keepOnTopAction().isChecked());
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

namespace bitlens {
namespace {

// The items are numbers and exact texts: on a right-to-left desktop every menu, the line edit's
// own and the submenus too, is drawn as on a left-to-right one, its "\u2026" and keys after the
// text.
TEST_F(WindowValueMenuTest, MenusStayLeftToRightOnARightToLeftDesktop) {
  for (const char* name : {"lblBit5", "txtByte0", "txtLong"}) {
    std::vector<QImage> rightToLeft;
    {
      const RightToLeftDesktop desktop;
      rightToLeft = menuPictures(control(name));
    }
    const std::vector<QImage> leftToRight = menuPictures(control(name));
    ASSERT_EQ(rightToLeft.size(), leftToRight.size()) << name;
    for (std::size_t n = 0; n < leftToRight.size(); ++n) {
      EXPECT_TRUE(rightToLeft[n] == leftToRight[n]) << name << ", menu " << n;
    }
  }
}

// Each item of the window's own has a letter of its own in every menu it shares with a line
// edit's items; the Byte Order items too, in theirs.
TEST_F(WindowValueMenuTest, EveryItemHasAMnemonicOfItsOwn) {
  const auto made = RegisterLayout::Make("CTRL", {BitField{"EN", {0, 0}, "", {}}});
  ASSERT_TRUE(std::holds_alternative<RegisterLayout>(made));
  window_.setRegisterLayout(std::get<RegisterLayout>(made));
  for (const char* name : {"chkBit0", "txtBits", "txtByte0", "txtLong"}) {
    withMenu(control(name), [name](QMenu& menu) {
      QList<QMenu*> menus = menu.findChildren<QMenu*>(QStringLiteral("menuByteOrder"));
      menus.prepend(&menu);
      for (const QMenu* each : menus) {
        std::map<QString, QString> taken;  // letter, item
        for (const QAction* item : each->actions()) {
          if (item->isSeparator()) continue;
          const QString letter = QKeySequence::mnemonic(item->text()).toString();
          const bool own =
              item->objectName().startsWith(QStringLiteral("action")) || item->menu() != nullptr;
          if (own) {
            EXPECT_FALSE(letter.isEmpty()) << name << ": " << item->text().toStdString();
          }
          if (letter.isEmpty()) continue;
          const auto [first, added] = taken.emplace(letter, item->text());
          EXPECT_TRUE(added) << name << ": " << item->text().toStdString() << " and "
                             << first->second.toStdString();
        }
      }
      EXPECT_NE(menu.findChild<QAction*>(QStringLiteral("actionPasteValue")), nullptr) << name;
    });
  }
  EXPECT_NE(window_.findChild<QAction*>(QStringLiteral("actionKeepOnTop")), nullptr);
}

// Shift+F10 opens the focused control's menu, as the Menu key does: a field's own, or the
// window's.
TEST_F(WindowValueMenuTest, ShiftF10OpensTheFocusedControlsMenu) {
  struct Row {
    const char* control;
    bool fieldMenu;  // the line edit's items, then the value's; else the window's menu
  };
  const Row rows[] = {
      {"chkBit3", false}, {"optDec1", false}, {"txtByte0", true}, {"txtLong", true}};
  for (const Row& row : rows) {
    QWidget& target = control(row.control);
    target.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&target, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << row.control;
    const QList<QAction*> items = menu->actions();
    EXPECT_EQ(std::any_of(items.begin(), items.end(),
                          [](const QAction* item) { return item->text().startsWith("&Copy"); }),
              row.fieldMenu)
        << row.control;
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("actionUndoValue")) != nullptr,
              !row.fieldMenu)
        << row.control;
    EXPECT_TRUE(menu->geometry().intersects(globalRect(target).adjusted(-8, -8, 8, 8)))
        << row.control;
    menu->close();
  }
}

TEST_F(WindowValueMenuTest, TheJsonToolTipStaysOnTheScreen) {
  QApplication::clipboard()->setText(QStringLiteral("-0.1"));
  pasteValueKeys(field("txtBits"));
  withMenu(control("lblBit5"), [this](QMenu& menu) {
    auto* copyAs = menu.findChild<QMenu*>(QStringLiteral("menuCopyAs"));
    ASSERT_NE(copyAs, nullptr);
    copyAs->popup(menu.geometry().topRight());
    auto* json = copyAs->findChild<QAction*>(QStringLiteral("actionCopyAs-json"));
    ASSERT_NE(json, nullptr);
    const QPoint inside = copyAs->actionGeometry(json).center();
    QHelpEvent rest(QEvent::ToolTip, inside, copyAs->mapToGlobal(inside));
    QApplication::sendEvent(copyAs, &rest);
    const QWidget* tip = shownTip();
    ASSERT_NE(tip, nullptr);
    const QString shown = QToolTip::text();
    EXPECT_TRUE(tip->screen()->availableGeometry().contains(tip->geometry()))
        << tip->geometry().width() << " wide";
    json->trigger();
    EXPECT_EQ(QString(shown).remove(u'\n'), clipboard());  // broken into lines, nothing lost
    EXPECT_GT(shown.count(u'\n'), 0);
  });
}

// The note goes over the bit boxes it names, and leaves every field to be read.
TEST_F(WindowValueMenuTest, ThePasteNoteCoversNoField) {
  QApplication::clipboard()->setText(QStringLiteral("CD CC CC 3D"));
  pasteValueKeys(field("txtByte1"));
  ASSERT_EQ(value(), 0x3DCCCCCDu);
  const QWidget* tip = shownTip();
  ASSERT_NE(tip, nullptr);
  ASSERT_EQ(QToolTip::text(), window_.valueMenu().note());
  const QRect note = tip->geometry();
  for (const QLineEdit* edit : test_support::WidgetsIn<QLineEdit>(window_)) {
    EXPECT_FALSE(note.intersects(globalRect(*edit))) << edit->objectName().toStdString();
  }
  EXPECT_TRUE(note.intersects(globalRect(control("chkBit16"))));
}

// The dialog shows its whole note, the longest range and exact value among them, and opens wide
// enough for a title bar to hold its title beside the bar's icon and buttons.
TEST_F(WindowValueMenuTest, FixedPointDialogShowsItsWholeText) {
  choose(control("lblBit0"), "actionEnterFixedPoint");
  auto* dialog = window_.findChild<QDialog*>(QStringLiteral("fixedPointDialog"));
  ASSERT_NE(dialog, nullptr);
  QCoreApplication::processEvents();
  QFont bold = dialog->font();
  bold.setBold(true);
  EXPECT_GE(dialog->width(), 2 * QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()));

  auto* format = dialog->findChild<QLineEdit*>(QStringLiteral("fixedFormat"));
  auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("fixedNumber"));
  auto* note = dialog->findChild<QLabel*>(QStringLiteral("fixedNote"));
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  ASSERT_TRUE(format != nullptr && number != nullptr && note != nullptr && buttons != nullptr);
  const std::pair<const char*, const char*> rows[] = {
      {"1.31", "1.0"},    // beyond the range, which it names
      {"u0.32", "0.1"},   // the nearest step's exact value
      {"u0.32", "-0.5"},  // beyond, the widest range
      {"16", "1"},        // no format
      {"1.31", "-0.999999999999999999999999999999999999"},
  };
  for (const auto& [formatText, numberText] : rows) {
    format->setText(QString::fromLatin1(formatText));
    number->setText(QString::fromLatin1(numberText));
    QCoreApplication::processEvents();
    const std::string row =
        std::string(formatText) + " " + numberText + ": " + note->text().toStdString();
    const QRect inside = dialog->rect();
    EXPECT_TRUE(inside.contains(note->geometry())) << row;
    EXPECT_TRUE(inside.contains(buttons->geometry())) << row;
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << row;
    const QFontMetrics metrics = note->fontMetrics();
    for (const QString& word : note->text().split(u' ')) {
      EXPECT_LE(metrics.horizontalAdvance(word), note->contentsRect().width()) << row;
    }
  }
  dialog->reject();
}

}  // namespace
}  // namespace bitlens
