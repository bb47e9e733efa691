#pragma once

#include <string>
#include <string_view>

#include "core/text_out.h"

// Texts written into JSON.
namespace bitlens {

// Appends `text` as a JSON string, quotes included: a quote, a backslash and every character
// below U+0020 escaped (\b \f \n \r \t by name, the rest as \u00XX), well-formed UTF-8 as it
// is, and each byte of an ill-formed sequence as \uFFFD, so the result is always valid JSON.
void AppendJsonString(std::string& out, std::string_view text);
void PutJsonString(TextOut& out, std::string_view text);

// The same, but each byte of an ill-formed sequence as \u00XX of its own value, so that a
// reader can tell which bytes a line of input held: the byte 0xFF is "\u00ff".
void AppendJsonStringOfBytes(std::string& out, std::string_view text);

}  // namespace bitlens
