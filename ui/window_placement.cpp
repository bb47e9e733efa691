#include "ui/window_placement.h"

#include <algorithm>

namespace bitlens {
namespace {

// The start of a span of the given length that begins at start, moved into [low, high) as little
// as possible; the low end wins when the span is longer than the room.
int placedWithin(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

}  // namespace

QPoint placedWithin(const QRect& frame, const QRect& available) {
  return {
      placedWithin(frame.x(), frame.width(), available.x(), available.x() + available.width()),
      placedWithin(frame.y(), frame.height(), available.y(), available.y() + available.height())};
}

}  // namespace bitlens
