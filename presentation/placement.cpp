#include "presentation/placement.h"

#include <algorithm>

namespace bitlens {
namespace {

// The start of a span of the given length that begins at start, moved into [low, high) as little
// as possible; the low end wins when the span is longer than the room.
int PlacedWithin(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

// How much of [start, start + length) lies within [low, high).
long long Overlap(int start, int length, int low, int high) {
  return std::max(0LL, static_cast<long long>(std::min(start + length, high)) -
                           static_cast<long long>(std::max(start, low)));
}

// One axis of the area and of the window: where each begins and ends.
struct Axis {
  int area_low;
  int area_high;
  int window_low;
  int window_high;
};

// Of the two ends of the area a span of `length` can stand at, the one where it overlaps the
// window the least; the high end when both overlap alike. The overlap rises and falls once as
// the span slides along, so one of the ends is where it is least.
int LeastOverlapping(int length, const Axis& axis) {
  const int low = axis.area_low;
  const int high = std::max(low, axis.area_high - length);
  const long long at_low = Overlap(low, length, axis.window_low, axis.window_high);
  const long long at_high = Overlap(high, length, axis.window_low, axis.window_high);
  return at_low < at_high ? low : high;
}

}  // namespace

ScreenPoint PlacedWithin(const ScreenRect& frame, const ScreenRect& available) {
  return {PlacedWithin(frame.corner.x, frame.width, available.corner.x,
                       available.corner.x + available.width),
          PlacedWithin(frame.corner.y, frame.height, available.corner.y,
                       available.corner.y + available.height)};
}

ScreenPoint PlacedBeside(const ScreenRect& window, ScreenSize tool, const ScreenRect& available) {
  const Axis across{available.corner.x, available.corner.x + available.width, window.corner.x,
                    window.corner.x + window.width};
  const Axis down{available.corner.y, available.corner.y + available.height, window.corner.y,
                  window.corner.y + window.height};
  const int aligned_x =
      PlacedWithin(across.window_low, tool.width, across.area_low, across.area_high);
  const int aligned_y = PlacedWithin(down.window_low, tool.height, down.area_low, down.area_high);
  if (across.area_high - across.window_high >= tool.width) return {across.window_high, aligned_y};
  if (across.window_low - across.area_low >= tool.width) {
    return {across.window_low - tool.width, aligned_y};
  }
  if (down.area_high - down.window_high >= tool.height) return {aligned_x, down.window_high};
  if (down.window_low - down.area_low >= tool.height) {
    return {aligned_x, down.window_low - tool.height};
  }
  // The area covered is the product of the overlaps along each axis, which vary apart.
  return {LeastOverlapping(tool.width, across), LeastOverlapping(tool.height, down)};
}

}  // namespace bitlens
