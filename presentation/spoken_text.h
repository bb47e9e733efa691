#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/bit_field.h"
#include "model/command.h"
#include "model/field.h"

// The accessible descriptions of the window's controls, written to be spoken by a speech
// synthesizer: the facts of the tooltips (presentation/explanations.h), with the most important reading
// of each control first, and every number in a form a synthesizer reads right. Powers are words
// ("2 to the power minus 4"), exponents too ("1 times 10 to the power minus 45"), hex and
// octal digits are spelled one by one ("hex 3 D C C C C C D"), and a number of more than 12
// digits keeps its first 9 significant ones ("1.40129846 and 140 more digits"). Sentences end
// with ". ", and one that would take a text beyond kMaxSpokenLength characters is left out, with
// every later one. Plain UTF-8, locale-free.
namespace bitlens {

inline constexpr std::size_t kMaxSpokenLength = 300;

// The float field: its text, the shortest text, the class, sign and power, the exact value, a
// NaN's payload, the fraction field and the distance to the next float up.
std::string SpokenFloat(std::uint32_t bits);

// The 32-bit value field: the value as the field writes it in `mode`, then in the other modes,
// the float, the bytes reversed, octal, and the words as half and bfloat16.
std::string SpokenValue(std::uint32_t bits, DisplayMode mode);

// Bit box `bit` (0..31): its state in `bits`, its weight, its role in the float, its byte and
// word.
std::string SpokenBit(int bit, std::uint32_t bits);
// The same, the bit field of `layout` that holds the bit named first: its name, bits, value and
// the value's name.
std::string SpokenBit(int bit, std::uint32_t bits, const RegisterLayout& layout);

// Byte field `byte_number` (0..3): its value in hex, unsigned and signed, its character, its bits.
std::string SpokenByte(std::uint32_t bits, int byte_number);

// Word field `word_number` (0 low, 1 high): its value in hex, unsigned and signed, as half and
// bfloat16, its bits.
std::string SpokenWord(std::uint32_t bits, int word_number);

// What pressing the command's button would do, values written as the value field writes them
// in `mode`: "Reverse Endian: hex 1 2 3 4 5 6 7 8 becomes hex 7 8 5 6 3 4 1 2".
std::string SpokenCommand(Command command, std::uint32_t bits, DisplayMode mode);

// The bits text: the 32 bits byte by byte, bit 31 first, how many are set, and the value in hex.
std::string SpokenBitsText(std::uint32_t bits);

// The Ascii field: its characters one by one, named where a synthesizer would say nothing or
// mix them up (blanks, punctuation, capitals, control characters).
std::string SpokenAscii(std::uint32_t bits);

// The option button of `mode`: what choosing it would show in the value, word and byte fields.
std::string SpokenMode(DisplayMode mode, std::uint32_t bits);

// The building blocks, for the window's own sentences.

// "2 to the power minus 4".
std::string SpokenPower(int power);

// Each digit of `digits` after "hex", split by blanks: "hex 3 D C C".
std::string SpokenHex(std::string_view digits);

// A decimal number as written by the program's writers ("-1.5", "0.100000001490116",
// "1.17549421069244E-38", "1e-45", "INF", "-NAN"), in words a synthesizer reads right: "minus"
// for the sign, the exponent in words, more than 12 digits cut to 9 significant ones. A text
// that is no such number is given back as it is.
std::string SpokenNumber(std::string_view text);

}  // namespace bitlens
