/*
 * Checks how single-precision bit patterns are taken apart and written. DissectFloat and
 * ClassifyFloat give the class, sign, fields, power, NaN payload and the step to the next float
 * up, and ExactFloatText, ShortestFloatText and HexFloatText give three texts of the value. A
 * parameterised table covers one pattern of each edge category, mostly with both signs. Property
 * tests then run over edge patterns and a strided sample of finite patterns. The exact text must
 * equal the standard library's fixed digits and read back to the same double, the shortest and hex
 * texts must read back to the same float bits, and step_up_power must equal the distance to
 * std::nextafter toward infinity.
 */
#include "numbers/float_anatomy.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "numbers/text_out.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

// The smallest subnormal, 2^-149, has 149 digits after the point.
const std::string kSmallestSubnormal =
    "0.0000000000000000000000000000000000000000000014012984643248170709237295832899161312802619"
    "4187651577175706828388979108268586060148663818836212158203125";
// The largest subnormal and the smallest normal agree in their first seven significant digits, so
// the shortest texts need eight to tell them apart.
const std::string kLargestSubnormal =
    "0.0000000000000000000000000000000000000117549421069244107548702944484928734882705242874589"
    "3333857174530571588870475618904265502351336181163787841796875";
// 2^-126 ends its exact text 126 digits after the point, as 2^-n always ends n digits in.
const std::string kSmallestNormal =
    "0.0000000000000000000000000000000000000117549435082228750796873653722224567781866555677208"
    "75215087517062784172594547271728515625";

// One pattern of each edge category and everything the anatomy says of it.
struct AnatomyRow {
  const char* name;
  std::uint32_t bits;
  FloatClass float_class;
  std::uint32_t exponent_field;
  // The unbiased exponent is -126 for zeros and subnormals, as for the smallest normal. It is 128
  // for infinities and NaNs, one past the largest finite power 127.
  int power;
  // The fraction without its top bit, so 0x7FC01234 gives 0x1234 and the all-ones pattern gives
  // 0x3FFFFF. A signalling NaN such as 0x7FA00005 keeps its 0x200005, with that top bit clear.
  std::uint32_t nan_payload;
  // The power of two of the gap from this value to the next float up. It is empty for infinities
  // and NaNs, and -149 for zeros and subnormals, whose gap is the smallest subnormal.
  std::optional<int> step_up_power;
  // A std::string rather than a pointer, so rows can build it as "-" plus a constant.
  std::string exact;
  const char* shortest;
  const char* hex;
};

// GoogleTest prints a parameter through a PrintTo found by argument lookup; printing only the name
// keeps failure messages short.
void PrintTo(const AnatomyRow& row, std::ostream* out) { *out << row.name; }

using FloatAnatomyTest = ::testing::TestWithParam<AnatomyRow>;

TEST_P(FloatAnatomyTest, TakesThePatternApart) {
  const AnatomyRow& row = GetParam();
  // DissectFloat and ClassifyFloat must agree on the class for every row.
  const FloatAnatomy anatomy = DissectFloat(row.bits);
  EXPECT_EQ(anatomy.float_class, row.float_class);
  EXPECT_EQ(ClassifyFloat(row.bits), row.float_class);
  // negative comes straight from bit 31, NaNs and zeros included.
  EXPECT_EQ(anatomy.negative, (row.bits >> 31) != 0);
  EXPECT_EQ(anatomy.exponent_field, row.exponent_field);
  // fraction_field is the low 23 bits whatever the class.
  EXPECT_EQ(anatomy.fraction_field, row.bits & 0x7FFFFF);
  EXPECT_EQ(anatomy.power, row.power);
  EXPECT_EQ(anatomy.nan_payload, row.nan_payload);
  EXPECT_EQ(anatomy.step_up_power, row.step_up_power);
}

TEST_P(FloatAnatomyTest, WritesExactShortestAndHexTexts) {
  const AnatomyRow& row = GetParam();
  // Exact text writes every digit of the value, the shortest text the fewest digits that read back
  // to it, and hex the binary significand with its power. Infinities and NaNs write the same in
  // all three.
  EXPECT_EQ(TextOf(ExactFloatText{row.bits}), row.exact);
  EXPECT_EQ(TextOf(ShortestFloatText{row.bits}), row.shortest);
  EXPECT_EQ(TextOf(HexFloatText{row.bits}), row.hex);
}

