#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace bitlens {

// The core's PlacedWithin (presentation/placement.h) in Qt's terms: where a window goes whose frame
// would stand at frame, so that it lies within the available area of its screen.
QPoint placedWithin(const QRect& frame, const QRect& available);

// The core's PlacedBeside in Qt's terms: where the frame of a tool window of size tool goes
// beside the frame of its window, within the available area of the window's screen.
QPoint placedBeside(const QRect& window, const QSize& tool, const QRect& available);

}  // namespace bitlens
