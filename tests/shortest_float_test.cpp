#include "numbers/shortest_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace bitlens {
namespace {

std::string_view LibraryText(char (&buffer)[32], std::uint32_t bits) {
  return {buffer, std::to_chars(std::begin(buffer), std::end(buffer), std::bit_cast<float>(bits)).ptr};
}

// Against std::to_chars: both ends and the middle of every exponent, the smallest significands
// (where the candidates have fewest digits), whole numbers that print in full, and a sweep of
// both signs. tools/float_text_check --shortest compares all 2^32.
TEST(ShortestFloatTest, WritesWhatToCharsWrites) {
  std::vector<std::uint32_t> patterns;
  for (std::uint32_t field = 0; field < 255; ++field) {
    for (const std::uint32_t fraction : {0U, 1U, 2U, 7U, 8U, 0x40'0000U, 0x7F'FFFEU, 0x7F'FFFFU}) {
      patterns.push_back(field << 23 | fraction);
    }
  }
  for (const float whole : {1.0F, 1000.0F, 16777216.0F, 123456790.0F, 1e10F, 3.4028235e38F}) {
    patterns.push_back(std::bit_cast<std::uint32_t>(whole));
  }
  for (std::uint64_t bits = 0; bits < 0x7F80'0000U; bits += 40'009) {
    patterns.push_back(static_cast<std::uint32_t>(bits));
  }
  for (const std::uint32_t pattern : patterns) {
    for (const std::uint32_t bits : {pattern, pattern | 0x8000'0000U}) {
      char expected[32];
      char written[32];
      const std::string_view text(written, PutShortestFloat(written, bits));
      ASSERT_EQ(text, LibraryText(expected, bits)) << std::hex << bits;
    }
  }
}

}  // namespace
}  // namespace bitlens