// Worked steps: 1 has gap 2^-23, but -1 moves up toward zero into the binade below, with gap
// 2^-24. 0.1 has power -4 and gap 2^(-4-23) = 2^-27, and the largest finite has gap 2^(127-23) =
// 2^104. Subnormal hex keeps the 0x0. form with p-126, and every NaN or infinity writes as NAN or
// INF with its sign.
INSTANTIATE_TEST_SUITE_P(
    EdgeCategories, FloatAnatomyTest,
    ::testing::Values(AnatomyRow{.name = "PositiveZero",
                                 .bits = 0x00000000,
                                 .float_class = FloatClass::Zero,
                                 .exponent_field = 0,
                                 .power = -126,
                                 .nan_payload = 0,
                                 .step_up_power = -149,
                                 .exact = "0",
                                 .shortest = "0",
                                 .hex = "0x0p+0"},
                      AnatomyRow{.name = "NegativeZero",
                                 .bits = 0x80000000,
                                 .float_class = FloatClass::Zero,
                                 .exponent_field = 0,
                                 .power = -126,
                                 .nan_payload = 0,
                                 .step_up_power = -149,
                                 .exact = "-0",
                                 .shortest = "-0",
                                 .hex = "-0x0p+0"},
                      AnatomyRow{.name = "SmallestSubnormal",
                                 .bits = 0x00000001,
                                 .float_class = FloatClass::Subnormal,
                                 .exponent_field = 0,
                                 .power = -126,
                                 .nan_payload = 0,
                                 .step_up_power = -149,
                                 .exact = kSmallestSubnormal,
                                 .shortest = "1e-45",
                                 .hex = "0x0.000002p-126"},
                      AnatomyRow{.name = "NegativeSmallestSubnormal",
                                 .bits = 0x80000001,
                                 .float_class = FloatClass::Subnormal,
                                 .exponent_field = 0,
                                 .power = -126,
                                 .nan_payload = 0,
                                 .step_up_power = -149,
                                 .exact = "-" + kSmallestSubnormal,
                                 .shortest = "-1e-45",
                                 .hex = "-0x0.000002p-126"},
                      AnatomyRow{.name = "LargestSubnormal",
                                 .bits = 0x007FFFFF,
                                 .float_class = FloatClass::Subnormal,
                                 .exponent_field = 0,
                                 .power = -126,
                                 .nan_payload = 0,
                                 .step_up_power = -149,
                                 .exact = kLargestSubnormal,
                                 .shortest = "1.1754942e-38",
                                 .hex = "0x0.fffffep-126"},
                      AnatomyRow{.name = "SmallestNormal",
                                 .bits = 0x00800000,
                                 .float_class = FloatClass::Normal,
                                 .exponent_field = 1,
                                 .power = -126,
                                 .nan_payload = 0,
                                 .step_up_power = -149,
                                 .exact = kSmallestNormal,
                                 .shortest = "1.1754944e-38",
                                 .hex = "0x1p-126"},
                      // Up from a negative power of two lies the binade below, but below the
                      // smallest normal the subnormals keep its step.
                      AnatomyRow{.name = "NegativeSmallestNormal",
                                 .bits = 0x80800000,
                                 .float_class = FloatClass::Normal,
                                 .exponent_field = 1,
                                 .power = -126,
                                 .nan_payload = 0,
                                 .step_up_power = -149,
                                 .exact = "-" + kSmallestNormal,
                                 .shortest = "-1.1754944e-38",
                                 .hex = "-0x1p-126"},
                      AnatomyRow{.name = "One",
                                 .bits = 0x3F800000,
                                 .float_class = FloatClass::Normal,
                                 .exponent_field = 127,
                                 .power = 0,
                                 .nan_payload = 0,
                                 .step_up_power = -23,
                                 .exact = "1",
                                 .shortest = "1",
                                 .hex = "0x1p+0"},
                      AnatomyRow{.name = "MinusOne",
                                 .bits = 0xBF800000,
                                 .float_class = FloatClass::Normal,
                                 .exponent_field = 127,
                                 .power = 0,
                                 .nan_payload = 0,
                                 .step_up_power = -24,
                                 .exact = "-1",
                                 .shortest = "-1",
                                 .hex = "-0x1p+0"},
                      AnatomyRow{.name = "PointOne",
                                 .bits = 0x3DCCCCCD,
                                 .float_class = FloatClass::Normal,
                                 .exponent_field = 123,
                                 .power = -4,
                                 .nan_payload = 0,
                                 .step_up_power = -27,
                                 .exact = "0.100000001490116119384765625",
                                 .shortest = "0.1",
                                 .hex = "0x1.99999ap-4"},
                      AnatomyRow{.name = "OnePointFive",
                                 .bits = 0x3FC00000,
                                 .float_class = FloatClass::Normal,
                                 .exponent_field = 127,
                                 .power = 0,
                                 .nan_payload = 0,
                                 .step_up_power = -23,
                                 .exact = "1.5",
                                 .shortest = "1.5",
                                 .hex = "0x1.8p+0"},
                      AnatomyRow{.name = "LargestFinite",
                                 .bits = 0x7F7FFFFF,
                                 .float_class = FloatClass::Normal,
                                 .exponent_field = 254,
                                 .power = 127,
                                 .nan_payload = 0,
                                 .step_up_power = 104,
                                 .exact = "340282346638528859811704183484516925440",
                                 .shortest = "3.4028235e+38",
                                 .hex = "0x1.fffffep+127"},
                      AnatomyRow{.name = "NegativeLargestFinite",
                                 .bits = 0xFF7FFFFF,
                                 .float_class = FloatClass::Normal,
                                 .exponent_field = 254,
                                 .power = 127,
                                 .nan_payload = 0,
                                 .step_up_power = 104,
                                 .exact = "-340282346638528859811704183484516925440",
                                 .shortest = "-3.4028235e+38",
                                 .hex = "-0x1.fffffep+127"},
                      AnatomyRow{.name = "PositiveInfinity",
                                 .bits = 0x7F800000,
                                 .float_class = FloatClass::Infinity,
                                 .exponent_field = 255,
                                 .power = 128,
                                 .nan_payload = 0,
                                 .step_up_power = std::nullopt,
                                 .exact = "INF",
                                 .shortest = "INF",
                                 .hex = "INF"},
                      AnatomyRow{.name = "NegativeInfinity",
                                 .bits = 0xFF800000,
                                 .float_class = FloatClass::Infinity,
                                 .exponent_field = 255,
                                 .power = 128,
                                 .nan_payload = 0,
                                 .step_up_power = std::nullopt,
                                 .exact = "-INF",
                                 .shortest = "-INF",
                                 .hex = "-INF"},
                      AnatomyRow{.name = "QuietNanWithPayload",
                                 .bits = 0x7FC01234,
                                 .float_class = FloatClass::QuietNan,
                                 .exponent_field = 255,
                                 .power = 128,
                                 .nan_payload = 0x1234,
                                 .step_up_power = std::nullopt,
                                 .exact = "NAN",
                                 .shortest = "NAN",
                                 .hex = "NAN"},
                      AnatomyRow{.name = "NegativeQuietNanAllOnes",
                                 .bits = 0xFFFFFFFF,
                                 .float_class = FloatClass::QuietNan,
                                 .exponent_field = 255,
                                 .power = 128,
                                 .nan_payload = 0x3FFFFF,
                                 .step_up_power = std::nullopt,
                                 .exact = "-NAN",
                                 .shortest = "-NAN",
                                 .hex = "-NAN"},
                      AnatomyRow{.name = "SignallingNanWithPayload",
                                 .bits = 0x7FA00005,
                                 .float_class = FloatClass::SignallingNan,
                                 .exponent_field = 255,
                                 .power = 128,
                                 .nan_payload = 0x200005,
                                 .step_up_power = std::nullopt,
                                 .exact = "NAN",
                                 .shortest = "NAN",
                                 .hex = "NAN"},
                      AnatomyRow{.name = "NegativeSignallingNan",
                                 .bits = 0xFF800001,
                                 .float_class = FloatClass::SignallingNan,
                                 .exponent_field = 255,
                                 .power = 128,
                                 .nan_payload = 1,
                                 .step_up_power = std::nullopt,
                                 .exact = "-NAN",
                                 .shortest = "-NAN",
                                 .hex = "-NAN"}),
    test_support::RowName{});

