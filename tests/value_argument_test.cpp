#include "core/value_argument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace bitlens {
namespace {

struct Accepted {
  const char* text;
  std::uint32_t bits;
};

TEST(ValueArgumentTest, ReadsEachFormToItsBits) {
  const Accepted rows[] = {
      // Hex and binary patterns
      {"0x3F800000", 0x3F800000},
      {"0xff", 0x000000FF},
      {"0X0", 0},
      {"0xFFFFFFFF", 0xFFFFFFFF},
      {"0x00000001", 1},
      {"0b1", 1},
      {"0B10", 2},
      {"0b11111111111111111111111111111111", 0xFFFFFFFF},
      // Whole numbers, the negative ones as two's complement
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"-1", 0xFFFFFFFF},
      {"-2147483648", 0x80000000},
      {"2147483648", 0x80000000},
      {"4294967295", 0xFFFFFFFF},
      {"00000000000000000004294967295", 0xFFFFFFFF},
      // Decimal floats
      {"1.5", 0x3FC00000},
      {"1.5f", 0x3FC00000},
      {"1.5F", 0x3FC00000},
      {".5", 0x3F000000},
      {"5.", 0x40A00000},
      {"-0.0", 0x80000000},
      {"0.0", 0},
      {"1e-3", 0x3A83126F},
      {"1E+2", 0x42C80000},
      {"1e0f", 0x3F800000},
      {"3.14159f", 0x40490FD0},
      {"-.5", 0xBF000000},
      {"0.1", 0x3DCCCCCD},
      // The largest finite single: its window text, and the last text below the tie to 2^128
      {"3.40282346638529E+38", 0x7F7FFFFF},
      {"340282356779733661637539395458142568447.0", 0x7F7FFFFF},
      // The smallest subnormal: its window text; beyond half of it, and the tie at half to zero
      {"1.40129846432482E-45", 0x00000001},
      {"7.1e-46", 0x00000001},
      {"7."
       "0064923216240853546186479164495806564013097093825788587853414194489554134293030074331909418"
       "1060791015625e-46",
       0},
      {"-1e-50", 0x80000000},
      // Ties to even, rounded once: the exact tie above 1 goes down, a hair above it goes up
      // (rounding to double first would land on the tie and go down too)
      {"1.000000059604644775390625", 0x3F800000},
      {"1.0000000596046447762579867", 0x3F800001},
      // Infinities and NaNs in any case, the NaNs quiet
      {"inf", 0x7F800000},
      {"-inf", 0xFF800000},
      {"Infinity", 0x7F800000},
      {"-INFINITY", 0xFF800000},
      {"nan", 0x7FC00000},
      {"NaN", 0x7FC00000},
      {"-nan", 0xFFC00000},
      // Blanks around the value
      {"  0x10\t", 0x10},
      {"\t-1 \r\n", 0xFFFFFFFF},
      {" 1.5f ", 0x3FC00000},
  };
  for (const Accepted& row : rows) {
    const std::optional<std::uint32_t> bits = ReadValueArgument(row.text);
    ASSERT_TRUE(bits.has_value()) << row.text;
    EXPECT_EQ(*bits, row.bits) << row.text;
  }
}

TEST(ValueArgumentTest, RefusesValuesBeyondTheirFormsRange) {
  for (const char* text : {
           "4294967296", "-2147483649", "99999999999999999999999", "0x123456789",
           "0x000000000",  // nine digits even when they are zeros
           "0b111111111111111111111111111111111", "1e39", "-1e39",
           "340282356779733661637539395458142568448.0",  // the tie to 2^128 rounds to infinity
       }) {
    EXPECT_FALSE(ReadValueArgument(text).has_value()) << text;
  }
}

TEST(ValueArgumentTest, RefusesTextsInNoForm) {
  for (const char* text : {
           "",
           " ",
           "-",
           "xyz",
           "1,5",
           "0x",
           "0b",
           "0b2",
           "0xG",
           "-0x1",
           "+1",
           "+1.5",
           "1f",
           "1.5ff",
           "1.2.3",
           ".",
           ".f",
           "1e",
           "1e+",
           "1e5.5",
           "--1",
           "1-",
           "1 2",
           "0x1p3",
           "inff",
           "-inff",
           "+inf",
           "nanf",
           "in",
           "1_000",
           "1'000",
           "\xEF\xBC\x91",  // a full-width one
           "1.5\xC2\xA0",   // a no-break space is not a blank
       }) {
    EXPECT_FALSE(ReadValueArgument(text).has_value()) << text;
  }
  EXPECT_FALSE(ReadValueArgument(std::string("1\0", 2)).has_value());
  EXPECT_FALSE(ReadValueArgument(std::string("\0"
                                             "1",
                                             2))
                   .has_value());
}

TEST(ValueArgumentTest, EveryExampleInTheRefusalIsAccepted) {
  std::string_view forms = kValueForms;
  while (!forms.empty()) {
    const std::size_t comma = forms.find(", ");
    const std::string_view example = forms.substr(0, comma);
    EXPECT_TRUE(ReadValueArgument(example).has_value()) << example;
    forms = comma == std::string_view::npos ? std::string_view() : forms.substr(comma + 2);
  }
}

TEST(QuotedArgumentTest, EscapesWhatATerminalWouldNotShowAsItIs) {
  struct Row {
    std::string text;
    std::size_t limit;
    const char* quoted;
  };
  const Row rows[] = {
      {"xyz", 60, "\"xyz\""},
      {"a\"b\\c", 60, "\"a\\\"b\\\\c\""},
      {std::string("a\0b\n\x1B\x7F", 6), 60, "\"a\\x00b\\x0A\\x1B\\x7F\""},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 60, "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"\xC2\x85", 60, "\"\\xC2\\x85\""},                          // a C1 control
      {"\xC3", 60, "\"\\xC3\""},                                   // a sequence cut short
      {"\xC0\xAF", 60, "\"\\xC0\\xAF\""},                          // overlong
      {"\xED\xA0\x80", 60, "\"\\xED\\xA0\\x80\""},                 // a surrogate
      {"abcdef", 4, "\"abcd\"..."},                                // cut to the limit
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\"\xC3\xA9\xC3\xA9\"..."},  // never inside a character
      {"abcd", 4, "\"abcd\""},
      // Invisible and direction-changing characters, which could hide or reorder the line.
      {"1\xE2\x80\xAE"
       "2\xE2\x81\xA6\xEF\xBB\xBF\xC2\xAD\xE2\x80\x8B",
       60, "\"1\\u202E2\\u2066\\uFEFF\\u00AD\\u200B\""},
      {"\xE2\x80\x8A\xE2\x80\xB0", 60, "\"\xE2\x80\x8A\xE2\x80\xB0\""},  // U+200A, U+2030 stay
  };
  for (const Row& row : rows) {
    EXPECT_EQ(QuotedArgument(row.text, row.limit), row.quoted) << row.quoted;
  }
}

}  // namespace
}  // namespace bitlens
