#include "numbers/byte_order.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>

#include "numbers/ascii.h"
#include "numbers/float_anatomy.h"
#include "numbers/float_bits.h"
#include "numbers/number_text.h"
#include "numbers/readings.h"
#include "numbers/text_out.h"

namespace bitlens {

std::string_view ByteOrderName(ByteOrder order) {
  switch (order) {
    case ByteOrder::Abcd:
      return "abcd";
    case ByteOrder::Badc:
      return "badc";
    case ByteOrder::Cdab:
      return "cdab";
    case ByteOrder::Dcba:
      return "dcba";
  }
  return "abcd";
}

std::optional<ByteOrder> ParseByteOrder(std::string_view name) {
  for (const ByteOrder order : kAllByteOrders) {
    if (MatchesLowerCase(name, ByteOrderName(order))) return order;
  }
  return std::nullopt;
}

std::uint32_t Reorder(ByteOrder order, std::uint32_t bits) {
  switch (order) {
    case ByteOrder::Abcd:
      return bits;
    case ByteOrder::Badc:
      return ((bits >> 8) & 0x00FF'00FFU) | ((bits << 8) & 0xFF00'FF00U);
    case ByteOrder::Cdab:
      return std::rotl(bits, 16);
    case ByteOrder::Dcba:
      return Reversed(bits);
  }
  return bits;
}

bool LooksLikeMeasurement(std::uint32_t bits) {
  const std::uint32_t field = (bits & kExponentMask) >> 23;
  if (field == 0 || field == 0xFF) return false;  // zero, subnormal, infinity, NaN
  const float value = std::bit_cast<float>(bits);
  const float magnitude = std::fabs(value);
  if (magnitude < 1e-6f || magnitude >= 1e9f) return false;
  // The shortest text's significant digits: every digit but leading zeros, and in scientific
  // form none of the exponent's.
  char text[32];
  const auto end = std::to_chars(std::begin(text), std::end(text), magnitude).ptr;
  int digits = 0;
  bool leading = true;
  for (const char* c = text; c != end && *c != 'e'; ++c) {
    if (*c < '0' || *c > '9') continue;
    if (leading && *c == '0') continue;
    leading = false;
    ++digits;
  }
  // Trailing zeros of a whole number ("1500000") are no measured digits.
  if (std::find(text, end, '.') == end && std::find(text, end, 'e') == end) {
    for (const char* c = end; c != text && c[-1] == '0'; --c) --digits;
  }
  return digits <= 7;
}

std::string ByteOrderItemText(ByteOrder order, std::uint32_t bits) {
  const std::uint32_t ordered = Reorder(order, bits);
  std::string text(ByteOrderName(order));
  text += ": " + DecToHex(ordered, 8) + " (float " + TextOf(ShortestFloatText{ordered}) + ")";
  if (LooksLikeMeasurement(ordered)) text += " \u2713";
  return text;
}

}  // namespace bitlens
