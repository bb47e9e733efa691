#include "readings/copy_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numbers/ascii.h"
#include "numbers/float_anatomy.h"
#include "numbers/float_bits.h"
#include "numbers/number_text.h"
#include "numbers/register_parts.h"
#include "numbers/text_out.h"
#include "readings/readings_report.h"

namespace bitlens {
namespace {

void AppendHexByte(std::string& out, std::uint32_t byte) {
  out += kHexDigits[(byte >> 4) & 0xFU];
  out += kHexDigits[byte & 0xFU];
}

std::string HexText(std::uint32_t bits) {
  std::string text;
  for (int n = 3; n >= 0; --n) AppendHexByte(text, ByteOf(bits, n));
  return text;
}

std::string CText(std::uint32_t bits) { return "0x" + HexText(bits); }
std::string CUnsignedText(std::uint32_t bits) { return CText(bits) + "u"; }
std::string UnsignedText(std::uint32_t bits) { return DecimalText(std::int64_t{bits}); }

// C has no literal for -2147483648: 2147483648 does not fit an int, so the minus would apply
// to a long or an unsigned.
std::string SignedText(std::uint32_t bits) {
  const auto value = static_cast<std::int32_t>(bits);
  if (value == std::numeric_limits<std::int32_t>::min()) return "(-2147483647 - 1)";
  return DecimalText(std::int64_t{value});
}

std::string CBinaryText(std::uint32_t bits) {
  std::string text = "0b";
  for (int bit = 31; bit >= 0; --bit) text += ((bits >> bit) & 1U) != 0 ? '1' : '0';
  return text;
}

// The four bytes in the order `order` gives them.
std::string CBytesText(std::uint32_t bits, std::array<int, 4> order) {
  std::string text = "{";
  for (const int n : order) {
    if (text.size() > 1) text += ", ";
    text += "0x";
    AppendHexByte(text, ByteOf(bits, n));
  }
  return text + "}";
}

std::string CBytesLittleText(std::uint32_t bits) { return CBytesText(bits, {0, 1, 2, 3}); }
std::string CBytesBigText(std::uint32_t bits) { return CBytesText(bits, {3, 2, 1, 0}); }

std::string CStringText(std::uint32_t bits) {
  std::string text = "\"";
  for (int n = 0; n < 4; ++n) {
    text += "\\x";
    AppendHexByte(text, ByteOf(bits, n));
  }
  return text + "\"";
}

// The macros of <math.h>, as C has no literal for them.
std::optional<std::string> NonFiniteCText(std::uint32_t bits) {
  if ((bits & kExponentMask) != kExponentMask) return std::nullopt;
  const std::string sign = (bits & kSignMask) != 0 ? "-" : "";
  return sign + ((bits & kFractionMask) == 0 ? "INFINITY" : "NAN");
}

std::string CFloatText(std::uint32_t bits) {
  if (auto text = NonFiniteCText(bits)) return *text;
  std::string text = TextOf(ShortestFloatText{bits});
  // "1f" is no C literal: a float needs a point or an exponent
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text + "f";
}

std::string CFloatHexText(std::uint32_t bits) {
  if (auto text = NonFiniteCText(bits)) return *text;
  return TextOf(HexFloatText{bits}) + "f";
}

// The --json line, without its newline.
std::string JsonText(std::uint32_t bits) {
  std::string text;
  Append(text, ReadingsJson{ReadingInput{bits}});
  text.pop_back();
  return text;
}

struct Row {
  CopyFormatInfo info;
  std::string (*write)(std::uint32_t bits);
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
    {{CopyFormat::CFloat, "c-float", "C float literal"}, CFloatText},
    {{CopyFormat::CFloatHex, "c-float-hex", "C hex float literal"}, CFloatHexText},
    {{CopyFormat::Json, "json", "JSON readings"}, JsonText},
};

constexpr std::array<CopyFormatInfo, std::size(kRows)> Infos() {
  std::array<CopyFormatInfo, std::size(kRows)> infos{};
  for (std::size_t i = 0; i < std::size(kRows); ++i) infos[i] = kRows[i].info;
  return infos;
}

constexpr std::array<CopyFormatInfo, std::size(kRows)> kInfos = Infos();

// The table is in enum order, so a format is its own index.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (static_cast<std::size_t>(kRows[i].info.format) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder());

}  // namespace

std::span<const CopyFormatInfo> AllCopyFormats() { return kInfos; }

std::optional<CopyFormat> ParseCopyFormat(std::string_view name) {
  for (const Row& row : kRows) {
    if (MatchesLowerCase(name, row.info.name)) return row.info.format;
  }
  return std::nullopt;
}

std::string CopyText(CopyFormat format, std::uint32_t bits) {
  return kRows[static_cast<std::size_t>(format)].write(bits);
}

}  // namespace bitlens
