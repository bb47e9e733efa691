/*
 * Checks the routines that write and read number text: decimal and hex integers, the
 * ten-thousandth fixed-point WideInt, single floats, and the byte-to-character map. Most tests
 * pass a table of inputs and expected outputs through one routine. Others sweep strided bit
 * patterns through a writer and compare the result with std::to_chars, or write each float and
 * read it back to check that its bits survive. PutDecimal writes into a caller's buffer and
 * returns the end of its digits, so the text is the range from the buffer start to that pointer.
 * FloatText can also round from the exact digits that ExactFloatDigits supplies, and both paths
 * must give the same text.
 */
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/text_out.h"

namespace bitlens {
namespace {

// The int64 extremes mark where DecimalText must print the most negative value, which has no
// positive counterpart, and where RoundToInteger and RoundToWideInt clamp.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Both helpers reinterpret the 32 bits with no numeric conversion, so NaN payloads, signs and
// subnormals pass unchanged into and out of the float under test.
float Single(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// --- Integers as text ---

TEST(DecimalTextTest, WritesSignAndDigitsOnly) {
  struct Row {
    std::int64_t value;
    const char* text;
  };
  // The last row is the one value whose magnitude has no int64 form, so its digits cannot come
  // from negating it first.
  const Row rows[] = {
      {0, "0"},
      {7, "7"},
      {-12, "-12"},
      {kInt64Max, "9223372036854775807"},
      {kInt64Min, "-9223372036854775808"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DecimalText(row.value), row.text) << row.value;
  }
}

TEST(DecimalTextTest, WritesTheWholePartOfAWideInt) {
  // FromWhole takes whole units; these are the unsigned and signed 32-bit extremes.
  EXPECT_EQ(DecimalText(WideInt::FromWhole(4294967295)), "4294967295");
  EXPECT_EQ(DecimalText(WideInt::FromWhole(-2147483648)), "-2147483648");
  EXPECT_EQ(DecimalText(WideInt::FromWhole(0)), "0");
  // A fraction is dropped toward zero and never leaves a "-0".
  EXPECT_EQ(DecimalText(WideInt::FromTenThousandths(-5000)), "0");
  // 29999 ten-thousandths is 2.9999, so truncation toward zero gives 2, not the rounded 3.
  // Likewise -5000 is -0.5 and truncates to a bare 0.
  EXPECT_EQ(DecimalText(WideInt::FromTenThousandths(29999)), "2");
}

TEST(DecToHexTest, PadsUpperCaseDigitsToWidth) {
  struct Row {
    std::int64_t value;
    int width;
    const char* text;
  };
  // The width is a minimum. 0xABCDE keeps all five digits at width 4, width 0 still writes zero's
  // single digit, and 0x123456789 shows that values past 32 bits are written in full.
  const Row rows[] = {
      {10, 4, "000A"},
      {0, 2, "00"},
      {65535, 4, "FFFF"},
      {255, 2, "FF"},
      {0xABCDE, 4, "ABCDE"},  // never cut to the width
      {0, 0, "0"},
      {0x80000000, 8, "80000000"},
      {0x123456789, 8, "123456789"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DecToHex(row.value, row.width), row.text) << row.value << " width " << row.width;
  }
}

TEST(HexDigitsTest, AppendsTheLowDigitsOfTheWidth) {
  struct Row {
    std::uint32_t value;
    int width;
    const char* text;
  };
  // Unlike DecToHex, HexDigits keeps exactly width digits from the low end: 0xABCDEF12 at width 3
  // gives F12, and 0xFFFFFFFF at width 1 gives F.
  const Row rows[] = {
      {0x3F800000, 8, "3F800000"}, {0xA, 4, "000A"}, {0xFFFFFFFF, 1, "F"}, {0xABCDEF12, 3, "F12"}};
  for (const Row& row : rows) {
    std::string out = "0x";
    // Append adds to the existing "0x", so the check also proves that the prefix is left
    // untouched.
    Append(out, HexDigits{row.value, row.width});
    EXPECT_EQ(out, std::string("0x") + row.text) << std::hex << row.value << " width " << row.width;
  }
}

// Every length and both sides of every power of ten, and a sweep through the range, against the
// library's digits; the room past the digits is written but is not part of the text.
TEST(PutDecimalTest, WritesTheLibrarysDigits) {
  // 99,999,999 and 100,000,000 straddle the change from eight to nine digits, and 4,294,967,295 is
  // the longest uint32 text.
  std::vector<std::uint32_t> values = {
      0, 9, 42, 99'999'999, 100'000'000, 999'999'999, 4'294'967'295U};
  // power runs 1, 10, ... 10^9 and pushes power-1 and power each time, so every digit count from
  // one to ten is met at both its smallest and largest value. The uint64 counter holds the final
  // 10^10 without wrapping.
  for (std::uint64_t power = 1; power <= 1'000'000'000; power *= 10) {
    values.push_back(static_cast<std::uint32_t>(power - 1));
    values.push_back(static_cast<std::uint32_t>(power));
  }
  // The step 65,537 divides 0xFFFFFFFF exactly (65,537 × 65,535), so the sweep's last value is
  // 0xFFFFFFFF itself and it adds 65,536 evenly spaced values.
  for (std::uint64_t value = 0; value <= 0xFFFF'FFFFU; value += 65'537) {
    values.push_back(static_cast<std::uint32_t>(value));
  }
  for (const std::uint32_t value : values) {
    char expected[16];
    const char* expected_end = std::to_chars(std::begin(expected), std::end(expected), value).ptr;
    // The comparison stops at the end pointer PutDecimal returns, so bytes it leaves in the rest
    // of room do not count.
    char room[kDecimalRoom];
    ASSERT_EQ(std::string_view(room, PutDecimal(room, value)),
              std::string_view(expected, expected_end));
    // Reading the same bits as int32 turns every value at or above 0x80000000 negative, so each
    // value also tests the signed overload, down to -2147483648 from 0x80000000.
    const auto negative = static_cast<std::int32_t>(value);
    expected_end = std::to_chars(std::begin(expected), std::end(expected), negative).ptr;
    char signed_room[kDecimalRoom];
    ASSERT_EQ(std::string_view(signed_room, PutDecimal(signed_room, negative)),
              std::string_view(expected, expected_end));
  }
}

// The same for 64-bit numbers, each written in exactly the room TextCursor gives a number.
TEST(PutDecimalTest, WritesTheLibrarysDigitsOf64BitNumbers) {
  std::vector<std::uint64_t> values = {0, 0xFFFF'FFFFU, 0x1'0000'0000U, ~std::uint64_t{0},
                                       std::uint64_t{1} << 63};
  // 10^19 is the largest power of ten a uint64 holds. Multiplying it by 10 wraps to a smaller
  // number, which would keep the loop condition true, so the loop breaks before that step.
  for (std::uint64_t power = 10; power <= 10'000'000'000'000'000'000U; power *= 10) {
    values.push_back(power - 1);
    values.push_back(power);
    if (power == 10'000'000'000'000'000'000U) break;
  }
  std::mt19937_64 random(64);
  // The fixed seed makes every run use the same 20,000 values. Shifting right by a random 0 to 63
  // bits spreads them over every digit length instead of bunching them near 2^64.
  for (int n = 0; n < 20'000; ++n) values.push_back(random() >> (random() % 64));
  for (const std::uint64_t value : values) {
    for (const bool negative : {false, true}) {
      char expected[24];
      // Casting a value at or above 2^63 to int64 gives a negative number, so the negative pass
      // reaches down to INT64_MIN, which comes from 1 << 63.
      const char* expected_end =
          negative ? std::to_chars(std::begin(expected), std::end(expected),
                                   static_cast<std::int64_t>(value))
                         .ptr
                   : std::to_chars(std::begin(expected), std::end(expected), value).ptr;
      // The longest texts here are twenty characters, the largest uint64 and INT64_MIN, and both
      // must fit in this room.
      char room[TextCursor::kNumberRoom];
      const char* end = negative ? PutDecimal(room, static_cast<std::int64_t>(value))
                                 : PutDecimal(room, value);
      ASSERT_EQ(std::string_view(room, end), std::string_view(expected, expected_end));
    }
  }
}

// --- Reading integers ---

TEST(ReadHexTest, ReadsTwosComplementPattern) {
  struct Row {
    const char* text;
    std::int32_t value;
  };
  // ReadHex keeps only the low 32 bits of the digits it reads. So "123456789" loses its leading 1,
  // "1FFFFFFFF" becomes all ones and reads as -1, and leading zeros beyond eight digits change
  // nothing. Reading starts after leading blanks, stops at the first non-hex character, and yields
  // 0 if no digit came first.
  const Row rows[] = {
      {"FFFFFFFF", -1},
      {"80000000", std::numeric_limits<std::int32_t>::min()},
      {"7F800000", 2139095040},
      {"FFFF", 65535},
      {"FF", 255},
      {"0", 0},
      {"ff", 255},       // lower case
      {" \t1A \t", 26},  // blanks around
      {"1G2", 1},        // stops at a non-hex character
      {"0x10", 0},       // a prefix is just a stop
      {"-1", 0},         // so is a sign
      {"", 0},
      {"xyz", 0},
      {"123456789", 0x23456789},  // low 32 bits of a longer text
      {"1FFFFFFFF", -1},
      {"000000000FFFFFFFF", -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReadHex(row.text), row.value) << '"' << row.text << '"';
  }
}

TEST(ReadDecimalTest, ReadsTheLeadingNumber) {
  struct Row {
    const char* text;
    double value;
  };
  // ReadDecimal takes the longest leading run of sign, digits, point and digits and ignores the
  // rest. So "1-2" gives 1, "1.2.3" gives 1.2, and "1e5" gives 1 because no exponent is read. A
  // lone sign or point, a doubled sign, or a plus gives 0.
  const Row rows[] = {
      {"12", 12},
      {"-12", -12},
      {"1-2", 1},
      {"12-", 12},
      {"-", 0},
      {"--3", 0},
      {"007", 7},
      {"-0", 0},
      {".5", 0.5},
      {"5.", 5},
      {"-.5", -0.5},
      {"-.", 0},
      {".", 0},
      {"", 0},
      {"x1", 0},
      {" \t42", 42},
      {"4 2", 4},
      {"1.2.3", 1.2},
      {"1e5", 1},
      {"+5", 0},
      {"4294967295", 4294967295.0},
      {"-2147483648.5", -2147483648.5},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReadDecimal(row.text), row.value) << '"' << row.text << '"';
  }
}

TEST(ReadDecimalTest, RoundsLongDigitStringsCorrectly) {
  // 2^53 + 1 lies halfway between two doubles; any digit after it decides upward, which a
  // digit-by-digit accumulation gets wrong.
  EXPECT_EQ(ReadDecimal("9007199254740993"), 9007199254740992.0);
  // Here a 1 far past the point lifts the value above the halfway mark, so the read must round up
  // to 2^53 + 2 and not to the even 2^53.
  EXPECT_EQ(ReadDecimal("9007199254740993.000000000000000000000000001"), 9007199254740994.0);
  const std::string long_one = "1." + std::string(5000, '0') + "1";
  // The five thousand zeros put the final 1 far below double precision, so it must not move the
  // result off 1.0.
  EXPECT_EQ(ReadDecimal(long_one), 1.0);
}

TEST(ReadDecimalTest, SaturatesBeyondTheDoubleRange) {
  const std::string huge = "1" + std::string(400, '0');
  // 10^400 is past the largest double, so the read clamps to infinity with the text's sign.
  // 10^-401 lies below the smallest subnormal and reads as zero.
  EXPECT_EQ(ReadDecimal(huge), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadDecimal("-" + huge), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadDecimal("0." + std::string(400, '0') + "1"), 0.0);
}

// --- Rounding ---

TEST(RoundToIntegerTest, RoundsDoubleHalvesToEven) {
  struct Row {
    double value;
    std::int64_t rounded;
  };
  // The neighbouring rows show that the tie rule applies only to exact halves: 2.4999999999999996
  // still goes down and 2.5000000000000004 goes up. 2^52 + 1 is odd and already whole, so a
  // rounding step that lost its last bit would show here.
  const Row rows[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {-0.5, 0},
      {2.4999999999999996, 2},  // just below a half
      {0.49999999999999994, 0},
      {-0.49999999999999994, 0},
      {2.5000000000000004, 3},
      {4503599627370497.0, 4503599627370497},  // 2^52 + 1, already whole
      {-4294967295.0, -4294967295},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RoundToInteger(row.value), row.rounded) << row.value;
  }
}

TEST(RoundToIntegerTest, SaturatesDoubleAndMapsNanToZero) {
  // 2^63 is one past INT64_MAX, so it and everything larger clamp to kInt64Max, while -2^63 is
  // INT64_MIN itself. The largest double below 2^63 must convert exactly, with no clamp.
  EXPECT_EQ(RoundToInteger(9223372036854775808.0), kInt64Max);
  EXPECT_EQ(RoundToInteger(1e300), kInt64Max);
  EXPECT_EQ(RoundToInteger(std::numeric_limits<double>::infinity()), kInt64Max);
  EXPECT_EQ(RoundToInteger(-9223372036854775808.0), kInt64Min);
  EXPECT_EQ(RoundToInteger(-std::numeric_limits<double>::infinity()), kInt64Min);
  EXPECT_EQ(RoundToInteger(9223372036854774784.0), 9223372036854774784);  // largest below 2^63
  EXPECT_EQ(RoundToInteger(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(RoundToIntegerTest, RoundsWideIntHalvesToEven) {
  struct Row {
    std::int64_t ten_thousandths;
    std::int64_t rounded;
  };
  // A WideInt counts ten-thousandths, so 25000 is 2.5 and goes to the even 2, while 15000 is 1.5
  // and also goes to 2. kInt64Max is 922337203685477.5807, past the half, so it rounds up to
  // 922337203685478, and kInt64Min rounds away from zero the same way.
  const Row rows[] = {
      {25000, 2},
      {35000, 4},
      {-25000, -2},
      {-35000, -4},
      {24999, 2},
      {25001, 3},
      {-25001, -3},
      {-24999, -2},
      {5000, 0},
      {-5000, 0},
      {15000, 2},
      {0, 0},
      {kInt64Max, 922337203685478},
      {kInt64Min, -922337203685478},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RoundToInteger(WideInt::FromTenThousandths(row.ten_thousandths)), row.rounded)
        << row.ten_thousandths;
  }
}

TEST(RoundToWideIntTest, RoundsTheExactBinaryValue) {
  struct Row {
    double value;
    std::int64_t ten_thousandths;
  };
  // Each decimal text here sits on a half of a ten-thousandth, but its double does not; the
  // product value * 10000 lands on the half (or across it) and would round the wrong way.
  const Row rows[] = {
      {0.00005, 1},  // 0.0000500000000000000024
      {0.00025, 3},  // 0.000250000000000000005
      {0.00035, 3},  // 0.000349999999999999996
      {0.00095, 9},
      {-0.00035, -3},
      {1.00035, 10004},
      {123456.00005, 1234560001},
      {4294967295.00005, 42949672950001},
      // True halves of the binary value go to the even count.
      {0.03125, 312},
      {0.09375, 938},
      {-0.09375, -938},
      {1.03125, 10312},
      // Plain values.
      {0.0, 0},
      {-0.0, 0},
      {0.3, 3000},
      {4294967295.0, 42949672950000},
      {-2147483648.0, -21474836480000},
      {922337203685477.5, 9223372036854775000},  // largest whole part that still fits
  };
  // 0.03125 is exactly 1/32, so 312.5 ten-thousandths is a true half and goes to the even 312,
  // while 0.09375 is 937.5 and goes to 938. The 0.00005 family instead rounds by where its binary
  // value really lies.
  for (const Row& row : rows) {
    EXPECT_EQ(RoundToWideInt(row.value).TenThousandths(), row.ten_thousandths) << row.value;
  }
}

TEST(RoundToWideIntTest, SaturatesAndMapsNanToZero) {
  const double inf = std::numeric_limits<double>::infinity();
  // 922337203685477.625 times 10000 is 9223372036854776250, which is 443 above INT64_MAX, so it
  // clamps. The .5 case in the previous test gave 9223372036854775000, which still fits.
  EXPECT_EQ(RoundToWideInt(922337203685477.625).TenThousandths(), kInt64Max);
  EXPECT_EQ(RoundToWideInt(-922337203685477.625).TenThousandths(), kInt64Min);
  EXPECT_EQ(RoundToWideInt(1e300).TenThousandths(), kInt64Max);
  EXPECT_EQ(RoundToWideInt(inf).TenThousandths(), kInt64Max);
  EXPECT_EQ(RoundToWideInt(-inf).TenThousandths(), kInt64Min);
  EXPECT_EQ(RoundToWideInt(std::numeric_limits<double>::quiet_NaN()).TenThousandths(), 0);
}

// --- Writing floats, by edge category ---

struct FloatTextRow {
  std::uint32_t bits;
  const char* text;
};

// The text rounded from every exact digit, as the readings write it, where FloatText finds only
// the first sixteen.
std::string FloatTextFromEveryDigit(std::uint32_t bits) {
  // exact lives until the end of this function, and FloatText is given its address, so the digits
  // stay valid for the whole TextOf call.
  const FloatDigits exact = ExactFloatDigits(bits);
  return TextOf(FloatText{Single(bits), &exact});
}

void ExpectFloatTexts(std::initializer_list<FloatTextRow> rows) {
  for (const FloatTextRow& row : rows) {
    // Each row is checked along both paths, so the text must not depend on how many digits the
    // writer had.
    EXPECT_EQ(TextOf(FloatText{Single(row.bits)}), row.text) << std::hex << "0x" << row.bits;
    EXPECT_EQ(FloatTextFromEveryDigit(row.bits), row.text) << std::hex << "0x" << row.bits;
  }
}

TEST(FloatTextTest, WritesSamples) {
  // The texts carry at most fifteen significant digits with trailing zeros dropped. 0x3DCCCCCD is
  // not exactly one tenth and shows as 0.100000001490116, while 16777216 is whole and prints with
  // no point.
  ExpectFloatTexts({
      {0x3F800000, "1"},
      {0xBF800000, "-1"},
      {0x3F000000, "0.5"},
      {0x3DCCCCCD, "0.100000001490116"},
      {0x3F8CCCCD, "1.10000002384186"},
      {0x40490FDB, "3.14159274101257"},
      {0x4B800000, "16777216"},
      {0x5A0E1BCA, "1.00000002725642E+16"},
  });
}

TEST(FloatTextTest, WritesBothZerosAsZero) {
  ExpectFloatTexts({{0x00000000, "0"}, {0x80000000, "0"}});
}

TEST(FloatTextTest, WritesSubnormals) {
  ExpectFloatTexts({
      {0x00000001, "1.40129846432482E-45"},
      {0x80000001, "-1.40129846432482E-45"},
      {0x007FFFFF, "1.17549421069244E-38"},  // largest subnormal
      {0x00800000, "1.17549435082229E-38"},  // smallest normal
  });
}

TEST(FloatTextTest, WritesLargestFinite) {
  ExpectFloatTexts({{0x7F7FFFFF, "3.40282346638529E+38"}, {0xFF7FFFFF, "-3.40282346638529E+38"}});
}

TEST(FloatTextTest, RoundsTiesToEven) {
  // Fifteen significant digits end 2048.000244140625 at the even 2, followed by an exact 5, so the
  // 2 stays. 2048.000732421875 ends at the odd 7 with the same exact 5 after it, so it rises to 8.
  ExpectFloatTexts({
      {0x45000001, "2048.00024414062"},  // exactly 2048.000244140625: 2 stays
      {0x45000003, "2048.00073242188"},  // exactly 2048.000732421875: 7 goes up
  });
}

TEST(FloatTextTest, UsesFixedNotationForExponentsMinus4To14) {
  // Fixed notation holds while the decimal exponent stays within -4 to 14. 2^-13 is 1.22e-4 and
  // prints in full, while 2^-14 is 6.1e-5 and switches to E with a two-digit exponent.
  ExpectFloatTexts({
      {0x39000000, "0.0001220703125"},       // 2^-13, exponent -4
      {0x38800000, "6.103515625E-05"},       // 2^-14, exponent -5
      {0x38D1B717, "9.99999974737875E-05"},  // the single nearest 0.0001 is just below it
      {0x58635FA9, "999999986991104"},       // exponent 14
      {0x58635FAA, "1.00000005409997E+15"},  // exponent 15
      {0x58800000, "1.12589990684262E+15"},  // 2^50
  });
}

// The standard library's general format with 15 digits, as printf's "%.15g", over every
// exponent and many fractions: the same text but for the capital E, from the first sixteen
// digits and from all.
TEST(FloatTextTest, IsTheLibrarysGeneralTextWithCapitalE) {
  // About 65,500 bit patterns are sampled. Non-finite ones are skipped because to_chars spells
  // them in lower case, and the next test covers them.
  constexpr std::uint64_t kStride = 65521;  // prime, so the low bits vary too
  for (std::uint64_t bits = 1; bits <= 0xFFFFFFFF; bits += kStride) {
    const float value = Single(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(value)) continue;
    char buffer[32];
    // The float widens to double exactly, so to_chars formats the same value FloatText writes, in
    // general format with 15 significant digits.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                       std::chars_format::general, 15);
    std::string expected(buffer, written.ptr);
    // to_chars writes a lower-case e, and only that letter is swapped before comparing.
    if (const auto e = expected.find('e'); e != std::string::npos) expected[e] = 'E';
    ASSERT_EQ(TextOf(FloatText{value}), expected) << std::hex << "0x" << bits;
    ASSERT_EQ(FloatTextFromEveryDigit(static_cast<std::uint32_t>(bits)), expected)
        << std::hex << "0x" << bits;
  }
}

TEST(FloatTextTest, WritesNonFiniteWithTheSignOfTheBit) {
  // Every NaN is written as NAN with only its sign, whatever its payload bits.
  ExpectFloatTexts({
      {0x7F800000, "INF"},
      {0xFF800000, "-INF"},
      {0x7FC00000, "NAN"},
      {0xFFC00000, "-NAN"},
      {0x7F800001, "NAN"},  // signalling
      {0xFFFFFFFF, "-NAN"},
  });
}

// --- Reading floats ---

TEST(ReadFloatTest, ReadsNumbers) {
  struct Row {
    const char* text;
    std::uint32_t bits;
  };
  // "16777217" lies halfway between the singles 2^24 and 2^24 + 2 and takes the even mantissa
  // 0x4B800000. "16777219" lies between 16777218 and 16777220 and goes to 16777220, whose mantissa
  // is even. A number followed by an unfinished exponent is kept as it is.
  const Row rows[] = {
      {"1", 0x3F800000},
      {"-1", 0xBF800000},
      {".5", 0x3F000000},
      {"5.", 0x40A00000},
      {"-.5", 0xBF000000},
      {"0.1", 0x3DCCCCCD},
      {"1.5E-05", Bits(1.5e-05f)},
      {"1.5e-05", Bits(1.5e-05f)},
      {"1E+3", 0x447A0000},
      {"0.001E6", 0x447A0000},
      {"1E", 0x3F800000},  // an unfinished exponent is dropped
      {"1E+", 0x3F800000},
      {"1E-", 0x3F800000},
      {"-2.5e", 0xC0200000},
      {" \t2 \t", 0x40000000},
      {"1.00000002725642E+1", 0x41200000},  // an edited text of 0x5A0E1BCA
      {"16777217", 0x4B800000},             // a tie between singles goes to even
      {"16777219", 0x4B800002},
  };
  for (const Row& row : rows) {
    const std::optional<float> value = ReadFloat(row.text);
    ASSERT_TRUE(value.has_value()) << '"' << row.text << '"';
    EXPECT_EQ(Bits(*value), row.bits) << '"' << row.text << '"';
  }
}

TEST(ReadFloatTest, RejectsTextsThatAreNotNumbers) {
  // Unlike ReadDecimal, ReadFloat refuses text with anything left after the number, so "1-2",
  // "1.2.3", "1E5x" and "1,000" fail instead of yielding a prefix. Only a complete infinity or NaN
  // name is taken, and a plus is refused before digits even though it is allowed before a name.
  const char* const texts[] = {
      "",      "-",     ".",     "-.",   " ",   "1-",       "--1",   "+1",    "1-2",  "1.2.3",
      "1,000", "1 000", "infin", "nana", "-in", "INFINITE", "0x10",  "E5",    "1EE",  "1E+-5",
      "1E5x",  "1E 5",  "1E.5",  "1e5.", "- 1", "1..",      "--inf", "+-nan", "1inf",
  };
  for (const char* text : texts) {
    EXPECT_FALSE(ReadFloat(text).has_value()) << '"' << text << '"';
  }
}

// What the float field writes for the non-finite values reads back, and so do the spellings
// other tools print; a NaN's payload is not in its text, so every NaN reads as the quiet one.
TEST(ReadFloatTest, ReadsInfinitiesAndNansByName) {
  struct Row {
    const char* text;
    std::uint32_t bits;
  };
  // Names are read without regard to case, with an optional sign and blanks around them. A NaN
  // keeps only the sign of the text.
  const Row rows[] = {
      {"INF", 0x7F800000},       {"-INF", 0xFF800000},  {"NAN", 0x7FC00000},
      {"-NAN", 0xFFC00000},      {"inf", 0x7F800000},   {"+Infinity", 0x7F800000},
      {"-infinity", 0xFF800000}, {" nan ", 0x7FC00000}, {"+nAn", 0x7FC00000},
  };
  for (const Row& row : rows) {
    const std::optional<float> value = ReadFloat(row.text);
    ASSERT_TRUE(value.has_value()) << '"' << row.text << '"';
    EXPECT_EQ(Bits(*value), row.bits) << '"' << row.text << '"';
  }
}

TEST(ReadFloatTest, ReadsZeroWithTheSignOfTheText) {
  struct Row {
    const char* text;
    std::uint32_t bits;
  };
  // 10^-48 is below half the smallest subnormal, about 7e-46, so it reads as a zero carrying the
  // text's sign. Exponents with more digits than a 64-bit integer holds still give zero instead of
  // failing.
  const std::string tiny = "0." + std::string(47, '0') + "1";
  const std::string minus_tiny = "-" + tiny;
  const Row rows[] = {
      {"0", 0x00000000},
      {"-0", 0x80000000},
      {"-.0", 0x80000000},
      {"-0E5", 0x80000000},
      {"0E999999", 0x00000000},
      {tiny.c_str(), 0x00000000},
      {minus_tiny.c_str(), 0x80000000},
      {"1E-50", 0x00000000},
      {"-1E-50", 0x80000000},
      {"1E-999999999999999999999", 0x00000000},
      {"-100E-99999999999999999999999999", 0x80000000},
  };
  for (const Row& row : rows) {
    const std::optional<float> value = ReadFloat(row.text);
    ASSERT_TRUE(value.has_value()) << '"' << row.text << '"';
    EXPECT_EQ(Bits(*value), row.bits) << '"' << row.text << '"';
  }
}

TEST(ReadFloatTest, ReadsSubnormals) {
  EXPECT_EQ(Bits(ReadFloat("1.40129846432482E-45").value()), 0x00000001u);
  EXPECT_EQ(Bits(ReadFloat("-1.40129846432482E-45").value()), 0x80000001u);
  EXPECT_EQ(Bits(ReadFloat("1.17549421069244E-38").value()), 0x007FFFFFu);
  // Just above half the smallest subnormal rounds up to it; just below rounds to zero.
  EXPECT_EQ(Bits(ReadFloat("7.1E-46").value()), 0x00000001u);
  // 7.1E-46 lies just above half of 1.40129846432482E-45 and 7.0E-46 just below it, which is the
  // rounding boundary between zero and the smallest subnormal.
  EXPECT_EQ(Bits(ReadFloat("7.0E-46").value()), 0x00000000u);
}

TEST(ReadFloatTest, ReadsUpToHalfAnUlpBeyondLargestFinite) {
  // Largest finite single: 340282346638528859811704183484516925440; half an ulp above it is
  // 340282356779733661637539395458142568448.
  EXPECT_EQ(Bits(ReadFloat("3.40282346638529E+38").value()), 0x7F7FFFFFu);
  EXPECT_EQ(Bits(ReadFloat("-3.40282346638529E+38").value()), 0xFF7FFFFFu);
  // Text one below the half-ulp point rounds down to the largest finite single. The exact half and
  // anything above it is refused rather than read as infinity.
  EXPECT_EQ(Bits(ReadFloat("340282356779733661637539395458142568447").value()), 0x7F7FFFFFu);
  EXPECT_FALSE(ReadFloat("340282356779733661637539395458142568448").has_value());
  EXPECT_FALSE(ReadFloat("-340282356779733661637539395458142568448").has_value());
  EXPECT_FALSE(ReadFloat("999999999999999999999999999999999999999").has_value());
  EXPECT_FALSE(ReadFloat("1E39").has_value());
  EXPECT_FALSE(ReadFloat("0.000001E45").has_value());
  EXPECT_FALSE(ReadFloat("1E999999999999999999999").has_value());
  // 0.000001E44 is 1E38 and inside the range, while 0.000001E45 was refused, so the range check
  // applies to the combined value and not to the exponent alone.
  EXPECT_EQ(Bits(ReadFloat("0.000001E44").value()), Bits(1e38f));
}

TEST(ReadFloatTest, ReadsMegabyteTexts) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const std::string zeros(kMegabyte, '0');
  // With 2^20 zeros the 1 sits at 10^-1048577, and E1048577 brings it back to exactly 1. The next
  // row does the reverse, any number of leading zeros before 2.5 changes nothing, a megabyte of
  // nines overflows, and a megabyte of zeros before a 1 underflows to zero with the text's sign.
  EXPECT_EQ(ReadFloat("0." + zeros + "1E1048577"), 1.0f);
  EXPECT_EQ(ReadFloat("1" + zeros + "E-1048576"), 1.0f);
  EXPECT_EQ(ReadFloat("-" + zeros + "2.5"), -2.5f);
  EXPECT_FALSE(ReadFloat(std::string(kMegabyte, '9')).has_value());
  EXPECT_EQ(Bits(ReadFloat("0." + zeros + "1").value()), 0x00000000u);
  EXPECT_EQ(Bits(ReadFloat("-0." + zeros + "1").value()), 0x80000000u);
}

// Every single written and read back keeps its bits, but negative zero comes back positive and
// a NaN as the quiet NaN of its sign.
TEST(FloatRoundTripTest, WrittenTextReadsBackToTheSameBits) {
  constexpr std::uint32_t kStride = 9973;  // prime, so every exponent and many fractions show up
  const std::uint32_t edges[] = {0x00000000, 0x00000001, 0x007FFFFF, 0x00800000, 0x3F7FFFFF,
                                 0x3F800001, 0x7F7FFFFE, 0x7F7FFFFF, 0x45000001, 0x5A0E1BCA};
  // expected is worked out for each pattern. 0x80000000 expects 0 because the text "0" carries no
  // sign, and a NaN expects its own sign bit joined to the quiet pattern 0x7FC00000.
  auto check = [](std::uint32_t bits) {
    const std::string text = TextOf(FloatText{Single(bits)});
    const std::optional<float> back = ReadFloat(text);
    ASSERT_TRUE(back.has_value()) << text;
    // A NaN has every exponent bit set and a nonzero fraction. An all-ones exponent with a zero
    // fraction is an infinity and must come back unchanged.
    const bool nan = (bits & 0x7F800000) == 0x7F800000 && (bits & 0x007FFFFF) != 0;
    const std::uint32_t expected = bits == 0x80000000 ? 0
                                   : nan              ? (bits & 0x80000000) | 0x7FC00000
                                                      : bits;
    ASSERT_EQ(Bits(*back), expected) << std::hex << "0x" << bits << " as " << text;
  };
  for (const std::uint32_t bits : edges) {
    check(bits);
    // Each edge is also tried with the sign bit set, which covers -0, the most negative finite
    // value and the negative subnormals.
    check(bits | 0x80000000);
  }
  // A stride of 9973 visits about 430,000 patterns, starting from 0.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFF; bits += kStride) {
    check(static_cast<std::uint32_t>(bits));
  }
}

// --- Bytes and characters ---

TEST(BytesToSingleTest, AssemblesLittleEndianBitForBit) {
  const std::array<std::uint8_t, 9> bytes = {0x00, 0x00, 0x80, 0x3F, 0x01, 0x00, 0xC0, 0xFF, 0x7F};
  // Bytes are assembled little-endian from the offset. At 4 they are 01 00 C0 FF, giving
  // 0xFFC00001, and at 5 they are 00 C0 FF 7F, giving 0x7FFFC000. Offset 5 uses bytes 5 to 8, the
  // last four of the array.
  EXPECT_EQ(Bits(Bytes_to_Single(bytes, 0)), 0x3F800000u);
  EXPECT_EQ(Bits(Bytes_to_Single(bytes, 4)), 0xFFC00001u);  // NaN payload and sign kept
  EXPECT_EQ(Bits(Bytes_to_Single(bytes, 5)), 0x7FFFC000u);
}

TEST(CharacterTest, EveryByteRoundTrips) {
  // An int counter can reach 0xFF and stop, where a uint8 counter would wrap back to 0 and never
  // end.
  for (int byte = 0; byte <= 0xFF; ++byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(ByteOfCharacter(CharacterOfByte(code)), code) << "byte " << byte;
  }
}

TEST(CharacterTest, MapsTheWindows1252Range) {
  struct Row {
    std::uint8_t byte;
    char32_t character;
  };
  // Bytes 0x80 to 0x9F mostly map to Windows-1252 characters. Those the set leaves undefined, such
  // as 0x81 and 0x9D, map to the code point of the same number, so every byte still has a
  // character.
  const Row rows[] = {
      {0x00, U'\0'},     {0x41, U'A'},      {0x7F, U'\x7F'},   {0x80, U'\u20AC'},
      {0x82, U'\u201A'}, {0x8C, U'\u0152'}, {0x99, U'\u2122'}, {0x9F, U'\u0178'},
      {0x81, U'\u0081'}, {0x8D, U'\u008D'}, {0x8F, U'\u008F'}, {0x90, U'\u0090'},  // undefined
      {0x9D, U'\u009D'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'}, {0xFF, U'\u00FF'},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CharacterOfByte(row.byte), row.character) << "byte " << int{row.byte};
  }
}

TEST(CharacterTest, CharacterOutsideTheSetGivesQuestionMark) {
  // Bytes 0x80, 0x82 and 0x9F map to other characters, so no byte owns the code points U+0080,
  // U+0082 and U+009F, and they become '?'. Surrogates and values past U+10FFFF do too.
  const char32_t outside[] = {U'\u0080',     U'\u0082',        U'\u009F',
                              U'\u0100',     U'\u20AD',        U'\uFFFD',
                              U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}};
  for (const char32_t character : outside) {
    EXPECT_EQ(ByteOfCharacter(character), '?') << "U+" << std::hex << std::uint32_t{character};
  }
}

TEST(UpperCaseTest, ChangesOnlyAsciiLetters) {
  struct Row {
    char32_t in;
    char32_t out;
  };
  // Only 'a' to 'z' change. The backquote and brace on either side of that range stay as they are,
  // and so do Latin-1 letters such as U+00E9.
  const Row rows[] = {
      {U'a', U'A'}, {U'z', U'Z'},           {U'q', U'Q'},           {U'A', U'A'}, {U'`', U'`'},
      {U'{', U'{'}, {U'0', U'0'},           {U'-', U'-'},           {U'.', U'.'}, {U'\b', U'\b'},
      {U'e', U'E'}, {U'\u00E9', U'\u00E9'}, {U'\u00FF', U'\u00FF'},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(UpperCase(row.in), row.out) << std::hex << std::uint32_t{row.in};
  }
}

}  // namespace
}  // namespace bitlens
