/*
 * Checks the text explanations built for a 32-bit pattern: ExplainFloat's float anatomy,
 * ExplainValue's readings in every format and byte order, ExplainBit, ExplainByte and ExplainWord
 * for one part of the value, and PreviewCommand's before-and-after sentence. Each explanation is
 * one string of "label: reading" lines. Lines splits it and Line picks one reading by its label,
 * so each case compares either the whole list or single lines. Exact texts pin down rounding and
 * digit counts, such as the float nearest 0.1 written three ways.
 */
#include "presentation/explanations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tests/core_test_support.h"

namespace bitlens {
namespace {

// The reading after "label: " on the line of that label; empty when no line has it.
std::string Line(std::string_view text, std::string_view label) {
  // The label is matched together with its ": " so "float" does not match the "float shortest"
  // line.
  const std::string start = std::string(label) + ": ";
  std::size_t first = 0;
  // <= lets the last line, which has no newline after it, be checked: find returns npos there, min
  // clamps end to the size, and first then passes the size, ending the loop.
  while (first <= text.size()) {
    const std::size_t end = std::min(text.find('\n', first), text.size());
    const std::string_view line = text.substr(first, end - first);
    if (line.starts_with(start)) return std::string(line.substr(start.size()));
    first = end + 1;
  }
  // Empty stands for absent, so a case can assert that a line is missing by comparing with "".
  return {};
}

// Splits on every newline and always adds the last piece, so a text ending in a newline yields a
// trailing empty string and an empty text yields one empty line; the whole-list comparisons depend
// on this.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t first = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos;
       end = text.find('\n', first)) {
    lines.emplace_back(text.substr(first, end - first));
    first = end + 1;
  }
  lines.emplace_back(text.substr(first));
  return lines;
}

// --- The float field ---

TEST(ExplainFloatTest, TellsTheWholeAnatomyOfANormalNumber) {
  // 0x3DCCCCCD is the float nearest 0.1: exponent 123 - 127 = -4, and the step up is one unit in
  // the last place, 2^(-4 - 23) = 2^-27.
  EXPECT_EQ(Lines(ExplainFloat(0x3DCCCCCD)),
            (std::vector<std::string>{
                "32-bit IEEE float",
                "float: 0.100000001490116",
                "float shortest: 0.1",
                "float exact: 0.100000001490116119384765625",
                "float class: normal",
                "float sign: 0 (+)",
                "float exponent: 0x7B = 123, standing for 2^-4 (123 - 127)",
                "float fraction: 0x4CCCCD",
                "float hex: 0x1.99999ap-4",
                "float step up: 2^-27 = 0.000000007450580596923828125",
            }));
}

// 0xFFA00005 has the sign set, an all-ones exponent and fraction 0x200005, whose top bit 0x400000
// is clear, so it is signalling; the payload repeats the fraction, and no step-up line appears.
TEST(ExplainFloatTest, TellsTheKindAndPayloadOfANan) {
  EXPECT_EQ(Lines(ExplainFloat(0xFFA00005)),
            (std::vector<std::string>{
                "32-bit IEEE float",
                "float: -NAN",
                "float shortest: -NAN",
                "float exact: -NAN",
                "float class: signalling NaN",
                "float sign: 1 (-)",
                "float exponent: 0xFF = 255, all ones: infinity or NaN",
                "float fraction: 0x200005",
                "NaN payload: 0x200005",
                "float hex: -NAN",
            }));
  // With the quiet bit 0x400000 set, the payload shows only the bits below it: fraction 0x400001
  // gives 0x000001, padded to six hex digits.
  EXPECT_EQ(Line(ExplainFloat(0x7FC00001), "float class"), "quiet NaN");
  EXPECT_EQ(Line(ExplainFloat(0x7FC00001), "NaN payload"), "0x000001");
}

// The lines that differ by category, for the rest of the edge categories.
struct FloatLinesRow {
  const char* name;
  std::uint32_t bits;
  std::vector<std::string> lines;  // each found among the explanation's lines
};

