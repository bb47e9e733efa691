#include "ui/text_fit.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMargins>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace bitlens {
namespace {

// Whether a line edit in this font shows the whole text within room pixels, by the line edit's
// own measure: the text, one pixel for the caret and the font's widest overhangs either side.
bool showsWhole(const QFont& font, const QString& text, int room) {
  const QFontMetrics metrics(font);
  const int overhangs =
      std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
  return metrics.horizontalAdvance(text) + 1 + overhangs <= room;
}

}  // namespace

void fitTextSize(QLineEdit& field, double full, const QString& text) {
  // The room a line edit gives its text: inside its frame and text margins, two pixels either side.
  QStyleOptionFrame panel;
  panel.initFrom(&field);
  panel.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &field);
  const QMargins margins = field.textMargins();
  constexpr int kLineEditMargin = 2;
  const int room =
      field.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &field).width() -
      margins.left() - margins.right() - 2 * kLineEditMargin;

  QFont font = field.font();
  font.setPointSizeF(full);
  if (!showsWhole(font, text, room)) {
    // The text's width follows the size: start at the size that scales it into the room, then
    // step down while hinting still leaves it too wide. Few sizes are measured, and each one
    // measured loads a face size of its own.
    constexpr qreal kStep = 0.5;
    constexpr qreal kSmallest = 1;
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    qreal size = std::max(kSmallest, std::floor(full * room / width / kStep) * kStep);
    font.setPointSizeF(size);
    while (size > kSmallest && !showsWhole(font, text, room)) {
      size -= kStep;
      font.setPointSizeF(size);
    }
  }
  if (font != field.font()) field.setFont(font);
}

}  // namespace bitlens
