// The window driven as a user drives it: simulated clicks and keys on the real form, offscreen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <cstdint>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/explanations.h"
#include "tests/shown_window.h"
#include "ui/main_window.h"

// Failing comparisons show texts as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace bitlens {
namespace {

const QColor kIdle(128, 255, 255);
const QColor kEditing(192, 255, 255);
const QString kZeroBits =
    QStringLiteral(" 0000.0000           0000.0000           0000.0000           0000.0000");

class WindowTest : public ::testing::Test {
 protected:
  template <class Widget = QWidget>
  Widget& control(const QString& name) {
    auto* found = window_.findChild<Widget*>(name);
    if (found == nullptr) throw std::runtime_error("no control " + name.toStdString());
    return *found;
  }
  QLineEdit& field(const QString& name) { return control<QLineEdit>(name); }
  QCheckBox& bitBox(int bit) { return control<QCheckBox>(QStringLiteral("chkBit%1").arg(bit)); }
  QString text(const QString& name) { return field(name).text(); }
  QColor background(const QString& name) { return field(name).palette().color(QPalette::Base); }
  std::uint32_t value() const { return window_.core().Value(); }

  static void click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }
  // Keys go where the keyboard focus is, as they do for a user.
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  static void type(const char* characters) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(characters));
  }
  // Clicks into the field and selects its text, ready to type over it.
  void enter(const QString& name) {
    click(field(name));
    press(Qt::Key_A, Qt::ControlModifier);
  }
  // Clicks into the field and empties it.
  void enterEmpty(const QString& name) {
    enter(name);
    press(Qt::Key_Backspace);
  }

  test_support::ShownWindow shown_;
  MainWindow& window_ = shown_.window();
};

TEST_F(WindowTest, StartsAtZeroInHexWithTheFocusInTheBits) {
  EXPECT_EQ(text("txtBits"), kZeroBits);
  for (const char* name : {"txtByte0", "txtByte1", "txtByte2", "txtByte3"}) {
    EXPECT_EQ(text(name), "00") << name;
  }
  EXPECT_EQ(text("txtWord0"), "0000");
  EXPECT_EQ(text("txtWord1"), "0000");
  EXPECT_EQ(text("txtLong"), "00000000");
  EXPECT_EQ(text("txtAscii"), "");
  EXPECT_EQ(text("txtFloat"), "0");
  for (QLineEdit* edit : test_support::WidgetsIn<QLineEdit>(window_)) {
    EXPECT_EQ(edit->palette().color(QPalette::Base), kIdle) << edit->objectName().toStdString();
  }
  EXPECT_TRUE(control<QRadioButton>("optDec0").isChecked());
  EXPECT_EQ(QApplication::focusWidget(), &field("txtBits"));
  EXPECT_TRUE(window_.windowTitle().startsWith("Dorrins Tessarin - http://www.example.org/"));
  EXPECT_EQ(window_.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
}

// The icon is built in as pixels: it shows what the installed icon files show, channel for channel.
TEST_F(WindowTest, ShowsTheIconOfTheInstalledFiles) {
  for (const int size : {16, 32}) {
    const QImage file(QStringLiteral(BITLENS_SOURCE_DIR "/ui/images/bitlens-%1.png").arg(size));
    ASSERT_FALSE(file.isNull()) << size;
    const QImage shown = window_.windowIcon().pixmap(QSize(size, size), 1.0).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              file.convertToFormat(QImage::Format_ARGB32))
        << size;
  }
}

// The row is built at start from the form's one box: bit 31 at the left, a gap after each byte.
TEST_F(WindowTest, BuildsTheBitRowRightToLeft) {
  struct Place {
    int bit;
    int left;
  };
  for (const Place place : {Place{0, 452}, Place{7, 361}, Place{8, 335}, Place{31, 10}}) {
    EXPECT_EQ(bitBox(place.bit).x(), place.left) << "bit " << place.bit;
  }
  for (int bit = 0; bit < 32; ++bit) {
    const QCheckBox& box = bitBox(bit);
    const auto& label = control<QLabel>(QStringLiteral("lblBit%1").arg(bit));
    EXPECT_EQ(label.text(), QString::number(bit));
    EXPECT_EQ(label.x(), box.x()) << "bit " << bit;
    EXPECT_LT(label.y(), box.y()) << "bit " << bit;
    EXPECT_EQ(box.size(), bitBox(0).size()) << "bit " << bit;
    EXPECT_FALSE(box.isChecked()) << "bit " << bit;
    EXPECT_TRUE(box.isVisible()) << "bit " << bit;
  }
}