// Gives gtest a readable name for a failing row instead of a byte dump.
void PrintTo(const FloatLinesRow& row, std::ostream* out) { *out << row.name; }

using ExplainFloatLinesTest = ::testing::TestWithParam<FloatLinesRow>;

// Each listed line is searched for anywhere in the explanation, and a miss prints the whole text.
TEST_P(ExplainFloatLinesTest, HoldsTheLinesOfItsCategory) {
  const std::vector<std::string> lines = Lines(ExplainFloat(GetParam().bits));
  for (const std::string& line : GetParam().lines) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
        << "missing \"" << line << "\" in\n"
        << ExplainFloat(GetParam().bits);
  }
}

// The largest finite float has exponent 254 - 127 = 127, so its step up is 2^(127 - 23) = 2^104,
// and the next float up is INF; the smallest subnormal 2^-149 shows 44 zeros after the point
// before its digits.
INSTANTIATE_TEST_SUITE_P(
    EdgeCategories, ExplainFloatLinesTest,
    ::testing::Values(
        FloatLinesRow{"NegativeZero",
                      0x80000000,
                      {"float class: zero", "float sign: 1 (-)",
                       "float exponent: 0x00 = 0, standing for 2^-126 with no hidden 1",
                       "float hex: -0x0p+0", "float exact: -0", "float shortest: -0"}},
        FloatLinesRow{
            "SmallestSubnormal",
            0x00000001,
            {"float class: subnormal", "float fraction: 0x000001", "float hex: 0x0.000002p-126",
             "float exact: 0." + std::string(44, '0') +
                 "140129846432481707092372958328991613128026194187651577175706828388979"
                 "108268586060148663818836212158203125",
             "float shortest: 1e-45"}},
        FloatLinesRow{"LargestSubnormal",
                      0x007FFFFF,
                      {"float class: subnormal", "float fraction: 0x7FFFFF",
                       "float shortest: 1.1754942e-38"}},
        FloatLinesRow{"One",
                      0x3F800000,
                      {"float exponent: 0x7F = 127, standing for 2^0 (127 - 127)", "float exact: 1",
                       "float step up: 2^-23 = 0.00000011920928955078125"}},
        FloatLinesRow{"OnePointFive", 0x3FC00000, {"float hex: 0x1.8p+0", "float exact: 1.5"}},
        FloatLinesRow{"LargestFinite",
                      0x7F7FFFFF,
                      {"float exact: 340282346638528859811704183484516925440",
                       "float shortest: 3.4028235e+38",
                       "float step up: 2^104 = "
                       "20282409603651670423947251286016 (the next float up is INF)"}},
        FloatLinesRow{
            "PositiveInfinity", 0x7F800000, {"float class: infinity", "float exact: INF"}},
        FloatLinesRow{"NegativeInfinity",
                      0xFF800000,
                      {"float class: infinity", "float sign: 1 (-)", "float exact: -INF"}}),
    test_support::RowName{});

// --- The value field ---

TEST(ExplainValueTest, GivesEveryReadingByName) {
  // 0x12345678 read every way. Byte orders name positions high to low: badc swaps within each
  // word, cdab swaps the words, and dcba reverses all four bytes. Q31 is 305419896 / 2^31, Q16.16
  // is 305419896 / 2^16, and Q15 is each signed word over 2^15, e.g. 0x5678 = 22136 / 32768 =
  // 0.675537109375.
  EXPECT_EQ(Lines(ExplainValue(0x12345678, DisplayMode::Hex)),
            (std::vector<std::string>{
                "32-bit value 12345678",
                "hex: 12345678",
                "unsigned: 305419896",
                "signed: 305419896",
                "octal: 2215053170",
                "binary: 0001 0010 0011 0100 0101 0110 0111 1000",
                "float: 5.69045661390352E-28",
                "float shortest: 5.6904566e-28",
                "half (high, low): 0.000757  103.5",
                "bfloat16 (high, low): 5.68e-28  6.82e+13",
                "abcd: 12345678 (5.6904566e-28)",
                "badc: 34127856 (1.3641088e-07)",
                "cdab: 56781234 (6.8189266e+13)",
                "dcba: 78563412 (1.7378244e+34)",
                "fixed Q31: 0.1422222219407558441162109375",
                "fixed Q16.16: 4660.3377685546875",
                "fixed Q15 (high, low): 0.1422119140625  0.675537109375",
            }));
}

