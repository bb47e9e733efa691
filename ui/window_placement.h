#pragma once

#include <QPoint>
#include <QRect>

namespace bitlens {

// Where a window goes whose frame would stand at frame, so that it lies within the available
// area of its screen: moved left and up, or right and down, only as far as needed. A frame wider
// or taller than the area is aligned with the area's left or top edge, which keeps the title bar
// within reach.
QPoint placedWithin(const QRect& frame, const QRect& available);

}  // namespace bitlens
