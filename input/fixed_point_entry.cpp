#include "input/fixed_point_entry.h"

#include "input/value_reader.h"
#include "numbers/fixed_point.h"
#include "numbers/text_out.h"

namespace bitlens {

FixedPointEntry ReadFixedPointEntry(std::string_view format_name, std::string_view number) {
  const std::optional<FixedFormat> format = ParseFixedFormat(format_name);
  if (!format) return {std::nullopt, "a format is M.N or uM.N with M + N = 32, like 16.16"};
  ValueReadOptions options;
  options.fixed_format = *format;
  const ValueRead read = ReadValue(number, options);
  if (!read) {
    return {std::nullopt, RefusalText(*read.refusal, format, RangeAfter::kColon)};
  }
  // Hex, floats and the other forms keep their meaning elsewhere; here only a decimal number
  // makes sense.
  if (read.form != ValueForm::FixedPoint) return {std::nullopt, "not a decimal number"};
  const auto bits = static_cast<std::uint32_t>(read.bits);  // fixed point is 32 bits
  if (read.rounded) {
    return {bits, FixedRoundingNote(number, *format, bits) + ", the nearest step"};
  }
  return {bits, std::string(number) + " in " + TextOf(FixedFormatLabel{*format}) + " exactly"};
}

}  // namespace bitlens
