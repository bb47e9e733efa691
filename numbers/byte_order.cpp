#include "numbers/byte_order.h"

#include <algorithm>
#include <array>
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

namespace {

constexpr ByteOrder kSixtyFourBitOrders[] = {ByteOrder::AsItStands, ByteOrder::SwappedInWords,
                                             ByteOrder::WordsReversed, ByteOrder::Reversed,
                                             ByteOrder::HalvesSwapped};
constexpr ByteOrder kByteOrders[] = {ByteOrder::AsItStands, ByteOrder::Reversed};

constexpr int kOrderCount = 5;

// Every order's name at every width that has orders, spelt by the order itself: the value whose
// byte n holds the letter of byte n, put in the order, holds the name's letters from its top.
constexpr auto kNames = [] {
  std::array<std::array<std::array<char, 8>, kOrderCount>, 9> names{};  // by width / 8
  for (int bytes = 2; bytes <= 8; ++bytes) {
    std::uint64_t letters = 0;
    for (int n = 0; n < bytes; ++n) {
      letters |= std::uint64_t(static_cast<unsigned char>('a' + bytes - 1 - n)) << (8 * n);
    }
    for (int order = 0; order < kOrderCount; ++order) {
      const std::uint64_t spelt = Reorder(static_cast<ByteOrder>(order), letters, 8 * bytes);
      for (int n = 0; n < bytes; ++n) {
        names[static_cast<std::size_t>(bytes)][static_cast<std::size_t>(order)]
             [static_cast<std::size_t>(n)] = static_cast<char>(spelt >> (8 * (bytes - 1 - n)));
      }
    }
  }
  return names;
}();

}  // namespace

std::span<const ByteOrder> ByteOrdersAt(int width) {
  if (width == 64) return kSixtyFourBitOrders;
  if (width % 16 == 0 && width > 16) return kRegisterByteOrders;
  if (width % 8 == 0 && width > 8) return kByteOrders;
  return {};
}

std::string_view ByteOrderName(ByteOrder order, int width) {
  const auto& name = kNames[static_cast<std::size_t>(width / 8)][static_cast<std::size_t>(order)];
  return {name.data(), static_cast<std::size_t>(width / 8)};
}

std::optional<ByteOrder> ParseByteOrder(std::string_view name, int width) {
  for (const ByteOrder order : ByteOrdersAt(width)) {
    if (MatchesLowerCase(name, ByteOrderName(order, width))) return order;
  }
  return std::nullopt;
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
