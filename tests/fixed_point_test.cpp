#include "numbers/fixed_point.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/fixed_point_entry.h"
#include "numbers/text_out.h"

namespace bitlens {
namespace {

// The model: m / 2^n is m x 5^n / 10^n, so the decimal digits of m x 5^n (multiplied out in
// decimal, digit by digit) with the point n digits from the right.
std::string ModelText(bool negative, std::uint64_t magnitude, int fraction_bits) {
  std::string digits = std::to_string(magnitude);  // most significant first
  for (int i = 0; i < fraction_bits; ++i) {
    int carry = 0;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
      const int product = (*c - '0') * 5 + carry;
      *c = static_cast<char>('0' + product % 10);
      carry = product / 10;
    }
    if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
  }
  const auto n = static_cast<std::size_t>(fraction_bits);
  if (digits.size() <= n) digits.insert(0, n + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - n);
  std::string fraction = digits.substr(digits.size() - n);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = whole + (fraction.empty() ? "" : "." + fraction);
  return negative && magnitude != 0 ? "-" + text : text;
}

std::string ModelText(FixedFormat format, std::uint32_t bits) {
  const bool negative = format.is_signed && (bits >> 31) != 0;
  const std::uint64_t magnitude = negative ? (std::uint64_t{1} << 32) - bits : bits;
  return ModelText(negative, magnitude, format.fraction_bits);
}

std::vector<FixedFormat> AllFormats() {
  std::vector<FixedFormat> formats;
  for (int integer_bits = 0; integer_bits <= 32; ++integer_bits) {
    if (integer_bits >= 1) formats.push_back({true, integer_bits, 32 - integer_bits});
    formats.push_back({false, integer_bits, 32 - integer_bits});
  }
  return formats;
}

TEST(FixedTextTest, WritesTheExtremesAndKnownValuesExactly) {
  constexpr FixedFormat kU0_32{false, 0, 32};
  constexpr FixedFormat kS32_0{true, 32, 0};
  constexpr FixedFormat kU32_0{false, 32, 0};
  struct Row {
    FixedFormat format;
    std::uint32_t bits;
    const char* text;
  };
  const Row rows[] = {
      {kQ31, 0x7FFFFFFF, "0.9999999995343387126922607421875"},
      {kQ31, 0x80000000, "-1"},
      {kQ31, 0x00000001, "0.0000000004656612873077392578125"},
      {kQ31, 0xFFFFFFFF, "-0.0000000004656612873077392578125"},
      {kQ31, 0x40000000, "0.5"},
      {kQ31, 0x00000000, "0"},
      {kQ16_16, 0x7FFFFFFF, "32767.9999847412109375"},
      {kQ16_16, 0x80000000, "-32768"},
      {kQ16_16, 0xFFFF0000, "-1"},
      {kQ16_16, 0x00018000, "1.5"},
      {kQ16_16, 0x00000001, "0.0000152587890625"},
      {kQ16_16, 0x0000199A, "0.100006103515625"},
      {kUQ16_16, 0xFFFFFFFF, "65535.9999847412109375"},
      {kUQ16_16, 0x80000000, "32768"},
      {kU0_32, 0xFFFFFFFF, "0.99999999976716935634613037109375"},
      {kU0_32, 0x00000001, "0.00000000023283064365386962890625"},
      {kS32_0, 0x80000000, "-2147483648"},
      {kS32_0, 0xFFFFFFFF, "-1"},
      {kU32_0, 0xFFFFFFFF, "4294967295"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TextOf(FixedText{row.format, row.bits}), row.text)
        << TextOf(FixedFormatName{row.format}) << ' ' << std::hex << row.bits;
  }
}

TEST(FixedTextTest, MatchesTheModelInEveryFormat) {
  std::vector<std::uint32_t> patterns = {0, 1, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFF};
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFF; bits += 0x00F0F0F1) {
    patterns.push_back(static_cast<std::uint32_t>(bits));
  }
  for (const FixedFormat format : AllFormats()) {
    for (const std::uint32_t bits : patterns) {
      ASSERT_EQ(TextOf(FixedText{format, bits}), ModelText(format, bits))
          << TextOf(FixedFormatName{format}) << ' ' << std::hex << bits;
    }
  }
}

TEST(FixedTextTest, WritesEachWordInQ15) {
  for (std::uint32_t word = 0; word <= 0xFFFF; word += 0x0101) {
    for (const std::uint32_t w : {word, word ^ 0x8000U, 0x8000U, 0x7FFFU, 0xFFFFU}) {
      const bool negative = (w >> 15) != 0;
      std::string text;
      Append(text, Q15Text{static_cast<std::uint16_t>(w)});
      ASSERT_EQ(text, ModelText(negative, negative ? 0x10000 - w : w, 15)) << std::hex << w;
    }
  }
  std::string text;
  Append(text, Q15Text{0xC000});
  EXPECT_EQ(text, "-0.5");
}

