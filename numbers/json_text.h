#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "numbers/text_out.h"

// Texts written into JSON.
namespace bitlens {

// Whether a character must be escaped in a JSON string: a quote, a backslash, or one below
// U+0020.
constexpr bool NeedsJsonEscape(char32_t c) { return c < 0x20 || c == U'"' || c == U'\\'; }

// The escape of a character that needs one: \" \\ \b \f \n \r \t by name, the rest as \u00XX.
struct JsonEscape {
  char c;

  static constexpr std::size_t kMost = 6;
  char* operator()(char* at) const;
};

// `text` as a JSON string, quotes included: a quote, a backslash and every character below
// U+0020 escaped (\b \f \n \r \t by name, the rest as \u00XX), well-formed UTF-8 as it is, and
// each byte of an ill-formed sequence as \uFFFD, so the result is always valid JSON.
struct JsonString {
  std::string_view text;

  void operator()(TextOut& out) const;
};

// The same, but each byte of an ill-formed sequence as \u00XX of its own value, so that a
// reader can tell which bytes a line of input held: the byte 0xFF is "\u00ff".
struct JsonStringOfBytes {
  std::string_view text;

  void operator()(TextOut& out) const;
};

}  // namespace bitlens
