#include "numbers/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

#include "input/value_reader.h"
#include "numbers/text_out.h"
#include "numbers/utf8.h"

namespace bitlens {
namespace {

TEST(EscapedTextTest, ShowsWhatCouldHideReorderOrBreakTheLineAsAnEscape) {
  struct Row {
    std::string text;
    const char* shown;
  };
  const Row rows[] = {
      // Controls: C0, DEL and C1, the next-line control among them.
      {std::string("a\0b", 3), "a\\u{0}b"},
      {"\t\n\r\x1B[31m\x7F", "\\u{9}\\u{A}\\u{D}\\u{1B}[31m\\u{7F}"},
      {"1\xC2\x85"
       "2\xC2\x9B",
       "1\\u{85}2\\u{9B}"},
      // Direction marks, embeddings, overrides and isolates, the Arabic letter mark.
      {"\xE2\x80\x8E\xE2\x80\xAE\xE2\x81\xA6\xE2\x81\xA9\xD8\x9C",
       "\\u{200E}\\u{202E}\\u{2066}\\u{2069}\\u{61C}"},
      // What the value reader drops: soft hyphen, zero-width space and joiners, word joiner,
      // byte order mark.
      {"\xC2\xAD\xE2\x80\x8B\xE2\x80\x8D\xE2\x81\xA0\xEF\xBB\xBF",
       "\\u{AD}\\u{200B}\\u{200D}\\u{2060}\\u{FEFF}"},
      // Line and paragraph separators.
      {"\xE2\x80\xA8\xE2\x80\xA9", "\\u{2028}\\u{2029}"},
      // Unicode spaces but the space itself.
      {" \xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x87\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\x9F\xE3\x80"
       "\x80",
       " \\u{A0}\\u{1680}\\u{2000}\\u{2007}\\u{200A}\\u{202F}\\u{205F}\\u{3000}"},
      // Deprecated format characters, the Mongolian vowel separator, interlinear annotation.
      {"\xE2\x81\xAA\xE2\x81\xAF\xE1\xA0\x8E\xEF\xBF\xB9\xEF\xBF\xBB",
       "\\u{206A}\\u{206F}\\u{180E}\\u{FFF9}\\u{FFFB}"},
      // Variation selectors and tags, beyond U+FFFF too.
      {"\xEF\xB8\x8F\xF3\xA0\x84\x80\xF3\xA0\x80\x81\xF3\xA0\x81\x81\xF3\xA0\x81\xBF",
       "\\u{FE0F}\\u{E0100}\\u{E0001}\\u{E0041}\\u{E007F}"},
      // A byte that starts no well-formed sequence: alone, cut short, overlong, a surrogate.
      {"\xFF", "\\xFF"},
      {"a\xC3", "a\\xC3"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      // What stays as it is: printable ASCII, backslash and quote too, and visible characters.
      {"a\\b \"c\"", "a\\b \"c\""},
      {"\xC3\xA9\xE2\x82\xAC\xE2\x80\xB0\xF0\x9F\x98\x80\xD8\xA8",
       "\xC3\xA9\xE2\x82\xAC\xE2\x80\xB0\xF0\x9F\x98\x80\xD8\xA8"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TextOf(EscapedText{row.text}), row.shown) << row.shown;
    // The escapes are ASCII, so a text escaped twice, as a message that quotes an argument
    // is, stays the same.
    EXPECT_EQ(TextOf(EscapedText{row.shown}), row.shown) << row.shown;
  }
}

TEST(EscapedTextTest, ShowsEveryCharacterTheValueReaderCleansAway) {
  // A character before "1" that leaves it read as 1 is dropped, a blank or a line break to the
  // reader: a message quoting the text must show it, or it would quote a text that looks read
  // right.
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string character = Utf8(std::u32string(1, c));
    const ValueRead read = ReadValue(character + "1");
    if (read && read.bits == 1) {
      EXPECT_EQ(TextOf(EscapedText{character}).substr(0, 3), "\\u{") << static_cast<unsigned>(c);
    }
  }
}

}  // namespace
}  // namespace bitlens
