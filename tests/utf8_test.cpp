/*
 * Checks the two UTF-8 helpers. Utf8SequenceLength gives the byte length of the well-formed
 * sequence at the start of a string, or 0 if there is none. The Utf8Character writer appends a
 * code point's UTF-8 bytes through Append and puts U+FFFD in place of surrogates and values beyond
 * U+10FFFF.
 */
#include "numbers/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "numbers/text_out.h"

namespace bitlens {
namespace {

TEST(Utf8SequenceLengthTest, TakesWellFormedSequencesAndRefusesTheRest) {
  struct Row {
    const char* name;
    std::string_view bytes;
    std::size_t length;
  };
  // Only a sequence that is the shortest form of a scalar value counts. An overlong form, a
  // surrogate, anything above U+10FFFF or a cut sequence gives 0, and so does an empty string.
  const Row rows[] = {
      // The first and last code point of each length.
      {"U+0080", "\xC2\x80", 2},
      {"U+07FF", "\xDF\xBF", 2},
      {"U+0800", "\xE0\xA0\x80", 3},
      {"U+D7FF, below the surrogates", "\xED\x9F\xBF", 3},
      {"U+E000, above the surrogates", "\xEE\x80\x80", 3},
      {"U+FFFF", "\xEF\xBF\xBF", 3},
      {"U+10000", "\xF0\x90\x80\x80", 4},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", 4},
      {"only the first sequence counts", "\xC3\xA9\xC3\xA9", 2},
      // Overlong forms.
      {"overlong slash in two bytes", "\xC0\xAF", 0},
      {"overlong U+007F", "\xC1\xBF", 0},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", 0},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", 0},
      // Surrogates, and beyond U+10FFFF.
      {"U+D800", "\xED\xA0\x80", 0},
      {"U+DFFF", "\xED\xBF\xBF", 0},
      {"U+110000", "\xF4\x90\x80\x80", 0},
      {"lead F5", "\xF5\x80\x80\x80", 0},
      {"lead FF", "\xFF", 0},
      // Cut and broken sequences.
      {"a stray continuation byte", "\x80", 0},
      {"two of three bytes", "\xE2\x82", 0},
      {"three of four bytes", "\xF0\x9F\x98", 0},
      {"an ASCII byte where a continuation belongs", "\xE2\x41\x82", 0},
      {"a lead where a continuation belongs", "\xF0\x9F\xC3\xA9", 0},
      {"nothing", "", 0},
  };
  for (const Row& row : rows) EXPECT_EQ(Utf8SequenceLength(row.bytes), row.length) << row.name;
}

TEST(Utf8CharacterTest, WritesEachLengthAndReplacesWhatIsNoCharacter) {
  struct Row {
    const char* name;
    char32_t character;
    std::string_view bytes;
  };
  // EF BF BD is the UTF-8 form of U+FFFD, written for every input that is not a scalar value.
  const Row rows[] = {
      {"U+0000", U'\0', std::string_view("\0", 1)},
      {"U+007F", 0x7F, "\x7F"},
      {"U+0080", 0x80, "\xC2\x80"},
      {"U+07FF", 0x7FF, "\xDF\xBF"},
      {"U+0800", 0x800, "\xE0\xA0\x80"},
      {"U+FFFF", 0xFFFF, "\xEF\xBF\xBF"},
      {"U+10000", 0x10000, "\xF0\x90\x80\x80"},
      {"U+10FFFF", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {"a surrogate", 0xD800, "\xEF\xBF\xBD"},
      {"the last surrogate", 0xDFFF, "\xEF\xBF\xBD"},
      {"beyond U+10FFFF", 0x110000, "\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    std::string out;
    Append(out, Utf8Character{row.character});
    EXPECT_EQ(out, row.bytes) << row.name;
    // Written sequences of two or more bytes must read back as exactly one whole sequence, which
    // ties the writer to the reader.
    if (row.character >= 0x80) {
      EXPECT_EQ(Utf8SequenceLength(out), out.size()) << row.name;
    }
  }
}

}  // namespace
}  // namespace bitlens
