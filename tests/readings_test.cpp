#include "core/readings.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/core_test_support.h"

namespace bitlens {
namespace {

TEST(OctalTextTest, WritesDigitsWithoutPrefixOrLeadingZeros) {
  EXPECT_EQ(OctalText(0), "0");
  EXPECT_EQ(OctalText(8), "10");
  EXPECT_EQ(OctalText(0xFFFFFFFF), "37777777777");
  EXPECT_EQ(OctalText(0x12345678), "2215053170");
}

TEST(BinaryTextTest, WritesAllDigitsInGroupsOfFour) {
  EXPECT_EQ(BinaryText(0x3F800000), "0011 1111 1000 0000 0000 0000 0000 0000");
  EXPECT_EQ(BinaryText(0), "0000 0000 0000 0000 0000 0000 0000 0000");
  EXPECT_EQ(BinaryText(0x80000001), "1000 0000 0000 0000 0000 0000 0000 0001");
}

TEST(ReverseBytesTest, ExchangesTheOuterAndTheInnerBytes) {
  EXPECT_EQ(ReverseBytes(0x12345678), 0x78563412u);
  EXPECT_EQ(ReverseBytes(0xFF000080), 0x800000FFu);
  for (const std::uint32_t bits : {0u, 0x12345678u, 0xDEADBEEFu, 0x00FF00FFu}) {
    EXPECT_EQ(ReverseBytes(ReverseBytes(bits)), bits) << std::hex << bits;
  }
}

struct SixteenBitRow {
  const char* name;
  std::uint16_t bits;
  const char* text;
};

void PrintTo(const SixteenBitRow& row, std::ostream* out) { *out << row.name; }

using HalfTextTest = ::testing::TestWithParam<SixteenBitRow>;

TEST_P(HalfTextTest, WritesTheShortestTextThatReadsBack) {
  EXPECT_EQ(HalfText(GetParam().bits), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCategories, HalfTextTest,
    ::testing::Values(
        SixteenBitRow{"PositiveZero", 0x0000, "0"}, SixteenBitRow{"NegativeZero", 0x8000, "-0"},
        SixteenBitRow{"SmallestSubnormal", 0x0001, "6e-08"},
        SixteenBitRow{"LargestSubnormal", 0x03FF, "6.1e-05"},
        // 6.1e-05 is nearer the largest subnormal, so one more digit is needed.
        SixteenBitRow{"SmallestNormal", 0x0400, "6.104e-05"}, SixteenBitRow{"One", 0x3C00, "1"},
        SixteenBitRow{"MinusTwo", 0xC000, "-2"}, SixteenBitRow{"OneThird", 0x3555, "0.3333"},
        SixteenBitRow{"OnePointFive", 0x3E00, "1.5"},
        // Plain wins over the equally exact "6.55e+04", being shorter.
        SixteenBitRow{"LargestFinite", 0x7BFF, "65504"},
        SixteenBitRow{"NegativeLargestFinite", 0xFBFF, "-65504"},
        SixteenBitRow{"PositiveInfinity", 0x7C00, "INF"},
        SixteenBitRow{"NegativeInfinity", 0xFC00, "-INF"}, SixteenBitRow{"QuietNan", 0x7E00, "NAN"},
        SixteenBitRow{"NegativeSignallingNan", 0xFC01, "-NAN"}),
    test_support::RowName{});

using Bfloat16TextTest = ::testing::TestWithParam<SixteenBitRow>;

TEST_P(Bfloat16TextTest, WritesTheShortestTextThatReadsBack) {
  EXPECT_EQ(Bfloat16Text(GetParam().bits), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(EdgeCategories, Bfloat16TextTest,
                         ::testing::Values(SixteenBitRow{"PositiveZero", 0x0000, "0"},
                                           SixteenBitRow{"NegativeZero", 0x8000, "-0"},
                                           SixteenBitRow{"SmallestSubnormal", 0x0001, "9e-41"},
                                           SixteenBitRow{"One", 0x3F80, "1"},
                                           SixteenBitRow{"PointOne", 0x3DCD, "0.1"},
                                           SixteenBitRow{"OneOver128", 0x3C00, "0.0078"},
                                           SixteenBitRow{"TwoTo16", 0x4780, "65536"},
                                           SixteenBitRow{"LargestFinite", 0x7F7F, "3.39e+38"},
                                           SixteenBitRow{"NegativeInfinity", 0xFF80, "-INF"},
                                           SixteenBitRow{"QuietNan", 0x7FC0, "NAN"}),
                         test_support::RowName{});

// The value of a half, decoded apart from the code under test.
double HalfValue(std::uint16_t half) {
  const int exponent = (half >> 10) & 0x1F;
  const int fraction = half & 0x3FF;
  const double magnitude =
      exponent == 0 ? std::ldexp(fraction, -24) : std::ldexp(fraction | 0x400, exponent - 25);
  return (half & 0x8000) != 0 ? -magnitude : magnitude;
}

double Bfloat16Value(std::uint16_t value) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(value) << 16);
}

double ReadDouble(const std::string& text) {
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Every finite pattern's text reads strictly between the midpoints to its neighbours (below
// zero the first negative subnormal; above the largest finite the next power of two), and its
// negative is the same text with a minus.
template <class Write, class Decode>
void ExpectEveryTextReadsBack(Write write, Decode decode, std::uint16_t infinity) {
  for (std::uint32_t bits = 0; bits < infinity; ++bits) {
    const auto pattern = static_cast<std::uint16_t>(bits);
    const double value = decode(pattern);
    const double read = ReadDouble(write(pattern));
    const double below = bits == 0 ? -decode(1) : decode(static_cast<std::uint16_t>(bits - 1));
    const double above =
        bits + 1 == infinity ? 2 * value - below : decode(static_cast<std::uint16_t>(bits + 1));
    ASSERT_GT(read, (value + below) / 2) << write(pattern);
    ASSERT_LT(read, (value + above) / 2) << write(pattern);
    const std::uint16_t negative = pattern | 0x8000;
    ASSERT_EQ(write(negative), "-" + write(pattern));
  }
}

TEST(SixteenBitRoundTripTest, EveryHalfReadsBack) {
  ExpectEveryTextReadsBack(HalfText, HalfValue, 0x7C00);
}

TEST(SixteenBitRoundTripTest, EveryBfloat16ReadsBack) {
  ExpectEveryTextReadsBack(Bfloat16Text, Bfloat16Value, 0x7F80);
}

}  // namespace
}  // namespace bitlens
