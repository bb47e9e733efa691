/*
 * Checks the fixed-point formats, each a sign choice plus counts of integer and fraction bits.
 * FixedText must write a pattern's exact decimal value, ParseFixedFormat must read and refuse
 * format names, and FixedRangeText must state the range. RoundToFixed must round decimal text to
 * the nearest step, with ties to even. A digit-by-digit decimal model gives the expected text for
 * every split of every width from 1 to 64, and each written text must read back through
 * RoundToFixed to its own bits unrounded. ReadFixedPointEntry and FixedRoundingNote are checked
 * for the bits and note they give.
 */
#include "numbers/fixed_point.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/fixed_point_entry.h"
#include "numbers/text_out.h"

namespace bitlens {
namespace {

// The model: m / 2^n is m x 5^n / 10^n, so the decimal digits of m x 5^n (multiplied out in
// decimal, digit by digit) with the point n digits from the right.
std::string ModelText(bool negative, std::uint64_t magnitude, int fraction_bits) {
  // m x 5^n is built in place: each pass multiplies the decimal string by 5, from the least
  // significant digit. For m = 3 and n = 1 the string becomes "15", and the point goes one digit
  // in, giving 1.5.
  std::string digits = std::to_string(magnitude);  // most significant first
  for (int i = 0; i < fraction_bits; ++i) {
    int carry = 0;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
      const int product = (*c - '0') * 5 + carry;
      *c = static_cast<char>('0' + product % 10);
      carry = product / 10;
    }
    // A digit times 5 plus a carry is at most 9 x 5 + 4 = 49, so the carry is a single digit and
    // one insert suffices.
    if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
  }
  const auto n = static_cast<std::size_t>(fraction_bits);
  // Pads with zeros so at least one digit stays left of the point: m = 1, n = 2 gives "25", padded
  // to "025" and written "0.25".
  if (digits.size() <= n) digits.insert(0, n + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - n);
  std::string fraction = digits.substr(digits.size() - n);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = whole + (fraction.empty() ? "" : "." + fraction);
  // A zero magnitude never gets a minus sign, so no "-0" is ever expected.
  return negative && magnitude != 0 ? "-" + text : text;
}

std::string ModelText(FixedFormat format, std::uint64_t bits) {
  const int width = format.Width();
  // Width 64 needs its own mask because shifting a 64-bit one by 64 places is undefined in C++.
  const std::uint64_t mask = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
  bits &= mask;
  const bool negative = format.is_signed && (bits >> (width - 1)) != 0;
  // Two's complement within the width: for width 4 and bits 0xC, (0 - 0xC) & 0xF is 4, so the
  // value is minus 4 steps. The most negative pattern is its own magnitude, so Q1.31 0x80000000
  // has magnitude 1 and writes "-1".
  const std::uint64_t magnitude = negative ? (0 - bits) & mask : bits;
  return ModelText(negative, magnitude, format.fraction_bits);
}

// Every split of width bits into integer and fraction bits. A signed format needs at least one
// integer bit for its sign, so width 32 gives 33 unsigned and 32 signed formats.
std::vector<FixedFormat> AllFormats(int width = 32) {
  std::vector<FixedFormat> formats;
  for (int integer_bits = 0; integer_bits <= width; ++integer_bits) {
    if (integer_bits >= 1) formats.push_back({true, integer_bits, width - integer_bits});
    formats.push_back({false, integer_bits, width - integer_bits});
  }
  return formats;
}

// The step `text` ("-0.5", "1", "2.") is nearest to in `format`, split as a reader splits it.
std::optional<FixedRounding> Round(std::string_view text, FixedFormat format) {
  // A leading minus sets the sign, and the first point parts whole from fraction. "2." has an
  // empty fraction, and text with no point is all whole, since substr up to npos takes the rest.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  return RoundToFixed(text.substr(0, point), fraction, negative, format);
}

// Each is {signed, integer bits, fraction bits}, all 64 bits wide.
constexpr FixedFormat kQ63{true, 1, 63};
constexpr FixedFormat kQ32_32{true, 32, 32};
constexpr FixedFormat kUQ32_32{false, 32, 32};
constexpr FixedFormat kU0_64{false, 0, 64};
constexpr FixedFormat kS64_0{true, 64, 0};
constexpr FixedFormat kU64_0{false, 64, 0};

TEST(FixedTextTest, WritesTheExtremesAndKnownValuesExactly) {
  constexpr FixedFormat kU0_32{false, 0, 32};
  constexpr FixedFormat kS32_0{true, 32, 0};
  constexpr FixedFormat kU32_0{false, 32, 0};
  struct Row {
    FixedFormat format;
    std::uint32_t bits;
    const char* text;
  };
  // Known values trace simply: Q16.16 0x00018000 is 98304 / 65536 = 1.5, and 0x0000199A is 6554 /
  // 65536 = 0.100006103515625.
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
  // A 64-bit counter lets the loop end past 0xFFFFFFFF; a 32-bit one would wrap to a small value
  // and never stop.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFF; bits += 0x00F0F0F1) {
    patterns.push_back(static_cast<std::uint32_t>(bits));
  }
  for (const FixedFormat format : AllFormats()) {
    for (const std::uint32_t bits : patterns) {
      // ASSERT stops the test at the first mismatch, leaving one failure message instead of one
      // per remaining pattern.
      ASSERT_EQ(TextOf(FixedText{format, bits}), ModelText(format, bits))
          << TextOf(FixedFormatName{format}) << ' ' << std::hex << bits;
    }
  }
}

