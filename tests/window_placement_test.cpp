// The window's place once its frame is known: kept where the frame lies within the screen, moved
// only as far as needed where it does not, and only once. The tests' build file runs these on a
// 1280x800 screen at scale 1 or 2, offscreen with a frame round each window and under a window
// manager on a private X server; each test skips on the screens it is not about.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <ostream>

#include "tests/shown_window.h"
#include "ui/main_window.h"

// Failing comparisons show points as numbers.
void PrintTo(const QPoint& point, std::ostream* out) { *out << point.x() << ',' << point.y(); }

namespace bitlens {
namespace {

class WindowPlacementTest : public ::testing::Test {
 protected:
  // The available area the window's screen offers, in the window's pixels.
  QRect available() const { return window_.screen()->availableGeometry(); }

  // Waits until the window is shown with a frame round it and that frame lies within the
  // screen, or five seconds have passed: a window manager frames and moves the window in its own
  // time.
  void waitForFrameWithinTheScreen() {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    ASSERT_TRUE(QTest::qWaitFor([this] {
      return !window_.windowHandle()->frameMargins().isNull() &&
             available().contains(window_.frameGeometry());
    })) << "the frame never lay within the screen";
  }

  test_support::ShownWindow shown_;
  MainWindow& window_ = shown_.window();
};

// At scale 2 the 1280x800 screen is 640x400 to the window, and its first place, 290,218, would
// put it partly beyond the edges: it moves to the bottom right corner and no further.
TEST_F(WindowPlacementTest, TheFrameMovesWithinTheScreenAtScaleTwo) {
  if (available() != QRect(0, 0, 640, 400)) GTEST_SKIP() << "needs 1280x800 at scale 2";
  waitForFrameWithinTheScreen();
  EXPECT_EQ(window_.frameGeometry().bottomRight(), available().bottomRight());
}

// Where the frame fits, it stays at the first place.
TEST_F(WindowPlacementTest, TheFrameStaysAtItsPlaceWhereItFits) {
  if (available() != QRect(0, 0, 1280, 800)) GTEST_SKIP() << "needs 1280x800 at scale 1";
  waitForFrameWithinTheScreen();
  EXPECT_EQ(window_.frameGeometry().topLeft(), QPoint(290, 218));
}

// Counts the expose events its window receives.
class ExposeCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Expose) ++count;
    return false;
  }
};

// The user may move the window partly beyond the edge; showing it again leaves it there.
TEST_F(WindowPlacementTest, TheWindowIsPlacedOnlyOnce) {
  waitForFrameWithinTheScreen();
  window_.hide();
  const QPoint partly_beyond = available().topRight() - QPoint(100, -20);
  window_.move(partly_beyond);
  ExposeCounter exposes;
  window_.windowHandle()->installEventFilter(&exposes);
  window_.show();
  ASSERT_TRUE(QTest::qWaitFor([&exposes] { return exposes.count > 0; }));
  EXPECT_EQ(window_.pos(), partly_beyond);
}

}  // namespace
}  // namespace bitlens
