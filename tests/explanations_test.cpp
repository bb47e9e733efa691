#include "core/explanations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/memory_window.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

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
  EXPECT_EQ(Lines(ExplainFloat(0x3DCCCCCD)),
            (std::vector<std::string>{
                "float: normal",
                "sign: 0 (positive)",
                "exponent: 0x7B = 123, standing for 2^-4 (123 - 127)",
                "fraction: 0x4CCCCD",
                "hex float: 0x1.99999ap-4",
                "exact value: 0.100000001490116119384765625",
                "shortest text: 0.1",
                "ulp, the distance to the next float up: 2^-27 = 0.000000007450580596923828125",
            }));
}

TEST(ExplainFloatTest, TellsTheKindAndPayloadOfANan) {
  EXPECT_EQ(Lines(ExplainFloat(0xFFA00005)), (std::vector<std::string>{
                                                 "float: signalling NaN",
                                                 "sign: 1 (negative)",
                                                 "exponent: 0xFF = 255, all ones: infinity or NaN",
                                                 "fraction: 0x200005",
                                                 "signalling: fraction bit 22 is clear",
                                                 "NaN payload: 0x200005",
                                             }));
  EXPECT_EQ(Lines(ExplainFloat(0x7FC00001)).at(4), "quiet: fraction bit 22 is set");
  EXPECT_EQ(Lines(ExplainFloat(0x7FC00001)).at(5), "NaN payload: 0x000001");
}

// The lines that differ by category, for the rest of the edge categories.
struct FloatLinesRow {
  const char* name;
  std::uint32_t bits;
  std::vector<std::string> lines;  // each found among the explanation's lines
};

void PrintTo(const FloatLinesRow& row, std::ostream* out) { *out << row.name; }

using ExplainFloatLinesTest = ::testing::TestWithParam<FloatLinesRow>;

TEST_P(ExplainFloatLinesTest, HoldsTheLinesOfItsCategory) {
  const std::vector<std::string> lines = Lines(ExplainFloat(GetParam().bits));
  for (const std::string& line : GetParam().lines) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
        << "missing \"" << line << "\" in\n"
        << ExplainFloat(GetParam().bits);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCategories, ExplainFloatLinesTest,
    ::testing::Values(
        FloatLinesRow{"NegativeZero",
                      0x80000000,
                      {"float: zero", "sign: 1 (negative)",
                       "exponent: 0x00 = 0, standing for 2^-126 with no hidden 1",
                       "hex float: -0x0p+0", "exact value: -0", "shortest text: -0"}},
        FloatLinesRow{"SmallestSubnormal",
                      0x00000001,
                      {"float: subnormal", "fraction: 0x000001", "hex float: 0x0.000002p-126",
                       "exact value: 0." + std::string(44, '0') +
                           "140129846432481707092372958328991613128026194187651577175706828388979"
                           "108268586060148663818836212158203125",
                       "shortest text: 1e-45"}},
        FloatLinesRow{"LargestSubnormal",
                      0x007FFFFF,
                      {"float: subnormal", "fraction: 0x7FFFFF", "shortest text: 1.1754942e-38"}},
        FloatLinesRow{
            "One",
            0x3F800000,
            {"exponent: 0x7F = 127, standing for 2^0 (127 - 127)", "exact value: 1",
             "ulp, the distance to the next float up: 2^-23 = 0.00000011920928955078125"}},
        FloatLinesRow{"OnePointFive", 0x3FC00000, {"hex float: 0x1.8p+0", "exact value: 1.5"}},
        FloatLinesRow{
            "LargestFinite",
            0x7F7FFFFF,
            {"exact value: 340282346638528859811704183484516925440", "shortest text: 3.4028235e+38",
             "ulp, the distance to the next float up: 2^104 = "
             "20282409603651670423947251286016 (the next float up is INF)"}},
        FloatLinesRow{"PositiveInfinity", 0x7F800000, {"float: infinity", "value: INF"}},
        FloatLinesRow{"NegativeInfinity",
                      0xFF800000,
                      {"float: infinity", "sign: 1 (negative)", "value: -INF"}}),
    test_support::RowName{});

