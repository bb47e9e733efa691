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

// The most characters PutJsonEscape writes.
inline constexpr std::size_t kJsonEscapeMost = 6;

// Writes the escape of a character that needs one: \" \\ \b \f \n \r \t by name, the rest as
// \u00XX. Gives its end.
char* PutJsonEscape(char* at, char c);

// Appends `text` as a JSON string, quotes included: a quote, a backslash and every character
// below U+0020 escaped (\b \f \n \r \t by name, the rest as \u00XX), well-formed UTF-8 as it
// is, and each byte of an ill-formed sequence as \uFFFD, so the result is always valid JSON.
void AppendJsonString(std::string& out, std::string_view text);
void PutJsonString(TextOut& out, std::string_view text);

// The same, but each byte of an ill-formed sequence as \u00XX of its own value, so that a
// reader can tell which bytes a line of input held: the byte 0xFF is "\u00ff".
void AppendJsonStringOfBytes(std::string& out, std::string_view text);

}  // namespace bitlens
