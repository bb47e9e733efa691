/*
 * Checks the four text readers against tables of typed text: TextToByte, TextToWord and TextToLong
 * in hex, unsigned and signed decimal modes, and TextToSingle for float text. The rows show that
 * in-range text reads as written and a value past the type's limits clamps to the nearest limit.
 * Text too long for the field gives zero. An integer read stops at the first character it cannot
 * use and keeps what came before.
 */
#include "input/field_readers.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "tests/core_test_support.h"

namespace bitlens {
namespace {

using test_support::Text;

struct IntegerRow {
  DisplayMode mode;
  const char* text;
  std::int64_t expected;
};

constexpr auto kHex = DisplayMode::Hex;
constexpr auto kUnsigned = DisplayMode::DecimalUnsigned;
constexpr auto kSigned = DisplayMode::DecimalSigned;

TEST(TextToByteTest, ReadsAndClampsInEveryMode) {
  // "300" clamps to 255 but the longer "1000" gives 0. "2.5" gives 2 and "3.5" gives 4, so a
  // decimal half goes to the even neighbour. "1-" gives 1 because the read stops at the second
  // character.
  const IntegerRow rows[] = {
      {kHex, "FF", 255},       {kHex, "F", 15},       {kHex, "", 0},
      {kHex, "123", 0},        {kHex, "ff", 255},     {kHex, "G1", 0},
      {kUnsigned, "300", 255}, {kUnsigned, "007", 7}, {kUnsigned, "1000", 0},
      {kUnsigned, "", 0},      {kUnsigned, "2.5", 2}, {kUnsigned, "3.5", 4},
      {kSigned, "-200", -128}, {kSigned, "200", 127}, {kSigned, "-1", -1},
      {kSigned, "1-", 1},      {kSigned, "--3", 0},   {kSigned, "-", 0},
      {kSigned, "-128", -128}, {kSigned, "12345", 0}, {kSigned, "-0", 0},
  };
  for (const IntegerRow& row : rows) {
    EXPECT_EQ(TextToByte(row.mode, Text(row.text)), row.expected)
        << row.mode << " text '" << row.text << "'";
  }
}

TEST(TextToWordTest, ReadsAndClampsInEveryMode) {
  // " a " reads 10, so the surrounding spaces are passed over. "0000A" gives 0 although its value
  // is small, so leading zeros count toward the length.
  const IntegerRow rows[] = {
      {kHex, "FFFF", 65535},       {kHex, "0000A", 0},          {kHex, " a ", 10},
      {kUnsigned, "70000", 65535}, {kUnsigned, "65535", 65535}, {kUnsigned, "100000", 0},
      {kSigned, "-1", -1},         {kSigned, "40000", 32767},   {kSigned, "-40000", -32768},
      {kSigned, "-0032", -32},     {kSigned, "-32768", -32768}, {kSigned, "1234567", 0},
  };
  for (const IntegerRow& row : rows) {
    EXPECT_EQ(TextToWord(row.mode, Text(row.text)), row.expected)
        << row.mode << " text '" << row.text << "'";
  }
}

TEST(TextToLongTest, ReadsAndClampsInEveryMode) {
  // Hex reads the 32 bits as two's complement, so FFFFFFFF is -1, whereas unsigned decimal
  // 4294967295 stays positive.
  const IntegerRow rows[] = {
      {kHex, "FFFFFFFF", -1},
      {kHex, "80000000", -2147483648},
      {kHex, "7FFFFFFF", 2147483647},
      {kHex, "7F800000", 2139095040},
      {kHex, "1", 1},
      {kHex, "123456789", 0},
      {kUnsigned, "4294967295", 4294967295},
      {kUnsigned, "9999999999", 4294967295},
      {kUnsigned, "99999999999", 0},
      {kSigned, "-9999999999", -2147483648},
      {kSigned, "2147483648", 2147483647},
      {kSigned, "-2147483648", -2147483648},
      {kSigned, "-1", -1},
  };
  for (const IntegerRow& row : rows) {
    EXPECT_EQ(TextToLong(row.mode, Text(row.text)), WideInt::FromWhole(row.expected))
        << row.mode << " text '" << row.text << "'";
  }
}

TEST(TextToLongTest, KeepsFourDecimalPlaces) {
  EXPECT_EQ(TextToLong(kSigned, Text("-1.5")), WideInt::FromTenThousandths(-15000));
  // Exact binary halves of a ten-thousandth go to the even neighbour.
  EXPECT_EQ(TextToLong(kUnsigned, Text("1.03125")), WideInt::FromTenThousandths(10312));
  // 1.09375 is 10937.5 ten-thousandths, so this tie goes up to the even 10938, while 1.03125 went
  // down to 10312.
  EXPECT_EQ(TextToLong(kUnsigned, Text("1.09375")), WideInt::FromTenThousandths(10938));
}

TEST(ReadersTest, TextsOnlyPastingBringsGiveZeroOrAPartialRead) {
  // These texts use characters outside the ones the readers accept, a million digits, only control
  // whitespace, or NUL characters. Every reader in every mode gives zero for each.
  const std::u32string hostile[] = {
      U"\U0001F600", U"\u0661\u0662",          std::u32string(1'000'000, U'7'),
      U"\t\r\n",     std::u32string(3, U'\0'),
  };
  for (const DisplayMode mode : {kHex, kUnsigned, kSigned}) {
    for (const std::u32string& text : hostile) {
      EXPECT_EQ(TextToByte(mode, text), 0);
      EXPECT_EQ(TextToWord(mode, text), 0);
      EXPECT_EQ(TextToLong(mode, text), WideInt{});
    }
  }
  EXPECT_EQ(TextToWord(kUnsigned, Text("12x4")), 12);
  // The (pointer, count) constructor keeps the NUL in the string; the read stops at it and keeps
  // the 1.
  EXPECT_EQ(TextToByte(kHex, std::u32string(U"1\0", 2)), 1);
}

TEST(TextToSingleTest, ReadsFloatTextsAndGivesZeroForTheRest) {
  struct Row {
    const char* text;
    std::uint32_t bits;
  };
  // Unlike the integer readers, float text with a stray second point or minus gives 0 rather than
  // a partial read. A value beyond the single range also gives 0.
  const Row rows[] = {
      {"1", 0x3F800000},
      {"1.", 0x3F800000},
      {"1.5", 0x3FC00000},
      {"-", 0},
      {".", 0},
      {"ERROR", 0},
      {"", 0},
      {"-0", 0x80000000},
      {"1E+39", 0},
      {"1.2.3", 0},
      {"1-2", 0},
      {"1.50", 0x3FC00000},
      {"1.00000002725642E+1", 0x41200000},
  };
  for (const Row& row : rows) {
    // Comparing bit patterns tells -0 from 0, which a float comparison would treat as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(TextToSingle(Text(row.text))), row.bits)
        << "text '" << row.text << "'";
  }
  EXPECT_EQ(TextToSingle(std::u32string(1'000'000, U'1')), 0.0F);  // beyond the largest single
}

}  // namespace
}  // namespace bitlens
