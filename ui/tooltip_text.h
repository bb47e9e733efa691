#pragma once

#include <QString>
#include <string_view>

namespace bitlens {

// A tooltip's lines are broken at this many characters, so the longest exact values fit a small
// screen; a screen reader gets the explanation whole.
inline constexpr qsizetype kTooltipColumns = 80;

// The explanation (UTF-8) as a tooltip shows it: every line longer than `columns` characters
// broken into lines of `columns`, since a run of digits (the exact value of a subnormal has 150
// and more) cannot be wrapped by the display. A character is never split.
QString tooltipText(std::string_view explanation, qsizetype columns = kTooltipColumns);

}  // namespace bitlens
