/*
 * Writes text as a quoted JSON string through TextOut. PutEscaped copies runs of plain ASCII in
 * one Put and passes well-formed UTF-8 sequences through whole. Each remaining byte goes to
 * JsonEscape, or to the ill-formed policy the caller picks. JsonString and JsonStringOfBytes
 * differ only in that policy.
 */
#include "numbers/json_text.h"

#include <algorithm>
#include <cstddef>

#include "numbers/number_text.h"
#include "numbers/text_out.h"
#include "numbers/utf8.h"

namespace bitlens {

namespace {

enum class IllFormed { Replace, ByteValue };

void PutEscaped(TextOut& out, std::string_view text, IllFormed ill_formed) {
  out.Put('"');
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 && !NeedsJsonEscape(c)) {
      // Runs of plain characters go in at once.
      std::size_t end = i + 1;
      while (end < text.size()) {
        const auto next = static_cast<unsigned char>(text[end]);
        if (next >= 0x80 || NeedsJsonEscape(next)) break;
        ++end;
      }
      out.Put(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (c >= 0x80) {
      // A length of 0 means no well-formed sequence starts here; only one byte is consumed then,
      // so the next byte gets its own check.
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
    // Only a byte below 0x20, a quote or a backslash reaches here.
    out.Put(JsonEscape{static_cast<char>(c)});
    ++i;
  }
  out.Put('"');
}

}  // namespace

char* JsonEscape::operator()(char* at) const {
  *at++ = '\\';
  switch (c) {
    case '"':
    case '\\':
      *at++ = c;
      break;
    case '\b':
      *at++ = 'b';
      break;
    case '\f':
      *at++ = 'f';
      break;
    case '\n':
      *at++ = 'n';
      break;
    case '\r':
      *at++ = 'r';
      break;
    case '\t':
      *at++ = 't';
      break;
    default: {
      const auto byte = static_cast<unsigned char>(c);
      at = std::copy_n("u00", 3, at);
      *at++ = kLowerHexDigits[byte >> 4];
      *at++ = kLowerHexDigits[byte & 0xFU];
      break;
    }
  }
  return at;
}

void JsonString::operator()(TextOut& out) const { PutEscaped(out, text, IllFormed::Replace); }

void JsonStringOfBytes::operator()(TextOut& out) const {
  PutEscaped(out, text, IllFormed::ByteValue);
}

}  // namespace bitlens
