#include "numbers/ascii.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/float_bits.h"

namespace bitlens {
namespace {

// Only A to Z fold: the bytes beside them ('@', '[', '`', '{') and bytes beyond ASCII stay,
// which a fold by "| 0x20" or "+ 32" without a range check would break.
TEST(AsciiTest, FoldsOnlyCapitalLettersAndOneSideOnlyWhereOneIsLowerCase) {
  struct Row {
    std::string_view a;
    std::string_view b;
    bool equal;    // EqualsIgnoringCase(a, b)
    bool matches;  // MatchesLowerCase(a, b)
  };
  const Row rows[] = {
      {"hex", "hex", true, true},
      {"HeX", "hex", true, true},
      {"hex", "HEX", true, false},  // the known word must be the lower-case one
      {"GPIOA.MODER", "gpioa.Moder", true, false},
      {"", "", true, true},
      {"he", "hex", false, false},
      {"hexx", "hex", false, false},
      {"@", "`", false, false},
      {"[", "{", false, false},
      {"_", "\x7F", false, false},
      {"\xC3\x84", "\xC3\xA4", false, false},  // Ä and ä: no fold beyond ASCII
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EqualsIgnoringCase(row.a, row.b), row.equal) << row.a << " / " << row.b;
    EXPECT_EQ(EqualsIgnoringCase(row.b, row.a), row.equal) << row.b << " / " << row.a;
    EXPECT_EQ(MatchesLowerCase(row.a, row.b), row.matches) << row.a << " / " << row.b;
  }
  EXPECT_EQ(LowerText("Q16.16 ÄB"), "q16.16 Äb");
}

TEST(AsciiTest, EachBlankPredicateTakesItsOwnCharacters) {
  for (const char c : std::string_view(" \t\r\n\v\f")) EXPECT_TRUE(IsAsciiWhitespace(c)) << int{c};
  for (const char c : std::string_view("\r\n\v\f")) EXPECT_FALSE(IsSpaceOrTab(c)) << int{c};
  EXPECT_TRUE(IsSpaceOrTab(' ') && IsSpaceOrTab('\t'));
  for (const char c : std::string_view("\0\x1C_\xA0", 4)) {
    EXPECT_FALSE(IsAsciiWhitespace(c) || IsSpaceOrTab(c)) << int{c};
  }
  EXPECT_EQ(TrimBlanks(" \t\r\n\v\fa b\f\v\n\r\t "), "a b");
  EXPECT_EQ(TrimBlanks(" \n "), "");
}

TEST(AsciiTest, NonFiniteBitsNamesTheWordsInAnyCaseAndNothingElse) {
  struct Row {
    std::string_view word;
    std::optional<std::uint32_t> bits;
  };
  const Row rows[] = {
      {"inf", 0x7F800000}, {"INF", 0x7F800000},    {"Infinity", 0x7F800000}, {"nan", 0x7FC00000},
      {"NaN", 0x7FC00000}, {"-inf", std::nullopt}, {"infin", std::nullopt},  {"nans", std::nullopt},
      {"", std::nullopt},  {" inf", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(NonFiniteBits(row.word), row.bits) << row.word;
}

}  // namespace
}  // namespace bitlens
