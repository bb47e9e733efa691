#include "readings/reading_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "numbers/byte_order.h"
#include "numbers/display_mode.h"
#include "numbers/double_texts.h"
#include "numbers/escaped_text.h"
#include "numbers/fixed_point.h"
#include "numbers/float_anatomy.h"
#include "numbers/float_bits.h"
#include "numbers/fp8.h"
#include "numbers/json_text.h"
#include "numbers/number_text.h"
#include "numbers/readings.h"
#include "numbers/register_parts.h"
#include "numbers/text_out.h"
#include "numbers/utf8.h"
#include "numbers/view_texts.h"
#include "numbers/width.h"

namespace bitlens {
namespace {

constexpr Output kTextAndJson = Output::Print | Output::Json;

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

// Calls `write` with the input's width: as a constant at 32 bits, the register's, so that the
// loops of a writer unroll there as they did before any other width, and else as a number.
template <typename Write>
void AtWidth(const ReadingInput& input, Write write) {
  if (input.width == 32) {
    write(std::integral_constant<int, 32>{});
  } else {
    write(input.width);
  }
}

void WriteWidth(TextOut& out, const ReadingInput& input) { out.PutNumber(input.width); }

void PutHex(TextOut& out, std::uint64_t value, int width) {
  out.Put(HexDigits{value, HexDigitCount(width)});
}

void WriteHex(TextOut& out, const ReadingInput& input) {
  AtWidth(input, [&](auto width) { out.Put(HexDigits{input.value, HexDigitCount(width)}); });
}

// A number of up to 32 bits is written as a 32-bit one, the quicker.
void PutUnsigned(TextOut& out, std::uint64_t value, int width) {
  if (width <= 32) {
    out.PutNumber(static_cast<std::uint32_t>(value));
  } else {
    out.PutNumber(value);
  }
}

void PutSigned(TextOut& out, std::uint64_t value, int width) {
  if (width <= 32) {
    out.PutNumber(static_cast<std::int32_t>(SignExtended(value, width)));
  } else {
    out.PutNumber(SignExtended(value, width));
  }
}

void WriteUnsigned(TextOut& out, const ReadingInput& input) {
  PutUnsigned(out, input.value, input.width);
}

void WriteSigned(TextOut& out, const ReadingInput& input) {
  PutSigned(out, input.value, input.width);
}

// The value sign-extended to each wider register size it is commonly widened to.
constexpr int kExtendedWidths[] = {32, 64};

void WriteSignExtended(TextOut& out, const ReadingInput& input) {
  const std::uint64_t extended = static_cast<std::uint64_t>(SignExtended(input.value, input.width));
  bool first = true;
  for (const int width : kExtendedWidths) {
    if (width <= input.width) continue;
    if (!first) out.Put("  ");
    first = false;
    out.PutNumber(width);
    out.Put(": ");
    PutHex(out, extended & WidthMask(width), width);
  }
}

// {"32":"FFFFF800","64":"FFFFFFFFFFFFF800"}
void WriteSignExtendedJson(TextOut& out, const ReadingInput& input) {
  const std::uint64_t extended = static_cast<std::uint64_t>(SignExtended(input.value, input.width));
  char separator = '{';
  for (const int width : kExtendedWidths) {
    if (width <= input.width) continue;
    out.Put(separator);
    out.Put('"');
    out.PutNumber(width);
    out.Put("\":\"");
    PutHex(out, extended & WidthMask(width), width);
    out.Put('"');
    separator = ',';
  }
  out.Put('}');
}

// A number of `width` bits in a display mode, as the window writes it.
std::string ModeText(DisplayMode mode, std::uint64_t value, int width) {
  std::string text;
  {
    TextOut out(text);
    switch (mode) {
      case DisplayMode::Hex:
        PutHex(out, value, width);
        break;
      case DisplayMode::DecimalUnsigned:
        PutUnsigned(out, value, width);
        break;
      case DisplayMode::DecimalSigned:
        PutSigned(out, value, width);
        break;
    }
  }
  return text;
}

// The longest text of a number of `width` bits in any mode.
std::size_t ModeTextMost(int width) {
  std::size_t most = 0;
  for (const DisplayMode mode : kAllDisplayModes) {
    most = std::max({most, ModeText(mode, WidthMask(width), width).size(),
                     ModeText(mode, std::uint64_t{1} << (width - 1), width).size()});
  }
  return most;
}

// The numbers of the parts of `part_width` bits in a value, the highest part first, split by
// blanks.
std::string PartsText(DisplayMode mode, std::uint64_t value, int width, int part_width) {
  std::string text;
  for (int part = (width + part_width - 1) / part_width - 1; part >= 0; --part) {
    const int shift = part * part_width;
    const int bits = std::min(part_width, width - shift);
    text += ModeText(mode, (value >> shift) & WidthMask(bits), bits);
    if (part > 0) text += ' ';
  }
  return text;
}

// The parts counted from the highest down: "(3 2 1 0)".
std::string PartNumbers(int count) {
  std::string text = "(";
  for (int part = count - 1; part >= 0; --part) {
    text += std::to_string(part);
    text += part > 0 ? ' ' : ')';
  }
  return text;
}

// The value, words and bytes in each display mode, as the window lays them out: the high word
// and byte first. Words where a value has more than one, bytes where it has more than one.
void WriteModeTable(TextOut& to, const ReadingInput& input) {
  const int width = input.width;
  const int words = width % 16 == 0 && width > 16 ? width / 16 : 0;
  const int bytes = width > 8 ? ByteCount(width) : 0;
  const std::string words_heading =
      width == 32 ? "words (high low)" : "words " + PartNumbers(words);
  const std::size_t value_column = ModeTextMost(width) + 2;
  const std::size_t words_column =
      std::max(words_heading.size(), static_cast<std::size_t>(7 * std::max(words, 1) - 1)) + 2;
  std::string& out = to.String();
  out.append(kPrintLabelWidth, ' ');
  AppendPadded(out, "value", value_column);
  if (words > 0) AppendPadded(out, words_heading, words_column);
  if (bytes > 0) out += "bytes " + PartNumbers(bytes);
  while (out.back() == ' ') out.pop_back();
  out += '\n';
  for (const DisplayMode mode : kAllDisplayModes) {
    Append(out, PrintedLabel{DisplayModeName(mode)});
    AppendPadded(out, ModeText(mode, input.value, width), value_column);
    if (words > 0) AppendPadded(out, PartsText(mode, input.value, width, 16), words_column);
    if (bytes > 0) out += PartsText(mode, input.value, width, 8);
    while (out.back() == ' ') out.pop_back();
    out += '\n';
  }
}

void WriteOctal(TextOut& out, const ReadingInput& input) { out.Put(OctalText{input.value}); }

void WriteBinary(TextOut& out, const ReadingInput& input) {
  AtWidth(input, [&](auto width) { out.Put(BinaryText{input.value, width}); });
}

// JSON's binary has no blanks between the groups of four.
void WriteBinaryJson(TextOut& out, const ReadingInput& input) {
  out.Put('"');
  AtWidth(input, [&](auto width) { out.Put(BinaryDigits{input.value, width}); });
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

bool HasStepUp(const ReadingInput& input) {
  return DissectFloat(input.bits).step_up_power.has_value();
}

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

std::uint8_t ByteAt(const ReadingInput& input, int n) {
  return static_cast<std::uint8_t>(input.value >> (8 * n));
}

std::uint16_t WordAt(const ReadingInput& input, int n) {
  return static_cast<std::uint16_t>(input.value >> (16 * n));
}

// A word's text written at `at`, at most kMost characters; gives its end.
using WordWriter = char* (*)(char* at, std::uint16_t word);

// Each 16-bit word's text, the high word first, split by two blanks.
template <std::size_t kMost, WordWriter put>
void PutWordsHighFirst(TextOut& out, const ReadingInput& input) {
  AtWidth(input, [&](auto width) {
    for (int n = width / 16 - 1; n >= 0; --n) {
      out.PutWith(kMost, [&](char* at) { return put(at, WordAt(input, n)); });
      if (n > 0) out.Put("  ");
    }
  });
}

// Each word's text as a JSON string, listed low first, as "words" lists the words.
template <std::size_t kMost, WordWriter put>
void PutWordsJson(TextOut& out, const ReadingInput& input) {
  AtWidth(input, [&](auto width) {
    out.Write(1 + 4 * (kMost + 3), [&](TextCursor& to) {
      for (int n = 0; n < width / 16; ++n) {
        to.Put(n == 0 ? '[' : ',');
        to.Put('"');
        to.PutWith([&](char* at) { return put(at, WordAt(input, n)); });
        to.Put('"');
      }
      to.Put(']');
    });
  });
}

void WriteBytesJson(TextOut& out, const ReadingInput& input) {
  AtWidth(input, [&](auto width) {
    out.Write(2 + 8 * (1 + TextCursor::kNumberRoom), [&](TextCursor& to) {
      to.Put('[');
      for (int n = 0; n < ByteCount(width); ++n) {
        if (n > 0) to.Put(',');
        to.PutNumber(ByteAt(input, n));
      }
      to.Put(']');
    });
  });
}

void WriteWordsJson(TextOut& out, const ReadingInput& input) {
  AtWidth(input, [&](auto width) {
    out.Write(2 + 4 * (1 + TextCursor::kNumberRoom), [&](TextCursor& to) {
      to.Put('[');
      for (int n = 0; n < width / 16; ++n) {
        if (n > 0) to.Put(',');
        to.PutNumber(WordAt(input, n));
      }
      to.Put(']');
    });
  });
}

// The window's characters quoted for a terminal: a quote and a backslash escaped, and a
// character that text for people escapes (a control, the no-break space, the soft hyphen) as \x
// and its byte's two hex digits, so that nothing in it acts or passes for another text.
void WriteAscii(TextOut& to, const ReadingInput& input) {
  std::string& out = to.String();
  out += '"';
  const int count = ByteCount(input.width);
  for (int n = 0; n < count && ByteAt(input, n) != 0; ++n) {
    const std::uint8_t byte = ByteAt(input, n);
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
  // The quotes, and up to eight characters of at most three bytes or one escape each.
  static_assert(JsonEscape::kMost >= Utf8Character::kMost);
  AtWidth(input, [&](auto width) {
    out.Write(2 + 8 * JsonEscape::kMost, [&](TextCursor& to) {
      to.Put('"');
      for (int n = 0; n < ByteCount(width) && ByteAt(input, n) != 0; ++n) {
        const char32_t character = CharacterOfByte(ByteAt(input, n));
        to.PutWith([character](char* at) {
          return NeedsJsonEscape(character) ? JsonEscape{static_cast<char>(character)}(at)
                                            : Utf8Character{character}(at);
        });
      }
      to.Put('"');
    });
  });
}

void WriteReversed(TextOut& out, const ReadingInput& input) {
  AtWidth(input, [&](auto width) {
    out.Put(HexDigits{Reorder(ByteOrder::Reversed, input.value, width), HexDigitCount(width)});
  });
}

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
  for (const ByteOrder order : kRegisterByteOrders) {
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
  for (const ByteOrder order : kRegisterByteOrders) {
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

// The orders of a value of another width than 32: the same table and JSON, from columns that
// follow the width, with the double's readings at 64 bits.
struct WideOrderColumn {
  std::string_view key;
  std::string_view heading;
  bool quoted;       // in JSON, a string
  std::size_t room;  // the most `put` stores
  char* (*put)(char* at, std::uint64_t value, int width);
  std::size_t (*most)(int width);  // the longest text at the width
};

std::size_t MostHex(int width) { return static_cast<std::size_t>(HexDigitCount(width)); }
std::size_t MostUnsigned(int width) {
  return ModeText(DisplayMode::DecimalUnsigned, WidthMask(width), width).size();
}
std::size_t MostSigned(int width) {
  return ModeText(DisplayMode::DecimalSigned, std::uint64_t{1} << (width - 1), width).size();
}

constexpr WideOrderColumn kWideOrderColumns[] = {
    {"hex", "hex", true, HexDigits::kMost,
     [](char* at, std::uint64_t value, int width) {
       return HexDigits{value, HexDigitCount(width)}(at);
     },
     MostHex},
    {"unsigned", "unsigned", false, TextCursor::kNumberRoom,
     [](char* at, std::uint64_t value, int) { return PutDecimal(at, value); }, MostUnsigned},
    {"signed", "signed", false, TextCursor::kNumberRoom,
     [](char* at, std::uint64_t value, int width) {
       return PutDecimal(at, SignExtended(value, width));
     },
     MostSigned},
    {"double_shortest", "double shortest", true, ShortestDoubleText::kMost,
     [](char* at, std::uint64_t value, int) { return ShortestDoubleText{value}(at); },
     [](int) { return ShortestDoubleText::kMost; }},
    {"double_class", "double class", true, DoubleClassName::kMost,
     [](char* at, std::uint64_t value, int) { return DoubleClassName{value}(at); },
     [](int) { return DoubleClassName::kMost; }},
};

// The columns at `width`: the double's only at 64.
std::span<const WideOrderColumn> WideOrderColumns(int width) {
  return std::span(kWideOrderColumns).first(width == 64 ? 5 : 3);
}

void WriteWideOrderTable(TextOut& out, const ReadingInput& input) {
  const std::span<const WideOrderColumn> columns = WideOrderColumns(input.width);
  std::vector<std::size_t> widths;
  for (const WideOrderColumn& column : columns) {
    widths.push_back(std::max(column.heading.size(), column.most(input.width)) + 2);
  }
  const auto pad = [&](std::size_t start, std::size_t width) {
    const std::size_t written = out.Size() - start;
    if (written < width) out.String().append(width - written, ' ');
  };
  out.Put(PrintedLabel{"byte order"});
  for (std::size_t n = 0; n < columns.size(); ++n) {
    const std::size_t start = out.Size();
    out.Put(columns[n].heading);
    if (n + 1 < columns.size()) pad(start, widths[n]);
  }
  out.Put('\n');
  for (const ByteOrder order : ByteOrdersAt(input.width)) {
    const std::uint64_t value = Reorder(order, input.value, input.width);
    out.Put(PrintedLabel{ByteOrderName(order, input.width)});
    for (std::size_t n = 0; n < columns.size(); ++n) {
      const std::size_t start = out.Size();
      out.PutWith(columns[n].room,
                  [&](char* at) { return columns[n].put(at, value, input.width); });
      if (n + 1 < columns.size()) pad(start, widths[n]);
    }
    out.Put('\n');
  }
}

// Each order's object is written in one piece, in the room its columns may take.
void WriteWideOrdersJson(TextOut& out, const ReadingInput& input) {
  const std::span<const WideOrderColumn> columns = WideOrderColumns(input.width);
  std::size_t room = 16;  // the order's name, its quotes, colon, braces and separator
  for (const WideOrderColumn& column : columns) room += column.key.size() + 6 + column.room;
  char separator = '{';
  for (const ByteOrder order : ByteOrdersAt(input.width)) {
    const std::uint64_t value = Reorder(order, input.value, input.width);
    out.Write(room, [&](TextCursor& to) {
      to.Put(separator);
      to.Put('"');
      to.Put(ByteOrderName(order, input.width));
      to.Put("\":");
      char inner = '{';
      for (const WideOrderColumn& column : columns) {
        to.Put(inner);
        to.Put('"');
        to.Put(column.key);
        to.Put(column.quoted ? std::string_view("\":\"") : std::string_view("\":"));
        to.PutWith([&](char* at) { return column.put(at, value, input.width); });
        if (column.quoted) to.Put('"');
        inner = ',';
      }
      to.Put('}');
    });
    separator = ',';
  }
  out.Put('}');
}

// --- Fixed point ---

template <FixedFormat kFormat>
void WriteFixed(TextOut& out, const ReadingInput& input) {
  out.Put(FixedText{kFormat, input.bits});
}

// The formats of another width than 32: Q with every bit but the sign after the point, and for
// an even width the signed and unsigned ones of as many bits on each side.
FixedFormat AllFractionFormat(int width) { return {true, 1, width - 1}; }
FixedFormat HalvesFormat(int width, bool is_signed) { return {is_signed, width / 2, width / 2}; }

void WriteAllFraction(TextOut& out, const ReadingInput& input) {
  out.Put(FixedText{AllFractionFormat(input.width), input.value});
}

template <bool kSigned>
void WriteHalves(TextOut& out, const ReadingInput& input) {
  out.Put(FixedText{HalvesFormat(input.width, kSigned), input.value});
}

char* PutQ15(char* at, std::uint16_t word) { return Q15Text{word}(at); }

void WriteQ15Words(TextOut& out, const ReadingInput& input) {
  PutWordsHighFirst<Q15Text::kMost, PutQ15>(out, input);
}

void WriteQ15Json(TextOut& out, const ReadingInput& input) {
  PutWordsJson<Q15Text::kMost, PutQ15>(out, input);
}

bool HighBitSet(const ReadingInput& input) { return (input.bits >> 31) != 0; }

bool HasFixedFormat(const ReadingInput& input) { return input.fixed_format.has_value(); }

// The line of the chosen format, labelled with its name: "fixed UQ8.24".
void WriteFixedQLine(TextOut& out, const ReadingInput& input) {
  std::string label = "fixed ";
  Append(label, FixedFormatLabel{*input.fixed_format});
  out.Put(PrintedLabel{label});
  out.Put(FixedText{*input.fixed_format, input.value});
  out.Put('\n');
}

// {"format":"q16_16","value":"1.5"}
void WriteFixedQJson(TextOut& out, const ReadingInput& input) {
  out.Put("{\"format\":\"");
  out.Put(FixedFormatName{*input.fixed_format});
  out.Put("\",\"value\":\"");
  out.Put(FixedText{*input.fixed_format, input.value});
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

// The rows of another width, their keys and labels naming the width's formats: "q63",
// "fixed Q63", "q32_32", "fixed Q32.32", "uq32_32", "fixed UQ32.32" at 64 bits. Each key keeps
// one type at every width.
std::vector<Reading> WideFixedReadings(int width, std::deque<std::string>& names) {
  const auto name = [&names](std::string text) -> std::string_view {
    return names.emplace_back(std::move(text));
  };
  std::vector<Reading> rows;
  // At 16 bits that format is Q15, which "q15" holds as at every multiple of 16: an array.
  if (width != 16) {
    const std::string all_fraction = std::to_string(width - 1);
    rows.push_back(
        {name("q" + all_fraction), name("fixed Q" + all_fraction), kTextAndJson, WriteAllFraction});
  }
  if (width % 2 == 0) {
    const std::string half = std::to_string(width / 2);
    rows.push_back({name("q" + half + "_" + half), name("fixed Q" + half + "." + half),
                    kTextAndJson, WriteHalves<true>});
    rows.push_back({name("uq" + half + "_" + half), name("fixed UQ" + half + "." + half),
                    kTextAndJson, WriteHalves<false>});
  }
  if (width % 16 == 0) {
    rows.push_back({"q15", width == 16 ? "fixed Q15" : "fixed Q15 (high, low)", kTextAndJson,
                    WriteQ15Words, WriteQ15Json});
  }
  rows.push_back(kFixedReadings[std::size(kFixedReadings) - 1]);  // the --q format's
  return rows;
}

std::span<const Reading> FixedReadings(int width) {
  if (width == 32) return kFixedReadings;
  static std::deque<std::string> names;
  static const auto kByWidth = [] {
    std::array<std::vector<Reading>, 65> tables;
    for (int at = 1; at <= 64; ++at) {
      if (at != 32) tables[static_cast<std::size_t>(at)] = WideFixedReadings(at, names);
    }
    return tables;
  }();
  return kByWidth[static_cast<std::size_t>(width)];
}

// --- Bit fields ---

bool HasLayout(const ReadingInput& input) { return input.layout != nullptr; }

void WriteBitFields(TextOut& out, const ReadingInput& input) {
  out.Put(PrintedLabel{"bit fields"});
  out.Put(EscapedText{input.layout->name()});
  out.Put('\n');
  out.Put(BitFieldsText{*input.layout, input.value});
}

void WriteBitFieldsJson(TextOut& out, const ReadingInput& input) {
  out.Put(BitFieldsJson{*input.layout, input.value});
}

// --- The 16-bit floats of the words ---

template <std::string_view (*text_of)(std::uint16_t)>
char* PutWordFloat(char* at, std::uint16_t word) {
  const std::string_view text = text_of(word);
  return std::copy(text.begin(), text.end(), at);
}

template <std::string_view (*text_of)(std::uint16_t)>
void WriteWordFloats(TextOut& out, const ReadingInput& input) {
  PutWordsHighFirst<kSmallFloatTextMost, PutWordFloat<text_of>>(out, input);
}

template <std::string_view (*text_of)(std::uint16_t)>
void WriteWordFloatsJson(TextOut& out, const ReadingInput& input) {
  PutWordsJson<kSmallFloatTextMost, PutWordFloat<text_of>>(out, input);
}

// --- The double, the singles of its halves, and the 8-bit floats ---

void WriteDoubleShortest(TextOut& out, const ReadingInput& input) {
  out.Put(ShortestDoubleText{input.value});
}

void WriteDoubleExact(TextOut& out, const ReadingInput& input) {
  out.Put(ExactDoubleText{input.value});
}

void WriteDoubleClass(TextOut& out, const ReadingInput& input) {
  out.Put(DoubleClassName{input.value});
}

void WriteDoubleHex(TextOut& out, const ReadingInput& input) {
  out.Put(HexDoubleText{input.value});
}

std::uint32_t HalfOf(const ReadingInput& input, int n) {
  return static_cast<std::uint32_t>(input.value >> (32 * n));
}

// The shortest texts of the singles of the two 32-bit halves, the high one first.
void WriteHalvesFloats(TextOut& out, const ReadingInput& input) {
  out.Put(ShortestFloatText{HalfOf(input, 1)});
  out.Put("  ");
  out.Put(ShortestFloatText{HalfOf(input, 0)});
}

// JSON lists the halves low first, as "words" does the words.
void WriteHalvesFloatsJson(TextOut& out, const ReadingInput& input) {
  out.Put("[\"");
  out.Put(ShortestFloatText{HalfOf(input, 0)});
  out.Put("\",\"");
  out.Put(ShortestFloatText{HalfOf(input, 1)});
  out.Put("\"]");
}

void WriteE4M3(TextOut& out, const ReadingInput& input) {
  out.Put(E4M3Text{static_cast<std::uint8_t>(input.value)});
}

void WriteE5M2(TextOut& out, const ReadingInput& input) {
  out.Put(E5M2Text{static_cast<std::uint8_t>(input.value)});
}

// The row, said in speech as `spoken`.
constexpr Reading SpokenAs(Reading reading, Spoken spoken) {
  reading.spoken = spoken;
  return reading;
}

// The row, shown at `widths`.
constexpr Reading At(Widths widths, Reading reading) {
  reading.widths = widths;
  return reading;
}

constexpr Widths k64Bits = WidthsOf(64);
constexpr Widths kWordWidths = MultiplesOf(16, 16);
// The widths of more than one byte and whole bytes: those with a byte order.
constexpr Widths kByteWidths = MultiplesOf(8, 16);

constexpr Output kEverywhere = kTextAndJson | Output::ValueTip | Output::FloatTip;
constexpr Output kFloatTipAndSpeech = Output::FloatTip | Output::FloatSpeech;

// The readings of a single are shown at 32 bits alone, those of a double at 64; a reading of
// the whole number at every width.
constexpr Reading kReadings[] = {
    At(kBut32Bits, {"width", "", Output::Json, nullptr, WriteWidth}),
    At(kEveryWidth, {"hex", "hex", Output::Json | Output::ValueTip, WriteHex}),
    At(kEveryWidth,
       {"unsigned", "unsigned", Output::Json | Output::ValueTip, WriteUnsigned, WriteUnsigned}),
    At(kEveryWidth,
       {"signed", "signed", Output::Json | Output::ValueTip, WriteSigned, WriteSigned}),
    At(kEveryWidth, {"", "", Output::Print, WriteModeTable}),
    At(kBut32Bits & ~k64Bits,
       {"sign_extended", "sign extended", kTextAndJson, WriteSignExtended, WriteSignExtendedJson}),
    At(kEveryWidth, SpokenAs({"octal", "octal",
                              kTextAndJson | Output::ValueTip | Output::ValueSpeech, WriteOctal},
                             {"Octal", Said::Digits, 2})),
    At(kEveryWidth,
       {"binary", "binary", kTextAndJson | Output::ValueTip, WriteBinary, WriteBinaryJson}),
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
    At(k64Bits, {"double_shortest", "double shortest", kTextAndJson, WriteDoubleShortest}),
    At(k64Bits, {"double_exact", "double exact", kTextAndJson, WriteDoubleExact}),
    At(k64Bits, {"double_class", "double class", kTextAndJson, WriteDoubleClass}),
    At(k64Bits, {"double_hex", "double hex", kTextAndJson, WriteDoubleHex}),
    At(k64Bits,
       {"floats", "floats (high, low)", kTextAndJson, WriteHalvesFloats, WriteHalvesFloatsJson}),
    At(WidthsOf(8), {"e4m3", "e4m3", kTextAndJson, WriteE4M3}),
    At(WidthsOf(8), {"e5m2", "e5m2", kTextAndJson, WriteE5M2}),
    At(kEveryWidth, {"bytes", "bytes", Output::Json, nullptr, WriteBytesJson}),
    At(kWordWidths, {"words", "words", Output::Json, nullptr, WriteWordsJson}),
    At(kEveryWidth, {"ascii", "ascii", kTextAndJson, WriteAscii, WriteAsciiJson}),
    // The value tooltip shows this as the order dcba.
    At(kByteWidths,
       SpokenAs({"reversed", "reversed", kTextAndJson | Output::ValueSpeech, WriteReversed},
                {"Reversed", Said::Hex, 1})),
    {"", "", Output::Print, WriteOrderTable},
    At(kByteWidths & ~k32Bits, {"", "", Output::Print, WriteWideOrderTable}),
    At(kWordWidths & ~WidthsOf(16),
       SpokenAs({"half", "half (high, low)", kTextAndJson | Output::ValueTip | Output::ValueSpeech,
                 WriteWordFloats<HalfText>, WriteWordFloatsJson<HalfText>},
                {"Half", Said::HighLow, 3})),
    At(WidthsOf(16),
       {"half", "half", kTextAndJson, WriteWordFloats<HalfText>, WriteWordFloatsJson<HalfText>}),
    At(kWordWidths & ~WidthsOf(16),
       SpokenAs({"bfloat16", "bfloat16 (high, low)",
                 kTextAndJson | Output::ValueTip | Output::ValueSpeech,
                 WriteWordFloats<Bfloat16Text>, WriteWordFloatsJson<Bfloat16Text>},
                {"bfloat16", Said::HighLow, 4})),
    At(WidthsOf(16), {"bfloat16", "bfloat16", kTextAndJson, WriteWordFloats<Bfloat16Text>,
                      WriteWordFloatsJson<Bfloat16Text>}),
    {"", "abcd", Output::ValueTip, WriteOrderTip<ByteOrder::AsItStands>},
    {"", "badc", Output::ValueTip, WriteOrderTip<ByteOrder::SwappedInWords>},
    {"", "cdab", Output::ValueTip, WriteOrderTip<ByteOrder::WordsReversed>},
    {"", "dcba", Output::ValueTip, WriteOrderTip<ByteOrder::Reversed>},
    {"orders", "byte orders", Output::Json, nullptr, WriteOrdersJson},
    At(kByteWidths & ~k32Bits,
       {"orders", "byte orders", Output::Json, nullptr, WriteWideOrdersJson}),
    {"fixed",
     "fixed point",
     kFixedOutputs,
     nullptr,
     nullptr,
     nullptr,
     kAllOutputs,
     {},
     FixedReadings,
     kEveryWidth},
    At(kEveryWidth, {"fields", "", kTextAndJson, WriteBitFields, WriteBitFieldsJson, HasLayout}),
};

}  // namespace

std::span<const Reading> Readings(int width) {
  static const RowsByWidth kByWidth(kReadings);
  return kByWidth.At(width);
}

RowsByWidth::RowsByWidth(std::span<const Reading> rows) : by_width_(65) {
  for (int width = 1; width <= 64; ++width) {
    for (const Reading& row : rows) {
      if ((row.widths & WidthsOf(width)) != 0)
        by_width_[static_cast<std::size_t>(width)].push_back(row);
    }
  }
}

RowsByWidth::~RowsByWidth() = default;

std::span<const Reading> RowsByWidth::At(int width) const {
  return by_width_[static_cast<std::size_t>(width)];
}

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

JsonObject::JsonObject(std::span<const Reading> readings, int width) {
  for (const Reading& reading : readings) {
    if (!Has(reading.outputs, Output::Json)) continue;
    Row row{&reading, reading.json == nullptr && reading.parts == nullptr, {}, 0, std::nullopt};
    const std::string prefix = ",\"" + std::string(reading.key) + "\":" + (row.quoted ? "\"" : "");
    if (prefix.size() > kJsonPrefixRoom) std::abort();  // a key far longer than any: a fault
    std::copy(prefix.begin(), prefix.end(), row.prefix.begin());
    row.size = prefix.size();
    if (reading.parts != nullptr) row.parts.emplace(reading.parts(width), width);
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
