#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "layout/bit_field.h"

// Register layouts written by hand, one bit field a line:
//
//   # comment lines start with '#'
//   MODE    1:0    0=input 1=output 2=alternate 3=analog
//   PULL    5:4    0=none 1=up 2=down   # pull resistor
//   ENABLE  31                          # turns the port on
//
// NAME BITS [VALUE=LABEL ...] [# DESCRIPTION]: NAME is [A-Za-z_][A-Za-z0-9_.]*, no two equal
// without regard to case; BITS is N or HI:LO in decimal; VALUE is a whole number in decimal,
// 0x or 0b; LABEL is [A-Za-z0-9_.+-]+, no two in a field equal without regard to case. Items
// are split by blanks; '#' starts a comment line, or the description after a field's items.
namespace bitlens {

// Why a layout file was refused: "FILE:LINE: problem", or "FILE: problem" for the file as a
// whole; `line` is 0 then.
struct LayoutFileError {
  std::string message;
  int line = 0;
};

// Reads a layout from `text` (UTF-8, LF or CRLF lines, a byte order mark ignored), naming it
// `layout_name` and `file_name` in messages, as a layout of `width` bits (1..64). Refuses a
// file without any bit field, and stops at the first line it cannot take: a bit beyond
// width - 1 (as ReadBitRange refuses it, `hint` telling whether to name --width), HI below
// LO, fields sharing a bit, a name given twice, a value beyond its field or named twice, a
// label given twice, an item it cannot read.
std::variant<RegisterLayout, LayoutFileError> ReadLayoutText(std::string_view text,
                                                             std::string_view file_name,
                                                             std::string layout_name,
                                                             int width = kRegisterBits,
                                                             WidthHint hint = WidthHint::kNone);

// Reads the layout file at `path`, named for the file with its extension ("gpio.layout" for
// "boards/gpio.layout"), as the user knows it, as ReadLayoutText does. Refuses a file it
// cannot open or read, and one beyond 1 MiB.
std::variant<RegisterLayout, LayoutFileError> LoadLayoutFile(const std::string& path,
                                                             int width = kRegisterBits,
                                                             WidthHint hint = WidthHint::kNone);

}  // namespace bitlens
