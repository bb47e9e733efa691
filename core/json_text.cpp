#include "core/json_text.h"

#include <cstddef>

#include "core/number_text.h"
#include "core/utf8.h"

namespace bitlens {

namespace {

enum class IllFormed { Replace, ByteValue };

void AppendEscaped(std::string& out, std::string_view text, IllFormed ill_formed) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      // Runs of plain characters go in at once.
      std::size_t end = i + 1;
      while (end < text.size()) {
        const auto next = static_cast<unsigned char>(text[end]);
        if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\') break;
        ++end;
      }
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text.substr(i));
      if (length > 0) {
        out.append(text, i, length);
        i += length;
      } else if (ill_formed == IllFormed::Replace) {
        out += "\\ufffd";
        ++i;
      } else {
        out += "\\u00";
        out += kLowerHexDigits[c >> 4];
        out += kLowerHexDigits[c & 0xFU];
        ++i;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kLowerHexDigits[c >> 4];
        out += kLowerHexDigits[c & 0xFU];
        break;
    }
    ++i;
  }
  out += '"';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  AppendEscaped(out, text, IllFormed::Replace);
}

void AppendJsonStringOfBytes(std::string& out, std::string_view text) {
  AppendEscaped(out, text, IllFormed::ByteValue);
}

}  // namespace bitlens
