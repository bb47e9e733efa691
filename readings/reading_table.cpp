#include "readings/reading_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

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
  Append(out, HexDigits{value, 6});
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

void PutHex8(TextOut& out, std::uint32_t bits) { out.Put(HexDigits{bits, 8}); }

void PutShortest(TextOut& out, std::uint32_t bits) { out.Put(ShortestFloatText{bits}); }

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
    Append(out, PrintedLabel{DisplayModeName(mode)});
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

void WriteOctal(TextOut& out, const ReadingInput& input) { out.Put(OctalText{input.bits}); }

void WriteBinary(TextOut& out, const ReadingInput& input) { out.Put(BinaryText{input.bits}); }

// JSON's binary has no blanks between the groups of four.
void WriteBinaryJson(TextOut& out, const ReadingInput& input) {
  out.Put('"');
  out.Put(BinaryDigits{input.bits});
  out.Put('"');
}

// --- The float ---

void WriteFloat(TextOut& out, const ReadingInput& input) {
  out.Put(FloatText{std::bit_cast<float>(input.bits), &input.ExactDigits()});
}

void WriteFloatShortest(TextOut& out, const ReadingInput& input) { PutShortest(out, input.bits); }

void WriteFloatExact(TextOut& out, const ReadingInput& input) {
  out.Put(ExactFloatText{input.bits, &input.ExactDigits()});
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

void WriteFloatHex(TextOut& out, const ReadingInput& input) { out.Put(HexFloatText{input.bits}); }

bool HasStepUp(const ReadingInput& input) { return DissectFloat(input.bits).step_up_power.has_value(); }

// The single 2^power, for -149 <= power <= 127.
std::uint32_t PowerOfTwoBits(int power) {
  if (power >= -126) return static_cast<std::uint32_t>(power + 127) << 23;
  return std::uint32_t{1} << (power + 149);
}

// The distance to the next single up, as a power of two and exactly.
void WriteFloatStepUp(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  const int power = *DissectFloat(input.bits).step_up_power;
  out += PowerText(power) + " = " + TextOf(ExactFloatText{PowerOfTwoBits(power)});
  if (input.bits == 0x7F7F'FFFFU) out += " (the next float up is INF)";
}

void SayFloatStepUp(TextOut& to, const ReadingInput& input) {
  to.Put(PowerText(*DissectFloat(input.bits).step_up_power));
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
      Append(out, Utf8Character{character});
    }
  }
  out += '"';
}

void WriteAsciiJson(TextOut& out, const ReadingInput& input) {
  // The quotes, and four characters of at most three bytes or one escape each.
  static_assert(JsonEscape::kMost >= Utf8Character::kMost);
  out.Write(2 + 4 * JsonEscape::kMost, [bits = input.bits](TextCursor& to) {
    to.Put('"');
    for (int n = 0; n < 4 && ByteOf(bits, n) != 0; ++n) {
      const char32_t character = CharacterOfByte(ByteOf(bits, n));
      to.PutWith([character](char* at) {
        return NeedsJsonEscape(character) ? JsonEscape{static_cast<char>(character)}(at)
                                          : Utf8Character{character}(at);
      });
    }
    to.Put('"');
  });
}

void WriteReversed(TextOut& out, const ReadingInput& input) { PutHex8(out, Reversed(input.bits)); }

// --- The byte orders ---

// A reading of each byte order: a column of the printed table and a key of each order's JSON
// object, written in place as the order's table and JSON are written in one piece each.
struct OrderColumn {
  std::string_view key;
  std::string_view heading;
  std::size_t width;  // printed, the last column's is its text's
  bool quoted;        // in JSON, a string
  std::size_t most;
  char* (*put)(char* at, std::uint32_t bits);
};

char* PutFloatClassName(char* at, std::uint32_t bits) {
  const std::string_view name = FloatClassName(ClassifyFloat(bits));
  return std::copy(name.begin(), name.end(), at);
}

constexpr OrderColumn kOrderColumns[] = {
    {"hex", "hex", 10, true, 8,
     [](char* at, std::uint32_t bits) {
       return HexDigits{bits, 8}(at);
     }},
    {"unsigned", "unsigned", 12, false, kDecimalRoom,
     [](char* at, std::uint32_t bits) { return PutDecimal(at, bits); }},
    {"signed", "signed", 12, false, kDecimalRoom,
     [](char* at, std::uint32_t bits) { return PutDecimal(at, static_cast<std::int32_t>(bits)); }},
    // 16: "-1.17549435e-38" and a blank.
    {"float_shortest", "float shortest", 16, true, ShortestFloatText::kMost,
     [](char* at, std::uint32_t bits) { return ShortestFloatText{bits}(at); }},
    {"float_class", "float class", 0, true, 14, PutFloatClassName},
};

// A column's start in JSON, a separator, its key, a colon and a quote for a string, padded to
// be copied in one store of fixed size.
struct JsonKey {
  static constexpr std::size_t kRoom = 24;
  std::array<char, kRoom> text{};
  std::size_t size = 0;
};