// Each order's float as its shortest text, which reads back to the same bits, the non-finite
// as everywhere; UQ16.16 only where it differs from Q16.16, with the high bit set.
TEST(ExplainValueTest, ShowsTheOrdersShortestAndUQ16OnlyWhereItDiffers) {
  // In 0x0000807F the dcba order 0x7F800000 is infinity and the cdab order has the sign bit set,
  // covering a non-finite and a negative reading.
  const std::string text = ExplainValue(0x0000807F, DisplayMode::Hex);
  EXPECT_EQ(Line(text, "abcd"), "0000807F (4.6096e-41)") << text;
  EXPECT_EQ(Line(text, "cdab"), "807F0000 (-1.1663108e-38)") << text;
  EXPECT_EQ(Line(text, "dcba"), "7F800000 (INF)") << text;
  // Five digits would round the float below 0.1 to 0.1 itself.
  const std::string below = ExplainValue(0x3DCCCCCC, DisplayMode::Hex);
  EXPECT_EQ(Line(below, "abcd"), "3DCCCCCC (0.099999994)") << below;
  EXPECT_EQ(Line(below, "dcba"), "CCCCCC3D (-107373032)") << below;
  // 0x0000807F has bit 31 clear, so signed and unsigned Q16.16 agree and the UQ16.16 line is left
  // out.
  EXPECT_EQ(Line(text, "fixed UQ16.16"), "") << text;
  // 0xFFFF8000 is -32768 signed, and -32768 / 65536 = -0.5; unsigned it is 4294934528, and / 65536
  // = 65535.5.
  const std::string negative = ExplainValue(0xFFFF8000, DisplayMode::Hex);
  EXPECT_EQ(Line(negative, "fixed Q16.16"), "-0.5") << negative;
  EXPECT_EQ(Line(negative, "fixed UQ16.16"), "65535.5") << negative;
}

TEST(ExplainValueTest, WritesTheHeadingInTheDisplayMode) {
  // 0xFFFFFFFE reads -2 signed and 4294967294 unsigned in the heading.
  EXPECT_EQ(Lines(ExplainValue(0xFFFFFFFE, DisplayMode::DecimalSigned)).front(), "32-bit value -2");
  EXPECT_EQ(Lines(ExplainValue(0xFFFFFFFE, DisplayMode::DecimalUnsigned)).front(),
            "32-bit value 4294967294");
}

// Values whose halves and bfloat16s are known, high word first.
TEST(ExplainValueTest, ReadsWordsAsHalvesAndBfloat16s) {
  // 0x3C00 is half 1 and bfloat16 2^-7, shown as 0.0078; 0x3F80 is bfloat16 1 but half 1.875;
  // 0x7BFF is the largest half, 65504; 0xFF80 is -INF as bfloat16 but -NAN as half, because a
  // half's exponent covers other bits.
  struct Row {
    std::uint32_t bits;
    const char* half;
    const char* bfloat16;
  };
  const Row rows[] = {
      {0x3C003C00, "1  1", "0.0078  0.0078"},
      {0x3F800000, "1.875  0", "1  0"},
      {0x7BFF0001, "65504  6e-08", "2.65e+36  9e-41"},
      {0xFF80FC00, "-NAN  -INF", "-INF  -2.66e+36"},
  };
  for (const Row& row : rows) {
    const std::string text = ExplainValue(row.bits, DisplayMode::Hex);
    EXPECT_EQ(Line(text, "half (high, low)"), row.half) << text;
    EXPECT_EQ(Line(text, "bfloat16 (high, low)"), row.bfloat16) << text;
  }
}

