#include "core/placement.h"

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

}  // namespace
}  // namespace bitlens
