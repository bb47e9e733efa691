/*
 * Checks four double writers (shortest, exact, hex and class name) by running each over chosen and
 * random bit patterns and comparing with independent results. std::to_chars supplies the shortest
 * text, a digit-by-digit schoolbook expansion supplies the exact text, and std::from_chars reads
 * the hex text back. EdgePatterns builds the boundary patterns, and EdgeAndRandomPatterns appends
 * a fixed-seed run of arbitrary ones so a failure repeats. The sweeps skip non-finite patterns,
 * which are checked apart against their fixed spellings. Known texts, and the room each writer's
 * kMost declares, are asserted directly.
 */
#include "numbers/double_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "numbers/text_out.h"

namespace bitlens {
namespace {

// Each writer's text through the adaptor, which writes it into exactly the room its kMost
// promises.
std::string Shortest(std::uint64_t bits) { return TextOf(ShortestDoubleText{bits}); }
std::string Exact(std::uint64_t bits) { return TextOf(ExactDoubleText{bits}); }
std::string Hex(std::uint64_t bits) { return TextOf(HexDoubleText{bits}); }
std::string ClassName(std::uint64_t bits) { return TextOf(DoubleClassName{bits}); }

// Reinterprets the double's storage as its 64-bit pattern, so test inputs can be written as
// literals.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Bit 63, the sign; ORing it into any pattern gives its negative twin.
constexpr std::uint64_t kSign = 0x8000'0000'0000'0000;
// Exponent field all ones with a zero fraction; also the mask IsFinite tests, since a pattern is
// non-finite exactly when all eleven exponent bits are set.
constexpr std::uint64_t kInf = 0x7FF0'0000'0000'0000;
// All-ones exponent with the top fraction bit set, the pattern ClassNames requires to be called a
// quiet NaN.
constexpr std::uint64_t kQuietNan = 0x7FF8'0000'0000'0000;
// Zero exponent with every fraction bit set: 2^-1022 - 2^-1074, one pattern below kSmallestNormal.
constexpr std::uint64_t kLargestSubnormal = 0x000F'FFFF'FFFF'FFFF;
constexpr std::uint64_t kSmallestNormal = 0x0010'0000'0000'0000;
// Exponent field 0x7FE with every fraction bit set, the largest finite magnitude.
constexpr std::uint64_t kLargest = 0x7FEF'FFFF'FFFF'FFFF;

// The exact text worked out one decimal digit at a time, apart from the writer: the
// significand doubled e times, or multiplied by 5 -e times with the point -e digits from the
// right.
std::string SchoolbookExact(std::uint64_t bits) {
  // The 11-bit exponent field; 0 marks zero or a subnormal.
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & 0x000F'FFFF'FFFF'FFFF;
  // Normals carry the hidden bit 52; subnormals do not.
  if (field != 0) significand |= std::uint64_t{1} << 52;
  // The value is significand × 2^power. Subnormals share field 1's exponent, so field 0 counts as
  // 1; 1075 is the bias 1023 plus 52 fraction bits. Example: 1.0 has field 1023 and significand
  // 2^52, so power is -52.
  const int power = (field == 0 ? 1 : field) - 1075;
  std::vector<int> digits;  // the lowest first
  // Splits the significand into decimal digits, lowest first, so multiply can carry upward by
  // appending; a zero significand leaves the vector empty.
  for (; significand != 0; significand /= 10) digits.push_back(static_cast<int>(significand % 10));
  // Multiplies the whole decimal number by 2 or 5 in place; a digit times the factor plus the
  // carry stays below 100, so each carry is one digit and one push at the end suffices.
  const auto multiply = [&digits](int factor) {
    int carry = 0;
    for (int& digit : digits) {
      const int product = digit * factor + carry;
      digit = product % 10;
      carry = product / 10;
    }
    if (carry != 0) digits.push_back(carry);
  };
  // For a positive power, doubling power times gives the whole number exactly.
  for (int n = 0; n < power; ++n) multiply(2);
  // For a negative power, significand × 2^power equals significand × 5^-power / 10^-power.
  // Example: 0.5 is 2^52 × 2^-53, and 2^52 × 5^53 = 5 × 10^52; placing the point 53 digits from
  // the right gives 0.5.
  for (int n = 0; n < -power; ++n) multiply(5);
  std::string text;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    text += static_cast<char>('0' + *digit);
  }
  // A zero significand produced no digits.
  if (text.empty()) text = "0";
  if (power < 0) {
    const auto point = static_cast<std::size_t>(-power);
    // Pads with leading zeros so at least one digit stays before the point: "5" with the point at
    // 1 becomes "05", then "0.5".
    if (text.size() <= point) text.insert(0, point + 1 - text.size(), '0');
    text.insert(text.size() - point, ".");
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // The sign bit alone decides the minus, so negative zero gives "-0".
  return ((bits & kSign) != 0 ? "-" : "") + text;
}

// The patterns at the edges of every class, both signs: zeros, subnormals, the normals'
// ends, powers of two and their neighbours over the exponents, whole numbers about 2^53,
// powers of ten up to 10^22 and their neighbours.
std::vector<std::uint64_t> EdgePatterns() {
  std::vector<std::uint64_t> patterns = {
      0,        1,         2,         3,         kLargestSubnormal, kSmallestNormal,
      kLargest, Bits(1.0), Bits(0.1), Bits(1.5), Bits(0.5)};
  // Every 29th exponent field below 0x7FF, each with the smallest, next and largest fraction, so
  // each step covers a power of two and its neighbours while staying finite.
  for (std::uint64_t field = 0; field < 0x7FF; field += 29) {
    for (const std::uint64_t fraction : {0x0ULL, 0x1ULL, 0xF'FFFF'FFFF'FFFFULL}) {
      patterns.push_back(field << 52 | fraction);
    }
  }
  // Whole numbers on both sides of 2^53 = 9007199254740992, past which doubles no longer hold
  // every integer, so odd ones round on conversion.
  for (std::int64_t whole = 9007199254740990; whole <= 9007199254740998; ++whole) {
    patterns.push_back(Bits(static_cast<double>(whole)));
  }
  // The repeated products stay exact through 10^22, whose odd part 5^22 fits the 53-bit
  // significand. The patterns one below and one above each power probe the decimal rounding
  // boundary, and 1/ten adds reciprocals, all inexact apart from 1.
  double ten = 1.0;
  for (int power = 0; power <= 22; ++power, ten *= 10.0) {
    patterns.push_back(Bits(ten) - 1);
    patterns.push_back(Bits(ten));
    patterns.push_back(Bits(ten) + 1);
    patterns.push_back(Bits(1.0 / ten));
  }
  // Infinity and three NaNs join so the sign copies below give negative non-finite patterns too;
  // the sweeps skip them.
  patterns.insert(patterns.end(), {kInf, kQuietNan, kInf | 1, 0x7FFF'FFFF'FFFF'FFFF});
  // count is fixed before the loop so only the original patterns get a negated copy; with size()
  // in the condition the loop would keep adding.
  const std::size_t count = patterns.size();
  for (std::size_t n = 0; n < count; ++n) patterns.push_back(patterns[n] | kSign);
  return patterns;
}

// The edges and `count` arbitrary patterns.
std::vector<std::uint64_t> EdgeAndRandomPatterns(std::size_t count) {
  std::vector<std::uint64_t> patterns = EdgePatterns();
  // A fixed seed gives the same sequence every run, so a failing pattern can be reproduced.
  std::mt19937_64 random(20261215);
  for (std::size_t n = 0; n < count; ++n) patterns.push_back(random());
  return patterns;
}

// Finite unless all exponent bits are set, which excludes infinities and every NaN.
bool IsFinite(std::uint64_t bits) { return (bits & kInf) != kInf; }

// Any non-finite pattern, whatever its payload, comes out as one of four spellings from all three
// writers: the sign bit alone picks the minus, and any nonzero fraction means NaN, e.g. kInf | 1.
TEST(DoubleTextsTest, NonFiniteAreSpelledAsTheFloatTexts) {
  struct Case {
    std::uint64_t bits;
    const char* text;
  };
  for (const Case& c : {Case{kInf, "INF"}, Case{kInf | kSign, "-INF"}, Case{kQuietNan, "NAN"},
                        Case{kQuietNan | kSign, "-NAN"}, Case{kInf | 1, "NAN"},
                        Case{0xFFFF'FFFF'FFFF'FFFF, "-NAN"}, Case{0x7FF4'0000'0000'0000, "NAN"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Shortest(c.bits), c.text);
    EXPECT_EQ(Exact(c.bits), c.text);
    EXPECT_EQ(Hex(c.bits), c.text);
  }
}

// Under a zero exponent the fraction splits zero from subnormal; under an all-ones exponent the
// top fraction bit splits quiet from signalling, as 0x7FF7'FFFF'FFFF'FFFF shows with that bit
// clear and all others set.
TEST(DoubleTextsTest, ClassNames) {
  struct Case {
    std::uint64_t bits;
    const char* name;
  };
  for (const Case& c :
       {Case{0, "zero"}, Case{kSign, "zero"}, Case{1, "subnormal"},
        Case{kLargestSubnormal | kSign, "subnormal"}, Case{kSmallestNormal, "normal"},
        Case{kLargest, "normal"}, Case{kInf | kSign, "infinity"}, Case{kQuietNan, "quiet NaN"},
        Case{0xFFFF'FFFF'FFFF'FFFF, "quiet NaN"}, Case{kInf | 1, "signalling NaN"},
        Case{0x7FF7'FFFF'FFFF'FFFF, "signalling NaN"}}) {
    EXPECT_EQ(ClassName(c.bits), c.name) << std::hex << c.bits;
  }
}

// The edges plus 100,000 random finite patterns must match std::to_chars's default shortest text
// character for character; ASSERT stops at the first mismatch.
TEST(DoubleTextsTest, ShortestIsStdToChars) {
  for (const std::uint64_t bits : EdgeAndRandomPatterns(100'000)) {
    if (!IsFinite(bits)) continue;
    char expected[64];
    char* const end = std::to_chars(expected, expected + 64, std::bit_cast<double>(bits)).ptr;
    ASSERT_EQ(Shortest(bits), std::string(expected, end)) << std::hex << bits;
  }
  EXPECT_EQ(Shortest(kSign), "-0");
  EXPECT_EQ(Shortest(Bits(1e22)), "1e+22");
  EXPECT_EQ(Shortest(Bits(0.1)), "0.1");
  EXPECT_EQ(Shortest(kSmallestNormal | kSign), "-2.2250738585072014e-308");
  // Ties the declared room to a real text: "-2.2250738585072014e-308" has 24 characters, and kMost
  // must equal it.
  EXPECT_EQ(Shortest(kSmallestNormal | kSign).size(), ShortestDoubleText::kMost);
}

// Fewer random patterns here because SchoolbookExact makes up to about a thousand passes over
// hundreds of digits for each one.
TEST(DoubleTextsTest, ExactIsEveryDigit) {
  for (const std::uint64_t bits : EdgeAndRandomPatterns(300)) {
    if (!IsFinite(bits)) continue;
    ASSERT_EQ(Exact(bits), SchoolbookExact(bits)) << std::hex << bits;
  }
}

// 1e23 and 9007199254740993.0 show the literal already rounded to a double: the exact text is that
// double's value, not the decimal written.
TEST(DoubleTextsTest, ExactKnownTexts) {
  struct Case {
    std::uint64_t bits;
    const char* text;
  };
  for (const Case& c : {
           Case{0, "0"},
           Case{kSign, "-0"},
           Case{Bits(1.0), "1"},
           Case{Bits(-2.5), "-2.5"},
           Case{Bits(0.1), "0.1000000000000000055511151231257827021181583404541015625"},
           Case{Bits(1e22), "10000000000000000000000"},
           Case{Bits(1e23), "99999999999999991611392"},
           Case{Bits(9007199254740993.0), "9007199254740992"},
           Case{Bits(std::ldexp(1.0, 64)), "18446744073709551616"},
           Case{Bits(std::ldexp(1.0, -20)), "0.00000095367431640625"},
       }) {
    EXPECT_EQ(Exact(c.bits), c.text);
  }
  // The largest double, 2^1024 - 2^971: 309 digits.
  const std::string largest = Exact(kLargest);
  EXPECT_EQ(largest.size(), 309U);
  // The leading and trailing twenty digits, 0 to 19 and 289 to 308, pin both ends without listing
  // all 309.
  EXPECT_EQ(largest.substr(0, 20), "17976931348623157081");
  EXPECT_EQ(largest.substr(289), "50404026184124858368");
}

// The longest text: the largest subnormal, 2^-1022 - 2^-1074, has 1074 digits after the point,
// 307 zeros and then 767 significant digits (worked out apart, in exact decimal arithmetic).
TEST(DoubleTextsTest, ExactLongestText) {
  const std::string significant =
      "222507385850720088902458687608585988765042311224095946549352480256244000922823569517877588"
      "880375915526423097809504343120858773871583572918219930202943792242235598198275012420417889"
      "695713117910822610439719796040004548973919380791989360815256131133761498420432717510336273"
      "915497827315941438281362751138386040942494649422863166954291050802018159266421349966065178"
      "030950759130587198464239060686371020051087232827846788436319445158661350412234790147923695"
      "852083215976210663754016137365830441936037147783553066828345356340050740730401356029680463"
      "759185831631242245215992625464943008368518617194224176464551371354201322170313704965832101"
      "546540680353974179060225895030235019375197730309457631732108525072993050897615825191597207"
      "57232455434770912461317493580281734466552734375";
  // Guards the literal itself, so a lost chunk shows as a size failure rather than a puzzling
  // mismatch.
  ASSERT_EQ(significant.size(), 767U);
  const std::string expected = "-0." + std::string(307, '0') + significant;
  // "-0." is 3 characters, plus 307 zeros and 767 digits: 1077 characters, which must be exactly
  // ExactDoubleText::kMost.
  EXPECT_EQ(expected.size(), ExactDoubleText::kMost);
  EXPECT_EQ(Exact(kLargestSubnormal | kSign), expected);
  EXPECT_EQ(Exact(kLargestSubnormal), expected.substr(1));
  // Its neighbour up, 2^-1022, ends 1022 digits after the point.
  EXPECT_EQ(Exact(kSmallestNormal).size(), 2 + 1022U);
}

// Normals print 1.fraction with the unbiased exponent, subnormals 0.fraction with the fixed
// exponent -1022; trailing zero hex digits are dropped, and a zero fraction drops the point too,
// as "0x1p+0" shows.
TEST(DoubleTextsTest, HexTexts) {
  struct Case {
    std::uint64_t bits;
    const char* text;
  };
  for (const Case& c : {
           Case{0, "0x0p+0"},
           Case{kSign, "-0x0p+0"},
           Case{Bits(1.0), "0x1p+0"},
           Case{Bits(1.5), "0x1.8p+0"},
           Case{Bits(0.1), "0x1.999999999999ap-4"},
           Case{Bits(-1024.0), "-0x1p+10"},
           Case{1, "0x0.0000000000001p-1022"},
           Case{kLargestSubnormal, "0x0.fffffffffffffp-1022"},
           Case{kSmallestNormal, "0x1p-1022"},
           Case{kSmallestNormal | 1, "0x1.0000000000001p-1022"},
           Case{kLargest, "0x1.fffffffffffffp+1023"},
       }) {
    EXPECT_EQ(Hex(c.bits), c.text);
  }
  // A negative pattern with exponent field 1 and every fraction bit set,
  // "-0x1.fffffffffffffp-1022", has sign, all thirteen fraction digits and a four-digit exponent,
  // and must fill exactly kMost.
  EXPECT_EQ(Hex((kSmallestNormal | kLargestSubnormal) | kSign).size(), HexDoubleText::kMost);
}

// Read back as a hex float, every text gives its bits again.
TEST(DoubleTextsTest, HexReadsBack) {
  for (const std::uint64_t bits : EdgeAndRandomPatterns(10'000)) {
    if (!IsFinite(bits)) continue;
    std::string text = Hex(bits);
    // The sign is stripped by hand before parsing and put back afterwards.
    const bool negative = text[0] == '-';
    text.erase(0, negative ? 3 : 2);  // std::from_chars takes neither sign nor "0x"
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::hex);
    ASSERT_EQ(error, std::errc()) << text;
    ASSERT_EQ(end, text.data() + text.size()) << text;
    // Negating after the read restores the sign bit, -0 included, where the read alone gives +0.
    EXPECT_EQ(Bits(negative ? -value : value), bits) << text;
  }
}

}  // namespace
}  // namespace bitlens
