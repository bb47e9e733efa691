#include "core/readings_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "core/field.h"
#include "core/float_anatomy.h"
#include "core/json_text.h"
#include "core/number_text.h"
#include "core/readings.h"
#include "core/utf8.h"
#include "core/view_texts.h"

namespace bitlens {
namespace {

constexpr std::size_t kLabelWidth = 24;  // "  bfloat16 (high, low)" and two blanks
constexpr std::size_t kValueColumn = 13;
constexpr std::size_t kWordsColumn = 18;
constexpr std::array<DisplayMode, 3> kModes = {DisplayMode::Hex, DisplayMode::DecimalUnsigned,
                                               DisplayMode::DecimalSigned};

std::uint8_t ByteOf(std::uint32_t bits, int n) {
  return static_cast<std::uint8_t>(bits >> (8 * n));
}
std::uint16_t WordOf(std::uint32_t bits, int n) {
  return static_cast<std::uint16_t>(bits >> (16 * n));
}

template <typename Integer>
void AppendNumber(std::string& out, Integer value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendHex8(std::string& out, std::uint32_t bits) { AppendHexDigits(out, bits, 8); }

// The window's character text in UTF-8.
std::string CharacterText(std::uint32_t bits) { return Utf8(CharactersText(bits)); }

// The character text quoted for a terminal: a quote and a backslash escaped, and a control
// character (C0, DEL, C1) as \x and its byte's two hex digits, so that nothing in it acts.
std::string QuotedCharacterText(std::uint32_t bits) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (int n = 0; n < 4 && ByteOf(bits, n) != 0; ++n) {
    const std::uint8_t byte = ByteOf(bits, n);
    const char32_t character = CharacterOfByte(byte);
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
      text += "\\x";
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0xFU];
    } else {
      if (character == U'"' || character == U'\\') text += '\\';
      AppendUtf8(text, character);
    }
  }
  text += '"';
  return text;
}

// --- The text block ---

void AppendLabel(std::string& out, std::string_view label) {
  out += "  ";
  out += label;
  out.append(kLabelWidth - 2 - label.size(), ' ');
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

void AppendLine(std::string& out, std::string_view label, std::string_view reading) {
  AppendLabel(out, label);
  out += reading;
  out += '\n';
}

std::string_view ModeName(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Hex:
      return "hex";
    case DisplayMode::DecimalUnsigned:
      return "unsigned";
    case DisplayMode::DecimalSigned:
      return "signed";
  }
  return {};
}

void AppendModeRow(std::string& out, std::uint32_t bits, DisplayMode mode) {
  AppendLabel(out, ModeName(mode));
  AppendPadded(out, NumberText(mode, bits, 32), kValueColumn);
  AppendPadded(out,
               NumberText(mode, WordOf(bits, 1), 16) + ' ' + NumberText(mode, WordOf(bits, 0), 16),
               kWordsColumn);
  for (int n = 3; n >= 0; --n) {
    out += NumberText(mode, ByteOf(bits, n), 8);
    if (n > 0) out += ' ';
  }
  out += '\n';
}

std::string PowerText(int power) {
  std::string text = "2^";
  AppendNumber(text, power);
  return text;
}

void AppendAnatomy(std::string& out, std::uint32_t bits) {
  const FloatAnatomy anatomy = DissectFloat(bits);
  AppendLine(out, "float class", FloatClassName(anatomy.float_class));
  AppendLine(out, "float sign", anatomy.negative ? "1 (-)" : "0 (+)");
  std::string exponent;
  AppendNumber(exponent, anatomy.exponent_field);
  if (anatomy.float_class != FloatClass::Infinity && anatomy.float_class != FloatClass::QuietNan &&
      anatomy.float_class != FloatClass::SignallingNan) {
    exponent += " (" + PowerText(anatomy.power) + ")";
  }
  AppendLine(out, "float exponent", exponent);
  std::string fraction = "0x";
  AppendHex8(fraction, anatomy.fraction_field);
  fraction.erase(2, 2);  // 23 bits take six hex digits
  AppendLine(out, "float fraction", fraction);
  if (anatomy.float_class == FloatClass::QuietNan ||
      anatomy.float_class == FloatClass::SignallingNan) {
    std::string payload;
    AppendNumber(payload, anatomy.nan_payload);
    AppendLine(out, "NaN payload", payload);
  }
  AppendLine(out, "float hex", HexFloatText(bits));
  if (anatomy.ulp_power) AppendLine(out, "float step up", PowerText(*anatomy.ulp_power));
}

