#include "core/value_argument.h"

#include "core/number_text.h"
#include "core/utf8.h"

namespace bitlens {
namespace {

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// Whether `text` starts with a C1 control character (U+0080..U+009F) in UTF-8, which a
// terminal may take as a command.
bool StartsWithC1Control(std::string_view text) {
  return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
         static_cast<unsigned char>(text[1]) < 0xA0;
}

// The character a well-formed UTF-8 sequence of `length` bytes at the start of `text` stands for.
char32_t DecodeUtf8(std::string_view text, std::size_t length) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t character = static_cast<unsigned char>(text[0]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    character = (character << 6) | (static_cast<unsigned char>(text[i]) & 0x3FU);
  }
  return character;
}

// Whether `character` is invisible or changes the direction of the text after it: a hostile
// text could hide itself or reorder the rest of the terminal's line with one.
bool IsInvisibleOrBidi(char32_t character) {
  return (character >= 0x200B && character <= 0x200F) ||
         (character >= 0x202A && character <= 0x202E) ||
         (character >= 0x2060 && character <= 0x2064) ||
         (character >= 0x2066 && character <= 0x2069) || character == 0xFEFF || character == 0x00AD;
}

}  // namespace

std::string QuotedArgument(std::string_view text, std::size_t limit) {
  std::string quoted = "\"";
  std::size_t shown = 0;
  std::size_t i = 0;
  for (; i < text.size() && shown < limit; ++shown) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
      ++i;
    } else if (IsPrintableAscii(c)) {
      quoted += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = Utf8SequenceLength(text.substr(i));
               length > 0 && !StartsWithC1Control(text.substr(i))) {
      if (const char32_t character = DecodeUtf8(text.substr(i), length);
          IsInvisibleOrBidi(character)) {
        quoted += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
          quoted += kHexDigits[(character >> shift) & 0xFU];
        }
      } else {
        quoted += text.substr(i, length);
      }
      i += length;
    } else {
      quoted += "\\x";
      quoted += kHexDigits[c >> 4];
      quoted += kHexDigits[c & 0xFU];
      ++i;
    }
  }
  quoted += '"';
  if (i < text.size()) quoted += "...";
  return quoted;
}

}  // namespace bitlens
