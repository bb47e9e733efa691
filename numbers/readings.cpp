#include "numbers/readings.h"

#include <charconv>
#include <cstring>
#include <iterator>

#include "numbers/small_float_texts.h"

#include "numbers/float_bits.h"

namespace bitlens {
namespace {

// The four binary digits of each nibble.
constexpr char kNibbleDigits[16][4] = {
    {'0', '0', '0', '0'}, {'0', '0', '0', '1'}, {'0', '0', '1', '0'}, {'0', '0', '1', '1'},
    {'0', '1', '0', '0'}, {'0', '1', '0', '1'}, {'0', '1', '1', '0'}, {'0', '1', '1', '1'},
    {'1', '0', '0', '0'}, {'1', '0', '0', '1'}, {'1', '0', '1', '0'}, {'1', '0', '1', '1'},
    {'1', '1', '0', '0'}, {'1', '1', '0', '1'}, {'1', '1', '1', '0'}, {'1', '1', '1', '1'}};

// The binary digits high first, a group of four at a time after the first, which holds the
// one to four digits left over; `blank` between the groups when it is not 0.
[[gnu::always_inline]] inline char* PutBinaryGroups(char* at, std::uint64_t bits, int width,
                                                    char blank) {
  const int first = width - 4 * ((width - 1) / 4);
  if (first == 4) {
    std::memcpy(at, kNibbleDigits[(bits >> (width - 4)) & 0xFU], 4);
    at += 4;
  } else {
    for (int bit = width - 1; bit >= width - first; --bit) {
      *at++ = static_cast<char>('0' + ((bits >> bit) & 1U));
    }
  }
  for (int shift = width - first - 4; shift >= 0; shift -= 4) {
    if (blank != 0) *at++ = blank;
    std::memcpy(at, kNibbleDigits[(bits >> shift) & 0xFU], 4);
    at += 4;
  }
  return at;
}

std::string_view SmallFloatText(const std::uint32_t* starts, std::uint16_t bits) {
  const std::uint32_t positive = bits & 0x7FFFU;
  const std::uint32_t first = starts[positive] + ((bits & 0x8000U) != 0 ? 0 : 1);
  return {detail::kSmallFloatChars + first, starts[positive + 1] - first};
}

}  // namespace

char* OctalText::operator()(char* at) const { return std::to_chars(at, at + kMost, bits, 8).ptr; }

// The 32 bits of the register, the most written, with the width a constant.
char* BinaryText::operator()(char* at) const {
  return width == 32 ? PutBinaryGroups(at, bits, 32, ' ') : PutBinaryGroups(at, bits, width, ' ');
}

char* BinaryDigits::operator()(char* at) const {
  return width == 32 ? PutBinaryGroups(at, bits, 32, 0) : PutBinaryGroups(at, bits, width, 0);
}

std::string_view HalfText(std::uint16_t half) {
  return SmallFloatText(detail::kHalfTextStarts, half);
}

std::string_view Bfloat16Text(std::uint16_t value) {
  return SmallFloatText(detail::kBfloat16TextStarts, value);
}

std::uint32_t Reversed(std::uint32_t bits) {
  return (bits >> 24) | ((bits >> 8) & 0x0000'FF00U) | ((bits << 8) & 0x00FF'0000U) | (bits << 24);
}

}  // namespace bitlens
