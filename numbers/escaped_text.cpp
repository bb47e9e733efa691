/*
 * Shows untrusted text with each hidden, blank-like, line-breaking or direction-turning character
 * escaped. EscapedText copies runs of printable ASCII at once and hands each other character to
 * PutShownCharacter. That function decodes one UTF-8 sequence and reports how many bytes it took.
 */
#include "numbers/escaped_text.h"

#include "numbers/utf8.h"

namespace bitlens {

std::size_t PutShownCharacter(TextOut& out, std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  char32_t character = lead;
  if (lead >= 0x80) {
    length = Utf8SequenceLength(text);
    // A byte that starts no well-formed sequence is escaped alone, so the next call starts again
    // at the byte after it.
    if (length == 0) {
      out.Put("\\x");
      out.Put(kHexDigits[lead >> 4]);
      out.Put(kHexDigits[lead & 0xFU]);
      return 1;
    }
    character = DecodeUtf8(text, length);
  }
  if (!IsEscapedCharacter(character)) {
    out.Put(text.substr(0, length));
    return length;
  }
  out.Put("\\u{");
  int shift = 20;  // the highest code, U+10FFFF, has six digits
  while (shift > 0 && (character >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out.Put(kHexDigits[(character >> shift) & 0xFU]);
  out.Put('}');
  return length;
}

void EscapedText::operator()(TextOut& out) const {
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of printable ASCII, most of any text, go in at once.
    std::size_t end = i;
    while (end < text.size() && text[end] >= ' ' && text[end] < '\x7F') ++end;
    out.Put(text.substr(i, end - i));
    i = end;
    // The run stopped at a control byte, DEL or a byte of 0x80 and above. PutShownCharacter always
    // takes at least one byte, so the loop always moves forward.
    if (i < text.size()) i += PutShownCharacter(out, text.substr(i));
  }
}

}  // namespace bitlens
