#include "numbers/readings.h"

#include <charconv>
#include <cstring>
#include <iterator>

#include "numbers/small_float_texts.h"

#include "numbers/float_bits.h"

namespace bitlens {
namespace {

constexpr int kBinaryGroups = 8;  // of four digits

// The four binary digits of each nibble.
constexpr char kNibbleDigits[16][4] = {
    {'0', '0', '0', '0'}, {'0', '0', '0', '1'}, {'0', '0', '1', '0'}, {'0', '0', '1', '1'},
    {'0', '1', '0', '0'}, {'0', '1', '0', '1'}, {'0', '1', '1', '0'}, {'0', '1', '1', '1'},
    {'1', '0', '0', '0'}, {'1', '0', '0', '1'}, {'1', '0', '1', '0'}, {'1', '0', '1', '1'},
    {'1', '1', '0', '0'}, {'1', '1', '0', '1'}, {'1', '1', '1', '0'}, {'1', '1', '1', '1'}};

// Writes the binary digits in groups of four, high first, each group `stride` characters
// after the one before; a group of five gets a blank after its digits.
void WriteBinaryGroups(char* out, std::uint32_t bits, int stride) {
  for (int group = 0; group < kBinaryGroups; ++group) {
    const std::uint32_t nibble = (bits >> (28 - 4 * group)) & 0xFU;
    char* const digits = out + group * stride;
    std::memcpy(digits, kNibbleDigits[nibble], 4);
    if (stride > 4) digits[4] = ' ';
  }
}

std::string_view SmallFloatText(const std::uint32_t* starts, std::uint16_t bits) {
  const std::uint32_t positive = bits & 0x7FFFU;
  const std::uint32_t first = starts[positive] + ((bits & 0x8000U) != 0 ? 0 : 1);
  return {detail::kSmallFloatChars + first, starts[positive + 1] - first};
}

}  // namespace

char* OctalText::operator()(char* at) const { return std::to_chars(at, at + kMost, bits, 8).ptr; }

char* BinaryText::operator()(char* at) const {
  WriteBinaryGroups(at, bits, 5);
  return at + kBinaryGroups * 5 - 1;
}

char* BinaryDigits::operator()(char* at) const {
  WriteBinaryGroups(at, bits, 4);
  return at + kBinaryGroups * 4;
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
