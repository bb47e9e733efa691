#include "numbers/escaped_text.h"

#include "numbers/utf8.h"

namespace bitlens {

std::size_t AppendShownCharacter(std::string& out, std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  char32_t character = lead;
  if (lead >= 0x80) {
    length = Utf8SequenceLength(text);
    if (length == 0) {
      out += "\\x";
      out += kHexDigits[lead >> 4];
      out += kHexDigits[lead & 0xFU];
      return 1;
    }
    character = DecodeUtf8(text, length);
  }
  if (!IsEscapedCharacter(character)) {
    out += text.substr(0, length);
    return length;
  }
  out += "\\u{";
  int shift = 20;  // the highest code, U+10FFFF, has six digits
  while (shift > 0 && (character >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out += kHexDigits[(character >> shift) & 0xFU];
  out += '}';
  return length;
}

void AppendEscapedText(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of printable ASCII, most of any text, go in at once.
    std::size_t end = i;
    while (end < text.size() && text[end] >= ' ' && text[end] < '\x7F') ++end;
    out.append(text, i, end - i);
    i = end;
    if (i < text.size()) i += AppendShownCharacter(out, text.substr(i));
  }
}

std::string EscapedText(std::string_view text) {
  std::string out;
  AppendEscapedText(out, text);
  return out;
}

}  // namespace bitlens
