#pragma once

// Where a window goes on the desktop, in the window system's logical pixels, y growing downward.
namespace bitlens {

struct ScreenPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// A rectangle from its top left corner and its size.
struct ScreenRect {
  ScreenPoint corner;
  int width = 0;
  int height = 0;
};

// The top left corner of the window's frame as it opens, as far as the screen allows.
inline constexpr ScreenPoint kFirstPlace{290, 218};

// Where the top left corner of a frame that would stand at `frame` goes, so that the frame lies
// within `available` (a screen's area without its panels): moved left and up, or right and
// down, only as far as needed, and not at all when it lies within already. A frame wider or
// taller than the area is aligned with the area's left or top edge, which keeps the title bar
// within reach.
ScreenPoint PlacedWithin(const ScreenRect& frame, const ScreenRect& available);

// Where the top left corner of a tool window's frame of size `tool` goes beside the frame of the
// `window` it belongs to, within `available`, never over the window where the area has room:
// - to its right, or else to its left, when that side has room for the tool's width, top edges
//   aligned as far as the area allows;
// - else below it, or else above it, when there is room for the tool's height, left edges
//   aligned as far as the area allows;
// - else in the corner of the area where it covers the least of the window (the right and the
//   lower corners first when two cover alike).
// Frames touch without a gap. A tool larger than the area is aligned with the area's left or top
// edge, as PlacedWithin does.
ScreenPoint PlacedBeside(const ScreenRect& window, ScreenSize tool, const ScreenRect& available);

}  // namespace bitlens