// The two NaN kinds are named apart, with the quiet or signalling word first.
TEST(FloatClassNameTest, NamesEveryClass) {
  EXPECT_EQ(FloatClassName(FloatClass::Zero), "zero");
  EXPECT_EQ(FloatClassName(FloatClass::Subnormal), "subnormal");
  EXPECT_EQ(FloatClassName(FloatClass::Normal), "normal");
  EXPECT_EQ(FloatClassName(FloatClass::Infinity), "infinity");
  EXPECT_EQ(FloatClassName(FloatClass::QuietNan), "quiet NaN");
  EXPECT_EQ(FloatClassName(FloatClass::SignallingNan), "signalling NaN");
}

// --- Inverse properties over a sample of every exponent and many fractions ---

template <class Number>
std::optional<Number> ReadBack(std::string_view text,
                               std::chars_format format = std::chars_format::general) {
  // Reads with std::from_chars and gives nothing unless there was no error and every character was
  // used, so trailing text counts as a failure. The default general format accepts both fixed and
  // exponent forms, so the shortest text reads back whichever form it chose.
  Number value{};
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value, format);
  if (read.ec != std::errc{} || read.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class Check>
void ForSampleOfFinitePatterns(Check check) {
  constexpr std::uint64_t kStride = 99991;  // prime, so the low bits vary too
  // Zero, the smallest and largest subnormals, the smallest normal, both sides of 1 and the two
  // largest finites. Each is tried with the sign bit clear and set.
  const std::uint32_t edges[] = {0x00000000, 0x00000001, 0x007FFFFF, 0x00800000,
                                 0x3F7FFFFF, 0x3F800000, 0x7F7FFFFE, 0x7F7FFFFF};
  for (const std::uint32_t bits : edges) {
    check(bits);
    check(bits | 0x80000000);
  }
  // A 64-bit counter lets the loop step past 0xFFFFFFFF and end. Patterns with an all-ones
  // exponent, that is infinities and NaNs, are skipped.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFF; bits += kStride) {
    const auto pattern = static_cast<std::uint32_t>(bits);
    if ((pattern & 0x7F800000) != 0x7F800000) check(pattern);
  }
}

