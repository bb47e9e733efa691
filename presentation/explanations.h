#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/bit_field.h"
#include "model/command.h"
#include "model/field.h"

// The explanation texts of the window's controls (tooltips and accessible descriptions), made
// on demand from the 32-bit value. Plain UTF-8 text, lines split by '\n', no '\n' at the end;
// each reading is labelled with its name ("octal", "half", "bfloat16", ...). Locale-free.
namespace bitlens {

// The float field: a heading, then every reading of the table shown in the float's tooltip
// (the float texts, its class, sign, exponent and fraction fields, a NaN's payload, C's hex float
// notation and the distance to the next float up), each as "label: reading".
std::string ExplainFloat(std::uint32_t bits);

// The 32-bit value field: the value as the field writes it in `mode`, then every reading of the
// table shown in the value's tooltip (hex, unsigned, signed, octal, binary, the float texts, the
// words as half and bfloat16, the four byte orders as hex and the float's shortest text, the value
// in fixed point), each as "label: reading".
std::string ExplainValue(std::uint32_t bits, DisplayMode mode);

// Bit box `bit` (0..31) and its number label: its weight as a power of two, in decimal and in
// hex; the byte and the word that hold it; its role in the float (sign, exponent bit k,
// fraction bit k).
std::string ExplainBit(int bit);

// The same, followed by the bit's current state in `bits`.
std::string ExplainBit(int bit, std::uint32_t bits);

// The same with a register layout: the bit field that holds the bit (its name, bits, value and
// the value's name) first, then as many whole lines of the bit's own explanation as keep the
// whole within kMaxBitExplanation characters.
inline constexpr std::size_t kMaxBitExplanation = 300;
std::string ExplainBit(int bit, std::uint32_t bits, const RegisterLayout& layout);

// Byte field `byte_number` (0..3, 0 the low byte): its value in hex, unsigned and signed
// decimal, and its character.
std::string ExplainByte(std::uint32_t bits, int byte_number);

// Word field `word_number` (0 low, 1 high): its value in hex, unsigned and signed decimal, and
// as half and bfloat16.
std::string ExplainWord(std::uint32_t bits, int word_number);

// What pressing the command's button would do, the values written as the value field writes
// them in `mode`: "Reverse Endian: 12345678 becomes 78563412"; "... stays ..." when nothing
// would change.
std::string PreviewCommand(Command command, std::uint32_t bits, DisplayMode mode);

}  // namespace bitlens