constexpr auto kOrderJsonKeys = [] {
  std::array<JsonKey, std::size(kOrderColumns)> keys{};
  for (std::size_t n = 0; n < keys.size(); ++n) {
    const OrderColumn& column = kOrderColumns[n];
    JsonKey& key = keys[n];
    key.text[key.size++] = ',';
    key.text[key.size++] = '"';
    for (const char c : column.key) key.text[key.size++] = c;
    key.text[key.size++] = '"';
    key.text[key.size++] = ':';
    if (column.quoted) key.text[key.size++] = '"';
  }
  return keys;
}();

// Column `kN`'s key and reading in an order's JSON object, after `separator`.
template <std::size_t kN>
void PutOrderJson(TextCursor& to, std::uint32_t bits, char separator) {
  constexpr JsonKey kKey = kOrderJsonKeys[kN];
  to.PutWith([&](char* at) {
    std::memcpy(at, kKey.text.data(), JsonKey::kRoom);
    *at = separator;
    return at + kKey.size;
  });
  constexpr auto kPut = kOrderColumns[kN].put;
  to.PutWith([bits](char* at) { return kPut(at, bits); });
  if constexpr (kOrderColumns[kN].quoted) to.Put('"');
}

// The room of one order's JSON object: each key and its most, a quote and the braces.
constexpr std::size_t OrderJsonMost() {
  std::size_t most = 2;
  for (const OrderColumn& column : kOrderColumns) most += JsonKey::kRoom + column.most + 1;
  return most;
}

// A cell's text padded to its column's width.
void PutCell(TextCursor& to, std::size_t width, auto write) {
  const char* start = to.End();
  to.PutWith(write);
  const auto written = static_cast<std::size_t>(to.End() - start);
  if (written < width) to.PutWith([&](char* at) { return std::fill_n(at, width - written, ' '); });
}

// A heading, then one line per order: the order's name, then its readings in their columns.
void WriteOrderTable(TextOut& out, const ReadingInput& input) {
  out.Put(PrintedLabel{"byte order"});
  for (const OrderColumn& column : kOrderColumns) {
    out.Write(std::max(column.width, column.heading.size()), [&](TextCursor& to) {
      PutCell(to, column.width, [&](char* at) {
        return std::copy(column.heading.begin(), column.heading.end(), at);
      });
    });
  }
  out.Put('\n');
  for (const ByteOrder order : ByteOrdersAt(32)) {
    const std::uint32_t bits = Reorder(order, input.bits);
    out.Put(PrintedLabel{ByteOrderName(order)});
    for (const OrderColumn& column : kOrderColumns) {
      out.Write(std::max(column.width, column.most), [&](TextCursor& to) {
        PutCell(to, column.width, [&](char* at) { return column.put(at, bits); });
      });
    }
    out.Put('\n');
  }
}

