#pragma once

// What the fuzz targets share: turning fuzz bytes into field text, failing with a readable
// report, and the canonical field texts written independently of the core's view writers.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/field.h"
#include "numbers/number_text.h"
#include "numbers/text_out.h"
#include "numbers/wide_int.h"

namespace bitlens::fuzz {

// Characters a byte stands for beyond ASCII and Latin-1: the cp1252 specials, characters the set
// lacks, digits and signs of other scripts that look like ours, and the extremes of the range.
inline constexpr char32_t kWideCharacters[16] = {
    U'\u20AC', U'\u0081', U'\u2212', U'\uFF11',     U'\u0660',     U'\u00A0', U'\u202F', U'\u0100',
    U'\u4E2D', U'\uFFFD', U'\uFEFF', U'\U0001F600', U'\U0010FFFF', U'\u2026', U'\u0178', U'\0'};

// Each byte is one character: ASCII and most of Latin-1 as themselves, 0xF0..0xFF one of the
// characters above.
inline char32_t CharacterOf(std::uint8_t byte) {
  return byte >= 0xF0 ? kWideCharacters[byte - 0xF0] : char32_t{byte};
}

inline std::u32string DecodeText(const std::uint8_t* data, std::size_t size) {
  std::u32string text(size, U'\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = CharacterOf(data[i]);
  return text;
}

// The text as ASCII, or nothing if it holds any other character.
inline std::optional<std::string> Ascii(std::u32string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (const char32_t c : text) {
    if (c >= 0x80) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  return ascii;
}

// The text for a report: printable ASCII as it is, everything else as \u{...}, cut when long.
inline std::string Printable(std::u32string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < 200; ++i) {
    const char32_t c = text[i];
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u{%X}", static_cast<unsigned>(c));
      out += escaped;
    }
  }
  if (text.size() > 200) out += "... (" + std::to_string(text.size()) + " characters)";
  return out;
}

[[noreturn]] inline void Fail(const char* message, std::u32string_view text = {}) {
  std::fprintf(stderr, "FAILED: %s\n  text: \"%s\"\n", message, Printable(text).c_str());
  std::abort();
}

inline void Require(bool holds, const char* message, std::u32string_view text = {}) {
  if (!holds) Fail(message, text);
}

// The pattern the 32-bit bit writer leaves for a value read from the value field: the value
// rounded to a whole number, modulo 2^32.
inline std::uint32_t LongPattern(WideInt value) {
  return static_cast<std::uint32_t>(RoundToInteger(value));
}

// What each field shows for `value` in `mode` when nothing is being edited, written with printf
// rather than the core's own writers. The characters and the float take the core's
// conversions, which the field text fuzzer checks on their own.
inline std::u32string CanonicalText(Field field, DisplayMode mode, std::uint32_t value) {
  char text[80] = "";
  const auto print = [&](unsigned width, std::uint32_t part) {
    const unsigned bits = 4 * width;
    const std::uint32_t sign = 1U << (bits - 1);
    switch (mode) {
      case DisplayMode::Hex:
        std::snprintf(text, sizeof text, "%0*X", static_cast<int>(width), part);
        break;
      case DisplayMode::DecimalUnsigned:
        std::snprintf(text, sizeof text, "%u", part);
        break;
      case DisplayMode::DecimalSigned:
        std::snprintf(text, sizeof text, "%lld",
                      (part & sign) != 0 ? static_cast<long long>(part) - (1LL << bits)
                                         : static_cast<long long>(part));
        break;
    }
  };
  switch (field) {
    case Field::Bits: {
      std::string bits = " ";
      for (int byte = 3; byte >= 0; --byte) {
        for (int bit = 7; bit >= 0; --bit) {
          bits += ((value >> (8 * byte + bit)) & 1U) != 0 ? '1' : '0';
          if (bit == 4) bits += '.';
        }
        if (byte > 0) bits += std::string(11, ' ');
      }
      return {bits.begin(), bits.end()};
    }
    case Field::Byte0:
    case Field::Byte1:
    case Field::Byte2:
    case Field::Byte3:
      print(2, (value >> (8 * ByteNumber(field))) & 0xFFU);
      break;
    case Field::Word0:
    case Field::Word1:
      print(4, (value >> (16 * WordNumber(field))) & 0xFFFFU);
      break;
    case Field::Long:
      print(8, value);
      break;
    case Field::Ascii: {
      std::u32string characters;
      for (int n = 0; n < 4 && ((value >> (8 * n)) & 0xFFU) != 0; ++n) {
        characters += CharacterOfByte(static_cast<std::uint8_t>(value >> (8 * n)));
      }
      return characters;
    }
    case Field::Float: {
      const std::string float_text = TextOf(FloatText{std::bit_cast<float>(value)});
      return {float_text.begin(), float_text.end()};
    }
  }
  const std::string_view written(text);
  return {written.begin(), written.end()};
}

}  // namespace bitlens::fuzz
