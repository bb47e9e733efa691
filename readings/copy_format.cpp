#include "readings/copy_format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/ascii.h"
#include "numbers/double_bits.h"
#include "numbers/double_texts.h"
#include "numbers/float_anatomy.h"
#include "numbers/float_bits.h"
#include "numbers/number_text.h"
#include "numbers/text_out.h"
#include "numbers/width.h"
#include "readings/reading_table.h"
#include "readings/readings_report.h"

namespace bitlens {
namespace {

// A value in the low bits of `value`, those above the width clear.
struct Value {
  std::uint64_t bits;
  int width;
};

std::uint64_t ByteOf(Value value, int n) { return (value.bits >> (8 * n)) & 0xFFU; }

void AppendHexByte(std::string& out, std::uint64_t byte) {
  out += kHexDigits[(byte >> 4) & 0xFU];
  out += kHexDigits[byte & 0xFU];
}

std::string HexText(Value value) {
  return TextOf(HexDigits{value.bits, HexDigitCount(value.width)});
}

// Above 32 bits a literal without a suffix is a long on one compiler and a long long on
// another, and may be signed: ULL makes it the same unsigned 64 bits everywhere.
std::string_view LongSuffix(Value value, std::string_view otherwise) {
  return value.width > 32 ? "ULL" : otherwise;
}

std::string CText(Value value) {
  return "0x" + HexText(value) + std::string(LongSuffix(value, ""));
}
std::string CUnsignedText(Value value) {
  return "0x" + HexText(value) + std::string(LongSuffix(value, "u"));
}

template <typename Integer>
std::string IntegerText(Integer number) {
  char text[TextCursor::kNumberRoom];
  return {text, std::to_chars(std::begin(text), std::end(text), number).ptr};
}

std::string UnsignedText(Value value) { return IntegerText(value.bits); }

// C has no literal for the smallest int or long long: its magnitude does not fit the type, so
// the minus would apply to a wider or an unsigned type. Every other width's smallest value
// fits a literal of some type.
std::string SignedText(Value value) {
  const std::int64_t number = SignExtended(value.bits, value.width);
  if (value.width == 32 && number == std::numeric_limits<std::int32_t>::min()) {
    return "(-2147483647 - 1)";
  }
  if (value.width == 64 && number == std::numeric_limits<std::int64_t>::min())
    return "(-9223372036854775807LL - 1)";
  return IntegerText(number);
}

std::string CBinaryText(Value value) {
  std::string text = "0b";
  for (int bit = value.width - 1; bit >= 0; --bit)
    text += ((value.bits >> bit) & 1U) != 0 ? '1' : '0';
  return text;
}

// The bytes, byte 0 first or last.
std::string CBytesText(Value value, bool byte_0_first) {
  const int count = ByteCount(value.width);
  std::string text = "{";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += "0x";
    AppendHexByte(text, ByteOf(value, byte_0_first ? i : count - 1 - i));
  }
  return text + "}";
}

std::string CBytesLittleText(Value value) { return CBytesText(value, true); }
std::string CBytesBigText(Value value) { return CBytesText(value, false); }

std::string CStringText(Value value) {
  std::string text = "\"";
  for (int n = 0; n < ByteCount(value.width); ++n) {
    text += "\\x";
    AppendHexByte(text, ByteOf(value, n));
  }
  return text + "\"";
}

// The macros of <math.h>, as C has no literal for them.
std::string NonFiniteCText(bool negative, bool nan) {
  return std::string(negative ? "-" : "") + (nan ? "NAN" : "INFINITY");
}

// A shortest text as a C literal: "1" is an integer, a float needs a point or an exponent.
std::string FloatLiteral(std::string text, std::string_view suffix) {
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text.append(suffix);
}

std::optional<std::string> NonFiniteFloatText(std::uint32_t bits) {
  if ((bits & kExponentMask) != kExponentMask) return std::nullopt;
  return NonFiniteCText((bits & kSignMask) != 0, (bits & kFractionMask) != 0);
}

std::string CFloatText(Value value) {
  const auto bits = static_cast<std::uint32_t>(value.bits);
  if (auto text = NonFiniteFloatText(bits)) return *text;
  return FloatLiteral(TextOf(ShortestFloatText{bits}), "f");
}

std::string CFloatHexText(Value value) {
  const auto bits = static_cast<std::uint32_t>(value.bits);
  if (auto text = NonFiniteFloatText(bits)) return *text;
  return TextOf(HexFloatText{bits}) + "f";
}

std::optional<std::string> NonFiniteDoubleText(std::uint64_t bits) {
  if (IsDoubleFinite(bits)) return std::nullopt;
  return NonFiniteCText(IsDoubleNegative(bits), (bits & kDoubleFractionMask) != 0);
}

std::string CDoubleText(Value value) {
  if (auto text = NonFiniteDoubleText(value.bits)) return *text;
  return FloatLiteral(TextOf(ShortestDoubleText{value.bits}), "");
}

std::string CDoubleHexText(Value value) {
  if (auto text = NonFiniteDoubleText(value.bits)) return *text;
  return TextOf(HexDoubleText{value.bits});
}

// The --json line, without its newline.
std::string JsonText(Value value) {
  std::string text;
  Append(text, ReadingsJson{ReadingInput{value.bits, value.width}});
  text.pop_back();
  return text;
}

struct Row {
  CopyFormatInfo info;
  std::string (*write)(Value value);
  // Every width, or the one width at which the format has a meaning.
  Widths widths = kEveryWidth;
};

constexpr Row kRows[] = {
    {{CopyFormat::Hex, "hex", "Hex digits"}, HexText},
    {{CopyFormat::C, "c", "C literal"}, CText},
    {{CopyFormat::CUnsigned, "c-unsigned", "C unsigned literal"}, CUnsignedText},
    {{CopyFormat::Unsigned, "unsigned", "Unsigned decimal"}, UnsignedText},
    {{CopyFormat::Signed, "signed", "Signed decimal"}, SignedText},
    {{CopyFormat::CBinary, "c-binary", "C binary literal"}, CBinaryText},
    {{CopyFormat::CBytes, "c-bytes", "C bytes, byte 0 first"}, CBytesLittleText},
    {{CopyFormat::CBytesBigEndian, "c-bytes-be", "C bytes, byte 3 first"}, CBytesBigText},
    {{CopyFormat::CString, "c-string", "C string of the bytes"}, CStringText},
    {{CopyFormat::CFloat, "c-float", "C float literal"}, CFloatText, WidthsOf(32)},
    {{CopyFormat::CFloatHex, "c-float-hex", "C hex float literal"}, CFloatHexText, WidthsOf(32)},
    {{CopyFormat::CDouble, "c-double", "C double literal"}, CDoubleText, WidthsOf(64)},
    {{CopyFormat::CDoubleHex, "c-double-hex", "C hex double literal"},
     CDoubleHexText,
     WidthsOf(64)},
    {{CopyFormat::Json, "json", "JSON readings"}, JsonText},
};

constexpr std::array<CopyFormatInfo, std::size(kRows)> Infos() {
  std::array<CopyFormatInfo, std::size(kRows)> infos{};
  for (std::size_t i = 0; i < std::size(kRows); ++i) infos[i] = kRows[i].info;
  return infos;
}

constexpr std::array<CopyFormatInfo, std::size(kRows)> kInfos = Infos();

// The table is in enum order, so a format is its own index; a format has a meaning at every
// width or at one, which its refusal names.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (static_cast<std::size_t>(kRows[i].info.format) != i) return false;
    if (kRows[i].widths != kEveryWidth && !std::has_single_bit(kRows[i].widths)) return false;
  }
  return true;
}
static_assert(RowsInOrder());