TEST_F(WindowTest, HidesOnlyTheLabelAndPictureBeyondItsInitialSize) {
  const QRect inside = window_.rect();
  for (QWidget* child : test_support::WidgetsIn<QWidget>(window_)) {
    const QRect place(child->mapTo(&window_, QPoint(0, 0)), child->size());
    const bool hidden = child->objectName() == "Label1" || child->objectName() == "Picture2";
    EXPECT_EQ(inside.contains(place), !hidden) << child->objectName().toStdString();
  }

  EXPECT_TRUE(control<QLabel>("Picture2").pixmap().isNull());  // not read before it can be seen

  window_.resize(700, 560);
  for (const char* name : {"Label1", "Picture2"}) {
    const QWidget& hidden = control(name);
    EXPECT_TRUE(window_.rect().contains(QRect(hidden.mapTo(&window_, QPoint(0, 0)), hidden.size())))
        << name;
  }
  EXPECT_EQ(control<QLabel>("Picture2").pixmap().size(), QSize(150, 231));
}

TEST_F(WindowTest, ClickingABoxFlipsItsBitAndEveryFieldFollows) {
  click(bitBox(4));
  EXPECT_TRUE(bitBox(4).isChecked());
  EXPECT_EQ(value(), 0x10u);
  EXPECT_EQ(text("txtByte0"), "10");
  EXPECT_EQ(text("txtWord0"), "0010");
  EXPECT_EQ(text("txtLong"), "00000010");
  EXPECT_EQ(text("txtFloat"), "2.24207754291971E-44");

  click(bitBox(4));
  EXPECT_FALSE(bitBox(4).isChecked());
  EXPECT_EQ(value(), 0u);
  EXPECT_EQ(text("txtBits"), kZeroBits);
  EXPECT_EQ(text("txtByte0"), "00");
  EXPECT_EQ(text("txtLong"), "00000000");
  EXPECT_EQ(text("txtFloat"), "0");
}

// Whether the line edit shows its whole text: with the caret at either end, the other end is
// still in view.
bool ShowsWholeText(QLineEdit& edit) {
  const int length = static_cast<int>(edit.text().size());
  const QPoint left(edit.contentsRect().left(), edit.height() / 2);
  const QPoint right(edit.contentsRect().right(), edit.height() / 2);
  edit.setCursorPosition(length);
  edit.repaint();  // the line edit scrolls its text as it paints
  const bool startShown = edit.cursorPositionAt(left) == 0;
  edit.setCursorPosition(0);
  edit.repaint();
  const bool endShown = edit.cursorPositionAt(right) == length;
  return startShown && endShown;
}

// The float text stands at the other fields' size when it fits, and smaller only as far as needed
// to show a long text whole; not below the size that once served every text.
TEST_F(WindowTest, TheFloatFieldShowsItsWholeTextAsLargeAsItFits) {
  const qreal full = field("txtLong").font().pointSizeF();
  struct Case {
    const char* bits;
    const char* text;
    bool shrinks;
  };
  const Case cases[] = {
      {"00000000", "0", false},
      {"3FC00000", "1.5", false},
      {"FFFFFFFF", "-NAN", false},
      {"FF800000", "-INF", false},
      {"80800000", "-1.17549435082229E-38", true},
      {"80000001", "-1.40129846432482E-45", true},
      {"C2F6E979", "-123.456001281738", true},
      {"3F800000", "1", false},  // and back to full size
  };
  for (const Case& c : cases) {
    enter("txtLong");
    type(c.bits);
    press(Qt::Key_Return);
    QLineEdit& floatField = field("txtFloat");
    ASSERT_EQ(floatField.text(), c.text);
    const qreal size = floatField.font().pointSizeF();
    if (c.shrinks) {
      EXPECT_LT(size, full) << c.text;
      EXPECT_GE(size, 7) << c.text;
    } else {
      EXPECT_EQ(size, full) << c.text;
    }
    EXPECT_TRUE(ShowsWholeText(floatField)) << c.text;
  }
}

