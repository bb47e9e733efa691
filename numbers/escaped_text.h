#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "numbers/number_text.h"
#include "numbers/text_out.h"

// Text for people (messages, the register list, the printed fields) that carries text from
// outside: what a person typed, a file's names and descriptions. A character that has no glyph,
// that shows as a blank other than the space, that breaks the line or that turns the direction
// of the text after it is shown as an escape, so that such a text can neither hide itself, nor
// reorder or break the terminal's line, nor pass for another text.
//
// The characters the value reader cleans away are defined here too: whatever it drops, reads
// as a blank or reads as a line break is among those escaped, so a message shows what it saw.
namespace bitlens {

// Format characters that copying from web pages, chat and documents leaves behind unseen: the
// soft hyphen, the zero-width space, joiners and direction marks, the direction embeddings,
// overrides and isolates, the word joiner and invisible operators, the byte order mark. The
// value reader drops them wherever they stand.
constexpr bool IsDroppedCharacter(char32_t c) {
  return c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// Blanks beyond ASCII that the value reader reads as a space: no-break, figure and narrow
// no-break spaces.
constexpr bool IsWideBlank(char32_t c) { return c == 0x00A0 || c == 0x2007 || c == 0x202F; }

// Line breaks beyond ASCII that the value reader reads as a line feed: the next-line control,
// the line and paragraph separators.
constexpr bool IsWideLineBreak(char32_t c) { return c == 0x0085 || c == 0x2028 || c == 0x2029; }

// Whether text for people shows `c` as an escape: a control character (C0, DEL, C1), one the
// value reader drops or reads as a blank or a line break, the Arabic letter mark (a direction
// mark), a Unicode space but U+0020 (U+1680, U+2000..U+200A, U+205F, U+3000), the Mongolian
// variation selectors and vowel separator (U+180B..U+180F), the deprecated format characters
// (U+206A..U+206F), the interlinear annotation characters (U+FFF9..U+FFFB), the variation
// selectors (U+FE00..U+FE0F, U+E0100..U+E01EF) and the tags (U+E0001..U+E007F).
constexpr bool IsEscapedCharacter(char32_t c) {
  if (IsControlCharacter(c)) return true;
  if (c < 0xA0) return false;
  return IsDroppedCharacter(c) || IsWideBlank(c) || IsWideLineBreak(c) || c == 0x061C ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F || c == 0x3000 ||
         (c >= 0x180B && c <= 0x180F) || (c >= 0x206A && c <= 0x206F) ||
         (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0xE0001 && c <= 0xE007F);
}

// Puts the first character of `text` (which is not empty) as text for people shows it, and
// gives how many bytes of `text` it took. Well-formed UTF-8 stays as it is, but a character
// IsEscapedCharacter becomes \u{} around its code in upper-case hex digits, as few as it needs
// (U+200B as \u{200B}, ESC as \u{1B}, U+E0041 as \u{E0041}); a byte that starts no well-formed
// sequence becomes \x and its two hex digits (0xFF as \xFF), and takes that byte alone.
// A backslash stays as it is: the escapes are ASCII, so escaping a text twice changes nothing.
std::size_t PutShownCharacter(TextOut& out, std::string_view text);

// `text` with each of its characters as PutShownCharacter shows it.
struct EscapedText {
  std::string_view text;

  void operator()(TextOut& out) const;
};

}  // namespace bitlens
