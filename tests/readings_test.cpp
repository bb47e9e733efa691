#include "numbers/readings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/text_out.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

TEST(OctalTextTest, WritesDigitsWithoutPrefixOrLeadingZeros) {
  EXPECT_EQ(TextOf(OctalText{0}), "0");
  EXPECT_EQ(TextOf(OctalText{8}), "10");
  EXPECT_EQ(TextOf(OctalText{0xFFFFFFFF}), "37777777777");
  EXPECT_EQ(TextOf(OctalText{0x12345678}), "2215053170");
}

TEST(BinaryTextTest, WritesAllDigitsInGroupsOfFour) {
  EXPECT_EQ(TextOf(BinaryText{0x3F800000}), "0011 1111 1000 0000 0000 0000 0000 0000");
  EXPECT_EQ(TextOf(BinaryText{0}), "0000 0000 0000 0000 0000 0000 0000 0000");
  EXPECT_EQ(TextOf(BinaryText{0x80000001}), "1000 0000 0000 0000 0000 0000 0000 0001");
}

TEST(BinaryTextTest, AppendsTheDigitsAloneAfterWhatIsThere) {
  std::string out = "binary ";
  Append(out, BinaryDigits{0x3F800001});
  EXPECT_EQ(out, "binary 00111111100000000000000000000001");
}

TEST(ReverseBytesTest, ExchangesTheOuterAndTheInnerBytes) {
  EXPECT_EQ(Reversed(0x12345678), 0x78563412u);
  EXPECT_EQ(Reversed(0xFF000080), 0x800000FFu);
  for (const std::uint32_t bits : {0u, 0x12345678u, 0xDEADBEEFu, 0x00FF00FFu}) {
    EXPECT_EQ(Reversed(Reversed(bits)), bits) << std::hex << bits;
  }
}

struct SixteenBitRow {
  const char* name;
  std::uint16_t bits;
  std::string_view text;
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
        // 2^-6: the neighbour below is nearer than the one above, so "0.01562", the nearest
        // five-decimal text, falls outside; "0.01563" reads back.
        SixteenBitRow{"PowerOfTwoNearerBelow", 0x2400, "0.01563"},
        // Exactly 10000: "9999" would read back too, but is not the nearest whole number.
        SixteenBitRow{"TenThousand", 0x70E2, "10000"},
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
                                           // Powers of two whose nearest three-digit text
                                           // lies beyond the nearer neighbour below.
                                           SixteenBitRow{"TwoToMinus119", 0x0400, "1.51e-36"},
                                           SixteenBitRow{"TwoTo64", 0x5F80, "1.85e+19"},
                                           SixteenBitRow{"LargestFinite", 0x7F7F, "3.39e+38"},
                                           SixteenBitRow{"NegativeInfinity", 0xFF80, "-INF"},
                                           SixteenBitRow{"QuietNan", 0x7FC0, "NAN"}),
                         test_support::RowName{});

// The writers of many words at once give each word kSmallFloatTextMost characters of room.
TEST(SmallFloatTextTest, NoTextIsLongerThanItsRoom) {
  std::size_t longest = 0;
  for (std::uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
    const auto word = static_cast<std::uint16_t>(bits);
    longest = std::max({longest, HalfText(word).size(), Bfloat16Text(word).size()});
  }
  EXPECT_EQ(longest, kSmallFloatTextMost);
}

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

// --- The expected 16-bit texts, found in exact decimal digits apart from the generator ---

// A positive number as its decimal digits, without leading or trailing zeros, and the power of
// ten of the first digit: {"15625", -2} is 0.015625.
struct DecimalDigits {
  std::string digits;
  int exponent;
};

void MultiplyDigits(std::string& digits, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    carry += static_cast<std::uint64_t>(*digit - '0') * factor;
    *digit = static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  for (; carry != 0; carry /= 10) {
    digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
  }
}

