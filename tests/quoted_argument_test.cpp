#include "numbers/quoted_argument.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace bitlens {
namespace {

TEST(QuotedArgumentTest, EscapesWhatATerminalWouldNotShowAsItIs) {
  struct Row {
    std::string text;
    std::size_t limit;
    const char* quoted;
  };
  const Row rows[] = {
      {"xyz", 60, "\"xyz\""},
      {"a\"b\\c", 60, "\"a\\\"b\\\\c\""},
      // Every escape in one form: a character as \u{} and its code, a byte as \x and two digits.
      {std::string("a\0b\n\x1B\x7F", 6), 60, "\"a\\u{0}b\\u{A}\\u{1B}\\u{7F}\""},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 60, "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"\xC2\x85", 60, "\"\\u{85}\""},                                // a C1 control, a line break
      {"\xC3", 60, "\"\\xC3\""},                                      // a sequence cut short
      {"\xC0\xAF", 60, "\"\\xC0\\xAF\""},                             // overlong
      {"\xED\xA0\x80", 60, "\"\\xED\\xA0\\x80\""},                    // a surrogate
      {"abcdef", 4, "\"abcd\"..."},                                   // cut to the limit
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\"\xC3\xA9\xC3\xA9\"..."},     // never inside a character
      {"\xE2\x80\xAE\xE2\x80\xAEx", 2, "\"\\u{202E}\\u{202E}\"..."},  // an escape counts as one
      {"abcd", 4, "\"abcd\""},
      // Invisible and direction-changing characters, which could hide or reorder the line.
      {"1\xE2\x80\xAE"
       "2\xE2\x81\xA6\xEF\xBB\xBF\xC2\xAD\xE2\x80\x8B",
       60, "\"1\\u{202E}2\\u{2066}\\u{FEFF}\\u{AD}\\u{200B}\""},
      // Line breaks, spaces and tags the reader does not take as they look.
      {"\xE2\x80\xA8\xC2\xA0\xE2\x80\x8A\xF3\xA0\x81\x81", 60,
       "\"\\u{2028}\\u{A0}\\u{200A}\\u{E0041}\""},
      {"\xE2\x80\xB0", 60, "\"\xE2\x80\xB0\""},  // U+2030 stays
  };
  for (const Row& row : rows) {
    EXPECT_EQ(QuotedArgument(row.text, row.limit), row.quoted) << row.quoted;
  }
}

}  // namespace
}  // namespace bitlens
