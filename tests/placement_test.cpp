/*
 * Checks two placement functions against tables of rectangles written as {{x, y}, width, height}.
 * PlacedWithin shifts a frame only as far as needed to lie inside the available area. PlacedBeside
 * picks a spot for a tool beside a window, and uses a corner of the area when no side has room.
 */
#include "presentation/placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bitlens {

// Failing comparisons show points as numbers.
void PrintTo(const ScreenPoint& point, std::ostream* out) { *out << point.x << ',' << point.y; }

namespace {

TEST(PlacementTest, MovesTheFrameOnlyAsFarAsTheAvailableAreaNeeds) {
  struct Case {
    const char* what;
    ScreenRect frame;
    ScreenRect available;
    ScreenPoint placed;
  };
  const ScreenRect laptop{{0, 0}, 1280, 800};
  const ScreenRect below_a_panel{{0, 32}, 1280, 768};
  const ScreenRect second_screen{{1280, 0}, 1920, 1080};
  // On the 1280x800 area, 1000 + 494 passes 1280, so x becomes 1280 - 494 = 786, and a 988x566
  // frame lands at 292, 234. On the second screen x is 1280 + 1920 - 494 = 2706 and y is 1080 -
  // 283 = 797.
  const Case cases[] = {
      {"within", {{290, 218}, 494, 283}, laptop, {290, 218}},
      {"touching the corner", {{786, 517}, 494, 283}, laptop, {786, 517}},
      {"beyond the right edge", {{1000, 218}, 494, 283}, laptop, {786, 218}},
      {"beyond the bottom edge", {{290, 600}, 494, 283}, laptop, {290, 517}},
      {"beyond both", {{580, 436}, 988, 566}, laptop, {292, 234}},
      {"under a panel", {{290, 10}, 494, 283}, below_a_panel, {290, 32}},
      {"left of the area", {{-50, 218}, 494, 283}, laptop, {0, 218}},
      {"wider and taller than the area", {{100, 100}, 1400, 900}, laptop, {0, 0}},
      {"on a second screen", {{3000, 900}, 494, 283}, second_screen, {2706, 797}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacedWithin(c.frame, c.available), c.placed) << c.what;
  }
}

// The panel's place beside the window, on a 1280x800 screen unless a case says otherwise. The
// sizes are frames: at scale 1 the window's frame is 496x305 and the panel's 562x265.
TEST(PlacementTest, PutsTheToolBesideTheWindowWhereTheAreaHasRoom) {
  struct Case {
    const char* what;
    ScreenRect window;
    ScreenSize tool;
    ScreenRect available;
    ScreenPoint placed;
  };
  const ScreenRect laptop{{0, 0}, 1280, 800};
  const ScreenRect below_a_panel{{0, 32}, 1280, 768};
  const ScreenRect second_screen{{1280, 0}, 1920, 1080};
  const ScreenRect at_scale_two{{0, 0}, 640, 400};
  // In the square nowhere case all four corners overlap the window equally and the lower right is
  // taken. In the last nowhere case the upper left corner overlaps the window by 100x100 and the
  // lower right by 350x350, so {0, 0} wins.
  const ScreenRect square{{0, 0}, 1000, 1000};
  // On the right the tool takes x = 100 + 500 = 600 and the window's top, pulled up when needed:
  // 600 + 300 passes 800, so y = 500. Below the scale-1 window y is 218 + 305 = 523; above, y is
  // 500 - 300 = 200.
  const Case cases[] = {
      {"right", {{100, 100}, 500, 300}, {400, 200}, laptop, {600, 100}},
      {"right, exactly the room", {{100, 100}, 500, 300}, {680, 200}, laptop, {600, 100}},
      {"right, tops aligned as far as the area allows",
       {{100, 600}, 500, 200},
       {400, 300},
       laptop,
       {600, 500}},
      {"right, taller than the area", {{100, 100}, 500, 300}, {400, 900}, laptop, {600, 0}},
      {"left, the right lacking a pixel", {{800, 100}, 400, 300}, {400, 200}, laptop, {400, 100}},
      {"below, at its first place at scale 1",
       {{290, 218}, 496, 305},
       {562, 265},
       laptop,
       {290, 523}},
      {"below, left edges aligned as far as the area allows",
       {{300, 100}, 900, 300},
       {1000, 200},
       laptop,
       {280, 400}},
      {"above", {{300, 500}, 700, 300}, {600, 300}, laptop, {300, 200}},
      {"above, within the area under a panel",
       {{300, 300}, 700, 470},
       {600, 260},
       below_a_panel,
       {300, 40}},
      {"right, on a second screen",
       {{1400, 100}, 500, 300},
       {560, 240},
       second_screen,
       {1900, 100}},
      {"nowhere: the corner that covers the least, at scale 2",
       {{144, 95}, 496, 305},
       {562, 265},
       at_scale_two,
       {0, 0}},
      {"nowhere: the lower right corner among equals",
       {{100, 100}, 800, 800},
       {300, 300},
       square,
       {700, 700}},
      {"nowhere: the window in the lower right, the tool in the upper left",
       {{600, 600}, 350, 350},
       {700, 700},
       square,
       {0, 0}},
      {"larger than the area", {{0, 0}, 300, 200}, {700, 500}, at_scale_two, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacedBeside(c.window, c.tool, c.available), c.placed) << c.what;
  }
}

}  // namespace
}  // namespace bitlens
