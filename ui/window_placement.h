#pragma once

#include <QPoint>
#include <QRect>

namespace bitlens {

// The core's PlacedWithin (core/placement.h) in Qt's terms: where a window goes whose frame
// would stand at frame, so that it lies within the available area of its screen.
QPoint placedWithin(const QRect& frame, const QRect& available);

}  // namespace bitlens