const Row& RowOf(CopyFormat format) { return kRows[static_cast<std::size_t>(format)]; }

bool HasMeaningAt(const Row& row, int width) {
  return width >= 1 && width <= 64 && (row.widths & WidthsOf(width)) != 0;
}

}  // namespace

std::span<const CopyFormatInfo> AllCopyFormats() { return kInfos; }

std::vector<CopyFormatInfo> CopyFormatsAt(int width) {
  std::vector<CopyFormatInfo> infos;
  for (const Row& row : kRows) {
    if (HasMeaningAt(row, width)) infos.push_back(row.info);
  }
  return infos;
}

std::optional<std::string> CopyFormatRefusal(CopyFormat format, int width) {
  const Row& row = RowOf(format);
  if (HasMeaningAt(row, width)) return std::nullopt;
  if (row.widths == kEveryWidth) return std::string(row.info.name) + " needs 1 to 64 bits";
  const int needed = std::countr_zero(row.widths) + 1;
  return std::string(row.info.name) + " needs " + IntegerText(needed) + " bits";
}

std::optional<CopyFormat> ParseCopyFormat(std::string_view name) {
  for (const Row& row : kRows) {
    if (MatchesLowerCase(name, row.info.name)) return row.info.format;
  }
  return std::nullopt;
}

std::optional<std::string> CopyText(CopyFormat format, std::uint64_t value, int width) {
  const Row& row = RowOf(format);
  if (!HasMeaningAt(row, width)) return std::nullopt;
  return row.write(Value{value & WidthMask(width), width});
}

std::string CopyText(CopyFormat format, std::uint32_t bits) {
  return CopyText(format, std::uint64_t{bits}, 32).value_or(std::string());
}

}  // namespace bitlens
