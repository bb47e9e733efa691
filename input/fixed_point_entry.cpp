#include "input/fixed_point_entry.h"

#include <algorithm>
#include <string>

#include "input/value_reader.h"
#include "numbers/fixed_point.h"
#include "numbers/text_out.h"

namespace bitlens {

FixedPointEntry ReadFixedPointEntry(std::string_view format_name, std::string_view number,
                                    int width) {
  width = std::clamp(width, kMinValueWidth, kMaxValueWidth);
  const std::optional<FixedFormat> format = ParseFixedFormat(format_name, width);
  if (!format) {
    // The example halves the width, the odd bit to the whole part: "16.16", "32.31", "1.0".
    const std::string total = std::to_string(width);
    const std::string example = std::to_string(width - width / 2) + "." + std::to_string(width / 2);
    return {std::nullopt, "a format is M.N or uM.N with M + N = " + total + ", like " + example};
  }
  ValueReadOptions options;
  options.width = width;
  options.fixed_format = *format;
  const ValueRead read = ReadValue(number, options);
  if (!read) {
    return {std::nullopt, RefusalText(*read.refusal, format, RangeAfter::kColon, width)};
  }
  // Hex, floats and the other forms keep their meaning elsewhere; here only a decimal number
  // makes sense.
  if (read.form != ValueForm::FixedPoint) return {std::nullopt, "not a decimal number"};
  if (read.rounded) {
    return {read.bits, FixedRoundingNote(number, *format, read.bits) + ", the nearest step"};
  }
  return {read.bits, std::string(number) + " in " + TextOf(FixedFormatLabel{*format}) + " exactly"};
}

}  // namespace bitlens
