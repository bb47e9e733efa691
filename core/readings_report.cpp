#include "core/readings_report.h"

#include "core/number_text.h"

namespace bitlens {

void AppendReadingsText(std::string& out, const ReadingInput& input) {
  out += "0x";
  AppendHexDigits(out, input.bits, 8);
  out += '\n';
  for (const Reading& reading : Readings()) {
    if (!Has(reading.outputs, Output::Print) || !reading.AppliesTo(input)) continue;
    if (reading.label.empty()) {
      reading.text(out, input);  // a block writes its own lines
      continue;
    }
    AppendPrintedLabel(out, reading.label);
    reading.text(out, input);
    out += '\n';
  }
}

void AppendReadingsJson(std::string& out, const ReadingInput& input) {
  // Keys go in with the punctuation around them, which saves most of the work of a line.
  char separator = '{';
  for (const Reading& reading : Readings()) {
    if (!Has(reading.outputs, Output::Json) || !reading.AppliesTo(input)) continue;
    out += separator;
    out += '"';
    out += reading.key;
    out += "\":";
    if (reading.json != nullptr) {
      reading.json(out, input);
    } else {
      out += '"';
      reading.text(out, input);
      out += '"';
    }
    separator = ',';
  }
  out += "}\n";
}

void AppendReadings(std::string& out, const ReadingInput& input, ReportFormat format) {
  if (format == ReportFormat::Json) {
    AppendReadingsJson(out, input);
  } else {
    AppendReadingsText(out, input);
  }
}

}  // namespace bitlens
