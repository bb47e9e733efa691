#include "numbers/byte_order.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace bitlens {
namespace {

// The model: the bytes named A..D from byte 3 down, laid out high byte first in the order the
// name spells them.
std::uint32_t ReorderByName(const std::string& name, std::uint32_t bits) {
  std::uint32_t result = 0;
  for (const char letter : name) {
    const int byte_number = 3 - (letter - 'a');  // a is byte 3, d is byte 0
    result = (result << 8) | ((bits >> (8 * byte_number)) & 0xFFU);
  }
  return result;
}

constexpr std::array<std::uint32_t, 8> kPatterns = {0x3DCCCCCD, 0x12345678, 0x00000000, 0xFFFFFFFF,
                                                    0x80000001, 0x00FF00FF, 0xDEADBEEF, 0x01020304};

TEST(ByteOrderTest, EachOrderMatchesTheModelAndUndoesItself) {
  for (const ByteOrder order : kAllByteOrders) {
    const std::string name(ByteOrderName(order));
    for (const std::uint32_t bits : kPatterns) {
      EXPECT_EQ(Reorder(order, bits), ReorderByName(name, bits)) << name << ' ' << std::hex << bits;
      EXPECT_EQ(Reorder(order, Reorder(order, bits)), bits) << name << ' ' << std::hex << bits;
    }
  }
}

TEST(ByteOrderTest, PutsTheFourBytesOf0Point1InEachOrder) {
  EXPECT_EQ(Reorder(ByteOrder::Abcd, 0x3DCCCCCD), 0x3DCCCCCDU);
  EXPECT_EQ(Reorder(ByteOrder::Badc, 0x3DCCCCCD), 0xCC3DCDCCU);
  EXPECT_EQ(Reorder(ByteOrder::Cdab, 0x3DCCCCCD), 0xCCCD3DCCU);
  EXPECT_EQ(Reorder(ByteOrder::Dcba, 0x3DCCCCCD), 0xCDCCCC3DU);
}

TEST(ByteOrderTest, ParsesNamesInAnyCase) {
  for (const ByteOrder order : kAllByteOrders) {
    EXPECT_EQ(ParseByteOrder(ByteOrderName(order)), order) << ByteOrderName(order);
  }
  EXPECT_EQ(ParseByteOrder("CDAB"), ByteOrder::Cdab);
  EXPECT_EQ(ParseByteOrder("DcBa"), ByteOrder::Dcba);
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
  for (const Row& row : rows) {
    EXPECT_EQ(LooksLikeMeasurement(row.bits), row.looks) << row.why;
  }
}

TEST(ByteOrderItemTextTest, PreviewsHexAndFloatAndMarksAMeasurement) {
  // 1.0 sent with its words swapped.
  EXPECT_EQ(ByteOrderItemText(ByteOrder::Abcd, 0x00003F80), "abcd: 00003F80 (float 2.278e-41)");
  EXPECT_EQ(ByteOrderItemText(ByteOrder::Cdab, 0x00003F80), "cdab: 3F800000 (float 1) \u2713");
  EXPECT_EQ(ByteOrderItemText(ByteOrder::Dcba, 0x00003F80), "dcba: 803F0000 (float -5.785636e-39)");
}

}  // namespace
}  // namespace bitlens
