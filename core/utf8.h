#pragma once

#include <string>
#include <string_view>

// UTF-8 for the texts the core hands out as plain strings (explanations, the command line).
namespace bitlens {

// Appends the UTF-8 form of `character`. A surrogate or a code beyond U+10FFFF is no
// character, so it is written as U+FFFD, the replacement character.
inline void AppendUtf8(std::string& out, char32_t character) {
  if (character >= 0xD800 && (character <= 0xDFFF || character > 0x10FFFF)) character = 0xFFFD;
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (character >> 18));
    out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

// `text` in UTF-8, each character as AppendUtf8 writes it.
inline std::string Utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t character : text) AppendUtf8(out, character);
  return out;
}

}  // namespace bitlens
