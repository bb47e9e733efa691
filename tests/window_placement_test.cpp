// The window's first place: kept where it lies within the screen, moved only as far as needed
// where it does not. The window itself is checked at scale 2 on a 1280x800 screen, which the
// tests' build file sets up through the offscreen platform.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <ostream>

#include "tests/shown_window.h"
#include "ui/main_window.h"

// Failing comparisons show points and rectangles as numbers.
void PrintTo(const QPoint& point, std::ostream* out) { *out << point.x() << ',' << point.y(); }

namespace bitlens {
namespace {

TEST(WindowPlacementTest, MovesTheFrameOnlyAsFarAsTheAvailableAreaNeeds) {
  struct Case {
    const char* what;
    QRect frame;
    QRect available;
    QPoint placed;
  };
  const QRect laptop(0, 0, 1280, 800);
  const QRect belowAPanel(0, 32, 1280, 768);
  const QRect secondScreen(1280, 0, 1920, 1080);
  const Case cases[] = {
      {"within", {290, 218, 494, 283}, laptop, {290, 218}},
      {"touching the corner", {786, 517, 494, 283}, laptop, {786, 517}},
      {"beyond the right edge", {1000, 218, 494, 283}, laptop, {786, 218}},
      {"beyond the bottom edge", {290, 600, 494, 283}, laptop, {290, 517}},
      {"beyond both", {580, 436, 988, 566}, laptop, {292, 234}},
      {"under a panel", {290, 10, 494, 283}, belowAPanel, {290, 32}},
      {"left of the area", {-50, 218, 494, 283}, laptop, {0, 218}},
      {"wider and taller than the area", {100, 100, 1400, 900}, laptop, {0, 0}},
      {"on a second screen", {3000, 900, 494, 283}, secondScreen, {2706, 797}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placedWithin(c.frame, c.available), c.placed) << c.what;
  }
}

// At scale 2 the 1280x800 screen is 640x400 to the window, and its first place, 290,218, would
// put it partly beyond the edges: it moves to the bottom right corner and no further.
TEST(WindowPlacementTest, TheWindowOpensWithinTheScreenAtScaleTwo) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  if (screen->availableGeometry() != QRect(0, 0, 640, 400)) {
    GTEST_SKIP() << "needs the 1280x800 offscreen screen at scale 2";
  }
  test_support::ShownWindow shown;
  const MainWindow& window = shown.window();
  EXPECT_TRUE(screen->availableGeometry().contains(window.frameGeometry()));
  EXPECT_EQ(window.frameGeometry().bottomRight(), screen->availableGeometry().bottomRight());
}

}  // namespace
}  // namespace bitlens