// Invert, Set and Clear keep their bold face, at the size of every other push button's caption.
TEST_F(WindowTest, EveryPushButtonCaptionHasOneSize) {
  const qreal size = control("cmdSwap0").font().pointSizeF();
  for (QPushButton* button : test_support::WidgetsIn<QPushButton>(window_)) {
    EXPECT_EQ(button->font().pointSizeF(), size) << button->objectName().toStdString();
  }
  EXPECT_TRUE(control("cmdInvert").font().bold());
}

// A box toggles through the keyboard and a screen reader as it does under the mouse.
TEST_F(WindowTest, ABoxToggledByAnyMeansWritesItsBit) {
  bitBox(9).setFocus(Qt::TabFocusReason);
  press(Qt::Key_Space);
  EXPECT_EQ(value(), 1u << 9);

  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&bitBox(30));
  ASSERT_NE(box, nullptr);
  box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(value(), (1u << 9) | (1u << 30));
  EXPECT_EQ(text("txtLong"), "40000200");
}

// The typical edit: into the high word, type over it, commit with Enter, leave.
TEST_F(WindowTest, TypingIntoAWordMovesEveryOtherFieldAndEnterCommitsIt) {
  enter("txtWord1");
  EXPECT_EQ(background("txtWord1"), kEditing);
  EXPECT_EQ(field("txtWord1").selectedText(), "0000");

  type("a");
  EXPECT_EQ(text("txtWord1"), "A");  // upper-cased, and kept as typed
  EXPECT_EQ(value(), 0x000A0000u);
  EXPECT_EQ(text("txtByte2"), "0A");
  EXPECT_EQ(text("txtLong"), "A0000");  // the word texts as they stand
  EXPECT_TRUE(bitBox(17).isChecked());
  EXPECT_TRUE(bitBox(19).isChecked());

  press(Qt::Key_Return);
  EXPECT_EQ(text("txtWord1"), "000A");
  EXPECT_EQ(field("txtWord1").cursorPosition(), 4);
  EXPECT_FALSE(field("txtWord1").hasSelectedText());
  EXPECT_EQ(text("txtLong"), "000A0000");
  EXPECT_TRUE(field("txtWord1").hasFocus());
  EXPECT_EQ(background("txtWord1"), kEditing);

  press(Qt::Key_Tab);
  EXPECT_EQ(background("txtWord1"), kIdle);
  EXPECT_EQ(value(), 0x000A0000u);
}

TEST_F(WindowTest, EnterIsACommitNotACharacter) {
  for (Qt::Key enterKey : {Qt::Key_Return, Qt::Key_Enter}) {
    enter("txtFloat");
    type("1.50");
    press(enterKey);
    EXPECT_EQ(text("txtFloat"), "1.5") << enterKey;
    EXPECT_EQ(field("txtFloat").cursorPosition(), 3) << enterKey;
    EXPECT_EQ(value(), 0x3FC00000u) << enterKey;
  }
}

// Clicking a button takes the focus from the field first: the field is rewritten from the bits
// as they were, and only then does the command run.
TEST_F(WindowTest, AButtonRunsAfterTheFieldItTookTheFocusFromIsRefreshed) {
  enter("txtByte0");
  type("5");
  click(control("cmdLshift"));
  EXPECT_EQ(value(), 0x0000000Au);  // the typed 5, shifted
  EXPECT_EQ(text("txtByte0"), "0A");
  EXPECT_EQ(background("txtByte0"), kIdle);
  EXPECT_TRUE(control("cmdLshift").hasFocus());
}

