/*
 * Converts QRect, QSize and QPoint to the core's ScreenRect and ScreenPoint and back, so
 * PlacedWithin and PlacedBeside compute the placement outside Qt.
 */
#include "ui/window_placement.h"

#include "presentation/placement.h"

namespace bitlens {
namespace {

ScreenRect screenRect(const QRect& rect) {
  return {{rect.x(), rect.y()}, rect.width(), rect.height()};
}

QPoint qtPoint(ScreenPoint point) { return {point.x, point.y}; }

}  // namespace

QPoint placedWithin(const QRect& frame, const QRect& available) {
  return qtPoint(PlacedWithin(screenRect(frame), screenRect(available)));
}

QPoint placedBeside(const QRect& window, const QSize& tool, const QRect& available) {
  return qtPoint(
      PlacedBeside(screenRect(window), {tool.width(), tool.height()}, screenRect(available)));
}

}  // namespace bitlens
