#pragma once

#include <cstdint>
#include <string>

#include "numbers/text_out.h"
#include "readings/reading_table.h"

// Every reading of a value of 1 to 64 bits written out for a person or for a program, from the
// table of readings. Locale-free UTF-8.
namespace bitlens {

enum class ReportFormat { Text, Json };

// The readings printed as a block of lines, each a label and its reading, the readings aligned
// in one column; the first line is the value as 0x and its hex digits, with its width after it
// when that is not 32 bits ("0x7FF (12 bits)"). Ends with '\n'.
struct ReadingsText {
  const ReadingInput& input;

  void operator()(TextOut& out) const;
};

// The readings as one JSON object on one line, '\n' included, the keys in the table's order.
struct ReadingsJson {
  const ReadingInput& input;

  void operator()(TextOut& out) const;
};

// The readings as ReadingsText or ReadingsJson writes them.
struct ReadingsReport {
  const ReadingInput& input;
  ReportFormat format;

  void operator()(TextOut& out) const;
};

}  // namespace bitlens
