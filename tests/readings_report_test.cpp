/*
 * Checks the readings report of a 32-bit value in its two forms: a JSON object on one line and a
 * labelled text block. Json, Text and WithFormat each build a ReadingInput from the bits and
 * append one report to an empty string. Only WithFormat adds a chosen fixed-point format, which
 * then appears last. The tests compare whole outputs for pi and search for single fields of
 * negative, special and character-laden values. They also parse a large set of patterns, holding
 * each line to valid JSON with the same keys in the table's order.
 */
#include "readings/readings_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "input/value_reader.h"
#include "numbers/text_out.h"
#include "tests/json_check.h"

namespace bitlens {
namespace {

std::string Json(std::uint32_t bits) {
  std::string out;
  Append(out, ReadingsJson{ReadingInput{bits}});
  return out;
}

std::string Text(std::uint32_t bits) {
  std::string out;
  Append(out, ReadingsText{ReadingInput{bits}});
  return out;
}

// The report with one more fixed-point format chosen.
std::string WithFormat(std::uint32_t bits, FixedFormat q, ReportFormat format) {
  std::string out;
  Append(out, ReadingsReport{ReadingInput{bits, q}, format});
  return out;
}

// In the JSON arrays the low part comes first: bytes DB 0F 49 40 are 219,15,73,64, and words
// 0x0FDB and 0x4049 are 4059,16457. So q15 is 4059/32768 then 16457/32768, and q16_16 is 16457 +
// 4059/65536.
TEST(ReadingsJsonTest, WritesEveryReadingOfPi) {
  EXPECT_EQ(Json(0x40490FDB),
            R"({"hex":"40490FDB","unsigned":1078530011,"signed":1078530011,)"
            R"("octal":"10022207733","binary":"01000000010010010000111111011011",)"
            R"("float":"3.14159274101257","float_shortest":"3.1415927",)"
            R"("float_exact":"3.1415927410125732421875","float_class":"normal",)"
            R"("float_hex":"0x1.921fb6p+1","bytes":[219,15,73,64],"words":[4059,16457],)"
            "\"ascii\":\"\xC3\x9B\\u000fI@\",\"reversed\":\"DB0F4940\","
            R"("half":["0.0004795","2.143"],"bfloat16":["2.16e-29","3.14"],)"
            R"("orders":{"abcd":{"hex":"40490FDB","unsigned":1078530011,"signed":1078530011,)"
            R"("float_shortest":"3.1415927","float_class":"normal"},)"
            R"("badc":{"hex":"4940DB0F","unsigned":1228987151,"signed":1228987151,)"
            R"("float_shortest":"789936.94","float_class":"normal"},)"
            R"("cdab":{"hex":"0FDB4049","unsigned":266027081,"signed":266027081,)"
            R"("float_shortest":"2.1619829e-29","float_class":"normal"},)"
            R"("dcba":{"hex":"DB0F4940","unsigned":3675212096,"signed":-619755200,)"
            R"("float_shortest":"-4.033146e+16","float_class":"normal"}},)"
            R"("fixed":{"q31":"0.5022296733222901821136474609375",)"
            R"("q16_16":"16457.0619354248046875","uq16_16":"16457.0619354248046875",)"
            R"("q15":["0.123870849609375","0.502227783203125"]}})"
            "\n");
}

TEST(ReadingsJsonTest, EscapesCharactersAndSignsNegativeValues) {
  // Bytes 0A 5C 41 22: a line feed, a backslash, A and a quote.
  const std::string characters = Json(0x22415C0A);
  EXPECT_NE(characters.find(R"("ascii":"\n\\A\"")"), std::string::npos) << characters;
  const std::string negative = Json(0x8F81FF80);  // bytes 80 FF 81 8F: euro, y, two C1
  // 2407661440 - 4294967296 = -1887305856: the bits read as two's complement.
  EXPECT_NE(negative.find(R"("signed":-1887305856)"), std::string::npos) << negative;
  EXPECT_NE(negative.find("\"ascii\":\"\xE2\x82\xAC\xC3\xBF\xC2\x81\xC2\x8F\""), std::string::npos)
      << negative;
  // All ones is a NaN with the sign bit set, and each of the three float texts writes it as -NAN.
  const std::string nan = Json(0xFFFFFFFF);
  EXPECT_NE(nan.find(R"("float":"-NAN","float_shortest":"-NAN","float_exact":"-NAN")"),
            std::string::npos)
      << nan;
}

// Every object parses, has the documented keys in order, and its hex reads back to its bits:
// every byte value in every place (all the character texts), and a stride through the rest.
TEST(ReadingsJsonTest, EveryObjectIsValidJsonWithTheKeys) {
  // The table's keys, in its order: those of the readings that apply to every value.
  std::vector<std::string> expected_keys;
  // Readings with an applies test are left out, so comparing each pattern's keys with this list
  // also requires that none of them shows among the keys IsJson reports.
  for (const Reading& reading : Readings()) {
    if (Has(reading.outputs, Output::Json) && reading.applies == nullptr)
      expected_keys.emplace_back(reading.key);
  }
  ASSERT_FALSE(expected_keys.empty());
  std::vector<std::uint32_t> patterns;
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    for (int place = 0; place < 4; ++place) {
      // The byte sits in one place, with 0x41 in the other three: byte 0x0A at place 1 gives
      // 0x41410A41.
      patterns.push_back((0x41414141U & ~(0xFFU << (8 * place))) | (byte << (8 * place)));
    }
    patterns.push_back(byte * 0x01010101U);
    // Byte 0 varies beneath 22 5C 0A, the quote, backslash and line feed of the escaping test.
    patterns.push_back(byte | 0x225C0A00U);
  }
  // A 64-bit counter lets the loop stop once it passes 0xFFFFFFFF; a 32-bit counter would wrap and
  // never end.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFF; bits += 65521) {
    patterns.push_back(static_cast<std::uint32_t>(bits));
  }
  for (const std::uint32_t bits : patterns) {
    const std::string line = Json(bits);
    ASSERT_EQ(line.back(), '\n');
    // The only line feed is the last character, so each object is exactly one line.
    ASSERT_EQ(line.find('\n'), line.size() - 1) << line;
    std::vector<std::string> keys;
    ASSERT_TRUE(json_check::IsJson(line, &keys)) << line;
    ASSERT_EQ(keys, expected_keys) << line;
    // {"hex":" is eight characters, so the eight hex digits start at offset 8.
    const std::string hex = "0x" + line.substr(8, 8);  // {"hex":"XXXXXXXX"
    const ValueRead read = ReadValue(hex);
    ASSERT_TRUE(read && read.bits == bits) << line;
  }
}

// The orders' and the fixed-point readings of a value whose orders and words differ in sign
// and class; the chosen format only when there is one.
TEST(ReadingsJsonTest, WritesTheOrdersAndFixedPointReadings) {
  // The exponent bits are zero, so the value is subnormal. badc swaps the bytes of each word,
  // turning 00 00 80 7F into 00 00 7F 80, and dcba reverses all four into 0x7F800000, positive
  // infinity.
  const std::string line = Json(0x0000807F);  // a subnormal; reversed, infinity
  EXPECT_NE(line.find(R"("dcba":{"hex":"7F800000","unsigned":2139095040,"signed":2139095040,)"
                      R"("float_shortest":"INF","float_class":"infinity"})"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(R"("badc":{"hex":"00007F80","unsigned":32640,"signed":32640,)"
                      R"("float_shortest":"4.5738e-41","float_class":"subnormal"})"),
            std::string::npos)
      << line;
  // q15 lists the low word first: 0x807F is -32641, and -32641/32768 = -0.996124267578125.
  EXPECT_NE(line.find(R"("q15":["-0.996124267578125","0"]})"), std::string::npos) << line;
  // Without a chosen format there is no q key.
  EXPECT_EQ(line.find(R"("q":)"), std::string::npos) << line;

  // u8.24 reads 0xFF800000 / 2^24 = 255.5. The same bits give q16_16 -128 from the signed high
  // word 0xFF80, and uq16_16 65408.
  const std::string chosen = WithFormat(0xFF800000, {false, 8, 24}, ReportFormat::Json);
  EXPECT_NE(chosen.find(R"("fixed":{"q31":"-0.00390625","q16_16":"-128","uq16_16":"65408",)"
                        R"("q15":["0","-0.00390625"],"q":{"format":"u8.24","value":"255.5"}}})"),
            std::string::npos)
      << chosen;
  std::vector<std::string> keys;
  EXPECT_TRUE(json_check::IsJson(chosen, &keys)) << chosen;
}

TEST(ReadingsTextTest, PrintsTheChosenFixedPointFormatLast) {
  // As signed Q32.0, 0x80000000 is -2^31; in Q15 its high word 0x8000 is -1 and its low word is 0.
  const std::string text = WithFormat(0x80000000, {true, 32, 0}, ReportFormat::Text);
  EXPECT_TRUE(
      text.ends_with("  fixed Q15 (high, low) -1  0\n"
                     "  fixed Q32.0           -2147483648\n"))
      << text;
  EXPECT_EQ(Text(0x80000000).find("fixed Q32.0"), std::string::npos);
}

// The text lists high parts first, the reverse of the JSON arrays, and byte 0xDB read signed is
// -37. The exponent 128 stands for 2^(128 - 127), and with 23 fraction bits one step up is 2^(1 -
// 23) = 2^-22.
TEST(ReadingsTextTest, LaysOutPiAsALabelledBlock) {
  EXPECT_EQ(Text(0x40490FDB),
            "0x40490FDB\n"
            "                        value        words (high low)  bytes (3 2 1 0)\n"
            "  hex                   40490FDB     4049 0FDB         40 49 0F DB\n"
            "  unsigned              1078530011   16457 4059        64 73 15 219\n"
            "  signed                1078530011   16457 4059        64 73 15 -37\n"
            "  octal                 10022207733\n"
            "  binary                0100 0000 0100 1001 0000 1111 1101 1011\n"
            "  float                 3.14159274101257\n"
            "  float shortest        3.1415927\n"
            "  float exact           3.1415927410125732421875\n"
            "  float class           normal\n"
            "  float sign            0 (+)\n"
            "  float exponent        0x80 = 128, standing for 2^1 (128 - 127)\n"
            "  float fraction        0x490FDB\n"
            "  float hex             0x1.921fb6p+1\n"
            "  float step up         2^-22 = 0.0000002384185791015625\n"
            "  ascii                 \"\xC3\x9B\\x0FI@\"\n"
            "  reversed              DB0F4940\n"
            "  byte order            hex       unsigned    signed      "
            "float shortest  float class\n"
            "  abcd                  40490FDB  1078530011  1078530011  3.1415927       normal\n"
            "  badc                  4940DB0F  1228987151  1228987151  789936.94       normal\n"
            "  cdab                  0FDB4049  266027081   266027081   2.1619829e-29   normal\n"
            "  dcba                  DB0F4940  3675212096  -619755200  -4.033146e+16   normal\n"
            "  half (high, low)      2.143  0.0004795\n"
            "  bfloat16 (high, low)  3.14  2.16e-29\n"
            "  fixed Q31             0.5022296733222901821136474609375\n"
            "  fixed Q16.16          16457.0619354248046875\n"
            "  fixed UQ16.16         16457.0619354248046875\n"
            "  fixed Q15 (high, low) 0.502227783203125  0.123870849609375\n");
}

TEST(ReadingsTextTest, ShowsTheWindowsTextsOfNegativeAndSpecialValues) {
  std::string out = Text(0x8F81FF80);
  // High word 0x8F81 is -28799 and low word 0xFF80 is -128; bytes 8F 81 FF 80 give -113 -127 -1
  // -128.
  EXPECT_NE(out.find("  signed                -1887305856  -28799 -128       -113 -127 -1 -128\n"),
            std::string::npos)
      << out;
  // Control characters, C1 ones too, stand as the byte's code.
  EXPECT_NE(out.find("  ascii                 \"\xE2\x82\xAC\xC3\xBF\\x81\\x8F\"\n"),
            std::string::npos)
      << out;
  // So do a no-break space and a soft hyphen, which would pass for a blank and for nothing.
  out = Text(0x42A0AD41);
  EXPECT_NE(out.find("  ascii                 \"A\\xAD\\xA0B\"\n"), std::string::npos) << out;
  out = Text(0xFFC00001);  // a negative quiet NaN with a payload
  EXPECT_NE(out.find("  float                 -NAN\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  float exponent        0xFF = 255, all ones: infinity or NaN\n"),
            std::string::npos)
      << out;
  // The payload shown is the fraction 0x400001 without its top bit, the quiet bit.
  EXPECT_NE(out.find("  NaN payload           0x000001\n"), std::string::npos) << out;
  // A NaN has no step up, so that line is left out.
  EXPECT_EQ(out.find("float step up"), std::string::npos) << out;
}

TEST(ReadingsTextTest, TitlesTheFieldsWithTheLayoutsNameEscaped) {
  // The name is a file's text: a direction override in it must not turn the line.
  auto made = RegisterLayout::Make("P.\xE2\x80\xAER", {BitField{"A", {7, 0}, {}, {}}});
  // std::get throws if Make returned its other alternative, so the test counts on the layout being
  // accepted.
  const RegisterLayout& layout = std::get<RegisterLayout>(made);
  std::string out;
  Append(out, ReadingsText{ReadingInput{0x10, std::nullopt, &layout}});
  // Field A covers bits 7:0 of 0x10, shown as 0x10 and 16.
  EXPECT_NE(out.find("  bit fields            P.\\u{202E}R\n  A  7:0  0x10  16\n"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace bitlens
