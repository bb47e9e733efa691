#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "numbers/text_out.h"

// UTF-8 for the texts the core hands out as plain strings (explanations, the command line), and
// for the texts it takes in (the command line's values, standard input).
namespace bitlens {

// The UTF-8 form of `character`. A surrogate or a code beyond U+10FFFF is no character, so it
// is written as U+FFFD, the replacement character.
struct Utf8Character {
  char32_t character;

  static constexpr std::size_t kMost = 4;
  char* operator()(char* at) const;
};

inline char* Utf8Character::operator()(char* at) const {
  char32_t code = character;
  if (code >= 0xD800 && (code <= 0xDFFF || code > 0x10FFFF)) code = 0xFFFD;
  if (code < 0x80) {
    *at++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *at++ = static_cast<char>(0xC0 | (code >> 6));
    *at++ = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *at++ = static_cast<char>(0xE0 | (code >> 12));
    *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *at++ = static_cast<char>(0xF0 | (code >> 18));
    *at++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return at;
}

// `text` in UTF-8, each character as Utf8Character writes it.
inline std::string Utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t character : text) Append(out, Utf8Character{character});
  return out;
}

// The length of the well-formed UTF-8 sequence that starts `text` at a byte of 0x80 or above,
// or 0 when it is ill-formed: a stray continuation byte, an overlong form, a surrogate, a code
// beyond U+10FFFF, or a sequence cut short.
constexpr std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, narrower after some leads
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) return 0;
  }
  return length;
}

// The character of the well-formed sequence of `length` bytes (as Utf8SequenceLength gives
// it) that starts `text`.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t length) {
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t character = static_cast<unsigned char>(text[0]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    character = (character << 6) | (static_cast<unsigned char>(text[i]) & 0x3FU);
  }
  return character;
}

}  // namespace bitlens
