#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "layout/bit_field.h"

// Registers of a device from its CMSIS-SVD file: the list of them, and one register's bit
// fields as a layout. The file is streamed, never held: what is kept is its outline (names,
// addresses, reset values) and the fields of the register asked for.
namespace bitlens {

// Why an SVD file was refused. `message` is "FILE:LINE:COLUMN: problem" when the problem has
// a place in the file (line and column from 1), else "FILE: problem" with line 0; escaped as
// text for people (EscapedText), as it holds the file's names.
struct SvdError {
  std::string message;
  unsigned long line = 0;
  unsigned long column = 0;
};

// An SVD text: a file read in chunks, or a text in memory with a name for messages.
struct SvdSource {
  static SvdSource File(std::string path) { return {std::move(path), std::nullopt}; }
  static SvdSource Text(std::string_view xml, std::string name) { return {std::move(name), xml}; }

  std::string name;                      // the file's path, or the text's name
  std::optional<std::string_view> text;  // nothing for a file
};

// One register of the file.
struct SvdRegister {
  std::string_view name;  // PERIPHERAL.REGISTER, clusters between, arrays expanded
  std::uint64_t address = 0;
  std::optional<std::uint64_t> reset_value;  // nothing when the file gives none
  std::uint32_t size = 32;                   // in bits
  std::string_view description;              // on one line, blanks collapsed
};

// Calls `visit` with every register of the file in the file's order: each peripheral's own
// registers (through its clusters, arrays expanded), then what it inherits through
// derivedFrom. A register refused on its own (a resetValue of its own beyond its size, an
// address beyond the device's <width>) goes to `refused` instead, in the same order, with its
// problem, while the rest are read. Checks the whole outline first, so that either every
// register is visited or refused, or none. Gives the problem that refused the file.
std::optional<SvdError> ListSvdRegisters(
    const SvdSource& source, const std::function<void(const SvdRegister&)>& visit,
    const std::function<void(const SvdRegister&, const SvdError&)>& refused);

// The list as text: a line for each register, ending with '\n', its items split by tabs: the
// name, the address as 0x and 8 hex digits (more when it needs them), the reset value the same
// way (empty when the file gives none), and the description on one line; names and
// descriptions escaped as text for people (EscapedText). The registers refused on their
// own are left out of it and added to `refused`.
std::optional<SvdError> ListSvdRegisters(const SvdSource& source, std::string& out,
                                         std::vector<SvdError>& refused);

// One line of that list.
void AppendSvdRegisterLine(std::string& out, const SvdRegister& entry);

// The layout of the register named `register_name` (its name in the list, matched without
// regard to ASCII case): its fields with their descriptions and enumerated values, named
// PERIPHERAL.REGISTER as the file writes it, with its reset value and size; read for a value
// of `width` bits (1..64), in whose low bits a narrower register lies. Refuses an unknown
// name, suggesting the closest names; a register the list refuses on its own; a register
// wider than `width` ("P.R is a 64-bit register: bitlens shows 32 bits", or with kOption "P.R
// is a 64-bit register, wider than 32 bits: give --width 64"); a field beyond its register,
// fields sharing a bit, an enumerated value beyond its field; and a file the list refuses.
// Two fields of one name are kept, as vendors' files repeat RESERVED.
std::variant<RegisterLayout, SvdError> LoadSvdRegister(const SvdSource& source,
                                                       std::string_view register_name,
                                                       int width = kRegisterBits,
                                                       WidthHint hint = WidthHint::kNone);

// The same for the file at `path`.
std::variant<RegisterLayout, SvdError> LoadSvdRegister(const std::string& path,
                                                       std::string_view register_name,
                                                       int width = kRegisterBits,
                                                       WidthHint hint = WidthHint::kNone);

}  // namespace bitlens
