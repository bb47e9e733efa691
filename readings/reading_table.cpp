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
// The columns of the printed table of the byte orders: hex, unsigned, signed, float shortest.
constexpr std::size_t kOrderHexWidth = 10;
constexpr std::size_t kOrderUnsignedWidth = 12;
constexpr std::size_t kOrderSignedWidth = 12;
constexpr std::size_t kOrderFloatWidth = 16;  // "-1.17549435e-38" and a blank

template <typename Integer>
void AppendNumber(std::string& out, Integer value) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out.append(digits, end);
}

void AppendHex8(std::string& out, std::uint32_t bits) { AppendHexDigits(out, bits, 8); }

// "0x" and six hex digits: the 23-bit fraction field and a NaN's payload.
void AppendHex6(std::string& out, std::uint32_t value) {
  out += "0x";
  AppendHexDigits(out, value, 6);
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

// Pads what was appended since `start` to `width`.
void PadFrom(std::string& out, std::size_t start, std::size_t width) {
  const std::size_t written = out.size() - start;
  if (written < width) out.append(width - written, ' ');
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

// One line per order: the order's name, then the value's hex, unsigned, signed, float shortest
// and float class in that order.
void WriteOrderTable(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  AppendPrintedLabel(out, "byte order");
  AppendPadded(out, "hex", kOrderHexWidth);
  AppendPadded(out, "unsigned", kOrderUnsignedWidth);
  AppendPadded(out, "signed", kOrderSignedWidth);
  AppendPadded(out, "float shortest", kOrderFloatWidth);
  out += "float class\n";
  for (const ByteOrder order : kAllByteOrders) {
    const std::uint32_t bits = Reorder(order, input.bits);
    AppendPrintedLabel(out, ByteOrderName(order));
    std::size_t start = out.size();
    AppendHex8(out, bits);
    PadFrom(out, start, kOrderHexWidth);
    start = out.size();
    AppendNumber(out, bits);
    PadFrom(out, start, kOrderUnsignedWidth);
    start = out.size();
    AppendNumber(out, static_cast<std::int32_t>(bits));
    PadFrom(out, start, kOrderSignedWidth);
    start = out.size();
    AppendShortestFloatText(out, bits);
    PadFrom(out, start, kOrderFloatWidth);
    out += FloatClassName(ClassifyFloat(bits));
    out += '\n';
  }
}

// {"abcd":{"hex":...,"unsigned":...,"signed":...,"float_shortest":...,"float_class":...},...}
void WriteOrdersJson(TextOut& out, const ReadingInput& input) {
  // Each order's object and the separator before it take at most 176 characters: the name,
  // punctuation and keys (98), the hex (8), room for the unsigned and signed (20 each), the
  // float (16) and its class (14).
  out.Write(4 * 176 + 1, [bits = input.bits](TextCursor& to) {
    char separator = '{';
    for (const ByteOrder order : kAllByteOrders) {
      const std::uint32_t ordered = Reorder(order, bits);
      to.Put(separator);
      to.Put('"');
      to.Put(ByteOrderName(order));
      to.Put("\":{\"hex\":\"");
      to.PutWith([ordered](char* at) { return PutHexDigits(at, ordered, 8); });
      to.Put("\",\"unsigned\":");
      to.PutNumber(ordered);
      to.Put(",\"signed\":");
      to.PutNumber(static_cast<std::int32_t>(ordered));
      to.Put(",\"float_shortest\":\"");
      to.PutWith([ordered](char* at) { return PutShortestFloatText(at, ordered); });
      to.Put("\",\"float_class\":\"");
      to.Put(FloatClassName(ClassifyFloat(ordered)));
      to.Put("\"}");
      separator = ',';
    }
    to.Put('}');
  });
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
void WriteFixed(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  AppendFixedText(out, kFormat, input.bits);
}

void WriteQ15Words(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  AppendQ15Text(out, WordOf(input.bits, 1));
  out += "  ";
  AppendQ15Text(out, WordOf(input.bits, 0));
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

// {"q31":"0.5","q16_16":...,"uq16_16":...,"q15":[low,high]}, and "q":{"format":...,"value":...}
// when a format is chosen. The values are strings, as exact as float_exact.
void WriteFixedJson(TextOut& out, const ReadingInput& input) {
  const std::uint32_t bits = input.bits;
  const auto fixed = [bits](FixedFormat format) {
    return [format, bits](char* at) { return PutFixedText(at, format, bits); };
  };
  const auto q15 = [](std::uint16_t word) {
    return [word](char* at) { return PutQ15Text(at, word); };
  };
  // Five values and the punctuation and keys around them.
  out.Write(5 * kFixedTextMost + 50, [&](TextCursor& to) {
    to.Put("{\"q31\":\"");
    to.PutWith(fixed(kQ31));
    to.Put("\",\"q16_16\":\"");
    to.PutWith(fixed(kQ16_16));
    to.Put("\",\"uq16_16\":\"");
    to.PutWith(fixed(kUQ16_16));
    to.Put("\",\"q15\":[\"");
    to.PutWith(q15(WordOf(bits, 0)));
    to.Put("\",\"");
    to.PutWith(q15(WordOf(bits, 1)));
    to.Put("\"]");
  });
  if (input.q) {
    out.Put(",\"q\":{\"format\":\"");
    AppendFixedFormatName(out.String(), *input.q);
    out.Put("\",\"value\":\"");
    PutFixed(out, *input.q, bits);
    out.Put("\"}");
  }
  out.Put('}');
}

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

constexpr Output kTextAndJson = Output::Print | Output::Json;
constexpr Output kEverywhere = kTextAndJson | Output::ValueTip | Output::FloatTip;
constexpr Output kPrintAndValueTip = Output::Print | Output::ValueTip;

constexpr Reading kReadings[] = {
    {"hex", "hex", Output::Json | Output::ValueTip, WriteHex},
    {"unsigned", "unsigned", Output::Json | Output::ValueTip, WriteUnsigned, WriteUnsigned},
    {"signed", "signed", Output::Json | Output::ValueTip, WriteSigned, WriteSigned},
    {"", "", Output::Print, WriteModeTable},
    {"octal", "octal", kTextAndJson | Output::ValueTip, WriteOctal},
    {"binary", "binary", kTextAndJson | Output::ValueTip, WriteBinary, WriteBinaryJson},
    {"float", "float", kEverywhere, WriteFloat},
    {"float_shortest", "float shortest", kEverywhere, WriteFloatShortest},
    {"float_exact", "float exact", kTextAndJson | Output::FloatTip, WriteFloatExact},
    {"float_class", "float class", kTextAndJson | Output::FloatTip, WriteFloatClass},
    {"", "float sign", Output::Print | Output::FloatTip, WriteFloatSign},
    {"", "float exponent", Output::Print | Output::FloatTip, WriteFloatExponent},
    {"", "float fraction", Output::Print | Output::FloatTip, WriteFloatFraction},
    {"", "NaN payload", Output::Print | Output::FloatTip, WriteNanPayload, nullptr, IsNan},
    {"float_hex", "float hex", kTextAndJson | Output::FloatTip, WriteFloatHex},
    {"", "float step up", Output::Print | Output::FloatTip, WriteFloatStepUp, nullptr, HasStepUp},
    {"bytes", "bytes", Output::Json, nullptr, WriteBytesJson},
    {"words", "words", Output::Json, nullptr, WriteWordsJson},
    {"ascii", "ascii", kTextAndJson, WriteAscii, WriteAsciiJson},
    // The value tooltip shows this as the order dcba.
    {"reversed", "reversed", kTextAndJson, WriteReversed},
    {"", "", Output::Print, WriteOrderTable},
    {"half", "half (high, low)", kTextAndJson | Output::ValueTip, WriteWordFloats<HalfText>,
     WriteWordFloatsJson<HalfText>},
    {"bfloat16", "bfloat16 (high, low)", kTextAndJson | Output::ValueTip,
     WriteWordFloats<Bfloat16Text>, WriteWordFloatsJson<Bfloat16Text>},
    {"", "abcd", Output::ValueTip, WriteOrderTip<ByteOrder::Abcd>},
    {"", "badc", Output::ValueTip, WriteOrderTip<ByteOrder::Badc>},
    {"", "cdab", Output::ValueTip, WriteOrderTip<ByteOrder::Cdab>},
    {"", "dcba", Output::ValueTip, WriteOrderTip<ByteOrder::Dcba>},
    {"", "fixed Q31", kPrintAndValueTip, WriteFixed<kQ31>},
    {"", "fixed Q16.16", kPrintAndValueTip, WriteFixed<kQ16_16>},
    {"", "fixed UQ16.16", Output::Print, WriteFixed<kUQ16_16>},
    // Below 2^31 it says what Q16.16 says: the tooltip leaves it out.
    {"", "fixed UQ16.16", Output::ValueTip, WriteFixed<kUQ16_16>, nullptr, HighBitSet},
    {"", "fixed Q15 (high, low)", kPrintAndValueTip, WriteQ15Words},
    {"", "", Output::Print, WriteFixedQLine, nullptr, HasQ},
    {"orders", "byte orders", Output::Json, nullptr, WriteOrdersJson},
    {"fixed", "fixed point", Output::Json, nullptr, WriteFixedJson},
    {"fields", "", kTextAndJson, WriteBitFields, WriteBitFieldsJson, HasLayout},
};

}  // namespace

std::span<const Reading> Readings() { return kReadings; }

void AppendPrintedLabel(std::string& out, std::string_view label) {
  out += "  ";
  out += label;
  if (label.size() < kPrintLabelWidth - 2) out.append(kPrintLabelWidth - 2 - label.size(), ' ');
}

}  // namespace bitlens