TEST_F(WindowTest, ReverseEndianMovesTheFocusToTheBits) {
  enter("txtLong");
  type("11223344");
  click(control("cmdSwap3"));
  EXPECT_EQ(value(), 0x44332211u);
  EXPECT_EQ(text("txtLong"), "44332211");
  EXPECT_TRUE(field("txtBits").hasFocus());
  for (QLineEdit* edit : test_support::WidgetsIn<QLineEdit>(window_)) {
    EXPECT_EQ(edit->palette().color(QPalette::Base), kIdle) << edit->objectName().toStdString();
  }
}

// Each button runs its own command; what each command does is the core's to test.
TEST_F(WindowTest, EveryButtonRunsItsCommand) {
  const std::map<Command, const char*> buttons = {
      {Command::Clear, "cmdClr"},
      {Command::Set, "cmdSet"},
      {Command::Invert, "cmdInvert"},
      {Command::ShiftRight, "cmdRshift"},
      {Command::ShiftLeft, "cmdLshift"},
      {Command::SwapLowBytes, "cmdSwap0"},
      {Command::SwapHighBytes, "cmdSwap1"},
      {Command::SwapWords, "cmdSwap2"},
      {Command::ReverseEndian, "cmdSwap3"},
      {Command::LoadNan, "cmdFloats0"},
      {Command::LoadNegativeInfinity, "cmdFloats1"},
      {Command::LoadPositiveInfinity, "cmdFloats2"},
  };
  constexpr std::uint32_t kStart = 0x11223381;  // every command changes it
  for (const Command command : kAllCommands) {
    ASSERT_TRUE(buttons.contains(command)) << CommandName(command);
    enter("txtLong");
    type("11223381");
    click(control(buttons.at(command)));
    EXPECT_EQ(value(), CommandResult(command, kStart)) << CommandName(command);
  }
}

// A mode chosen by the mouse, by the arrow keys within the group or by a screen reader rewrites
// the fields in it.
TEST_F(WindowTest, AModeChosenByAnyMeansRewritesTheFields) {
  enter("txtByte0");
  type("FF");

  click(control("optDec2"));  // the byte field is left first, then the mode changes
  EXPECT_EQ(text("txtByte0"), "-1");
  EXPECT_EQ(text("txtLong"), "255");

  press(Qt::Key_Left);  // the focus is on the option just clicked
  EXPECT_TRUE(control<QRadioButton>("optDec1").isChecked());
  EXPECT_EQ(text("txtByte0"), "255");

  QAccessibleInterface* hex = QAccessible::queryAccessibleInterface(&control("optDec0"));
  ASSERT_NE(hex, nullptr);
  hex->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(control<QRadioButton>("optDec0").isChecked());
  EXPECT_EQ(text("txtByte0"), "FF");
  EXPECT_EQ(text("txtLong"), "000000FF");
  EXPECT_EQ(value(), 0xFFu);
}

// A mode chosen without moving the focus leaves the field being edited as the user typed it.
TEST_F(WindowTest, AModeChangeSparesTheFieldBeingEdited) {
  enter("txtWord0");
  type("FF");
  QAccessibleInterface* signedMode = QAccessible::queryAccessibleInterface(&control("optDec2"));
  ASSERT_NE(signedMode, nullptr);
  signedMode->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

  EXPECT_EQ(text("txtWord0"), "FF");
  EXPECT_EQ(text("txtByte0"), "-1");
  EXPECT_EQ(text("txtLong"), "255");
  press(Qt::Key_Tab);
  EXPECT_EQ(text("txtWord0"), "255");
}

// Each typed character goes through the core: kept, upper-cased or dropped.
TEST_F(WindowTest, TypedCharactersAreFilteredPerField) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"txtByte0", "a", "A"},          {"txtByte0", "g-", ""},      {"txtByte0", "123", "12"},
      {"txtLong", "c0ffee", "C0FFEE"}, {"txtFloat", "-1e5", "-15"}, {"txtAscii", "aB c!", "aB c"},
  };
  for (const Case& c : cases) {
    enterEmpty(c.field);
    type(c.typed);
    EXPECT_EQ(text(c.field), c.shown) << c.field << " typed " << c.typed;
  }
}