// --- JSON ---

// Appends `text`, which holds only characters that need no escape in JSON (digits, letters,
// signs, points and blanks, as every number text here does), between quotes.
void AppendPlainString(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

}  // namespace

void ReadingsReport::AppendText(std::string& out, std::uint32_t bits) {
  out += "0x";
  AppendHex8(out, bits);
  out += '\n';
  out.append(kLabelWidth, ' ');
  AppendPadded(out, "value", kValueColumn);
  AppendPadded(out, "words (high low)", kWordsColumn);
  out += "bytes (3 2 1 0)\n";
  for (const DisplayMode mode : kModes) AppendModeRow(out, bits, mode);
  AppendLine(out, "characters", QuotedCharacterText(bits));
  AppendLine(out, "float", FloatFieldText(bits));
  AppendLine(out, "float shortest", ShortestFloatText(bits));
  AppendLine(out, "float exact", ExactFloatText(bits));
  AppendAnatomy(out, bits);
  AppendLine(out, "octal", OctalText(bits));
  AppendLine(out, "binary", BinaryText(bits));
  const auto pair = [&](std::string_view (*text_of)(std::uint16_t)) {
    std::string both(text_of(WordOf(bits, 1)));
    both += "  ";
    both += text_of(WordOf(bits, 0));
    return both;
  };
  AppendLine(out, "half (high, low)", pair(&HalfText));
  AppendLine(out, "bfloat16 (high, low)", pair(&Bfloat16Text));
  std::string reversed;
  AppendHex8(reversed, ReverseBytes(bits));
  AppendLine(out, "other byte order", reversed);
}

void ReadingsReport::AppendJson(std::string& out, std::uint32_t bits) {
  // Keys go in with the punctuation around them, as literals, which saves most of the work
  // of writing a line.
  out += "{\"hex\":\"";
  AppendHex8(out, bits);
  out += "\",\"unsigned\":";
  AppendNumber(out, bits);
  out += ",\"signed\":";
  AppendNumber(out, static_cast<std::int32_t>(bits));
  out += ",\"octal\":\"";
  AppendOctalText(out, bits);
  out += "\",\"binary\":\"";
  AppendBinaryDigits(out, bits);  // without the blanks between groups of four
  out += "\",\"float\":\"";
  AppendFloatFieldText(out, bits);
  out += "\",\"float_shortest\":\"";
  AppendShortestFloatText(out, bits);
  out += "\",\"float_exact\":\"";
  AppendExactFloatText(out, bits);
  out += "\",\"float_class\":";
  AppendPlainString(out, FloatClassName(ClassifyFloat(bits)));
  out += ",\"float_hex\":\"";
  AppendHexFloatText(out, bits);
  out += "\",\"bytes\":[";
  for (int n = 0; n < 4; ++n) {
    if (n > 0) out += ',';
    AppendNumber(out, ByteOf(bits, n));
  }
  out += "],\"words\":[";
  AppendNumber(out, WordOf(bits, 0));
  out += ',';
  AppendNumber(out, WordOf(bits, 1));
  out += "],\"ascii\":";
  AppendJsonString(out, CharacterText(bits));
  out += ",\"reversed\":\"";
  AppendHex8(out, ReverseBytes(bits));
  out += "\",\"half\":[";
  AppendPlainString(out, HalfText(WordOf(bits, 0)));
  out += ',';
  AppendPlainString(out, HalfText(WordOf(bits, 1)));
  out += "],\"bfloat16\":[";
  AppendPlainString(out, Bfloat16Text(WordOf(bits, 0)));
  out += ',';
  AppendPlainString(out, Bfloat16Text(WordOf(bits, 1)));
  out += "]}\n";
}

void ReadingsReport::Append(std::string& out, std::uint32_t bits, ReportFormat format) {
  if (format == ReportFormat::Json) {
    AppendJson(out, bits);
  } else {
    AppendText(out, bits);
  }
}

}  // namespace bitlens
