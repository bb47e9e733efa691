#include "readings/copy_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "input/value_reader.h"
#include "numbers/text_out.h"
#include "readings/readings_report.h"

namespace bitlens {
namespace {

struct Written {
  CopyFormat format;
  std::uint32_t bits;
  const char* text;
};

TEST(CopyFormatTest, WritesEachFormat) {
  using enum CopyFormat;
  const Written rows[] = {
      // 0.1f in every format
      {Hex, 0x3DCCCCCD, "3DCCCCCD"},
      {C, 0x3DCCCCCD, "0x3DCCCCCD"},
      {CUnsigned, 0x3DCCCCCD, "0x3DCCCCCDu"},
      {Unsigned, 0x3DCCCCCD, "1036831949"},
      {Signed, 0x3DCCCCCD, "1036831949"},
      {CBinary, 0x3DCCCCCD, "0b00111101110011001100110011001101"},
      {CBytes, 0x3DCCCCCD, "{0xCD, 0xCC, 0xCC, 0x3D}"},
      {CBytesBigEndian, 0x3DCCCCCD, "{0x3D, 0xCC, 0xCC, 0xCD}"},
      {CString, 0x3DCCCCCD, "\"\\xCD\\xCC\\xCC\\x3D\""},
      {CFloat, 0x3DCCCCCD, "0.1f"},
      {CFloatHex, 0x3DCCCCCD, "0x1.99999ap-4f"},
      // The edges: C's lowest int, zeros kept in every digit, whole and signed floats
      {Signed, 0x80000000, "(-2147483647 - 1)"},
      {Signed, 0xFFFFFFFF, "-1"},
      {Unsigned, 0xFFFFFFFF, "4294967295"},
      {Hex, 0x0000000A, "0000000A"},
      {CBinary, 0, "0b00000000000000000000000000000000"},
      {CBytes, 0x00000100, "{0x00, 0x01, 0x00, 0x00}"},
      {CFloat, 0x3F800000, "1.0f"},
      {CFloat, 0x80000000, "-0.0f"},
      {CFloat, 0x00000001, "1e-45f"},
      {CFloat, 0x501502F9, "1e+10f"},
      {CFloat, 0x7F7FFFFF, "3.4028235e+38f"},
      {CFloatHex, 0x80000000, "-0x0p+0f"},
      {CFloatHex, 0x00000001, "0x0.000002p-126f"},
      {CFloatHex, 0x007FFFFF, "0x0.fffffep-126f"},
      // Infinities and NaNs as the macros of <math.h>
      {CFloat, 0x7F800000, "INFINITY"},
      {CFloat, 0xFF800000, "-INFINITY"},
      {CFloat, 0x7FC00000, "NAN"},
      {CFloatHex, 0xFF800001, "-NAN"},
  };
  for (const Written& row : rows) {
    EXPECT_EQ(CopyText(row.format, row.bits), row.text)
        << AllCopyFormats()[static_cast<std::size_t>(row.format)].name;
  }
}

TEST(CopyFormatTest, NamesEachFormatOnce) {
  std::set<std::string_view> names;
  std::set<std::string_view> titles;
  for (const CopyFormatInfo& info : AllCopyFormats()) {
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    EXPECT_TRUE(titles.insert(info.title).second) << info.title;
    EXPECT_EQ(ParseCopyFormat(info.name), info.format) << info.name;
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(CopyFormat::Json) + 1);
  EXPECT_EQ(ParseCopyFormat("c-bytes"), CopyFormat::CBytes);
  // In any case, as the byte orders and fixed-point formats are read.
  EXPECT_EQ(ParseCopyFormat("C"), CopyFormat::C);
  EXPECT_EQ(ParseCopyFormat("C-Float-HEX"), CopyFormat::CFloatHex);
  for (const char* name : {"", "c ", "bytes", "c-bytes-le", "c-bytes-"}) {
    EXPECT_FALSE(ParseCopyFormat(name).has_value()) << name;
  }
}

// What a format's text reads back to through ReadValue, or nothing where it does not name
// its value by itself.
std::optional<std::uint32_t> ReadBack(CopyFormat format, std::uint32_t bits) {
  const bool nan = (bits & 0x7F800000) == 0x7F800000 && (bits & 0x007FFFFF) != 0;
  switch (format) {
    case CopyFormat::Json:
      return std::nullopt;
    case CopyFormat::Signed:
      if (bits == 0x80000000) return std::nullopt;  // an expression, not a value
      return bits;
    case CopyFormat::CBytesBigEndian:
      return (bits >> 24) | ((bits >> 8) & 0xFF00) | ((bits << 8) & 0xFF0000) | (bits << 24);
    case CopyFormat::CFloat:
    case CopyFormat::CFloatHex:
      return nan ? (bits & 0x80000000) | 0x7FC00000 : bits;  // a payload is lost
    default:
      return bits;
  }
}

TEST(CopyFormatTest, EveryTextReadsBackToItsBits) {
  std::vector<std::uint32_t> patterns = {
      0x00000000, 0x80000000,                                                  // zeros
      0x00000001, 0x007FFFFF, 0x80400000,                                      // subnormals
      0x00800000, 0x3F800000, 0x3DCCCCCD, 0xC0490FDB, 0x7F7FFFFF, 0xFF7FFFFF,  // normals
      0x4B000001, 0x501502F9,                          // whole floats, big ones
      0x7F800000, 0xFF800000,                          // infinities
      0x7FC00000, 0xFFC00000, 0x7F800001, 0xFFFFFFFF,  // NaNs, quiet and signalling
      0x7FFFFFFF, 0x0000000A, 0x0B000000,              // and as integers
  };
  std::mt19937 random(20240612);
  for (int n = 0; n < 20000; ++n) patterns.push_back(static_cast<std::uint32_t>(random()));

  for (const CopyFormatInfo& info : AllCopyFormats()) {
    for (const std::uint32_t bits : patterns) {
      const std::string text = CopyText(info.format, bits);
      // Every format but the JSON line, which carries the characters in UTF-8, is ASCII.
      for (const char c : text) {
        if (info.format == CopyFormat::Json) break;
        ASSERT_TRUE(c >= 0x20 && c < 0x7F) << info.name << ": " << text;
      }
      // Hex digits alone read back where bare digits are hex, as in the window's Hex mode.
      const BareDigits bare =
          info.format == CopyFormat::Hex ? BareDigits::Hex : BareDigits::Decimal;
      const std::optional<std::uint32_t> expected = ReadBack(info.format, bits);
      if (!expected) continue;
      const ValueRead read = ReadValue(text, {.bare_digits = bare});
      ASSERT_TRUE(read && read.bits == *expected)
          << info.name << ": " << text << " reads back " << (read ? read.bits : 0);
    }
  }
}

TEST(CopyFormatTest, JsonIsTheReadingsLineWithoutItsNewline) {
  std::string line;
  Append(line, ReadingsJson{ReadingInput{0x3DCCCCCD}});
  EXPECT_EQ(CopyText(CopyFormat::Json, 0x3DCCCCCD) + "\n", line);
}

}  // namespace
}  // namespace bitlens