// The digits of 2^n or 5^n, kept as they are made.
const std::string& PowerDigits(std::uint32_t base, int n) {
  static std::vector<std::string> twos{"1"};
  static std::vector<std::string> fives{"1"};
  std::vector<std::string>& powers = base == 2 ? twos : fives;
  while (static_cast<int>(powers.size()) <= n) {
    std::string next = powers.back();
    MultiplyDigits(next, base);
    powers.push_back(std::move(next));
  }
  return powers[static_cast<std::size_t>(n)];
}

// Every digit of a positive double whose significand needs at most 32 bits.
DecimalDigits ExactDigits(double value) {
  int exponent = 0;
  auto significand = static_cast<std::uint64_t>(std::ldexp(std::frexp(value, &exponent), 53));
  int power = exponent - 53;
  for (; significand % 2 == 0; significand /= 2) ++power;
  // significand * 2^power, or below 1 significand * 5^-power / 10^-power.
  std::string digits = power >= 0 ? PowerDigits(2, power) : PowerDigits(5, -power);
  MultiplyDigits(digits, static_cast<std::uint32_t>(significand));
  int last = std::min(power, 0);  // the power of ten of the last digit
  for (; digits.back() == '0'; digits.pop_back()) ++last;
  return {digits, last + static_cast<int>(digits.size()) - 1};
}

int Compare(const DecimalDigits& a, const DecimalDigits& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  for (std::size_t n = 0; n < std::max(a.digits.size(), b.digits.size()); ++n) {
    const char digit_a = n < a.digits.size() ? a.digits[n] : '0';
    const char digit_b = n < b.digits.size() ? b.digits[n] : '0';
    if (digit_a != digit_b) return digit_a < digit_b ? -1 : 1;
  }
  return 0;
}

// The numbers that read back as the value: between the midpoints to its neighbours, and on
// them when ties go to the value (its last bit is 0).
struct ReadsBackInterval {
  DecimalDigits low;
  DecimalDigits high;
  bool closed;

  bool Holds(const DecimalDigits& number) const {
    const int above_low = Compare(number, low);
    const int below_high = Compare(high, number);
    return closed ? above_low >= 0 && below_high >= 0 : above_low > 0 && below_high > 0;
  }
};

// Of the multiples of 10^last, the one nearest the value that reads back, if either of the
// two around the value does; on an exact tie the one with the even last digit.
std::optional<DecimalDigits> NearestOnGrid(const DecimalDigits& value, int last,
                                           const ReadsBackInterval& interval) {
  const int kept = value.exponent - last + 1;  // digits at or above 10^last
  if (kept >= static_cast<int>(value.digits.size())) return value;
  std::string head;
  std::string rest;  // the digits below 10^last, as a fraction of it
  if (kept > 0) {
    head = value.digits.substr(0, static_cast<std::size_t>(kept));
    rest = value.digits.substr(static_cast<std::size_t>(kept));
  } else {
    rest = std::string(static_cast<std::size_t>(-kept), '0') + value.digits;
  }

  std::optional<DecimalDigits> down;
  if (!head.empty()) {
    DecimalDigits number{head, value.exponent};
    while (number.digits.back() == '0') number.digits.pop_back();
    down = number;
  }
  DecimalDigits up{head.empty() ? "1" : head, head.empty() ? last : value.exponent};
  if (!head.empty()) {
    std::size_t digit = up.digits.size();
    while (digit > 0 && up.digits[digit - 1] == '9') up.digits[--digit] = '0';
    if (digit == 0) {
      up.digits.insert(up.digits.begin(), '1');
      ++up.exponent;
    } else {
      ++up.digits[digit - 1];
    }
    while (up.digits.back() == '0') up.digits.pop_back();
  }

  const bool down_holds = down && interval.Holds(*down);
  const bool up_holds = interval.Holds(up);
  if (down_holds && up_holds) {
    const int against_half = rest.compare("5");
    if (against_half == 0) return (head.back() - '0') % 2 == 0 ? down : up;
    return against_half < 0 ? down : up;
  }
  if (down_holds) return down;
  if (up_holds) return up;
  return std::nullopt;
}

