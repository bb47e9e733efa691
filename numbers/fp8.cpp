#include "numbers/fp8.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <string_view>

#include "numbers/float_bits.h"

namespace bitlens {
namespace {

constexpr std::uint8_t kSignBit = 0x80;

char* PutNonFinite(char* at, std::uint8_t bits, bool nan) {
  const std::string_view text = NonFiniteText((bits & kSignBit) != 0, nan);
  return std::copy(text.begin(), text.end(), at);
}

// The exact digits of significand * 2^power for the few bits of an 8-bit float: a whole
// number below 2^16, or at most 16 digits after the point, all within 64 bits.
char* PutScaled(char* at, std::uint32_t significand, int power) {
  if (significand == 0) {
    *at = '0';
    return at + 1;
  }
  const int zeros = std::countr_zero(significand);
  significand >>= zeros;
  power += zeros;
  if (power >= 0) return std::to_chars(at, at + 8, significand << power).ptr;
  // significand / 2^count is its whole part and a fraction with exactly `count` digits, those
  // of fraction * 5^count.
  const int count = -power;
  at = std::to_chars(at, at + 8, significand >> count).ptr;
  *at++ = '.';
  std::uint64_t digits = significand & ((1U << count) - 1);
  for (int n = 0; n < count; ++n) digits *= 5;
  char* const end = at + count;
  for (char* digit = end; digit != at; digits /= 10) {
    *--digit = static_cast<char>('0' + digits % 10);
  }
  return end;
}

// A finite 8-bit float with `fraction_bits` fraction bits and the given bias.
char* PutFinite(char* at, std::uint8_t bits, int fraction_bits, int bias) {
  if ((bits & kSignBit) != 0) *at++ = '-';
  const auto fraction_mask = static_cast<std::uint32_t>((1U << fraction_bits) - 1);
  const std::uint32_t fraction = bits & fraction_mask;
  const auto field = static_cast<int>((bits & 0x7FU) >> fraction_bits);
  if (field == 0) return PutScaled(at, fraction, 1 - bias - fraction_bits);
  return PutScaled(at, fraction | (fraction_mask + 1), field - bias - fraction_bits);
}

}  // namespace

char* E4M3Text::operator()(char* at) const {
  if ((bits & 0x7F) == 0x7F) return PutNonFinite(at, bits, true);
  return PutFinite(at, bits, 3, 7);
}

char* E5M2Text::operator()(char* at) const {
  if ((bits & 0x7C) == 0x7C) return PutNonFinite(at, bits, (bits & 0x03) != 0);
  return PutFinite(at, bits, 2, 15);
}

}  // namespace bitlens
