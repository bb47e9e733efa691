#pragma once

#include <cstdint>
#include <string>

// Every reading of a 32-bit value written out for a person or for a program: the window's own
// field texts in the three display modes and the explanations' readings. Locale-free UTF-8.
namespace bitlens {

enum class ReportFormat { Text, Json };

// Writes the reports.
class ReadingsReport {
 public:
  // Appends the readings of `bits` as a block of lines, each a label and its reading, the
  // readings aligned in one column; the first line is the value as 0x and 8 hex digits. The
  // numeric fields come in a table of the three modes, the high byte and word first as the
  // window lays them out; halves and bfloat16s are high word first too. Ends with '\n'.
  void AppendText(std::string& out, std::uint32_t bits);

  // Appends the readings of `bits` as one JSON object on one line, '\n' included, with the
  // keys hex (8 upper-case digits), unsigned and signed (numbers), octal, binary (32 digits),
  // float (the window's text), float_shortest, float_exact, float_class, float_hex (strings),
  // bytes and words (arrays of numbers, byte 0 and the low word first), ascii (the window's
  // characters), reversed (hex of the other byte order), half and bfloat16 (arrays of two
  // strings, low word first).
  void AppendJson(std::string& out, std::uint32_t bits);

  void Append(std::string& out, std::uint32_t bits, ReportFormat format);
};

}  // namespace bitlens
