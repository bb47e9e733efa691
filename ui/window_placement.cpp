#include "ui/window_placement.h"

#include "core/placement.h"

namespace bitlens {
namespace {

ScreenRect screenRect(const QRect& rect) {
  return {{rect.x(), rect.y()}, rect.width(), rect.height()};
}

}  // namespace

QPoint placedWithin(const QRect& frame, const QRect& available) {
  const ScreenPoint placed = PlacedWithin(screenRect(frame), screenRect(available));
  return {placed.x, placed.y};
}

}  // namespace bitlens
