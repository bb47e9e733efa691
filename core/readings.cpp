/*
 * Formats the register as octal, grouped binary, and 16-bit half and bfloat16 texts, and reverses
 * its byte order.
 */
#include "core/readings.h"

#include <charconv>
#include <iterator>

#include "core/small_float_texts.h"

namespace bitlens {
namespace {

std::string_view SmallFloatText(const std::uint32_t* starts, std::uint16_t bits) {
  const std::uint32_t positive = bits & 0x7FFFU;
  // Each 15-bit magnitude has one stored text, from starts[positive] up to where the next begins.
  // A positive pattern skips the first character, which only the negative one keeps.
  const std::uint32_t first = starts[positive] + ((bits & 0x8000U) != 0 ? 0 : 1);
  return {detail::kSmallFloatChars + first, starts[positive + 1] - first};
}

}  // namespace

std::string OctalText(std::uint32_t bits) {
  char buffer[16];
  const auto written = std::to_chars(std::begin(buffer), std::end(buffer), bits, 8);
  return std::string(buffer, written.ptr);
}

std::string BinaryText(std::uint32_t bits) {
  std::string text;
  text.reserve(39);
  for (int bit = 31; bit >= 0; --bit) {
    text += ((bits >> bit) & 1) != 0 ? '1' : '0';
    // A space follows every fourth digit but the last, giving 32 digits and 7 spaces, 39 in all.
    if (bit % 4 == 0 && bit > 0) text += ' ';
  }
  return text;
}

std::string_view HalfText(std::uint16_t half) {
  return SmallFloatText(detail::kHalfTextStarts, half);
}

std::string_view Bfloat16Text(std::uint16_t value) {
  return SmallFloatText(detail::kBfloat16TextStarts, value);
}

std::uint32_t ReverseBytes(std::uint32_t bits) {
  // For example, 0x12345678 becomes 0x78563412.
  return (bits >> 24) | ((bits >> 8) & 0x0000'FF00U) | ((bits << 8) & 0x00FF'0000U) | (bits << 24);
}

}  // namespace bitlens
