#pragma once

#include <cstdint>
#include <string>

#include "readings/reading_table.h"

// Every reading of a 32-bit value written out for a person or for a program, from the table of
// readings. Locale-free UTF-8.
namespace bitlens {

enum class ReportFormat { Text, Json };

// Appends the readings printed as a block of lines, each a label and its reading, the readings
// aligned in one column; the first line is the value as 0x and 8 hex digits. Ends with '\n'.
void AppendReadingsText(std::string& out, const ReadingInput& input);

// Appends the readings as one JSON object on one line, '\n' included, the keys in the table's
// order.
void AppendReadingsJson(std::string& out, const ReadingInput& input);

void AppendReadings(std::string& out, const ReadingInput& input, ReportFormat format);

}  // namespace bitlens
