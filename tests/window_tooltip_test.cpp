// The window's explanations: each control's tool tip, made as it shows, and its accessible
// description, kept current while a screen reader listens. Both come from the value the core
// holds at that moment.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>

#include "layout/bit_field.h"
#include "presentation/explanations.h"
#include "presentation/spoken_text.h"
#include "tests/shown_window.h"
#include "ui/main_window.h"
#include "ui/tooltip_text.h"

// Failing comparisons show texts as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace bitlens {
namespace {

QString AsQt(const std::string& text) { return QString::fromStdString(text); }
// An explanation as its tool tip shows it.
QString Tip(const std::string& text) { return tooltipText(text); }

// What the platform's accessibility bridge does when a screen reader starts and stops.
class ScreenReader {
 public:
  ScreenReader() { QAccessible::setActive(true); }
  ~ScreenReader() { QAccessible::setActive(false); }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;
};

class WindowTooltipTest : public ::testing::Test {
 protected:
  QWidget& control(const char* name) {
    auto* found = window_.findChild<QWidget*>(QString::fromLatin1(name));
    if (found == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *found;
  }
  std::uint32_t value() const { return window_.core().Value(); }

  // Types the text into the field over what it held and commits it with Enter.
  void typeInto(const char* name, const char* text) {
    QWidget& field = control(name);
    QTest::mouseClick(&field, Qt::LeftButton);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, QString::fromLatin1(text));
    QTest::keyClick(&field, Qt::Key_Return);
  }
  void click(const char* name) { QTest::mouseClick(&control(name), Qt::LeftButton); }
  // Chooses the display option as a screen reader does, the focus staying where it is.
  void choose(const char* name) {
    QAccessible::queryAccessibleInterface(&control(name))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
  }

