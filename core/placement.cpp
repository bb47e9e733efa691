#include "core/placement.h"

#include <algorithm>

namespace bitlens {
namespace {

// The start of a span of the given length that begins at start, moved into [low, high) as little
// as possible; the low end wins when the span is longer than the room.
int PlacedWithin(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

}  // namespace

ScreenPoint PlacedWithin(const ScreenRect& frame, const ScreenRect& available) {
  return {PlacedWithin(frame.corner.x, frame.width, available.corner.x,
                       available.corner.x + available.width),
          PlacedWithin(frame.corner.y, frame.height, available.corner.y,
                       available.corner.y + available.height)};
}

}  // namespace bitlens
