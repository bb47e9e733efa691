#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The texts a value of 1 to 64 bits is copied as, for pasting into code, a chat or a terminal.
namespace bitlens {

enum class CopyFormat {
  Hex,              // 3DCCCCCD
  C,                // 0x3DCCCCCD; 0x3FF0000000000000ULL above 32 bits
  CUnsigned,        // 0x3DCCCCCDu; ULL above 32 bits
  Unsigned,         // 1036831949
  Signed,           // 1036831949; -2147483648 as (-2147483647 - 1)
  CBinary,          // 0b00111101110011001100110011001101
  CBytes,           // {0xCD, 0xCC, 0xCC, 0x3D}, byte 0 first
  CBytesBigEndian,  // {0x3D, 0xCC, 0xCC, 0xCD}
  CString,          // "\xCD\xCC\xCC\x3D", byte 0 first
  CFloat,           // 0.1f, at 32 bits
  CFloatHex,        // 0x1.99999ap-4f, at 32 bits
  CDouble,          // 3.141592653589793, at 64 bits
  CDoubleHex,       // 0x1.921fb54442d18p+1, at 64 bits
  Json,             // the readings as one JSON object; written by the readings report
};

struct CopyFormatInfo {
  CopyFormat format;
  std::string_view name;   // on the command line: "hex", "c", "c-unsigned", ...
  std::string_view title;  // in a menu: "C literal"
};

// Every format once, in the order a menu lists them, whatever the width.
std::span<const CopyFormatInfo> AllCopyFormats();

// The formats that have a meaning at `width` bits (1 to 64), in AllCopyFormats' order: the
// integer and byte formats at every width, c-float and c-float-hex at 32 only, c-double and
// c-double-hex at 64 only, json at 32.
std::vector<CopyFormatInfo> CopyFormatsAt(int width);

// Why `format` has no meaning at `width` bits, as "c-float needs 32 bits"; nothing where it
// has one.
std::optional<std::string> CopyFormatRefusal(CopyFormat format, int width);

// The format of a command-line name as AllCopyFormats spells it, in any case ("C-Float");
// nothing for another.
std::optional<CopyFormat> ParseCopyFormat(std::string_view name);

// The low `width` bits of `value` (1 to 64; those above are ignored) in `format`: ASCII, one
// line, no newline; nothing where the format has no meaning at the width (CopyFormatRefusal
// says why).
//
// Numbers in hex are upper case, as many digits as the width needs (3 at 12 bits), and the C
// literals above 32 bits end in ULL. Signed is the two's complement at the width, its smallest
// value at 32 and 64 bits an expression, as C has no literal for it: (-2147483647 - 1) and
// (-9223372036854775807LL - 1); at other widths it fits a literal (-2048 at 12 bits). Binary
// has a digit for each bit; the byte formats a byte for each 8 bits, the last holding what is
// left (two at 12 bits). Floats as C literals: the shortest text that reads back with ".0"
// added to a whole number ("f" behind a single's), or C's hex float ("f" behind a single's);
// infinities and NaNs as INFINITY, -INFINITY, NAN and -NAN. Json is the readings report's
// JSON object, without its newline.
std::optional<std::string> CopyText(CopyFormat format, std::uint64_t value, int width);

// CopyText at 32 bits, for the window's register; empty for a format with no meaning there.
std::string CopyText(CopyFormat format, std::uint32_t bits);

}  // namespace bitlens