// --- The value field ---

TEST(ExplainValueTest, GivesEveryReadingByName) {
  EXPECT_EQ(Lines(ExplainValue(0x12345678, DisplayMode::Hex)),
            (std::vector<std::string>{
                "32-bit value 12345678",
                "hexadecimal: 12345678",
                "unsigned decimal: 305419896",
                "signed decimal: 305419896",
                "octal: 2215053170",
                "binary: 0001 0010 0011 0100 0101 0110 0111 1000",
                "float: 5.6904566e-28",
                "bytes in the other order: 78563412",
                "high word (hex 1234): half 0.000757, bfloat16 5.68e-28",
                "low word (hex 5678): half 103.5, bfloat16 6.82e+13",
                "byte 3 (hex 12): unsigned 18, signed 18",
                "byte 2 (hex 34): unsigned 52, signed 52",
                "byte 1 (hex 56): unsigned 86, signed 86",
                "byte 0 (hex 78): unsigned 120, signed 120",
            }));
}

TEST(ExplainValueTest, WritesTheHeadingInTheDisplayMode) {
  EXPECT_EQ(Lines(ExplainValue(0xFFFFFFFE, DisplayMode::DecimalSigned)).front(), "32-bit value -2");
  EXPECT_EQ(Lines(ExplainValue(0xFFFFFFFE, DisplayMode::DecimalUnsigned)).front(),
            "32-bit value 4294967294");
}

// Values whose halves and bfloat16s are known, and their signed bytes.
TEST(ExplainValueTest, ReadsWordsAsHalvesAndBfloat16s) {
  struct Row {
    std::uint32_t bits;
    std::vector<std::string> lines;  // from the high word line on
  };
  const Row rows[] = {
      {0x3C003C00,
       {"high word (hex 3C00): half 1, bfloat16 0.0078",
        "low word (hex 3C00): half 1, bfloat16 0.0078"}},
      {0x3F800000,
       {"high word (hex 3F80): half 1.875, bfloat16 1", "low word (hex 0000): half 0, bfloat16 0"}},
      {0x7BFF0001,
       {"high word (hex 7BFF): half 65504, bfloat16 2.65e+36",
        "low word (hex 0001): half 6e-08, bfloat16 9e-41"}},
      {0xFF80FC00,
       {"high word (hex FF80): half -NAN, bfloat16 -INF",
        "low word (hex FC00): half -INF, bfloat16 -2.66e+36"}},
  };
  for (const Row& row : rows) {
    const std::vector<std::string> lines = Lines(ExplainValue(row.bits, DisplayMode::Hex));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.begin() + 10), row.lines)
        << std::hex << row.bits;
  }
  EXPECT_EQ(Lines(ExplainValue(0x7BFF0001, DisplayMode::Hex)).at(10),
            "byte 3 (hex 7B): unsigned 123, signed 123");
  EXPECT_EQ(Lines(ExplainValue(0x7BFF0001, DisplayMode::Hex)).at(11),
            "byte 2 (hex FF): unsigned 255, signed -1");
}

// --- Bits, bytes and words ---

