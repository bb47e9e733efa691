#include "readings/readings_report.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "numbers/number_text.h"
#include "numbers/text_out.h"

namespace bitlens {
namespace {

// The printed lines of `readings`, a reading of parts as the lines of its parts.
void PutLines(TextOut& out, std::span<const Reading> readings, const ReadingInput& input) {
  for (const Reading& reading : readings) {
    if (!Has(reading.outputs, Output::Print) || !reading.AppliesTo(input, Output::Print)) continue;
    if (reading.parts != nullptr) {
      PutLines(out, reading.parts(), input);
    } else if (reading.label.empty()) {
      reading.text(out, input);  // a block writes its own lines
    } else {
      AppendPrintedLabel(out.String(), reading.label);
      reading.text(out, input);
      out.Put('\n');
    }
  }
}

}  // namespace

void AppendReadingsText(std::string& text, const ReadingInput& input) {
  TextOut out(text);
  out.Put("0x");
  out.Put(HexDigits{input.bits, 8});
  out.Put('\n');
  PutLines(out, Readings(), input);
}

void AppendReadingsJson(std::string& text, const ReadingInput& input) {
  static const JsonObject kObject(Readings());
  TextOut out(text);
  kObject.Write(out, input);
  out.Put('\n');
}

void AppendReadings(std::string& out, const ReadingInput& input, ReportFormat format) {
  if (format == ReportFormat::Json) {
    AppendReadingsJson(out, input);
  } else {
    AppendReadingsText(out, input);
  }
}

}  // namespace bitlens
