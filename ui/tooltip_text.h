#pragma once

#include <QString>

class QFontMetrics;
class QWidget;
#include <string_view>

namespace bitlens {

// A tooltip's lines are broken at this many characters, so the longest exact values fit a small
// screen; a screen reader gets the explanation whole.
inline constexpr qsizetype kTooltipColumns = 80;

// The explanation (UTF-8) as a tooltip shows it: every line longer than `columns` characters
// broken into lines of `columns`, since a run of digits (the exact value of a subnormal has 150
// and more) cannot be wrapped by the display. A character is never split.
QString tooltipText(std::string_view explanation, qsizetype columns = kTooltipColumns);

// `text` as a tool tip shows it within `width` pixels of `metrics`'s font: each line too wide is
// broken after its last comma or blank that fits, or, where none does, before the first
// character that does not. A line break of its own is kept, a character never split, and every
// line holds at least one character.
QString tooltipTextWithin(const QString& text, const QFontMetrics& metrics, int width);

// The widest text a tool tip may hold on `widget`'s screen: its available width, less the tip's
// own margins.
int tooltipRoom(const QWidget& widget);

}  // namespace bitlens
