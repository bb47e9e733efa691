#include "ui/tooltip_text.h"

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

}  // namespace bitlens