TEST(FixedTextTest, WritesTheExtremesAndKnownValuesAtOtherWidths) {
  constexpr FixedFormat kQ11{true, 1, 11};
  constexpr FixedFormat kQ62{true, 1, 62};
  struct Row {
    FixedFormat format;
    std::uint64_t bits;
    const char* text;
  };
  // In Q1.62 the width is 63, so 0x4000000000000000 holds the sign bit and reads -1. In {true, 1,
  // 0} the single bit is the sign, so 1 reads -1.
  const Row rows[] = {
      {kQ63, 0x8000000000000000, "-1"},
      {kQ63, 0x7FFFFFFFFFFFFFFF,
       "0.999999999999999999891579782751449556599254719913005828857421875"},
      {kQ63, 0x0000000000000001,
       "0.000000000000000000108420217248550443400745280086994171142578125"},
      {kQ32_32, 0x8000000000000000, "-2147483648"},
      {kQ32_32, 0xFFFFFFFF80000000, "-0.5"},
      {kQ32_32, 0x0000000100000001, "1.00000000023283064365386962890625"},
      {kUQ32_32, 0xFFFFFFFFFFFFFFFF, "4294967295.99999999976716935634613037109375"},
      {kU0_64, 0x0000000000000001,
       "0.0000000000000000000542101086242752217003726400434970855712890625"},
      {kU0_64, 0xFFFFFFFFFFFFFFFF,
       "0.9999999999999999999457898913757247782996273599565029144287109375"},
      {kS64_0, 0x8000000000000000, "-9223372036854775808"},
      {kU64_0, 0xFFFFFFFFFFFFFFFF, "18446744073709551615"},
      {kQ62, 0x4000000000000000, "-1"},
      {kQ62, 0x3FFFFFFFFFFFFFFF,
       "0.99999999999999999978315956550289911319850943982601165771484375"},
      {kQ11, 0x800, "-1"},
      {kQ11, 0x7FF, "0.99951171875"},
      {kQ11, 0xC00, "-0.5"},
      {kQ11, 0xFFFFF800, "-1"},  // the bits above the width are no part of it
      {{false, 6, 6}, 0xFFF, "63.984375"},
      {{false, 6, 6}, 0x041, "1.015625"},
      {{false, 0, 1}, 1, "0.5"},
      {{false, 1, 0}, 1, "1"},
      {{true, 1, 0}, 1, "-1"},
      {{true, 1, 0}, 0, "0"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TextOf(FixedText{row.format, row.bits}), row.text)
        << TextOf(FixedFormatName{row.format}) << ' ' << std::hex << row.bits;
  }
}

