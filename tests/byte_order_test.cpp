/*
 * Checks the byte-order functions against a model built from each order's name. For every width
 * from 1 to 64, each listed order must parse back from its name, move bytes as its letters say,
 * and undo itself. Further tests pin the list of orders at each width, the four 32-bit orders of
 * one value, and parsing in any case bound to a width. The last tests cover LooksLikeMeasurement's
 * float filter and the text of ByteOrderItemText.
 */
#include "numbers/byte_order.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bitlens {
namespace {

// The model: the bytes named a, b, c, ... from the top byte down, laid out top byte first in the
// order the name spells them.
std::uint64_t ReorderByName(const std::string& name, std::uint64_t value) {
  const int top = static_cast<int>(name.size()) - 1;
  std::uint64_t result = 0;
  for (const char letter : name) {
    // Letter 'a' is the top byte and each later letter one byte lower. For "cdab" at 32 bits top
    // is 3, so with 0x3DCCCCCD, c takes byte 1 (0xCC), d byte 0 (0xCD), a byte 3 (0x3D) and b byte
    // 2 (0xCC), giving 0xCCCD3DCC.
    const int byte_number = top - (letter - 'a');
    // Each letter shifts the result left by a byte, so the first letter ends up in the top byte.
    result = (result << 8) | ((value >> (8 * byte_number)) & 0xFFU);
  }
  return result;
}

// All bits clear, all set, alternating bytes, distinct bytes, and only the top and bottom bits.
// Each pattern is masked down to the width under test.
constexpr std::array<std::uint64_t, 8> kPatterns = {
    0x3DCCCCCD, 0x0123456789ABCDEF, 0, ~std::uint64_t{0}, 0x8000000000000001,
    0x00FF00FF00FF00FF, 0xDEADBEEFCAFEF00D, 0x0102030405060708};

TEST(ByteOrderTest, EachOrderMatchesItsNameAndUndoesItselfAtEveryWidth) {
  for (int width = 1; width <= 64; ++width) {
    // Shifting a 64-bit one left by 64 is undefined, so the full mask comes from a complement
    // instead; at width 12 the mask is 0xFFF.
    const std::uint64_t mask = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    for (const ByteOrder order : ByteOrdersAt(width)) {
      const std::string name(ByteOrderName(order, width));
      // Widths that list no orders skip this loop. For the others the name has one letter per
      // byte, 6 letters at 48 bits.
      ASSERT_EQ(name.size(), static_cast<std::size_t>(width / 8)) << width;
      EXPECT_EQ(ParseByteOrder(name, width), order) << name;
      for (const std::uint64_t pattern : kPatterns) {
        const std::uint64_t value = pattern & mask;
        const std::uint64_t reordered = Reorder(order, value, width);
        EXPECT_EQ(reordered, ReorderByName(name, value)) << name << ' ' << std::hex << value;
        // Reordering twice must restore the value, so every listed order is held to be its own
        // inverse.
        EXPECT_EQ(Reorder(order, reordered, width), value) << name << ' ' << std::hex << value;
      }
    }
  }
}

TEST(ByteOrderTest, ListsTheOrdersOfEachWidthByName) {
  const auto names = [](int width) {
    std::vector<std::string> listed;
    for (const ByteOrder order : ByteOrdersAt(width)) {
      listed.emplace_back(ByteOrderName(order, width));
    }
    return listed;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(32), (Names{"abcd", "badc", "cdab", "dcba"}));
  // At 64 bits a fifth order, efghabcd, swaps the two 32-bit halves.
  EXPECT_EQ(names(64), (Names{"abcdefgh", "badcfehg", "ghefcdab", "hgfedcba", "efghabcd"}));
  EXPECT_EQ(names(48), (Names{"abcdef", "badcfe", "efcdab", "fedcba"}));
  EXPECT_EQ(names(16), (Names{"ab", "ba"}));
  EXPECT_EQ(names(24), (Names{"abc", "cba"}));
  // A single byte has no order to list, and widths that are not whole bytes list none either.
  for (const int width : {1, 8, 12, 31, 33, 63}) EXPECT_EQ(names(width), Names{}) << width;
}

TEST(ByteOrderTest, PutsTheFourBytesOf0Point1InEachOrder) {
  EXPECT_EQ(Reorder(ByteOrder::AsItStands, 0x3DCCCCCD), 0x3DCCCCCDU);
  // 0x3DCCCCCD holds the bytes 3D CC CC CD. Swapping within each 16-bit word gives CC 3D CD CC,
  // and swapping the two words gives CC CD 3D CC.
  EXPECT_EQ(Reorder(ByteOrder::SwappedInWords, 0x3DCCCCCD), 0xCC3DCDCCU);
  EXPECT_EQ(Reorder(ByteOrder::WordsReversed, 0x3DCCCCCD), 0xCCCD3DCCU);
  EXPECT_EQ(Reorder(ByteOrder::Reversed, 0x3DCCCCCD), 0xCDCCCC3DU);
}

TEST(ByteOrderTest, ParsesNamesInAnyCaseAndOnlyAtTheirWidth) {
  // Without a width, names are read as 32-bit ones: "dcba" parses alone but is refused at 64, and
  // "hgfedcba" is refused at 32.
  EXPECT_EQ(ParseByteOrder("CDAB"), ByteOrder::WordsReversed);
  EXPECT_EQ(ParseByteOrder("DcBa"), ByteOrder::Reversed);
  EXPECT_EQ(ParseByteOrder("EFGHABCD", 64), ByteOrder::HalvesSwapped);
  EXPECT_EQ(ParseByteOrder("dcba", 64), std::nullopt);
  EXPECT_EQ(ParseByteOrder("hgfedcba", 32), std::nullopt);
  // Refused: empty text, wrong lengths, a letter order that is not listed, blanks inside or around
  // the name, and a non-ASCII byte sequence.
  for (const char* text : {"", "abc", "abcde", "abdc", "dcba ", "ab cd",
                           "\xC3\xA1"
                           "bcd"}) {
    EXPECT_EQ(ParseByteOrder(text), std::nullopt) << text;
  }
}

TEST(LooksLikeMeasurementTest, TakesShortNormalNumbersInRange) {
  struct Row {
    std::uint32_t bits;
    bool looks;
    const char* why;
  };
  const Row rows[] = {
      {0x3DCCCCCD, true, "0.1"},
      {0xC2F6E979, true, "-123.456"},
      {0x49B71B00, true, "1500000: trailing zeros are no digits"},
      {0x4B3C614E, false, "12345678: eight digits"},
      {0x358637BD, true, "1e-6 as a float"},
      {0x4E6E2E1F, true, "999000000"},
      {0x4E6E6B28, false, "1e9"},
      {0x358637BC, false, "just below 1e-6"},
      {0x3F9DF3B6, true, "1.234"},
      {0x3F9E0651, false, "1.2345678: eight digits"},
      {0x00000000, false, "zero"},
      {0x80000000, false, "negative zero"},
      {0x00000001, false, "subnormal"},
      {0x7F800000, false, "infinity"},
      {0x7FC00000, false, "NaN"},
      {0xCC3DCDCC, false, "0.1 with its bytes swapped: -49755952"},
  };
  // The rows bound acceptance between 1e-6 and 999000000. At most seven significant digits are
  // allowed, trailing zeros not counted. Zero, negative zero, subnormals, infinity and NaN are
  // refused.
  for (const Row& row : rows) {
    EXPECT_EQ(LooksLikeMeasurement(row.bits), row.looks) << row.why;
  }
}

TEST(ByteOrderItemTextTest, PreviewsHexAndFloatAndMarksAMeasurement) {
  // 1.0 sent with its words swapped.
  EXPECT_EQ(ByteOrderItemText(ByteOrder::AsItStands, 0x00003F80), "abcd: 00003F80 (float 2.278e-41)");
  // Each line gives the order's name, the reordered hex, and the float those bits hold. Only cdab,
  // which restores 0x3F800000 (1.0), passes LooksLikeMeasurement and gets the check mark.
  EXPECT_EQ(ByteOrderItemText(ByteOrder::WordsReversed, 0x00003F80), "cdab: 3F800000 (float 1) \u2713");
  EXPECT_EQ(ByteOrderItemText(ByteOrder::Reversed, 0x00003F80), "dcba: 803F0000 (float -5.785636e-39)");
}

}  // namespace
}  // namespace bitlens