// The standard library's fixed text of the value widened to double with 149 decimals (a
// single's last digit lies no further), its trailing zeros and a bare point taken off.
std::string LibraryExactText(std::uint32_t bits) {
  // 200 characters hold the widest text: a minus, the 39 integer digits of the largest finite, a
  // point and 149 decimals make 190.
  char buffer[200];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer,
                                     static_cast<double>(std::bit_cast<float>(bits)),
                                     std::chars_format::fixed, 149);
  std::string text(buffer, written.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

TEST(FloatTextRoundTripTest, ExactTextIsTheValueItself) {
  // Every single is exactly a double, so the exact digits read as a double give it back
  // unrounded, which a text short of one digit would not; and they are the library's digits.
  ForSampleOfFinitePatterns([](std::uint32_t bits) {
    // Each sampled pattern checks three things in turn: the same digits as the library, the same
    // value read back, and the plain form.
    const std::string text = TextOf(ExactFloatText{bits});
    ASSERT_EQ(text, LibraryExactText(bits)) << std::hex << "0x" << bits;
    const std::optional<double> back = ReadBack<double>(text);
    ASSERT_TRUE(back.has_value()) << text;
    // The float widened to double, which is the value the text must reproduce exactly.
    const double value = std::bit_cast<float>(bits);
    // Compares the doubles' bit patterns, so a -0 that reads back as 0 would fail.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value))
        << std::hex << "0x" << bits << " as " << text;
    // The exact text never uses exponent notation and never ends its fraction with a zero.
    ASSERT_EQ(text.find('e'), std::string::npos) << text;
    if (text.find('.') != std::string::npos) {
      ASSERT_NE(text.back(), '0') << text;
    }
  });
}

TEST(FloatTextRoundTripTest, ShortestAndHexTextsReadBackToTheSameBits) {
  ForSampleOfFinitePatterns([](std::uint32_t bits) {
    const std::string shortest = TextOf(ShortestFloatText{bits});
    // The shortest text must read back as a float, not a double, to the same bits.
    const std::optional<float> back = ReadBack<float>(shortest);
    ASSERT_TRUE(back.has_value()) << shortest;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), bits) << std::hex << "0x" << bits;

    // from_chars reads hex floats without their "0x".
    std::string hex = TextOf(HexFloatText{bits});
    // Erasing the first "0x" keeps a leading minus, which from_chars accepts, so "-0x1p+0" becomes
    // "-1p+0".
    hex.erase(hex.find("0x"), 2);
    const std::optional<float> hex_back = ReadBack<float>(hex, std::chars_format::hex);
    ASSERT_TRUE(hex_back.has_value()) << hex;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(*hex_back), bits) << std::hex << "0x" << bits;
  });
}

TEST(FloatUlpTest, IsTheDistanceToTheNextFloatUp) {
  ForSampleOfFinitePatterns([](std::uint32_t bits) {
    if (bits == 0x7F7FFFFF) return;  // the next float up is INF
    const float value = std::bit_cast<float>(bits);
    // For a negative value the next float up lies toward zero, which is where -1's smaller step
    // comes from.
    const float next = std::nextafter(value, INFINITY);
    const double distance = static_cast<double>(next) - static_cast<double>(value);  // exact
    // step_up_power must be present for every finite pattern, zeros included.
    const std::optional<int> power = DissectFloat(bits).step_up_power;
    ASSERT_TRUE(power.has_value());
    // ldexp(1.0, power) is 2^power, exact in a double for every power a single's step can have.
    ASSERT_EQ(distance, std::ldexp(1.0, *power)) << std::hex << "0x" << bits;
  });
}

}  // namespace
}  // namespace bitlens