// Backspace and Enter reach the core as codes 8 and 13, so the bits text drops them as it drops
// every other character.
TEST_F(WindowTest, TheBitsTextTakesNoTypingNotEvenBackspaceOrEnter) {
  enter("txtByte0");
  type("12");
  press(Qt::Key_Backspace);
  EXPECT_EQ(text("txtByte0"), "1");
  EXPECT_EQ(value(), 1u);

  click(field("txtBits"));
  field("txtBits").end(false);
  const QString before = text("txtBits");
  EXPECT_TRUE(before.endsWith("0000.0001"));
  type("10 ");
  press(Qt::Key_Backspace);
  press(Qt::Key_Return);
  EXPECT_EQ(text("txtBits"), before);
  EXPECT_EQ(value(), 1u);
}

// The bits text is a view: it takes the focus and its text can be selected and copied, but
// nothing changes it but the bits.
TEST_F(WindowTest, TheBitsTextIsAViewThatCanBeSelectedAndCopied) {
  QApplication::clipboard()->setText(QStringLiteral("hello"));
  click(field("txtBits"));
  press(Qt::Key_Home);
  press(Qt::Key_Delete);
  press(Qt::Key_End);
  press(Qt::Key_Backspace, Qt::ControlModifier);  // deletes a word elsewhere
  press(Qt::Key_A, Qt::ControlModifier);
  press(Qt::Key_V, Qt::ControlModifier);
  press(Qt::Key_X, Qt::ControlModifier);
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(text("txtBits"), kZeroBits);
  EXPECT_EQ(background("txtBits"), kIdle);

  press(Qt::Key_A, Qt::ControlModifier);
  press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), kZeroBits);
  press(Qt::Key_Tab);
  EXPECT_EQ(text("txtBits"), kZeroBits);
  EXPECT_EQ(value(), 0u);
}

// An accessibility client (voice control, an on-screen keyboard) sets a field's text without
// typing into it: the text is read as a commit, and the field then shows what the bits say.
TEST_F(WindowTest, ATextSetByAnAccessibilityClientIsReadAndRewritten) {
  const auto setByClient = [this](const char* name, const char* text) {
    QAccessible::queryAccessibleInterface(&field(name))
        ->setText(QAccessible::Value, QString::fromLatin1(text));
  };
  setByClient("txtAscii", "ABCDEFGH");
  EXPECT_EQ(value(), 0x44434241u);
  EXPECT_EQ(text("txtAscii"), "ABCD");
  setByClient("txtByte0", "zz");
  EXPECT_EQ(value(), 0x44434200u);
  EXPECT_EQ(text("txtByte0"), "00");
  EXPECT_EQ(QApplication::focusWidget(), &field("txtBits"));
}

TEST_F(WindowTest, InputMethodCommitsAreTypedText) {
  struct Case {
    const char* field;
    QString committed;
    QString shown;
  };
  const Case cases[] = {
      {"txtByte0", "a", "A"},
      {"txtByte0", "g", ""},
      {"txtAscii", QString::fromUtf8("é1"), QString::fromUtf8("é1")},
  };
  for (const Case& c : cases) {
    enterEmpty(c.field);
    QInputMethodEvent commit;
    commit.setCommitString(c.committed);
    QCoreApplication::sendEvent(&field(c.field), &commit);
    EXPECT_EQ(text(c.field), c.shown) << c.field;
  }
  EXPECT_EQ(value() & 0xFFFFu, 0x31E9u);  // é is 0xE9 in the single-byte character set
}

// Copy and paste are the line edit's own commands; a pasted text is taken and read.
TEST_F(WindowTest, CopyAndPasteGoThroughTheClipboard) {
  QApplication::clipboard()->setText("DEADBEEF");
  enter("txtLong");
  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text("txtLong"), "DEADBEEF");
  EXPECT_EQ(value(), 0xDEADBEEFu);
  EXPECT_EQ(text("txtByte3"), "DE");
  EXPECT_EQ(text("txtWord0"), "BEEF");

  enter("txtWord1");
  press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "DEAD");

  // A long paste is kept up to the field's 4096 characters, and read as typed text is read.
  const QString pasted = QStringLiteral("ABCD") + QString(40000, u'x');
  QApplication::clipboard()->setText(pasted);
  enter("txtAscii");
  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text("txtAscii"), pasted.left(4096));
  EXPECT_EQ(value(), 0x44434241u);  // "ABCD", the first character in the low byte
}