// Every format of every width writes what the model does, and reads its text back to the same
// bits, not rounded.
TEST(FixedTextTest, MatchesTheModelAndReadsBackAtEveryWidth) {
  constexpr std::uint64_t kPatterns[] = {
      0, 1, 0x5555555555555555, 0x0123456789ABCDEF, 0xFEDCBA9876543210, 0xFFFFFFFFFFFFFFFF};
  for (int width = 1; width <= 64; ++width) {
    // top is the sign bit of this width, and top - 1 is the largest positive pattern of a signed
    // format.
    const std::uint64_t top = std::uint64_t{1} << (width - 1);
    for (const FixedFormat format : AllFormats(width)) {
      for (std::uint64_t bits : {top, top - 1, kPatterns[0], kPatterns[1], kPatterns[2],
                                 kPatterns[3], kPatterns[4], kPatterns[5]}) {
        bits &= (top << 1) - 1;  // 0 - 1 at 64 bits: all of them
        const std::string text = TextOf(FixedText{format, bits});
        ASSERT_EQ(text, ModelText(format, bits))
            << TextOf(FixedFormatName{format}) << ' ' << std::hex << bits;
        const std::optional<FixedRounding> read = Round(text, format);
        // Every written text is an exact step, so reading it must give the same bits with rounded
        // false.
        ASSERT_TRUE(read && read->bits == bits && !read->rounded)
            << TextOf(FixedFormatName{format}) << ' ' << text;
      }
    }
  }
}

