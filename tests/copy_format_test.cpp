#include "readings/copy_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "input/value_reader.h"
#include "numbers/text_out.h"
#include "numbers/width.h"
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

struct WrittenAtWidth {
  CopyFormat format;
  int width;
  std::uint64_t value;
  const char* text;
};

TEST(CopyFormatTest, WritesEachFormatAtItsWidth) {
  using enum CopyFormat;
  const WrittenAtWidth rows[] = {
      // As many hex digits as the width needs, leading zeros kept; ULL above 32 bits
      {Hex, 12, 0x00A, "00A"},
      {Hex, 13, 0x1ABC, "1ABC"},
      {Hex, 1, 1, "1"},
      {C, 12, 0xABC, "0xABC"},
      {C, 33, 0x100000000, "0x100000000ULL"},
      {C, 64, 0x3FF0000000000000, "0x3FF0000000000000ULL"},
      {CUnsigned, 12, 0xABC, "0xABCu"},
      {CUnsigned, 64, 0x3FF0000000000000, "0x3FF0000000000000ULL"},
      {Unsigned, 64, 0xFFFFFFFFFFFFFFFF, "18446744073709551615"},
      // Two's complement at the width; C's lowest long long as an expression
      {Signed, 12, 0x800, "-2048"},
      {Signed, 12, 0x7FF, "2047"},
      {Signed, 1, 1, "-1"},
      {Signed, 33, 0x100000000, "-4294967296"},
      {Signed, 64, 0x8000000000000000, "(-9223372036854775807LL - 1)"},
      {Signed, 64, 0x7FFFFFFFFFFFFFFF, "9223372036854775807"},
      {Signed, 64, 0xFFFFFFFFFFFFFFFF, "-1"},
      // A digit a bit; a byte each 8 bits, the last holding what is left
      {CBinary, 5, 0b10110, "0b10110"},
      {CBinary, 1, 0, "0b0"},
      {CBytes, 12, 0xABC, "{0xBC, 0x0A}"},
      {CBytesBigEndian, 12, 0xABC, "{0x0A, 0xBC}"},
      {CString, 12, 0xABC, "\"\\xBC\\x0A\""},
      {CBytes, 1, 1, "{0x01}"},
      {CBytes, 64, 0x0102030405060708,
       "{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}"},
      {CBytesBigEndian, 64, 0x0102030405060708,
       "{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}"},
      // Bits above the width are no part of the value
      {Hex, 8, 0xFFFFFFFFFFFFFF12, "12"},
      {Signed, 8, 0x1FF, "-1"},
      // Doubles: shortest, whole and signed, the smallest subnormal, hex
      {CDouble, 64, 0x400921FB54442D18, "3.141592653589793"},
      {CDouble, 64, 0x3FB999999999999A, "0.1"},
      {CDouble, 64, 0x3FF0000000000000, "1.0"},
      {CDouble, 64, 0x8000000000000000, "-0.0"},
      {CDouble, 64, 0x0000000000000001, "5e-324"},
      {CDouble, 64, 0x4480F0CF064DD592, "1e+22"},
      {CDoubleHex, 64, 0x400921FB54442D18, "0x1.921fb54442d18p+1"},
      {CDoubleHex, 64, 0x8000000000000000, "-0x0p+0"},
      {CDoubleHex, 64, 0x0000000000000001, "0x0.0000000000001p-1022"},
      // Infinities and NaNs as the macros of <math.h>, as for a single
      {CDouble, 64, 0x7FF0000000000000, "INFINITY"},
      {CDouble, 64, 0xFFF0000000000000, "-INFINITY"},
      {CDouble, 64, 0x7FF8000000000000, "NAN"},
      {CDoubleHex, 64, 0xFFF0000000000001, "-NAN"},
  };
  for (const WrittenAtWidth& row : rows) {
    EXPECT_EQ(CopyText(row.format, row.value, row.width), row.text)
        << AllCopyFormats()[static_cast<std::size_t>(row.format)].name << " at " << row.width;
  }
}