// A context menu takes the focus for a moment; the field stays in its edit.
TEST_F(WindowTest, AContextMenuDoesNotEndTheEdit) {
  enter("txtByte0");
  type("7");
  QContextMenuEvent menuRequest(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                field("txtByte0").mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(&field("txtByte0"), &menuRequest);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(background("txtByte0"), kEditing);
  menu->close();

  EXPECT_EQ(text("txtByte0"), "7");
  EXPECT_EQ(background("txtByte0"), kEditing);
  EXPECT_TRUE(field("txtByte0").hasFocus());
}

TEST_F(WindowTest, TabVisitsTheControlsInOrderWithTheBitRowAfterItsFirstBox) {
  std::vector<std::string> expected = {"txtBits",  "txtByte0", "txtByte1", "txtByte2",
                                       "txtByte3", "txtWord1", "txtWord0", "chkBit0"};
  for (int bit = 1; bit < 32; ++bit) expected.push_back("chkBit" + std::to_string(bit));
  for (const char* name :
       {"txtLong", "optDec0", "cmdInvert", "cmdLshift", "cmdRshift", "cmdSet", "cmdClr", "txtAscii",
        "txtFloat", "cmdFloats0", "cmdFloats1", "cmdFloats2", "cmdSwap1", "cmdSwap0", "cmdSwap2",
        "cmdSwap3", "Picture2", "txtBits"}) {
    expected.push_back(name);
  }

  std::vector<std::string> visited = {QApplication::focusWidget()->objectName().toStdString()};
  while (visited.size() < expected.size()) {
    press(Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(visited, expected);
}

// Left goes to the higher bit, as the row is drawn; nothing lies beyond either end.
TEST_F(WindowTest, TheArrowKeysHomeAndEndWalkTheBitRow) {
  struct Step {
    Qt::Key key;
    int focused;
  };
  bitBox(9).setFocus(Qt::TabFocusReason);
  const Step steps[] = {
      {Qt::Key_Left, 10}, {Qt::Key_Right, 9}, {Qt::Key_Right, 8}, {Qt::Key_Home, 31},
      {Qt::Key_Left, 31}, {Qt::Key_End, 0},   {Qt::Key_Right, 0}, {Qt::Key_Left, 1},
  };
  for (const Step& step : steps) {
    press(step.key);
    EXPECT_EQ(QApplication::focusWidget(), &bitBox(step.focused))
        << "after key " << step.key << " expected bit " << step.focused;
  }
  EXPECT_EQ(value(), 0u);  // moving flips nothing

  press(Qt::Key_Space);
  EXPECT_EQ(value(), 2u);
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &bitBox(2));
}

// The style's pictures are drawn, not read: each image format plugin asked to read one would
// stay loaded for the life of the program.
TEST_F(WindowTest, PaintingTheWindowLoadsNoImageFormatPlugin) {
  window_.grab();
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  EXPECT_FALSE(maps.readAll().contains("/imageformats/"));
}

// Every text the window shows is Latin and is laid out without a shaper, which would read and
// copy each face's kerning and substitution tables at start.
TEST_F(WindowTest, EveryControlLaysOutItsTextWithoutShaping) {
  for (const QWidget* widget : test_support::WidgetsIn<QWidget>(window_)) {
    EXPECT_TRUE(widget->font().styleStrategy() & QFont::PreferNoShaping)
        << widget->objectName().toStdString();
  }
}

// A right-to-left desktop (-reverse, or a right-to-left language) for as long as it lives.
struct RightToLeftDesktop {
  RightToLeftDesktop() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
  ~RightToLeftDesktop() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

// On a right-to-left desktop the window keeps its left-to-right arrangement.
TEST(WindowDirectionTest, StaysLeftToRightOnARightToLeftDesktop) {
  const RightToLeftDesktop desktop;
  test_support::ShownWindow shown;
  const MainWindow& window = shown.window();
  EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
  for (const QWidget* widget : test_support::WidgetsIn<QWidget>(window)) {
    EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight) << widget->objectName().toStdString();
  }
  // The option's box stands left of its caption.
  const auto* hex = window.findChild<QRadioButton*>(QStringLiteral("optDec0"));
  ASSERT_NE(hex, nullptr);
  QStyleOptionButton option;
  option.initFrom(hex);
  EXPECT_LT(
      hex->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, hex).center().x(),
      hex->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, hex).left());
}

