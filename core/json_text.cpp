/*
 * Writes text as a quoted JSON string into a TextOut in one pass, copying plain runs whole and
 * escaping the rest. The three public entry points differ only in the sink they wrap and in how
 * they write bytes that do not start well-formed UTF-8.
 */
#include "core/json_text.h"

#include <cstddef>

#include "core/number_text.h"
#include "core/text_out.h"
#include "core/utf8.h"

namespace bitlens {

namespace {

enum class IllFormed { Replace, ByteValue };

void PutEscaped(TextOut& out, std::string_view text, IllFormed ill_formed) {
  out.Put('"');
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Printable ASCII other than the quote and the backslash needs no escape, and DEL falls in
    // this range too.
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      // Runs of plain characters go in at once.
      std::size_t end = i + 1;
      while (end < text.size()) {
        const auto next = static_cast<unsigned char>(text[end]);
        if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\') break;
        ++end;
      }
      out.Put(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text.substr(i));
      if (length > 0) {
        out.Put(text.substr(i, length));
        i += length;
      } else if (ill_formed == IllFormed::Replace) {
        out.Put("\\ufffd");
        ++i;
      } else {
        out.Put("\\u00");
        out.Put(kLowerHexDigits[c >> 4]);
        out.Put(kLowerHexDigits[c & 0xFU]);
        ++i;
      }
      continue;
    }
    switch (c) {
      case '"':
        out.Put("\\\"");
        break;
      case '\\':
        out.Put("\\\\");
        break;
      case '\b':
        out.Put("\\b");
        break;
      case '\f':
        out.Put("\\f");
        break;
      case '\n':
        out.Put("\\n");
        break;
      case '\r':
        out.Put("\\r");
        break;
      case '\t':
        out.Put("\\t");
        break;
      default:
        out.Put("\\u00");
        out.Put(kLowerHexDigits[c >> 4]);
        out.Put(kLowerHexDigits[c & 0xFU]);
        break;
    }
    ++i;
  }
  out.Put('"');
}

}  // namespace

void PutJsonString(TextOut& out, std::string_view text) {
  PutEscaped(out, text, IllFormed::Replace);
}

void AppendJsonString(std::string& out, std::string_view text) {
  TextOut to(out);
  PutEscaped(to, text, IllFormed::Replace);
}

void AppendJsonStringOfBytes(std::string& out, std::string_view text) {
  TextOut to(out);
  PutEscaped(to, text, IllFormed::ByteValue);
}

}  // namespace bitlens
