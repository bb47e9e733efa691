/*
 * Prepares tool tip text in two ways. tooltipText breaks UTF-8 text at a fixed count of
 * characters. tooltipTextWithin breaks lines by measured pixel width, preferring a break after a
 * comma or blank. Both keep existing line breaks and count a surrogate pair as one character, and
 * tooltipRoom supplies the pixel width.
 */
#include "ui/tooltip_text.h"

#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace bitlens {

QString tooltipText(std::string_view explanation, qsizetype columns) {
  const QString text =
      QString::fromUtf8(explanation.data(), static_cast<qsizetype>(explanation.size()));
  QString wrapped;
  wrapped.reserve(text.size() + text.size() / columns);
  qsizetype column = 0;
  for (const QChar c : text) {
    if (c == u'\n') {
      column = 0;
    } else if (!c.isLowSurrogate() && column++ == columns) {
      wrapped += u'\n';
      column = 1;
    }
    wrapped += c;
  }
  return wrapped;
}

namespace {

// Where the character at `at` ends: after both halves of a surrogate pair.
qsizetype characterEnd(const QString& text, qsizetype at) {
  const bool pair =
      text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
  return at + (pair ? 2 : 1);
}

}  // namespace

QString tooltipTextWithin(const QString& text, const QFontMetrics& metrics, int width) {
  QString wrapped;
  wrapped.reserve(text.size() + text.size() / 32);
  const QStringList lines = text.split(u'\n');
  for (qsizetype n = 0; n < lines.size(); ++n) {
    if (n > 0) wrapped += u'\n';
    const QString& line = lines[n];
    qsizetype start = 0;
    while (start < line.size()) {
      qsizetype end = characterEnd(line, start);
      qsizetype breakAfter = -1;
      while (end < line.size()) {
        const QChar last = line.at(end - 1);
        if (last == u',' || last == u' ') breakAfter = end;
        const qsizetype next = characterEnd(line, end);
        // The first character that would overflow stays out, but end began past one character, so
        // each line holds at least one.
        if (metrics.horizontalAdvance(line.mid(start, next - start)) > width) break;
        end = next;
      }
      // The last comma or blank seen wins over the width limit, but only when the line does not
      // end here.
      if (end < line.size() && breakAfter > start) end = breakAfter;
      wrapped += QStringView(line).mid(start, end - start);
      if (end < line.size()) wrapped += u'\n';
      start = end;
    }
  }
  return wrapped;
}

// A tool tip's label keeps a margin of one pixel and its style's frame width on each side, and
// indents its text by one more.
int tooltipRoom(const QWidget& widget) {
  const int frame =
      widget.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, &widget);
  return widget.screen()->availableGeometry().width() - 2 * (1 + frame) - 2 * frame - 1;
}

}  // namespace bitlens
