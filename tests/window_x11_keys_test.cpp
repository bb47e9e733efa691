// The value's keys as the X server sends them: each key is pressed with xdotool, so it comes
// through the server's keyboard map and the xcb platform's key scheme (whose Redo is Ctrl+Shift+Z
// alone) rather than straight into a widget, as Qt Test's keys do. Runs under a private X server
// (tests/with_x_server.sh); skips where xdotool is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdint>
#include <ostream>

#include "tests/shown_window.h"
#include "ui/main_window.h"

// Failing comparisons show texts as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace bitlens {
namespace {

// Counts the releases of the Ctrl key anywhere in the application.
class CtrlReleases : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease &&
        static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Control) {
      ++count;
    }
    return false;
  }
};

class WindowX11KeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs xcb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
      GTEST_SKIP() << "needs xdotool";
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QApplication::instance()->installEventFilter(&releases_);
  }

  QWidget& control(const char* name) {
    return *window_.findChild<QWidget*>(QString::fromLatin1(name));
  }
  QLineEdit& field(const char* name) { return static_cast<QLineEdit&>(control(name)); }
  std::uint32_t value() const { return window_.core().Value(); }

  // Puts the keyboard focus on `widget`, as a click would.
  void focus(QWidget& widget) {
    widget.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&widget] { return widget.hasFocus(); }));
  }
  // Presses a key with Ctrl ("ctrl+shift+z") on the X server and waits until the window has
  // seen Ctrl let go, the last of its events.
  void pressWithCtrl(const char* keys) {
    const int before = releases_.count;
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("key"), QString::fromLatin1(keys)}),
              0);
    ASSERT_TRUE(QTest::qWaitFor([this, before] { return releases_.count > before; })) << keys;
  }
  void typeText(const char* text) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("type"), QString::fromLatin1(text)}),
              0);
  }

  CtrlReleases releases_;
  test_support::ShownWindow shown_;
  MainWindow& window_ = shown_.window();
};

// Away from a field the value's own keys act at once; in a field Ctrl+Z takes back its typing
// first, then falls through to the value, and Ctrl+Shift+Z does the value again.
TEST_F(WindowX11KeysTest, CtrlZAndCtrlShiftZUndoAndRedoTheValue) {
  QTest::mouseClick(&control("cmdSet"), Qt::LeftButton);
  QTest::mouseClick(&control("cmdClr"), Qt::LeftButton);
  focus(control("chkBit3"));
  pressWithCtrl("ctrl+z");
  EXPECT_EQ(value(), 0xFFFFFFFFu);
  pressWithCtrl("ctrl+shift+z");
  EXPECT_EQ(value(), 0u);

  QLineEdit& byte1 = field("txtByte1");
  focus(byte1);
  pressWithCtrl("ctrl+a");
  typeText("12");
  ASSERT_TRUE(QTest::qWaitFor([this] { return value() == 0x1200u; }));
  // Bounded, so that a Ctrl+Z that undoes nothing fails the test rather than hangs it.
  for (int presses = 0; presses < 20 && byte1.isUndoAvailable(); ++presses) {
    pressWithCtrl("ctrl+z");
  }
  ASSERT_FALSE(byte1.isUndoAvailable());
  EXPECT_EQ(value(), 0u);  // the field's text is back, and the bits with it
  pressWithCtrl("ctrl+z");
  EXPECT_EQ(value(), 0xFFFFFFFFu);  // then Clear is undone
  pressWithCtrl("ctrl+shift+z");
  EXPECT_EQ(value(), 0u);
  EXPECT_TRUE(byte1.hasFocus());
}

// An X11 line edit does not take Ctrl+Y as Redo; neither does the value, in a field or away.
TEST_F(WindowX11KeysTest, CtrlYLeavesTheValueAlone) {
  QTest::mouseClick(&control("cmdSet"), Qt::LeftButton);
  QTest::mouseClick(&control("cmdClr"), Qt::LeftButton);
  focus(control("chkBit3"));
  pressWithCtrl("ctrl+z");
  ASSERT_EQ(value(), 0xFFFFFFFFu);
  ASSERT_TRUE(window_.core().CanRedo());
  pressWithCtrl("ctrl+y");
  EXPECT_EQ(value(), 0xFFFFFFFFu);
  focus(field("txtLong"));
  pressWithCtrl("ctrl+y");
  EXPECT_EQ(value(), 0xFFFFFFFFu);
  EXPECT_EQ(field("txtLong").text(), "FFFFFFFF");
}

TEST_F(WindowX11KeysTest, CtrlTKeepsOnTopAndTypesNothing) {
  QLineEdit& ascii = field("txtAscii");
  focus(ascii);
  pressWithCtrl("ctrl+a");
  typeText("ab");
  ASSERT_TRUE(QTest::qWaitFor([&ascii] { return ascii.text() == "ab"; }));
  pressWithCtrl("ctrl+t");
  EXPECT_TRUE(window_.keepOnTopAction().isChecked());
  EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(ascii.text(), "ab");
  // The flag makes the window anew, which takes the focus in steps; a key sent before it has the
  // focus would go astray. A press of Ctrl alone, once seen, tells that every step before it has
  // been handled.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  pressWithCtrl("ctrl");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  pressWithCtrl("ctrl+t");
  EXPECT_FALSE(window_.keepOnTopAction().isChecked());
}

}  // namespace
}  // namespace bitlens