TEST(CopyFormatTest, RefusesAFloatFormatAtAnotherWidthByName) {
  struct Refused {
    CopyFormat format;
    int width;
    const char* reason;
  };
  const Refused rows[] = {
      {CopyFormat::CFloat, 64, "c-float needs 32 bits"},
      {CopyFormat::CFloatHex, 16, "c-float-hex needs 32 bits"},
      {CopyFormat::CDouble, 32, "c-double needs 64 bits"},
      {CopyFormat::CDoubleHex, 63, "c-double-hex needs 64 bits"},
  };
  for (const Refused& row : rows) {
    EXPECT_EQ(CopyFormatRefusal(row.format, row.width), row.reason);
  }
  // A format is listed at a width, written there and not refused, or none of them.
  for (int width = 1; width <= 64; ++width) {
    const std::vector<CopyFormatInfo> listed = CopyFormatsAt(width);
    for (const CopyFormatInfo& info : AllCopyFormats()) {
      const bool written = CopyText(info.format, 0, width).has_value();
      const bool is_listed = std::ranges::any_of(
          listed, [&](const CopyFormatInfo& at) { return at.format == info.format; });
      EXPECT_EQ(written, is_listed) << info.name << " at " << width;
      EXPECT_EQ(written, !CopyFormatRefusal(info.format, width)) << info.name << " at " << width;
    }
  }
  // Every integer and byte format at every width, and the readings' JSON.
  EXPECT_EQ(CopyFormatsAt(1).size(), 10U);
  EXPECT_EQ(CopyFormatsAt(32).size(), AllCopyFormats().size() - 2);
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

// The value a format's text reads back to through ReadValue at its width, or nothing where it
// does not name its value by itself.
std::optional<std::uint64_t> ReadBack(CopyFormat format, std::uint64_t value, int width) {
  const bool whole_bytes = width % 8 == 0;
  switch (format) {
    case CopyFormat::Json:
      return std::nullopt;
    case CopyFormat::Signed:
      // C's lowest int and long long are expressions, not values.
      if ((width == 32 || width == 64) && value == std::uint64_t{1} << (width - 1)) {
        return std::nullopt;
      }
      return value;
    case CopyFormat::CBytes:
    case CopyFormat::CString:
      // Bytes are read only where the width is whole bytes.
      return whole_bytes ? std::optional(value) : std::nullopt;
    case CopyFormat::CBytesBigEndian: {
      if (!whole_bytes) return std::nullopt;
      std::uint64_t reversed = 0;
      for (int n = 0; n < width / 8; ++n) reversed = (reversed << 8) | ((value >> (8 * n)) & 0xFF);
      return reversed;
    }
    case CopyFormat::CFloat:
    case CopyFormat::CFloatHex:
      // A NaN's payload is lost: it reads back as the quiet NaN of its sign.
      if ((value & 0x7F800000) == 0x7F800000 && (value & 0x007FFFFF) != 0) {
        return (value & 0x80000000) | 0x7FC00000;
      }
      return value;
    case CopyFormat::CDouble:
    case CopyFormat::CDoubleHex:
      if ((value & 0x7FF0000000000000) == 0x7FF0000000000000 && (value & 0x000FFFFFFFFFFFFF) != 0) {
        return (value & 0x8000000000000000) | 0x7FF8000000000000;
      }
      return value;
    default:
      return value;
  }
}

struct Sample {
  std::uint64_t value;
  int width;
};

// Random widths and values, with the edges of every width and the float classes at 32 and 64.
std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  for (int width = 1; width <= 64; ++width) {
    const std::uint64_t top = std::uint64_t{1} << (width - 1);
    for (const std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1}, top, top - 1,
                                      WidthMask(width)}) {
      samples.push_back({value & WidthMask(width), width});
    }
  }
  const std::uint32_t singles[] = {
      0x00000001, 0x007FFFFF, 0x80400000,                          // subnormals
      0x3F800000, 0x3DCCCCCD, 0xC0490FDB, 0x7F7FFFFF, 0x501502F9,  // normals, whole
      0x7F800000, 0xFF800000,                                      // infinities
      0x7FC00000, 0xFFC00000, 0x7F800001, 0xFFFFFFFF,              // NaNs
  };
  for (const std::uint32_t bits : singles) samples.push_back({bits, 32});
  const std::uint64_t doubles[] = {
      0x0000000000000001, 0x000FFFFFFFFFFFFF, 0x8008000000000000,  // subnormals
      0x3FF0000000000000, 0x3FB999999999999A, 0x400921FB54442D18,  // normals
      0x7FEFFFFFFFFFFFFF, 0x4480F0CF064DD592, 0x4330000000000001,  // large, whole
      0x7FF0000000000000, 0xFFF0000000000000,                      // infinities
      0x7FF8000000000000, 0xFFF8000000000000, 0x7FF0000000000001,  // NaNs
  };
  for (const std::uint64_t bits : doubles) samples.push_back({bits, 64});
  std::mt19937_64 random(20240612);
  std::uniform_int_distribution<int> widths(1, 64);
  for (int n = 0; n < 20000; ++n) {
    const int width = widths(random);
    samples.push_back({random() & WidthMask(width), width});
  }
  return samples;
}

TEST(CopyFormatTest, EveryTextReadsBackToItsBitsAtItsWidth) {
  for (const Sample& sample : Samples()) {
    for (const CopyFormatInfo& info : CopyFormatsAt(sample.width)) {
      const std::string text = CopyText(info.format, sample.value, sample.width).value();
      // Every format but the JSON line, which carries the characters in UTF-8, is ASCII.
      for (const char c : text) {
        if (info.format == CopyFormat::Json) break;
        ASSERT_TRUE(c >= 0x20 && c < 0x7F) << info.name << ": " << text;
      }
      const std::optional<std::uint64_t> expected =
          ReadBack(info.format, sample.value, sample.width);
      if (!expected) continue;
      // Hex digits alone read back where bare digits are hex, as in the window's Hex mode.
      const BareDigits bare =
          info.format == CopyFormat::Hex ? BareDigits::Hex : BareDigits::Decimal;
      const ValueRead read = ReadValue(text, {.bare_digits = bare, .width = sample.width});
      ASSERT_TRUE(read && read.bits == *expected)
          << info.name << " at " << sample.width << ": " << text << " reads back "
          << (read ? read.bits : 0);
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