// A text that starts with a neutral character takes the desktop's direction unless told
// otherwise: on a right-to-left desktop "- INF" would be drawn "INF -", and "-1" "1-". Every
// control, its caption or its field text, is drawn as it is on a left-to-right desktop, in the
// program's look and in a style the user named.
class WindowDirectionLookTest : public ::testing::TestWithParam<MainWindow::Style> {};

TEST_P(WindowDirectionLookTest, DrawsEveryCaptionAndFieldTextLeftToRight) {
  const RightToLeftDesktop desktop;
  // The style as Qt makes it at start, from the desktop or from -style, before the look is applied.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  test_support::ShownWindow shown(GetParam());
  MainWindow& window = shown.window();
  window.showValue(0xFF800000, DisplayMode::DecimalSigned);  // minus infinity: "-8388608", "-1"
  const auto* byte3 = window.findChild<QLineEdit*>(QStringLiteral("txtByte3"));
  ASSERT_NE(byte3, nullptr);
  ASSERT_EQ(byte3->text(), "-1");

  const QList<QWidget*> controls = test_support::WidgetsIn<QWidget>(window);
  std::vector<QImage> right_to_left;
  for (QWidget* control : controls) right_to_left.push_back(control->grab().toImage());
  // The window's arrangement does not change with the desktop's direction; only the drawing may.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    EXPECT_TRUE(controls[i]->grab().toImage() == right_to_left[static_cast<std::size_t>(i)])
        << controls[i]->objectName().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, WindowDirectionLookTest,
                         ::testing::Values(MainWindow::Style::Classic, MainWindow::Style::Keep),
                         [](const ::testing::TestParamInfo<MainWindow::Style>& look) {
                           return look.param == MainWindow::Style::Classic ? "Classic" : "Keep";
                         });

TEST_F(WindowTest, EveryControlHasANameAScreenReaderCanSpeak) {
  const std::pair<const char*, const char*> names[] = {
      {"txtBits", "Bits"},
      {"txtByte0", "Byte 0"},
      {"txtByte3", "Byte 3"},
      {"txtWord1", "High Word"},
      {"txtWord0", "Low Word"},
      {"txtLong", "32 Bit Value"},
      {"txtAscii", "Ascii"},
      {"txtFloat", "32 Bit IEEE Float"},
      {"optDec1", "Decimal unsigned"},
      {"cmdRshift", ">>"},
      {"cmdFloats1", "- INF"},
      {"cmdSwap0", "Swap Byte 1 and Byte 0"},
      {"cmdSwap1", "Swap Byte 3 and Byte 2"},
      {"cmdSwap2", "Swap High Word and Low Word"},
      {"cmdSwap3", "Reverse Endian"},
  };
  for (const auto& [control_name, spoken] : names) {
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(&control(control_name));
    ASSERT_NE(accessible, nullptr) << control_name;
    EXPECT_EQ(accessible->text(QAccessible::Name), spoken) << control_name;
  }
  for (int bit = 0; bit < 32; ++bit) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&bitBox(bit))->text(QAccessible::Name),
              QStringLiteral("Bit %1").arg(bit));
  }
  for (QWidget* widget : test_support::WidgetsIn<QWidget>(window_)) {
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty())
        << widget->objectName().toStdString();
  }
}

}  // namespace
}  // namespace bitlens
