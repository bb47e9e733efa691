#include "readings/reading_table.h"

#include <bit>
#include <charconv>
#include <iterator>

#include "numbers/byte_order.h"
#include "numbers/display_mode.h"
#include "numbers/escaped_text.h"
#include "numbers/fixed_point.h"
#include "numbers/float_anatomy.h"
#include "numbers/float_bits.h"
#include "numbers/json_text.h"
#include "numbers/number_text.h"
#include "numbers/readings.h"
#include "numbers/register_parts.h"
#include "numbers/text_out.h"
#include "numbers/utf8.h"
#include "numbers/view_texts.h"

namespace bitlens {
namespace {

// The columns of the printed table of the three modes: value, words, bytes.
constexpr std::size_t kValueColumnWidth = 13;
constexpr std::size_t kWordsColumnWidth = 18;
// "0x" and six hex digits: the 23-bit fraction field and a NaN's payload.
void AppendHex6(std::string& out, std::uint32_t value) {
  out += "0x";
  AppendHexDigits(out, value, 6);
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

void PutHex8(TextOut& out, std::uint32_t bits) {
  out.PutWith(8, [bits](char* at) { return PutHexDigits(at, bits, 8); });
}

void PutShortest(TextOut& out, std::uint32_t bits) {
  out.PutWith(kShortestFloatTextMost, [bits](char* at) { return PutShortestFloatText(at, bits); });
}

void PutFixed(TextOut& out, FixedFormat format, std::uint32_t bits) {
  out.PutWith(kFixedTextMost, [=](char* at) { return PutFixedText(at, format, bits); });
}

// --- The whole value ---

void WriteHex(TextOut& out, const ReadingInput& input) { PutHex8(out, input.bits); }

void WriteUnsigned(TextOut& out, const ReadingInput& input) { out.PutNumber(input.bits); }

void WriteSigned(TextOut& out, const ReadingInput& input) {
  out.PutNumber(static_cast<std::int32_t>(input.bits));
}

// The value, words and bytes in each display mode, as the window lays them out: the high word
// and byte first.
void WriteModeTable(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  out.append(kPrintLabelWidth, ' ');
  AppendPadded(out, "value", kValueColumnWidth);
  AppendPadded(out, "words (high low)", kWordsColumnWidth);
  out += "bytes (3 2 1 0)\n";
  const std::uint32_t bits = input.bits;
  for (const DisplayMode mode : kAllDisplayModes) {
    AppendPrintedLabel(out, DisplayModeName(mode));
    AppendPadded(out, NumberText(mode, bits, 32), kValueColumnWidth);
    AppendPadded(
        out, NumberText(mode, WordOf(bits, 1), 16) + ' ' + NumberText(mode, WordOf(bits, 0), 16),
        kWordsColumnWidth);
    for (int n = 3; n >= 0; --n) {
      out += NumberText(mode, ByteOf(bits, n), 8);
      if (n > 0) out += ' ';
    }
    out += '\n';
  }
}

void WriteOctal(TextOut& out, const ReadingInput& input) {
  out.PutWith(kOctalTextMost, [&](char* at) { return PutOctalText(at, input.bits); });
}

void WriteBinary(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  AppendBinaryText(out, input.bits);
}

// JSON's binary has no blanks between the groups of four.
void WriteBinaryJson(TextOut& out, const ReadingInput& input) {
  out.Put('"');
  out.PutWith(32, [&](char* at) { return PutBinaryDigits(at, input.bits); });
  out.Put('"');
}

// --- The float ---

void WriteFloat(TextOut& out, const ReadingInput& input) {
  out.PutWith(kFloatTextMost,
              [&](char* at) { return PutFloatText(at, input.bits, input.ExactDigits()); });
}

void WriteFloatShortest(TextOut& out, const ReadingInput& input) { PutShortest(out, input.bits); }

void WriteFloatExact(TextOut& out, const ReadingInput& input) {
  out.PutWith(kExactFloatTextMost,
              [&](char* at) { return PutExactFloatText(at, input.bits, input.ExactDigits()); });
}

void WriteFloatClass(TextOut& out, const ReadingInput& input) {
  out.Put(FloatClassName(ClassifyFloat(input.bits)));
}

// Speech says the class and the sign in one: "Normal, sign plus".
void SayFloatKind(TextOut& to, const ReadingInput& input) {
  const FloatAnatomy anatomy = DissectFloat(input.bits);
  std::string kind(FloatClassName(anatomy.float_class));
  if (kind.front() >= 'a' && kind.front() <= 'z')
    kind.front() = static_cast<char>(kind.front() - 32);
  to.Put(kind);
  to.Put(anatomy.negative ? ", sign minus" : ", sign plus");
}

void WriteFloatSign(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  out += DissectFloat(input.bits).negative ? "1 (-)" : "0 (+)";
}

void WriteFloatExponent(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  const FloatAnatomy anatomy = DissectFloat(input.bits);
  const std::string field = DecimalText(std::int64_t{anatomy.exponent_field});
  out += "0x" + DecToHex(anatomy.exponent_field, 2) + " = " + field;
  switch (anatomy.float_class) {
    case FloatClass::Zero:
    case FloatClass::Subnormal:
      out += ", standing for " + PowerText(anatomy.power) + " with no hidden 1";
      break;
    case FloatClass::Normal:
      out += ", standing for " + PowerText(anatomy.power) + " (" + field + " - 127)";
      break;
    case FloatClass::Infinity:
    case FloatClass::QuietNan:
    case FloatClass::SignallingNan:
      out += ", all ones: infinity or NaN";
      break;
  }
}

// Speech says only the power the exponent stands for; nothing for infinity and NaN.
void SayFloatExponent(TextOut& to, const ReadingInput& input) {
  const FloatAnatomy anatomy = DissectFloat(input.bits);
  if (anatomy.float_class == FloatClass::Normal) {
    to.Put(PowerText(anatomy.power));
  } else if (anatomy.float_class == FloatClass::Zero ||
             anatomy.float_class == FloatClass::Subnormal) {
    to.Put(PowerText(anatomy.power));
    to.Put(" with no hidden 1");
  }
}

void WriteFloatFraction(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  AppendHex6(out, input.bits & 0x007F'FFFFU);
}

bool IsNan(const ReadingInput& input) {
  const FloatClass float_class = ClassifyFloat(input.bits);
  return float_class == FloatClass::QuietNan || float_class == FloatClass::SignallingNan;
}

void WriteNanPayload(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  AppendHex6(out, DissectFloat(input.bits).nan_payload);
}

void WriteFloatHex(TextOut& out, const ReadingInput& input) {
  out.PutWith(kHexFloatTextMost, [&](char* at) { return PutHexFloatText(at, input.bits); });
}

bool HasStepUp(const ReadingInput& input) { return DissectFloat(input.bits).ulp_power.has_value(); }

// The single 2^power, for -149 <= power <= 127.
std::uint32_t PowerOfTwoBits(int power) {
  if (power >= -126) return static_cast<std::uint32_t>(power + 127) << 23;
  return std::uint32_t{1} << (power + 149);
}

// The distance to the next single up, as a power of two and exactly.
void WriteFloatStepUp(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  const int power = *DissectFloat(input.bits).ulp_power;
  out += PowerText(power) + " = " + ExactFloatText(PowerOfTwoBits(power));
  if (input.bits == 0x7F7F'FFFFU) out += " (the next float up is INF)";
}

void SayFloatStepUp(TextOut& to, const ReadingInput& input) {
  to.Put(PowerText(*DissectFloat(input.bits).ulp_power));
}

// --- Bytes, words and characters ---

void WriteBytesJson(TextOut& out, const ReadingInput& input) {
  out.Write(2 + 4 * (1 + TextCursor::kNumberRoom), [bits = input.bits](TextCursor& to) {
    to.Put('[');
    for (int n = 0; n < 4; ++n) {
      if (n > 0) to.Put(',');
      to.PutNumber(ByteOf(bits, n));
    }
    to.Put(']');
  });
}

void WriteWordsJson(TextOut& out, const ReadingInput& input) {
  out.Write(2 + 2 * (1 + TextCursor::kNumberRoom), [bits = input.bits](TextCursor& to) {
    to.Put('[');
    to.PutNumber(WordOf(bits, 0));
    to.Put(',');
    to.PutNumber(WordOf(bits, 1));
    to.Put(']');
  });
}

// The window's characters quoted for a terminal: a quote and a backslash escaped, and a
// character that text for people escapes (a control, the no-break space, the soft hyphen) as \x
// and its byte's two hex digits, so that nothing in it acts or passes for another text.
void WriteAscii(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  out += '"';
  for (int n = 0; n < 4 && ByteOf(input.bits, n) != 0; ++n) {
    const std::uint8_t byte = ByteOf(input.bits, n);
    const char32_t character = CharacterOfByte(byte);
    if (IsEscapedCharacter(character)) {
      out += "\\x";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xFU];
    } else {
      if (character == U'"' || character == U'\\') out += '\\';
      AppendUtf8(out, character);
    }
  }
  out += '"';
}

void WriteAsciiJson(TextOut& out, const ReadingInput& input) {
  // The quotes, and four characters of at most three bytes or one escape each.
  static_assert(kJsonEscapeMost >= kUtf8Most);
  out.Write(2 + 4 * kJsonEscapeMost, [bits = input.bits](TextCursor& to) {
    to.Put('"');
    for (int n = 0; n < 4 && ByteOf(bits, n) != 0; ++n) {
      const char32_t character = CharacterOfByte(ByteOf(bits, n));
      to.PutWith([character](char* at) {
        return NeedsJsonEscape(character) ? PutJsonEscape(at, static_cast<char>(character))
                                          : PutUtf8(at, character);
      });
    }
    to.Put('"');
  });
}

void WriteReversed(TextOut& out, const ReadingInput& input) {
  PutHex8(out, ReverseBytes(input.bits));
}

// --- The byte orders ---

// The readings of each byte order: the columns of the printed table, the keys of each order's
// JSON object.
constexpr Reading kOrderReadings[] = {
    {"hex", "hex", Output::Print | Output::Json, WriteHex},
    {"unsigned", "unsigned", Output::Print | Output::Json, WriteUnsigned, WriteUnsigned},
    {"signed", "signed", Output::Print | Output::Json, WriteSigned, WriteSigned},
    {"float_shortest", "float shortest", Output::Print | Output::Json, WriteFloatShortest},
    {"float_class", "float class", Output::Print | Output::Json, WriteFloatClass},
};
// The printed columns' widths; the last column's is its text's.
constexpr std::size_t kOrderColumnWidths[] = {10, 12, 12, 16};  // 16: "-1.17549435e-38" and a blank
static_assert(std::size(kOrderColumnWidths) + 1 == std::size(kOrderReadings));

// Writes `text` in the printed table's column `column`, padded to its width.
template <typename Writer>
void PutColumn(TextOut& out, std::size_t column, Writer write) {
  std::string& text = out.String();
  const std::size_t start = text.size();
  {
    TextOut cell(text);
    write(cell);
  }
  if (column < std::size(kOrderColumnWidths) && text.size() - start < kOrderColumnWidths[column])
    text.append(kOrderColumnWidths[column] - (text.size() - start), ' ');
}

// A heading, then one line per order: the order's name, then its readings in their columns.
void WriteOrderTable(TextOut& out, const ReadingInput& input) {
  AppendPrintedLabel(out.String(), "byte order");
  for (std::size_t column = 0; column < std::size(kOrderReadings); ++column)
    PutColumn(out, column, [&](TextOut& cell) { cell.Put(kOrderReadings[column].label); });
  out.Put('\n');
  for (const ByteOrder order : kAllByteOrders) {
    const ReadingInput ordered{Reorder(order, input.bits)};
    AppendPrintedLabel(out.String(), ByteOrderName(order));
    for (std::size_t column = 0; column < std::size(kOrderReadings); ++column)
      PutColumn(out, column, [&](TextOut& cell) { kOrderReadings[column].text(cell, ordered); });
    out.Put('\n');
  }
}

// {"abcd":{"hex":...,"unsigned":...,"signed":...,"float_shortest":...,"float_class":...},...}
void WriteOrdersJson(TextOut& out, const ReadingInput& input) {
  char separator = '{';
  for (const ByteOrder order : kAllByteOrders) {
    out.Put(separator);
    out.Put('"');
    out.Put(ByteOrderName(order));
    out.Put("\":");
    WriteJsonObject(out, kOrderReadings, ReadingInput{Reorder(order, input.bits)});
    separator = ',';
  }
  out.Put('}');
}

// The tooltip's short line of an order: its hex and its float's shortest text, as --print
// writes it, enough to see which order gives a sensible number: "CCCCCC3D (-107373032)".
template <ByteOrder kOrder>
void WriteOrderTip(TextOut& to, const ReadingInput& input) {
  const std::uint32_t bits = Reorder(kOrder, input.bits);
  PutHex8(to, bits);
  to.Put(" (");
  PutShortest(to, bits);
  to.Put(')');
}

// --- Fixed point ---

template <FixedFormat kFormat>
void WriteFixed(TextOut& out, const ReadingInput& input) {
  PutFixed(out, kFormat, input.bits);
}

void PutQ15(TextOut& out, std::uint16_t word) {
  out.PutWith(kFixedTextMost, [word](char* at) { return PutQ15Text(at, word); });
}

void WriteQ15Words(TextOut& out, const ReadingInput& input) {
  PutQ15(out, WordOf(input.bits, 1));
  out.Put("  ");
  PutQ15(out, WordOf(input.bits, 0));
}

// JSON lists the words low first, as "words" does.
void WriteQ15Json(TextOut& out, const ReadingInput& input) {
  out.Put("[\"");
  PutQ15(out, WordOf(input.bits, 0));
  out.Put("\",\"");
  PutQ15(out, WordOf(input.bits, 1));
  out.Put("\"]");
}

bool HighBitSet(const ReadingInput& input) { return (input.bits >> 31) != 0; }

bool HasQ(const ReadingInput& input) { return input.q.has_value(); }

// The line of the chosen format, labelled with its name: "fixed UQ8.24".
void WriteFixedQLine(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  std::string label = "fixed ";
  AppendFixedFormatLabel(label, *input.q);
  AppendPrintedLabel(out, label);
  AppendFixedText(out, *input.q, input.bits);
  out += '\n';
}

// {"format":"q16_16","value":"1.5"}
void WriteFixedQJson(TextOut& out, const ReadingInput& input) {
  out.Put("{\"format\":\"");
  AppendFixedFormatName(out.String(), *input.q);
  out.Put("\",\"value\":\"");
  PutFixed(out, *input.q, input.bits);
  out.Put("\"}");
}

// The value in fixed point. The values are strings, as exact as float_exact.
constexpr Output kFixedOutputs = Output::Print | Output::Json | Output::ValueTip;
constexpr Reading kFixedReadings[] = {
    {"q31", "fixed Q31", kFixedOutputs, WriteFixed<kQ31>},
    {"q16_16", "fixed Q16.16", kFixedOutputs, WriteFixed<kQ16_16>},
    // Below 2^31 it says what Q16.16 says: the tooltip leaves it out.
    {"uq16_16", "fixed UQ16.16", kFixedOutputs, WriteFixed<kUQ16_16>, nullptr, HighBitSet,
     Output::ValueTip},
    {"q15", "fixed Q15 (high, low)", kFixedOutputs, WriteQ15Words, WriteQ15Json},
    {"q", "", Output::Print | Output::Json, WriteFixedQLine, WriteFixedQJson, HasQ},
};

std::span<const Reading> FixedReadings() { return kFixedReadings; }

// --- Bit fields ---

bool HasLayout(const ReadingInput& input) { return input.layout != nullptr; }

void WriteBitFields(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  AppendPrintedLabel(out, "bit fields");
  AppendEscapedText(out, input.layout->name());
  out += '\n';
  AppendBitFieldsText(out, *input.layout, input.bits);
}

void WriteBitFieldsJson(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  AppendBitFieldsJson(out, *input.layout, input.bits);
}

// --- The 16-bit floats of the words ---

template <std::string_view (*text_of)(std::uint16_t)>
void WriteWordFloats(TextOut& out, const ReadingInput& input) {
  out.Put(text_of(WordOf(input.bits, 1)));
  out.Put("  ");
  out.Put(text_of(WordOf(input.bits, 0)));
}

// JSON lists the words low first, as "words" does.
template <std::string_view (*text_of)(std::uint16_t)>
void WriteWordFloatsJson(TextOut& out, const ReadingInput& input) {
  out.Put("[\"");
  out.Put(text_of(WordOf(input.bits, 0)));
  out.Put("\",\"");
  out.Put(text_of(WordOf(input.bits, 1)));
  out.Put("\"]");
}

// The row, said in speech as `spoken`.
constexpr Reading SpokenAs(Reading reading, Spoken spoken) {
  reading.spoken = spoken;
  return reading;
}

constexpr Output kTextAndJson = Output::Print | Output::Json;
constexpr Output kEverywhere = kTextAndJson | Output::ValueTip | Output::FloatTip;
constexpr Output kFloatTipAndSpeech = Output::FloatTip | Output::FloatSpeech;

constexpr Reading kReadings[] = {
    {"hex", "hex", Output::Json | Output::ValueTip, WriteHex},
    {"unsigned", "unsigned", Output::Json | Output::ValueTip, WriteUnsigned, WriteUnsigned},
    {"signed", "signed", Output::Json | Output::ValueTip, WriteSigned, WriteSigned},
    {"", "", Output::Print, WriteModeTable},
    SpokenAs({"octal", "octal", kTextAndJson | Output::ValueTip | Output::ValueSpeech, WriteOctal},
             {"Octal", Said::Digits, 2}),
    {"binary", "binary", kTextAndJson | Output::ValueTip, WriteBinary, WriteBinaryJson},
    SpokenAs(
        {"float", "float", kEverywhere | Output::ValueSpeech | Output::FloatSpeech, WriteFloat},
        {"Float", Said::Number, 0}),
    SpokenAs(
        {"float_shortest", "float shortest", kEverywhere | Output::FloatSpeech, WriteFloatShortest},
        {"Shortest", Said::Number, 1, true}),
    SpokenAs({"float_exact", "float exact", kTextAndJson | kFloatTipAndSpeech, WriteFloatExact},
             {"Exactly", Said::Number, 5, true}),
    SpokenAs({"float_class", "float class", kTextAndJson | kFloatTipAndSpeech, WriteFloatClass},
             {"", Said::AsWritten, 2, false, SayFloatKind}),
    {"", "float sign", Output::Print | Output::FloatTip, WriteFloatSign},
    SpokenAs({"", "float exponent", Output::Print | kFloatTipAndSpeech, WriteFloatExponent},
             {"Exponent", Said::Power, 3, false, SayFloatExponent}),
    SpokenAs({"", "float fraction", Output::Print | kFloatTipAndSpeech, WriteFloatFraction},
             {"Fraction field", Said::Hex, 6}),
    SpokenAs(
        {"", "NaN payload", Output::Print | kFloatTipAndSpeech, WriteNanPayload, nullptr, IsNan},
        {"Payload", Said::Hex, 4}),
    {"float_hex", "float hex", kTextAndJson | Output::FloatTip, WriteFloatHex},
    SpokenAs({"", "float step up", Output::Print | kFloatTipAndSpeech, WriteFloatStepUp, nullptr,
              HasStepUp},
             {"Next float up", Said::Power, 7, false, SayFloatStepUp, " away"}),
    {"bytes", "bytes", Output::Json, nullptr, WriteBytesJson},
    {"words", "words", Output::Json, nullptr, WriteWordsJson},
    {"ascii", "ascii", kTextAndJson, WriteAscii, WriteAsciiJson},
    // The value tooltip shows this as the order dcba.
    SpokenAs({"reversed", "reversed", kTextAndJson | Output::ValueSpeech, WriteReversed},
             {"Bytes reversed", Said::Hex, 1}),
    {"", "", Output::Print, WriteOrderTable},
    SpokenAs({"half", "half (high, low)", kTextAndJson | Output::ValueTip | Output::ValueSpeech,
              WriteWordFloats<HalfText>, WriteWordFloatsJson<HalfText>},
             {"Half", Said::HighLow, 3}),
    SpokenAs(
        {"bfloat16", "bfloat16 (high, low)", kTextAndJson | Output::ValueTip | Output::ValueSpeech,
         WriteWordFloats<Bfloat16Text>, WriteWordFloatsJson<Bfloat16Text>},
        {"bfloat16", Said::HighLow, 4}),
    {"", "abcd", Output::ValueTip, WriteOrderTip<ByteOrder::Abcd>},
    {"", "badc", Output::ValueTip, WriteOrderTip<ByteOrder::Badc>},
    {"", "cdab", Output::ValueTip, WriteOrderTip<ByteOrder::Cdab>},
    {"", "dcba", Output::ValueTip, WriteOrderTip<ByteOrder::Dcba>},
    {"orders", "byte orders", Output::Json, nullptr, WriteOrdersJson},
    {"fixed",
     "fixed point",
     kFixedOutputs,
     nullptr,
     nullptr,
     nullptr,
     kAllOutputs,
     {},
     FixedReadings},
    {"fields", "", kTextAndJson, WriteBitFields, WriteBitFieldsJson, HasLayout},
};

}  // namespace

std::span<const Reading> Readings() { return kReadings; }

void WriteJsonObject(TextOut& out, std::span<const Reading> readings, const ReadingInput& input) {
  char separator = '{';
  for (const Reading& reading : readings) {
    if (!Has(reading.outputs, Output::Json) || !reading.AppliesTo(input, Output::Json)) continue;
    out.Put(separator);
    out.Put('"');
    out.Put(reading.key);
    out.Put("\":");
    if (reading.parts != nullptr) {
      WriteJsonObject(out, reading.parts(), input);
    } else if (reading.json != nullptr) {
      reading.json(out, input);
    } else {
      out.Put('"');
      reading.text(out, input);
      out.Put('"');
    }
    separator = ',';
  }
  if (separator == '{') out.Put('{');
  out.Put('}');
}

void AppendPrintedLabel(std::string& out, std::string_view label) {
  out += "  ";
  out += label;
  if (label.size() < kPrintLabelWidth - 2) out.append(kPrintLabelWidth - 2 - label.size(), ' ');
}

}  // namespace bitlens