TEST(ExplainBitTest, TellsWeightPlaceAndFloatRole) {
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

TEST(ExplainBitTest, AddsTheCurrentState) {
  EXPECT_EQ(ExplainBit(31, 0x80000000), ExplainBit(31) + "\nnow: 1");
  EXPECT_EQ(ExplainBit(31, 0x7FFFFFFF), ExplainBit(31) + "\nnow: 0");
  EXPECT_EQ(ExplainBit(0, 0x00000001), ExplainBit(0) + "\nnow: 1");
}

TEST(ExplainByteTest, GivesTheThreeModesAndTheCharacter) {
  EXPECT_EQ(Lines(ExplainByte(0x00E90041, 0)),
            (std::vector<std::string>{"Byte 0, bits 7 to 0", "hex: 41", "unsigned decimal: 65",
                                      "signed decimal: 65", "character: \"A\" U+0041"}));
  EXPECT_EQ(Lines(ExplainByte(0x00E90041, 2)),
            (std::vector<std::string>{"Byte 2, bits 23 to 16", "hex: E9", "unsigned decimal: 233",
                                      "signed decimal: -23", "character: \"\xC3\xA9\" U+00E9"}));
  // Windows-1252 at 0x80..0x9F, and codes with no glyph.
  EXPECT_EQ(Lines(ExplainByte(0x80000000, 3)).back(), "character: \"\xE2\x82\xAC\" U+20AC");
  EXPECT_EQ(Lines(ExplainByte(0x00008100, 1)).back(), "character: control U+0081");
  EXPECT_EQ(Lines(ExplainByte(0x00000000, 0)).back(), "character: control U+0000");
  EXPECT_EQ(Lines(ExplainByte(0x0000007F, 0)).back(), "character: control U+007F");
}

TEST(ExplainWordTest, GivesTheThreeModesHalfAndBfloat16) {
  EXPECT_EQ(Lines(ExplainWord(0x3C00BFFF, 1)),
            (std::vector<std::string>{"High word (word 1), bits 31 to 16", "hex: 3C00",
                                      "unsigned decimal: 15360", "signed decimal: 15360", "half: 1",
                                      "bfloat16: 0.0078"}));
  EXPECT_EQ(Lines(ExplainWord(0x3C00BFFF, 0)),
            (std::vector<std::string>{"Low word (word 0), bits 15 to 0", "hex: BFFF",
                                      "unsigned decimal: 49151", "signed decimal: -16385",
                                      "half: -1.999", "bfloat16: -1.99"}));
}

// --- Commands ---

constexpr std::uint32_t kSamples[] = {0x00000000, 0xFFFFFFFF, 0x12345678, 0x80000001,
                                      0xDEADBEEF, 0x7F800000, 0x00FF00FF};

TEST(CommandResultTest, LeavesWhatTheButtonLeaves) {
  for (const Command command : kAllCommands) {
    for (const std::uint32_t bits : kSamples) {
      MemoryWindow window;
      test_support::Load(window, bits);
      window.core().Run(command);
      EXPECT_EQ(CommandResult(command, bits), window.core().Value())
          << CommandName(command) << " on " << std::hex << bits;
    }
  }
}

TEST(CommandResultTest, SwapsReverseAndInvertTwiceGiveTheStart) {
  for (const Command command : {Command::Invert, Command::SwapLowBytes, Command::SwapHighBytes,
                                Command::SwapWords, Command::ReverseEndian}) {
    for (const std::uint32_t bits : kSamples) {
      EXPECT_EQ(CommandResult(command, CommandResult(command, bits)), bits)
          << CommandName(command) << " on " << std::hex << bits;
    }
  }
}

TEST(PreviewCommandTest, TellsTheValueBeforeAndAfterInTheDisplayMode) {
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

TEST(WrapLongLinesTest, BreaksOnlyLongLinesAndNeverInsideACharacter) {
  EXPECT_EQ(WrapLongLines("12345\n123", 5), "12345\n123");
  EXPECT_EQ(WrapLongLines("1234567\nab", 3), "123\n456\n7\nab");
  EXPECT_EQ(WrapLongLines("\u00E9\u00E9\u00E9", 2), "\u00E9\u00E9\n\u00E9");  // two bytes each
  // The smallest subnormal's exact value and step, 150 digits and more, fit in 80 columns.
  const std::string explained = ExplainFloat(0x00000001);
  const std::string wrapped = WrapLongLines(explained, 80);
  std::istringstream lines(wrapped);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80U) << line;
  EXPECT_GT(wrapped.size(), explained.size());
}

}  // namespace
}  // namespace bitlens
