#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The texts a value is copied as, for pasting into code, a chat or a terminal.
namespace bitlens {

enum class CopyFormat {
  Hex,              // 3DCCCCCD
  C,                // 0x3DCCCCCD
  CUnsigned,        // 0x3DCCCCCDu
  Unsigned,         // 1036831949
  Signed,           // 1036831949; -2147483648 as (-2147483647 - 1)
  CBinary,          // 0b00111101110011001100110011001101
  CBytes,           // {0xCD, 0xCC, 0xCC, 0x3D}, byte 0 first
  CBytesBigEndian,  // {0x3D, 0xCC, 0xCC, 0xCD}
  CString,          // "\xCD\xCC\xCC\x3D", byte 0 first
  CFloat,           // 0.1f
  CFloatHex,        // 0x1.99999ap-4f
  Json,             // the readings as one JSON object; written by the readings report
};

struct CopyFormatInfo {
  CopyFormat format;
  std::string_view name;   // on the command line: "hex", "c", "c-unsigned", ...
  std::string_view title;  // in a menu: "C literal"
};

// Every format once, in the order a menu lists them.
std::span<const CopyFormatInfo> AllCopyFormats();

// The format of a command-line name as AllCopyFormats spells it, in any case ("C-Float");
// nothing for another.
std::optional<CopyFormat> ParseCopyFormat(std::string_view name);

// `bits` in `format`: ASCII, one line, no newline. Numbers in hex are upper case, floats as C
// literals: the shortest text that reads back with ".0" added to a whole number and "f"
// behind, or C's hex float with "f" behind; infinities and NaNs as INFINITY, -INFINITY, NAN
// and -NAN. Json is the readings report's JSON object, without its newline.
std::string CopyText(CopyFormat format, std::uint32_t bits);

}  // namespace bitlens