// {"abcd":{"hex":...,"unsigned":...,"signed":...,"float_shortest":...,"float_class":...},...}
void WriteOrdersJson(TextOut& out, const ReadingInput& input) {
  char separator = '{';
  for (const ByteOrder order : ByteOrdersAt(32)) {
    const std::string_view name = ByteOrderName(order);
    const std::uint32_t bits = Reorder(order, input.bits);
    out.Write(name.size() + 4 + OrderJsonMost(), [&](TextCursor& to) {
      to.Put(separator);
      to.Put('"');
      to.Put(name);
      to.Put("\":");
      // Unrolled over the columns, so that each writer is called directly.
      [&]<std::size_t... kN>(std::index_sequence<kN...>) {
        (PutOrderJson<kN>(to, bits, kN == 0 ? '{' : ','), ...);
      }
      (std::make_index_sequence<std::size(kOrderColumns)>());
      to.Put('}');
    });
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
  out.Put(FixedText{kFormat, input.bits});
}

void WriteQ15Words(TextOut& out, const ReadingInput& input) {
  out.Put(Q15Text{WordOf(input.bits, 1)});
  out.Put("  ");
  out.Put(Q15Text{WordOf(input.bits, 0)});
}

// JSON lists the words low first, as "words" does.
void WriteQ15Json(TextOut& out, const ReadingInput& input) {
  out.Put("[\"");
  out.Put(Q15Text{WordOf(input.bits, 0)});
  out.Put("\",\"");
  out.Put(Q15Text{WordOf(input.bits, 1)});
  out.Put("\"]");
}

bool HighBitSet(const ReadingInput& input) { return (input.bits >> 31) != 0; }

bool HasFixedFormat(const ReadingInput& input) { return input.fixed_format.has_value(); }

// The line of the chosen format, labelled with its name: "fixed UQ8.24".
void WriteFixedQLine(TextOut& out, const ReadingInput& input) {
  std::string label = "fixed ";
  Append(label, FixedFormatLabel{*input.fixed_format});
  out.Put(PrintedLabel{label});
  out.Put(FixedText{*input.fixed_format, input.bits});
  out.Put('\n');
}

// {"format":"q16_16","value":"1.5"}
void WriteFixedQJson(TextOut& out, const ReadingInput& input) {
  out.Put("{\"format\":\"");
  out.Put(FixedFormatName{*input.fixed_format});
  out.Put("\",\"value\":\"");
  out.Put(FixedText{*input.fixed_format, input.bits});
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
    {"q", "", Output::Print | Output::Json, WriteFixedQLine, WriteFixedQJson, HasFixedFormat},
};

std::span<const Reading> FixedReadings() { return kFixedReadings; }

// --- Bit fields ---

bool HasLayout(const ReadingInput& input) { return input.layout != nullptr; }

void WriteBitFields(TextOut& out, const ReadingInput& input) {
  out.Put(PrintedLabel{"bit fields"});
  out.Put(EscapedText{input.layout->name()});
  out.Put('\n');
  out.Put(BitFieldsText{*input.layout, input.bits});
}

void WriteBitFieldsJson(TextOut& out, const ReadingInput& input) {
  out.Put(BitFieldsJson{*input.layout, input.bits});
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
             {"Float step up", Said::Power, 7, false, SayFloatStepUp}),
    {"bytes", "bytes", Output::Json, nullptr, WriteBytesJson},
    {"words", "words", Output::Json, nullptr, WriteWordsJson},
    {"ascii", "ascii", kTextAndJson, WriteAscii, WriteAsciiJson},
    // The value tooltip shows this as the order dcba.
    SpokenAs({"reversed", "reversed", kTextAndJson | Output::ValueSpeech, WriteReversed},
             {"Reversed", Said::Hex, 1}),
    {"", "", Output::Print, WriteOrderTable},
    SpokenAs({"half", "half (high, low)", kTextAndJson | Output::ValueTip | Output::ValueSpeech,
              WriteWordFloats<HalfText>, WriteWordFloatsJson<HalfText>},
             {"Half", Said::HighLow, 3}),
    SpokenAs(
        {"bfloat16", "bfloat16 (high, low)", kTextAndJson | Output::ValueTip | Output::ValueSpeech,
         WriteWordFloats<Bfloat16Text>, WriteWordFloatsJson<Bfloat16Text>},
        {"bfloat16", Said::HighLow, 4}),
    {"", "abcd", Output::ValueTip, WriteOrderTip<ByteOrder::AsItStands>},
    {"", "badc", Output::ValueTip, WriteOrderTip<ByteOrder::SwappedInWords>},
    {"", "cdab", Output::ValueTip, WriteOrderTip<ByteOrder::WordsReversed>},
    {"", "dcba", Output::ValueTip, WriteOrderTip<ByteOrder::Reversed>},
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

// A JSON reading's start: the separator, its key and a colon, and a quote when its text is its
// value, padded to this room.
constexpr std::size_t kJsonPrefixRoom = 32;

struct JsonObject::Row {
  const Reading* reading;
  bool quoted;  // the text is the value, as a string
  std::array<char, kJsonPrefixRoom> prefix;
  std::size_t size;
  std::optional<JsonObject> parts;
};

JsonObject::JsonObject(std::span<const Reading> readings) {
  for (const Reading& reading : readings) {
    if (!Has(reading.outputs, Output::Json)) continue;
    Row row{&reading, reading.json == nullptr && reading.parts == nullptr, {}, 0, std::nullopt};
    const std::string prefix = ",\"" + std::string(reading.key) + "\":" + (row.quoted ? "\"" : "");
    if (prefix.size() > kJsonPrefixRoom) std::abort();  // a key far longer than any: a fault
    std::copy(prefix.begin(), prefix.end(), row.prefix.begin());
    row.size = prefix.size();
    if (reading.parts != nullptr) row.parts.emplace(reading.parts());
    rows_.push_back(std::move(row));
  }
}

JsonObject::~JsonObject() = default;
JsonObject::JsonObject(JsonObject&&) noexcept = default;
JsonObject& JsonObject::operator=(JsonObject&&) noexcept = default;

void JsonObject::Write(TextOut& out, const ReadingInput& input) const {
  char separator = '{';
  for (const Row& row : rows_) {
    const Reading& reading = *row.reading;
    if (!reading.AppliesTo(input, Output::Json)) continue;
    out.PutWith(kJsonPrefixRoom, [&](char* at) {
      std::memcpy(at, row.prefix.data(), kJsonPrefixRoom);
      *at = separator;
      return at + row.size;
    });
    if (row.quoted) {
      reading.text(out, input);
      out.Put('"');
    } else if (row.parts) {
      row.parts->Write(out, input);
    } else {
      reading.json(out, input);
    }
    separator = ',';
  }
  if (separator == '{') out.Put('{');
  out.Put('}');
}

void PrintedLabel::operator()(TextOut& out) const {
  out.Put("  ");
  out.Put(label);
  if (label.size() < kPrintLabelWidth - 2) {
    const std::size_t blanks = kPrintLabelWidth - 2 - label.size();
    out.PutWith(blanks, [blanks](char* at) { return std::fill_n(at, blanks, ' '); });
  }
}

}  // namespace bitlens