std::string ScientificText(const DecimalDigits& number) {
  std::string text(1, number.digits[0]);
  if (number.digits.size() > 1) {
    text += '.';
    text.append(number.digits, 1);
  }
  text += number.exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(number.exponent);
  text += static_cast<char>('0' + magnitude / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

std::string PlainText(const DecimalDigits& number) {
  const auto size = static_cast<int>(number.digits.size());
  std::string text;
  if (number.exponent < 0) {
    text = "0.";
    text.append(static_cast<std::size_t>(-number.exponent - 1), '0');
    text += number.digits;
  } else {
    text = number.digits;
    if (number.exponent >= size - 1) {
      text.append(static_cast<std::size_t>(number.exponent - size + 1), '0');
    } else {
      text.insert(static_cast<std::size_t>(number.exponent + 1), 1, '.');
    }
  }
  return text;
}

// The text of a positive value between its neighbours: of the nearest scientific text with
// the fewest digits and the nearest plain text with the fewest decimals that read back, the
// shorter, plain on a tie.
std::string ExpectedText(double value, double below, double above, bool ties_to_value) {
  const DecimalDigits exact = ExactDigits(value);
  const ReadsBackInterval interval{ExactDigits((value + below) / 2),
                                   ExactDigits((value + above) / 2), ties_to_value};
  std::string scientific;
  for (int digits = 1; scientific.empty(); ++digits) {
    const auto nearest = NearestOnGrid(exact, exact.exponent - digits + 1, interval);
    if (nearest) scientific = ScientificText(*nearest);
  }
  for (int decimals = 0; decimals + 2 <= static_cast<int>(scientific.size()); ++decimals) {
    if (const auto nearest = NearestOnGrid(exact, -decimals, interval)) {
      const std::string plain = PlainText(*nearest);
      return plain.size() <= scientific.size() ? plain : scientific;
    }
  }
  return scientific;
}

// Every finite pattern's text is the one found above in exact digits, it reads back as a
// double strictly between the midpoints to its neighbours (below zero the first negative
// subnormal; above the largest finite the next power of two), and its negative is the same
// text with a minus.
template <class Write, class Decode>
void ExpectEveryTextIsTheShortestThatReadsBack(Write write, Decode decode, std::uint16_t infinity) {
  for (std::uint32_t bits = 0; bits < infinity; ++bits) {
    const auto pattern = static_cast<std::uint16_t>(bits);
    const double value = decode(pattern);
    const double below = bits == 0 ? -decode(1) : decode(static_cast<std::uint16_t>(bits - 1));
    const double above =
        bits + 1 == infinity ? 2 * value - below : decode(static_cast<std::uint16_t>(bits + 1));
    const std::string text(write(pattern));
    if (bits != 0) {
      ASSERT_EQ(text, ExpectedText(value, below, above, bits % 2 == 0)) << std::hex << bits;
    }
    const double read = ReadDouble(text);
    ASSERT_GT(read, (value + below) / 2) << text;
    ASSERT_LT(read, (value + above) / 2) << text;
    ASSERT_EQ(write(pattern | 0x8000), "-" + text);
  }
}

TEST(SixteenBitRoundTripTest, EveryHalfIsTheShortestThatReadsBack) {
  ExpectEveryTextIsTheShortestThatReadsBack(HalfText, HalfValue, 0x7C00);
}

TEST(SixteenBitRoundTripTest, EveryBfloat16IsTheShortestThatReadsBack) {
  ExpectEveryTextIsTheShortestThatReadsBack(Bfloat16Text, Bfloat16Value, 0x7F80);
}

}  // namespace
}  // namespace bitlens