// --- Bits, bytes and words ---

TEST(ExplainBitTest, TellsWeightPlaceAndFloatRole) {
  // Bit 31 is the float sign, 30 to 23 the exponent with bit 23 as exponent bit 0, and 22 to 0 the
  // fraction numbered as the bit; bytes count eight bits each from the low end, and the high word
  // holds bits 31 to 16.
  struct Row {
    int bit;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {31,
       {"Bit 31", "weight: 2^31 = 2147483648 = 0x80000000",
        "in byte 3 and in the high word (word 1)", "float: sign"}},
      {30,
       {"Bit 30", "weight: 2^30 = 1073741824 = 0x40000000",
        "in byte 3 and in the high word (word 1)", "float: exponent bit 7"}},
      {23,
       {"Bit 23", "weight: 2^23 = 8388608 = 0x00800000", "in byte 2 and in the high word (word 1)",
        "float: exponent bit 0"}},
      {22,
       {"Bit 22", "weight: 2^22 = 4194304 = 0x00400000", "in byte 2 and in the high word (word 1)",
        "float: fraction bit 22"}},
      {15,
       {"Bit 15", "weight: 2^15 = 32768 = 0x00008000", "in byte 1 and in the low word (word 0)",
        "float: fraction bit 15"}},
      {0,
       {"Bit 0", "weight: 2^0 = 1 = 0x00000001", "in byte 0 and in the low word (word 0)",
        "float: fraction bit 0"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Lines(ExplainBit(row.bit)), row.lines) << "bit " << row.bit;
  }
}

TEST(ExplainBitTest, EndsWithTheBitsStateNow) {
  // The "now" line reads only the given bit: 0x7FFFFFFF sets every bit but 31, giving 0.
  EXPECT_EQ(Line(ExplainBit(31, 0x80000000), "now"), "1");
  EXPECT_EQ(Line(ExplainBit(31, 0x7FFFFFFF), "now"), "0");
  // "now" is the final line of a plain bit explanation.
  EXPECT_EQ(Lines(ExplainBit(0, 0x00000001)).back(), "now: 1");
}

// With a layout the bit's field comes first, and the whole stays short enough to be read.
TEST(ExplainBitTest, NamesTheBitFieldFirstWithinItsLength) {
  // MODE's 250-character description checks that the text keeps within kMaxBitExplanation even
  // when a field's description is long; MODE's value 3 maps to "analog".
  const auto made =
      RegisterLayout::Make("PORT",
                           {BitField{"MODE", {1, 0}, std::string(250, 'd'), {{3, "analog"}}},
                            BitField{"ENABLE", {31, 31}, "", {}}},
                           std::nullopt);
  // Make returns a variant; std::get throws if it holds anything other than a layout, which fails
  // the case.
  const RegisterLayout& layout = std::get<RegisterLayout>(made);
  const std::string mode = ExplainBit(1, 0x3, layout);
  EXPECT_TRUE(mode.starts_with("MODE, bits 1:0\nvalue: 0x3 = 3 (analog)")) << mode;
  EXPECT_LE(mode.size(), kMaxBitExplanation);
  const std::string enable = ExplainBit(31, 0x80000000, layout);
  EXPECT_TRUE(enable.starts_with("ENABLE, bit 31\nvalue: 0x1 = 1\n\nBit 31\n")) << enable;
  EXPECT_LE(enable.size(), kMaxBitExplanation);
  // Bit 5 lies in no field, so the layout adds nothing and the text matches the plain one.
  EXPECT_EQ(ExplainBit(5, 0, layout), ExplainBit(5, 0));  // no field holds it
}

// Byte 2 of 0x00E90041 is 0xE9: 233 unsigned, 233 - 256 = -23 signed, and U+00E9 as a character,
// written in UTF-8.
TEST(ExplainByteTest, GivesTheThreeModesAndTheCharacter) {
  struct Row {
    std::uint32_t bits;
    int byte_number;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {0x00E90041,
       0,
       {"Byte 0, bits 7 to 0", "hex: 41", "unsigned: 65", "signed: 65", "character: \"A\" U+0041"}},
      {0x00E90041,
       2,
       {"Byte 2, bits 23 to 16", "hex: E9", "unsigned: 233", "signed: -23",
        "character: \"\xC3\xA9\" U+00E9"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Lines(ExplainByte(row.bits, row.byte_number)), row.lines) << std::hex << row.bits;
  }
}

// Windows-1252 at 0x80..0x9F, and codes with no glyph.
TEST(ExplainByteTest, NamesTheCharacterOrItsControlCode) {
  // 0x80 maps to U+20AC as in Windows-1252, while 0x81, undefined there, is shown as a control
  // code; each byte is shifted 8 bits up to sit in byte 1.
  struct Row {
    std::uint8_t byte;
    const char* character;
  };
  const Row rows[] = {
      {0x80, "\"\xE2\x82\xAC\" U+20AC"},
      {0x81, "control U+0081"},
      {0x00, "control U+0000"},
      {0x7F, "control U+007F"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Line(ExplainByte(std::uint32_t{row.byte} << 8, 1), "character"), row.character)
        << int{row.byte};
  }
}

TEST(ExplainWordTest, GivesTheThreeModesHalfAndBfloat16) {
  // 0xBFFF as half has exponent 15 (2^0) and fraction 0x3FF (1023/1024), shown as -1.999; as
  // bfloat16 its exponent is 127 and its fraction 0x7F/128, shown as -1.99; signed it is 49151 -
  // 65536 = -16385.
  EXPECT_EQ(
      Lines(ExplainWord(0x3C00BFFF, 1)),
      (std::vector<std::string>{"High word (word 1), bits 31 to 16", "hex: 3C00", "unsigned: 15360",
                                "signed: 15360", "half: 1", "bfloat16: 0.0078"}));
  EXPECT_EQ(
      Lines(ExplainWord(0x3C00BFFF, 0)),
      (std::vector<std::string>{"Low word (word 0), bits 15 to 0", "hex: BFFF", "unsigned: 49151",
                                "signed: -16385", "half: -1.999", "bfloat16: -1.99"}));
}

// --- Commands ---

TEST(PreviewCommandTest, TellsTheValueBeforeAndAfterInTheDisplayMode) {
  // Shifting 0x80000000 right gives 0x40000000 = 1073741824, so bit 31 does not spread. Clear on
  // zero says "stays" because the value does not change.
  struct Row {
    Command command;
    std::uint32_t bits;
    DisplayMode mode;
    const char* text;
  };
  const Row rows[] = {
      {Command::ReverseEndian, 0x12345678, DisplayMode::Hex,
       "Reverse Endian: 12345678 becomes 78563412"},
      {Command::SwapWords, 0x12345678, DisplayMode::Hex, "Swap words: 12345678 becomes 56781234"},
      {Command::SwapLowBytes, 0x12345678, DisplayMode::Hex,
       "Swap bytes 1 and 0: 12345678 becomes 12347856"},
      {Command::SwapHighBytes, 0x12345678, DisplayMode::Hex,
       "Swap bytes 3 and 2: 12345678 becomes 34125678"},
      {Command::Invert, 0x00000001, DisplayMode::DecimalSigned, "Invert: 1 becomes -2"},
      {Command::ShiftLeft, 0x80000001, DisplayMode::DecimalUnsigned,
       "Shift left (<<): 2147483649 becomes 2"},
      {Command::ShiftRight, 0x80000000, DisplayMode::DecimalSigned,
       "Shift right (>>): -2147483648 becomes 1073741824"},
      {Command::Clear, 0x00000000, DisplayMode::Hex, "Clear: 00000000 stays 00000000"},
      {Command::LoadNegativeInfinity, 0x00000000, DisplayMode::Hex,
       "- INF: 00000000 becomes FF800000"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PreviewCommand(row.command, row.bits, row.mode), row.text);
  }
}

}  // namespace
}  // namespace bitlens
