/*
 * Checks the JSON readings of ReadingInput at every width from 1 to 64 against models built here
 * from 128-bit integers and std::ostringstream, and checks which keys each width carries.
 * ReadingsOf appends ReadingsJson to a string and parses it, so every check reads the same line a
 * consumer would. ValuesOf gives the model test each width's edge values plus random ones.
 * ModelSigned and ModelExtended give the two's-complement reading and its sign extension. The
 * later tests pin the exact text for a 64-bit double, the fixed-point keys and the printed block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "json_check.h"
#include "numbers/text_out.h"
#include "readings/readings_report.h"

// The readings of a value of any width from 1 to 64 bits, checked against a model of the whole
// number written apart from the writers: 128-bit arithmetic and the standard library's streams.
namespace bitlens {
namespace {

using Json = nlohmann::ordered_json;
// Wide enough for every value and its sign at 64 bits; GCC's, so marked as an extension.
__extension__ using Int128 = __int128;
__extension__ using Uint128 = unsigned __int128;

// The readings are appended to an empty line and parsed back, so a line that is not valid JSON
// fails in Json::parse before any key is read.
Json ReadingsOf(std::uint64_t value, int width) {
  std::string line;
  Append(line, ReadingsJson{ReadingInput(value, width)});
  return Json::parse(line);
}

// Only the low 64 bits are printed, which is enough here because every model value fits in 64
// bits. setw pads to `digits`, so 0x800 at width 12 with 3 digits gives "800".
std::string ModelHex(Uint128 value, int digits) {
  std::ostringstream text;
  text << std::hex << std::uppercase << std::setfill('0') << std::setw(digits)
       << static_cast<std::uint64_t>(value);
  return text.str();
}

// The value as a number of `width` bits in two's complement, and sign-extended to `to` bits.
Int128 ModelSigned(std::uint64_t value, int width) {
  // span is 2^width, and at width 64 it needs 128 bits. When the width's top bit is set, the
  // reading is the value minus span: width 12 and value 0x800 give 2048 - 4096 = -2048.
  const Int128 span = static_cast<Int128>(1) << width;
  return (value >> (width - 1)) != 0 ? static_cast<Int128>(value) - span : value;
}

// A negative reading gets 2^to added back, which gives its bit pattern at `to` bits. Width 12,
// value 0x800 and to 32 give -2048 + 2^32 = 0xFFFFF800, the figure the printed-block test expects.
Uint128 ModelExtended(std::uint64_t value, int width, int to) {
  const Int128 span = static_cast<Int128>(1) << to;
  const Int128 number = ModelSigned(value, width);
  return static_cast<Uint128>(number < 0 ? number + span : number);
}

// Random values of every width, and the ones at its edges: 0, 1, the largest, the sign bit alone
// and the largest positive.
std::vector<std::uint64_t> ValuesOf(int width, std::mt19937_64& random) {
  // A shift by 64 is undefined for a 64-bit integer, so width 64 takes all ones directly.
  const std::uint64_t mask = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
  const std::uint64_t sign = std::uint64_t{1} << (width - 1);
  // At width 1 the mask is 1 and sign - 1 is 0, so the list holds repeats. The tests only read
  // each value, so repeats do no harm.
  std::vector<std::uint64_t> values = {0, 1 & mask, mask, sign, sign - 1};
  // The shift is below the width, so the mask keeps at least one bit. This draws values with
  // leading zeros at the width as well as full-width ones.
  for (int n = 0; n < 40; ++n) values.push_back(random() & (mask >> (random() % width)));
  return values;
}

TEST(ReadingsWidthTest, WholeNumberReadingsMatchTheModelAtEveryWidth) {
  // A fixed seed repeats the same values on every run, so a failure can be reproduced.
  std::mt19937_64 random(26);
  for (int width = 1; width <= 64; ++width) {
    for (const std::uint64_t value : ValuesOf(width, random)) {
      SCOPED_TRACE("width " + std::to_string(width) + ", value " + std::to_string(value));
      const Json readings = ReadingsOf(value, width);
      // (width + 3) / 4 hex digits: width 12 gives 3 and width 13 gives 4.
      EXPECT_EQ(readings["hex"], ModelHex(value, (width + 3) / 4));
      EXPECT_EQ(readings["unsigned"].get<std::uint64_t>(), value);
      EXPECT_EQ(static_cast<Int128>(readings["signed"].get<std::int64_t>()),
                ModelSigned(value, width));
      // Sign extension is checked below 64 bits except at 32, matching the key test below, which
      // expects no sign_extended key at 32 or 64.
      if (width < 64 && width != 32) {
        const Json& extended = readings["sign_extended"];
        EXPECT_EQ(extended["64"], ModelHex(ModelExtended(value, width, 64), 16));
        // Widths from 33 to 63 can only be extended to 64 bits, so the "32" entry must be absent
        // there.
        if (width < 32) {
          EXPECT_EQ(extended["32"], ModelHex(ModelExtended(value, width, 32), 8));
        } else {
          EXPECT_FALSE(extended.contains("32"));
        }
      }
    }
  }
}

TEST(ReadingsWidthTest, EachWidthHasItsKeys) {
  for (int width = 1; width <= 64; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    std::vector<std::string> keys;
    std::string line;
    Append(line, ReadingsJson{ReadingInput(0, width)});
    // IsJson fills `keys` in document order, which is what keys.front() relies on below.
    ASSERT_TRUE(json_check::IsJson(line, &keys));
    const auto has = [&keys](const std::string& key) {
      return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // At every width except 32 the output starts with "width".
    EXPECT_EQ(keys.front() == "width", width != 32);
    EXPECT_EQ(has("sign_extended"), width < 64 && width != 32);
    EXPECT_EQ(has("words"), width % 16 == 0);
    EXPECT_EQ(has("half"), width % 16 == 0);
    EXPECT_EQ(has("orders"), width % 8 == 0 && width > 8);
    EXPECT_EQ(has("reversed"), width % 8 == 0 && width > 8);
    EXPECT_EQ(has("float_shortest"), width == 32);
    EXPECT_EQ(has("double_exact"), width == 64);
    EXPECT_EQ(has("e4m3"), width == 8);
    for (const char* key : {"hex", "unsigned", "signed", "octal", "binary", "bytes", "ascii"}) {
      EXPECT_TRUE(has(key)) << key;
    }
    // The fixed-point keys of the width, each once and of one type at every width.
    const Json fixed = Json::parse(line)["fixed"];
    std::vector<std::string> fixed_keys;
    for (const auto& item : fixed.items()) fixed_keys.push_back(item.key());
    std::vector<std::string> expected;
    // Width 16 gets no q15 here, because the width % 16 rule adds q15, and each key must appear
    // once. Width 16 therefore expects q8_8, uq8_8, q15.
    if (width != 16) expected.push_back("q" + std::to_string(width - 1));
    if (width % 2 == 0) {
      const std::string half = std::to_string(width / 2);
      expected.push_back("q" + half + "_" + half);
      expected.push_back("uq" + half + "_" + half);
    }
    if (width % 16 == 0) expected.push_back("q15");
    // The vectors are compared element by element, so the order of the fixed keys is checked as
    // well as the set.
    EXPECT_EQ(fixed_keys, expected);
    if (width % 16 == 0) {
      EXPECT_TRUE(fixed["q15"].is_array());
    }
  }
}

TEST(ReadingsWidthTest, SixtyFourBitsReadAsADouble) {
  // At 64 bits the same pattern is read as a double, as two floats, as bytes and as 16-bit words.
  // The bytes come low byte first: 0x18, which is 24, then 0x2D, which is 45.
  const Json readings = ReadingsOf(0x400921FB54442D18, 64);  // pi
  EXPECT_EQ(readings["double_shortest"], "3.141592653589793");
  EXPECT_EQ(readings["double_exact"], "3.141592653589793115997963468544185161590576171875");
  EXPECT_EQ(readings["double_class"], "normal");
  EXPECT_EQ(readings["double_hex"], "0x1.921fb54442d18p+1");
  EXPECT_EQ(readings["floats"], Json::parse(R"(["3370280550400","2.142699"])"));
  EXPECT_EQ(readings["bytes"], Json::parse("[24,45,68,84,251,33,9,64]"));
  EXPECT_EQ(readings["words"], Json::parse("[11544,21572,8699,16393]"));
  const Json& orders = readings["orders"];
  std::vector<std::string> names;
  for (const auto& order : orders.items()) names.push_back(order.key());
  // Each byte order is keyed by its letters as placed. hgfedcba reverses all eight bytes, which
  // gives 182D4454FB210940.
  EXPECT_EQ(names,
            (std::vector<std::string>{"abcdefgh", "badcfehg", "ghefcdab", "hgfedcba", "efghabcd"}));
  EXPECT_EQ(orders["hgfedcba"]["hex"], "182D4454FB210940");
  EXPECT_EQ(orders["abcdefgh"]["double_shortest"], "3.141592653589793");
  EXPECT_EQ(orders["efghabcd"]["double_class"], "normal");
}

TEST(ReadingsWidthTest, FixedPointAtTheWidth) {
  // For q32_32 the integer part is 1 and the fraction is 0x80000000 = 2^31, which is half of 2^32,
  // so both signed and unsigned read 1.5. At width 12, 0x800 is -2048 signed: q11 divides by 2^11
  // to give -1, q6_6 divides by 2^6 to give -32, and uq6_6 gives 2048 / 64 = 32.
  const Json readings = ReadingsOf(0x0000000180000000, 64);
  EXPECT_EQ(readings["fixed"]["q32_32"], "1.5");
  EXPECT_EQ(readings["fixed"]["uq32_32"], "1.5");
  EXPECT_EQ(ReadingsOf(0x8000000000000000, 64)["fixed"]["q63"], "-1");
  const Json twelve = ReadingsOf(0x800, 12)["fixed"];
  EXPECT_EQ(twelve["q11"], "-1");
  EXPECT_EQ(twelve["q6_6"], "-32");
  EXPECT_EQ(twelve["uq6_6"], "32");
}

TEST(ReadingsWidthTest, PrintedBlockNamesTheWidth) {
  std::string block;
  Append(block, ReadingsText{ReadingInput(0x800, 12)});
  // The first line names the value and its width. The binary line groups bits in fours, so 12 bits
  // make three groups.
  EXPECT_EQ(block.substr(0, block.find('\n')), "0x800 (12 bits)");
  EXPECT_NE(block.find("\n  sign extended         32: FFFFF800  64: FFFFFFFFFFFFF800\n"),
            std::string::npos)
      << block;
  EXPECT_NE(block.find("\n  binary                1000 0000 0000\n"), std::string::npos) << block;
}

}  // namespace
}  // namespace bitlens