TEST(FixedFormatTest, ParsesTheFormatsAndNamesThem) {
  struct Row {
    const char* text;
    FixedFormat format;
    const char* name;
    const char* label;
  };
  const Row rows[] = {
      {"16.16", kQ16_16, "16.16", "Q16.16"},         {"1.31", kQ31, "1.31", "Q1.31"},
      {"u8.24", {false, 8, 24}, "u8.24", "UQ8.24"},  {"u0.32", {false, 0, 32}, "u0.32", "UQ0.32"},
      {"32.0", {true, 32, 0}, "32.0", "Q32.0"},      {"u32.0", {false, 32, 0}, "u32.0", "UQ32.0"},
      {"U16.16", kUQ16_16, "u16.16", "UQ16.16"},     {"Q16.16", kQ16_16, "16.16", "Q16.16"},
      {"uq8.24", {false, 8, 24}, "u8.24", "UQ8.24"}, {"08.24", {true, 8, 24}, "8.24", "Q8.24"},
  };
  for (const Row& row : rows) {
    const std::optional<FixedFormat> format = ParseFixedFormat(row.text);
    ASSERT_TRUE(format.has_value()) << row.text;
    EXPECT_EQ(*format, row.format) << row.text;
    EXPECT_EQ(TextOf(FixedFormatName{*format}), row.name) << row.text;
    EXPECT_EQ(TextOf(FixedFormatLabel{*format}), row.label) << row.text;
    EXPECT_EQ(ParseFixedFormat(row.label), format) << row.label;
  }
  for (const char* text : {"", "16", "16.", ".16", "0.32", "16.17", "33.0", "u33.0", "1.031",
                           "-1.31", "+16.16", "16,16", "16.16 ", "x16.16", "qu16.16", "u.32"}) {
    EXPECT_EQ(ParseFixedFormat(text), std::nullopt) << text;
  }
}

TEST(FixedFormatTest, TellsTheRange) {
  EXPECT_EQ(FixedRangeText(kQ16_16), "-32768 to 32767.9999847412109375");
  EXPECT_EQ(FixedRangeText({false, 8, 24}), "0 to 255.999999940395355224609375");
  EXPECT_EQ(FixedRangeText(kQ31), "-1 to 0.9999999995343387126922607421875");
  EXPECT_EQ(FixedRangeText({false, 32, 0}), "0 to 4294967295");
}

TEST(FixedRoundingNoteTest, SaysWhatTheTextBecame) {
  EXPECT_EQ(FixedRoundingNote("0.1", kQ16_16, 0x0000199A), "0.1 is 0.100006103515625 in Q16.16");
  EXPECT_EQ(FixedRoundingNote("-0.00000001", {false, 8, 24}, 0), "-0.00000001 is 0 in UQ8.24");
  // The text as typed, with what the reader dropped from it shown.
  EXPECT_EQ(FixedRoundingNote("0.1\xE2\x80\xAE", kQ16_16, 0x0000199A),
            "0.1\\u{202E} is 0.100006103515625 in Q16.16");
}

TEST(FixedPointEntryTest, ReadsTheNumberInTheFormatAndSaysWhatItBecame) {
  struct Row {
    const char* format;
    const char* number;
    std::optional<std::uint32_t> bits;
    const char* note;
  };
  const Row rows[] = {
      {"16.16", "1.5", 0x00018000, "1.5 in Q16.16 exactly"},
      {"1.31", "-1", 0x80000000, "-1 in Q1.31 exactly"},
      {"16.16", "0.1", 0x0000199A, "0.1 is 0.100006103515625 in Q16.16, the nearest step"},
      {"u8.24", "-1", std::nullopt,
       "beyond the fixed-point format's range: 0 to 255.999999940395355224609375"},
      {"16.16", "0x10", std::nullopt, "not a decimal number"},
      {"16.15", "1", std::nullopt, "a format is M.N or uM.N with M + N = 32, like 16.16"},
  };
  for (const Row& row : rows) {
    const FixedPointEntry entry = ReadFixedPointEntry(row.format, row.number);
    EXPECT_EQ(entry.bits, row.bits) << row.format << " " << row.number;
    EXPECT_EQ(entry.note, row.note) << row.format << " " << row.number;
  }
}

}  // namespace
}  // namespace bitlens