  // The tool tip shown when the mouse rests on the control.
  QString hover(const char* name) {
    QWidget& widget = control(name);
    const QPoint inside(2, 2);
    QHelpEvent rest(QEvent::ToolTip, inside, widget.mapToGlobal(inside));
    QCoreApplication::sendEvent(&widget, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QString description(const char* name) {
    return QAccessible::queryAccessibleInterface(&control(name))->text(QAccessible::Description);
  }

  test_support::ShownWindow shown_;
  MainWindow& window_ = shown_.window();
};

TEST_F(WindowTooltipTest, HoverTellsWhatTheValueIsNow) {
  typeInto("txtFloat", "0.1");
  ASSERT_EQ(value(), 0x3DCCCCCDu);
  EXPECT_TRUE(hover("txtFloat").contains("float exact: 0.100000001490116119384765625\n"));
  EXPECT_TRUE(hover("txtFloat").contains("float shortest: 0.1\n"));
  EXPECT_TRUE(hover("txtLong").contains("hex: 3DCCCCCD\n"));
  EXPECT_TRUE(hover("chkBit31").startsWith("Bit 31\nweight: 2^31 = 2147483648 = 0x80000000\n"));
  EXPECT_TRUE(hover("chkBit31").endsWith("now: 0"));
  EXPECT_EQ(hover("cmdSwap3"), "Reverse Endian: 3DCCCCCD becomes CDCCCC3D");

  click("chkBit31");
  ASSERT_EQ(value(), 0xBDCCCCCDu);
  EXPECT_EQ(hover("txtFloat"), Tip(ExplainFloat(0xBDCCCCCD)));
  EXPECT_TRUE(hover("txtFloat").contains("float exact: -0.100000001490116119384765625\n"));
  EXPECT_EQ(hover("txtLong"), Tip(ExplainValue(0xBDCCCCCD, DisplayMode::Hex)));
  EXPECT_TRUE(hover("chkBit31").endsWith("now: 1"));
  EXPECT_EQ(hover("lblBit31"), hover("chkBit31"));
  EXPECT_EQ(hover("cmdSwap3"), "Reverse Endian: BDCCCCCD becomes CDCCCCBD");
}

// Every explaining control shows the core's text for the value and, where it writes values,
// for the mode chosen.
TEST_F(WindowTooltipTest, EachControlExplainsItselfInTheModeChosen) {
  click("cmdSet");
  click("cmdLshift");
  click("optDec2");
  const std::uint32_t bits = 0xFFFFFFFE;
  ASSERT_EQ(value(), bits);
  const std::pair<const char*, std::string> cases[] = {
      {"txtFloat", ExplainFloat(bits)},
      {"txtLong", ExplainValue(bits, DisplayMode::DecimalSigned)},
      {"txtByte0", ExplainByte(bits, 0)},
      {"txtByte3", ExplainByte(bits, 3)},
      {"txtWord0", ExplainWord(bits, 0)},
      {"txtWord1", ExplainWord(bits, 1)},
      {"chkBit0", ExplainBit(0, bits)},
      {"lblBit0", ExplainBit(0, bits)},
      {"lblBit23", ExplainBit(23, bits)},
      {"cmdInvert", "Invert: -2 becomes 1"},
      {"cmdLshift", "Shift left (<<): -2 becomes -4"},
      {"cmdRshift", "Shift right (>>): -2 becomes 2147483647"},
      {"cmdSwap0", PreviewCommand(Command::SwapLowBytes, bits, DisplayMode::DecimalSigned)},
      {"cmdSwap1", PreviewCommand(Command::SwapHighBytes, bits, DisplayMode::DecimalSigned)},
      {"cmdSwap2", PreviewCommand(Command::SwapWords, bits, DisplayMode::DecimalSigned)},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(hover(name), Tip(text)) << name;
  EXPECT_TRUE(hover("txtLong").startsWith("32-bit value -2\n"));
}

TEST_F(WindowTooltipTest, DescriptionsFollowTheValueOnlyWhileAScreenReaderListens) {
  EXPECT_EQ(description("txtFloat"), "");  // nothing is made for nobody
  {
    const ScreenReader listening;
    EXPECT_EQ(description("txtFloat"), AsQt(SpokenFloat(0)));
    EXPECT_EQ(description("txtBits"), AsQt(SpokenBitsText(0)));
    EXPECT_EQ(description("optDec2"), AsQt(SpokenMode(DisplayMode::DecimalSigned, 0)));

    choose("optDec1");
    QCoreApplication::processEvents();  // the descriptions follow once each action is done
    typeInto("txtLong", "3184315597");  // 0xBDCCCCCD, -0.1
    QCoreApplication::processEvents();
    const std::uint32_t bits = 0xBDCCCCCD;
    ASSERT_EQ(value(), bits);
    EXPECT_EQ(description("txtFloat"), AsQt(SpokenFloat(bits)));
    EXPECT_EQ(description("chkBit31"), AsQt(SpokenBit(31, bits)));
    EXPECT_EQ(description("cmdSwap3"),
              AsQt(SpokenCommand(Command::ReverseEndian, bits, DisplayMode::DecimalUnsigned)));
    // The field being typed into is described again only once the typing pauses: a screen
    // reader would speak every change.
    EXPECT_NE(description("txtLong"), AsQt(SpokenValue(bits, DisplayMode::DecimalUnsigned)));
    QTimer& pause = window_.describePause();
    EXPECT_TRUE(pause.isActive());
    EXPECT_EQ(pause.interval(), 500);
    pause.start(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(description("txtLong"), AsQt(SpokenValue(bits, DisplayMode::DecimalUnsigned)));

    // The description comes on top of what a screen reader had: the name, and the field's text
    // to read and edit.
    QAccessibleInterface* floatField = QAccessible::queryAccessibleInterface(&control("txtFloat"));
    EXPECT_EQ(floatField->text(QAccessible::Name), "32 Bit IEEE Float");
    ASSERT_NE(floatField->textInterface(), nullptr);
    EXPECT_NE(floatField->editableTextInterface(), nullptr);
    const QString shown = static_cast<QLineEdit&>(control("txtFloat")).text();
    EXPECT_EQ(floatField->textInterface()->text(0, floatField->textInterface()->characterCount()),
              shown);
  }
  EXPECT_EQ(description("txtFloat"), "");
}

// Every control but the focused one is described anew after each change of the value, however
// the change came; the focused one once the typing pauses or the focus leaves it, whichever
// comes first.
TEST_F(WindowTooltipTest, DescriptionsAreCurrentAfterEveryChangeAndOnceTheFocusLeaves) {
  const ScreenReader listening;
  const auto made = RegisterLayout::Make("CTRL", {BitField{"EN", {0, 0}, "", {}}});
  ASSERT_TRUE(std::holds_alternative<RegisterLayout>(made));
  window_.setRegisterLayout(std::get<RegisterLayout>(made));
  window_.activateWindow();  // the panel's opening settles first
  QCoreApplication::processEvents();
  // The descriptions of a control of each kind, the focused one left out.
  const auto expectCurrent = [this](const char* how) {
    QCoreApplication::processEvents();  // once the user's action is done
    const std::uint32_t bits = value();
    const DisplayMode mode = window_.core().Mode();
    const std::pair<const char*, std::string> rows[] = {
        {"txtFloat", SpokenFloat(bits)},
        {"txtLong", SpokenValue(bits, mode)},
        {"txtBits", SpokenBitsText(bits)},
        {"txtByte1", SpokenByte(bits, 1)},
        {"txtWord0", SpokenWord(bits, 0)},
        {"txtAscii", SpokenAscii(bits)},
        {"chkBit5", SpokenBit(5, bits)},
        {"lblBit31", SpokenBit(31, bits)},
        {"cmdSet", SpokenCommand(Command::Set, bits, mode)},
        {"cmdSwap3", SpokenCommand(Command::ReverseEndian, bits, mode)},
        {"optDec2", SpokenMode(DisplayMode::DecimalSigned, bits)},
    };
    for (const auto& [name, text] : rows) {
      if (&control(name) == QApplication::focusWidget()) continue;
      EXPECT_EQ(description(name), AsQt(text)) << how << ": " << name;
    }
  };
  // Each way of changing the value, made with the focus in a control.
  const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
  const auto keys = [this](const char* name, const char* typed) {
    QTest::keyClicks(&control(name), QString::fromLatin1(typed));
  };
  struct Way {
    const char* how;
    const char* focus;
    std::function<void()> change;
  };
  const Way ways[] = {
      {"typing", "txtLong",
       [&] {
         QTest::keyClick(&control("txtLong"), Qt::Key_A, Qt::ControlModifier);
         keys("txtLong", "3F800000");
       }},
      {"a button", "cmdSet", [this] { QTest::keyClick(&control("cmdSet"), Qt::Key_Space); }},
      {"a bit box", "chkBit5", [this] { QTest::keyClick(&control("chkBit5"), Qt::Key_Space); }},
      {"paste", "txtByte1",
       [this] {
         QApplication::clipboard()->setText(QStringLiteral("0x12345678"));
         QTest::keyClick(&control("txtByte1"), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"a menu", "txtWord0",
       [this] {
         QWidget& field = control("txtWord0");
         QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                field.mapToGlobal(QPoint(2, 2)));
         QApplication::sendEvent(&field, &open);
         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
         ASSERT_NE(menu, nullptr);
         menu->findChild<QAction*>(QStringLiteral("actionByteOrder-dcba"))->trigger();
         menu->close();
         // Offscreen, the window is not given back its activation and focus as on a desktop.
         window_.activateWindow();
         QCoreApplication::processEvents();
       }},
      {"undo", "chkBit31",
       [this] { QTest::keyClick(&control("chkBit31"), Qt::Key_Z, Qt::ControlModifier); }},
      {"redo", "optDec0",
       [this] {
         QTest::keyClick(&control("optDec0"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"the panel", "txtFloat",
       [this] {
         window_.registerFieldsPanel().chooseText(0, RegisterFieldsPanel::kDecimal,
                                                  QStringLiteral("1"));
       }},
  };
  for (const Way& way : ways) {
    control(way.focus).setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const std::uint32_t before = value();
    way.change();
    ASSERT_NE(value(), before) << way.how;
    expectCurrent(way.how);
    ASSERT_EQ(QApplication::focusWidget(), &control(way.focus)) << way.how;
    tab();  // at once, before the typing pause is over
    expectCurrent((std::string(way.how) + ", then Tab").c_str());
  }
}

// A tool tip left showing while the value changes without the mouse would tell of a value
// that is gone: it follows the value.
TEST_F(WindowTooltipTest, AToolTipFollowsTheValueWhileItShows) {
  ASSERT_TRUE(hover("chkBit0").endsWith("now: 0"));
  ASSERT_TRUE(QToolTip::isVisible());
  // A screen reader's toggle: no key and no click, which would hide the tip by themselves.
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&control("chkBit0"));
  box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  ASSERT_EQ(value(), 1u);
  QCoreApplication::processEvents();  // once the action is done
  EXPECT_TRUE(QToolTip::text().endsWith("now: 1")) << QToolTip::text().toStdString();
}

TEST(TooltipTextTest, BreaksOnlyLongLinesAndNeverInsideACharacter) {
  EXPECT_EQ(tooltipText("12345\n123", 5), "12345\n123");
  EXPECT_EQ(tooltipText("1234567\nab", 3), "123\n456\n7\nab");
  EXPECT_EQ(tooltipText("\u00E9\U0001F600\u00E9", 2), "\u00E9\U0001F600\n\u00E9");
  // The smallest subnormal's exact value and step, 150 digits and more, fit in 80 columns.
  const std::string explained = ExplainFloat(0x00000001);
  const QString wrapped = tooltipText(explained);
  for (const QString& line : wrapped.split(u'\n')) EXPECT_LE(line.size(), 80) << line.toStdString();
  EXPECT_GT(wrapped.count(u'\n'), QString::fromStdString(explained).count(u'\n'));
  EXPECT_EQ(QString(wrapped).remove(u'\n'), QString::fromStdString(explained).remove(u'\n'));
}

}  // namespace
}  // namespace bitlens