TEST(FixedTextTest, WritesEachWordInQ15) {
  // Each word has both bytes equal, for every byte value. Each is also tried with its sign bit
  // flipped, alongside the three edge words.
  for (std::uint32_t word = 0; word <= 0xFFFF; word += 0x0101) {
    for (const std::uint32_t w : {word, word ^ 0x8000U, 0x8000U, 0x7FFFU, 0xFFFFU}) {
      const bool negative = (w >> 15) != 0;
      std::string text;
      Append(text, Q15Text{static_cast<std::uint16_t>(w)});
      // A negative Q15 word's magnitude is 0x10000 - w: 0xC000 gives 0x4000, which is half of
      // 2^15, hence the "-0.5" that the last check expects.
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
  // Spellings taken: an optional Q, a u or U for unsigned, and a leading zero in the integer part.
  // The name is written lowercase without Q, the label with Q or UQ, and the label parses back to
  // the same format.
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
  // Refused: parts missing, parts not adding to 32, a signed format with no sign bit ("0.32"),
  // signs, a comma, a trailing space, and a u after the Q. "1.031" is refused too, though 1 + 31 =
  // 32 and "08.24" is taken.
  for (const char* text : {"", "16", "16.", ".16", "0.32", "16.17", "33.0", "u33.0", "1.031",
                           "-1.31", "+16.16", "16,16", "16.16 ", "x16.16", "qu16.16", "u.32"}) {
    EXPECT_EQ(ParseFixedFormat(text), std::nullopt) << text;
  }
}

TEST(FixedFormatTest, ParsesFormatsOfTheGivenWidth) {
  struct Row {
    const char* text;
    int width;
    std::optional<FixedFormat> format;
  };
  // With a width given, the parts must add up to it and a signed format still needs an integer
  // bit. Widths 0 and 65 refuse everything tried.
  const Row rows[] = {
      {"32.32", 64, kQ32_32},
      {"Q1.63", 64, kQ63},
      {"u0.64", 64, kU0_64},
      {"64.0", 64, kS64_0},
      {"u64.0", 64, kU64_0},
      {"u6.6", 12, FixedFormat{false, 6, 6}},
      {"1.0", 1, FixedFormat{true, 1, 0}},
      {"u1.0", 1, FixedFormat{false, 1, 0}},
      {"u0.1", 1, FixedFormat{false, 0, 1}},
      {"1.62", 63, FixedFormat{true, 1, 62}},
      {"0.1", 1, std::nullopt},  // a signed format has its sign bit
      {"16.16", 64, std::nullopt},
      {"32.32", 32, std::nullopt},
      {"1.063", 64, std::nullopt},
      {"65.0", 65, std::nullopt},
      {"0.0", 0, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ParseFixedFormat(row.text, row.width), row.format) << row.text << " " << row.width;
  }
}

TEST(FixedFormatTest, TellsTheRange) {
  EXPECT_EQ(FixedRangeText(kQ16_16), "-32768 to 32767.9999847412109375");
  EXPECT_EQ(FixedRangeText({false, 8, 24}), "0 to 255.999999940395355224609375");
  EXPECT_EQ(FixedRangeText(kQ31), "-1 to 0.9999999995343387126922607421875");
  EXPECT_EQ(FixedRangeText({false, 32, 0}), "0 to 4294967295");
}

TEST(FixedFormatTest, TellsTheRangeAtOtherWidths) {
  EXPECT_EQ(FixedRangeText(kQ63),
            "-1 to 0.999999999999999999891579782751449556599254719913005828857421875");
  EXPECT_EQ(FixedRangeText(kS64_0), "-9223372036854775808 to 9223372036854775807");
  EXPECT_EQ(FixedRangeText(kU64_0), "0 to 18446744073709551615");
  EXPECT_EQ(FixedRangeText({false, 6, 6}), "0 to 63.984375");
  EXPECT_EQ(FixedRangeText({true, 1, 0}), "-1 to 0");
  EXPECT_EQ(FixedRangeText({false, 0, 1}), "0 to 0.5");
}

// Ties go to the even step at the widest formats too, and a number just beyond the range is
// refused even when its nearest step lies in it.
TEST(RoundToFixedTest, RoundsToTheNearestStepAtAnyWidth) {
  struct Row {
    FixedFormat format;
    std::string text;
    std::optional<std::uint64_t> bits;  // nothing when refused
    bool rounded;
  };
  // Halfway between two steps: 2^-65 and 3 x 2^-65 in U0.64, 2^-64 and 3 x 2^-64 in Q63.
  const std::string u0_64_half =
      "0.00000000000000000002710505431213761085018632002174854278564453125";
  const std::string u0_64_three_halves =
      "0.00000000000000000008131516293641283255055896006524562835693359375";
  const std::string q63_half = "0.0000000000000000000542101086242752217003726400434970855712890625";
  const std::string q63_three_halves =
      "0.0000000000000000001626303258728256651011179201304912567138671875";
  // U0.64's step is 2^-64, so 2^-65 sits halfway between 0 and 1 step and goes to the even 0, and
  // 3 x 2^-65 goes to 2. One more digit past the half goes up to 1. In U64.0, ...614.5 and
  // ...613.5 both go to the even ...614, while ...615.4 is refused although it would round to the
  // largest pattern. In {true, 1, 0}, -0.5 lies between 0 and -1 (bits 1) and goes to 0.
  const Row rows[] = {
      {kU0_64, u0_64_half, 0, true},
      {kU0_64, u0_64_three_halves, 2, true},
      {kU0_64, u0_64_half + "1", 1, true},
      {kU0_64, "0.5", 0x8000000000000000, false},
      {kU0_64, "1", std::nullopt, false},
      {kQ63, "-" + q63_half, 0, true},
      {kQ63, "-" + q63_three_halves, 0xFFFFFFFFFFFFFFFE, true},
      {kQ63, "-1", 0x8000000000000000, false},
      {kQ63, "0.99999999999999999999", std::nullopt, false},
      {kU64_0, "18446744073709551615", 0xFFFFFFFFFFFFFFFF, false},
      {kU64_0, "18446744073709551614.5", 0xFFFFFFFFFFFFFFFE, true},
      {kU64_0, "18446744073709551613.5", 0xFFFFFFFFFFFFFFFE, true},
      {kU64_0, "18446744073709551615.4", std::nullopt, false},
      {kU64_0, "18446744073709551616", std::nullopt, false},
      {kU64_0, "184467440737095516150", std::nullopt, false},
      {kU64_0, "00000000000000000000000000001", 1, false},
      {kS64_0, "-9223372036854775808", 0x8000000000000000, false},
      {kS64_0, "-9223372036854775807.5", 0x8000000000000000, true},
      {kS64_0, "-9223372036854775808.5", std::nullopt, false},
      {kS64_0, "9223372036854775806.5", 0x7FFFFFFFFFFFFFFE, true},
      {kS64_0, "9223372036854775807.5", std::nullopt, false},
      {kUQ32_32, "4294967295.99999999976716935634613037109375", 0xFFFFFFFFFFFFFFFF, false},
      {kUQ32_32, "4294967296", std::nullopt, false},
      {kQ32_32, "-2147483648", 0x8000000000000000, false},
      {{true, 1, 0}, "-0.5", 0, true},
      {{true, 1, 0}, "-0.6", 1, true},
      {{true, 1, 0}, "0.4", std::nullopt, false},
      {{false, 0, 1}, "0.25", 0, true},
      {{false, 0, 1}, "0.75", std::nullopt, false},
      {{false, 6, 6}, "63.984375", 0xFFF, false},
      {{false, 6, 6}, "64", std::nullopt, false},
  };
  for (const Row& row : rows) {
    const std::optional<FixedRounding> read = Round(row.text, row.format);
    // Refusal must match first; bits are only compared when both sides have a value.
    ASSERT_EQ(read.has_value(), row.bits.has_value())
        << TextOf(FixedFormatName{row.format}) << ' ' << row.text;
    if (!read) continue;
    EXPECT_TRUE(read->bits == *row.bits && read->rounded == row.rounded)
        << TextOf(FixedFormatName{row.format}) << ' ' << row.text << " gives " << std::hex
        << read->bits << (read->rounded ? ", rounded" : "");
  }
}

TEST(FixedRoundingNoteTest, SaysWhatTheTextBecame) {
  EXPECT_EQ(FixedRoundingNote("0.1", kQ16_16, 0x0000199A), "0.1 is 0.100006103515625 in Q16.16");
  // The note describes the bits it is handed, so a negative text given 0 in an unsigned format is
  // described rather than refused.
  EXPECT_EQ(FixedRoundingNote("-0.00000001", {false, 8, 24}, 0), "-0.00000001 is 0 in UQ8.24");
  // The text as typed, with what the reader dropped from it shown.
  EXPECT_EQ(FixedRoundingNote("0.1\xE2\x80\xAE", kQ16_16, 0x0000199A),
            "0.1\\u{202E} is 0.100006103515625 in Q16.16");
}

TEST(FixedPointEntryTest, ReadsAtTheGivenWidth) {
  struct Row {
    int width;
    const char* format;
    const char* number;
    std::optional<std::uint64_t> bits;
    const char* note;
  };
  // An exact read says "exactly", and a rounded one adds "the nearest step". A refusal gives no
  // bits and a note that states either the range or, for a bad format, the sum the width requires,
  // with an example split of that width.
  const Row rows[] = {
      {64, "32.32", "-0.5", 0xFFFFFFFF80000000, "-0.5 in Q32.32 exactly"},
      {64, "1.63", "0.1", 0x0CCCCCCCCCCCCCCD,
       "0.1 is 0.100000000000000000021684043449710088680149056017398834228515625 in Q1.63, "
       "the nearest step"},
      {12, "u6.6", "64", std::nullopt, "beyond the fixed-point format's range: 0 to 63.984375"},
      {64, "16.16", "1", std::nullopt, "a format is M.N or uM.N with M + N = 64, like 32.32"},
      {63, "1", "1", std::nullopt, "a format is M.N or uM.N with M + N = 63, like 32.31"},
      {1, "1.0", "-1", 1, "-1 in Q1.0 exactly"},
  };
  for (const Row& row : rows) {
    const FixedPointEntry entry = ReadFixedPointEntry(row.format, row.number, row.width);
    EXPECT_EQ(entry.bits, row.bits) << row.width << " " << row.format << " " << row.number;
    EXPECT_EQ(entry.note, row.note) << row.width << " " << row.format << " " << row.number;
  }
}

TEST(FixedPointEntryTest, ReadsTheNumberInTheFormatAndSaysWhatItBecame) {
  struct Row {
    const char* format;
    const char* number;
    std::optional<std::uint32_t> bits;
    const char* note;
  };
  // With no width argument the read is at 32 bits, as the last row's note shows. Text that is not
  // a plain decimal number, like "0x10", is refused.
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
