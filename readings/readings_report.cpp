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
      out.Put(PrintedLabel{reading.label});
      reading.text(out, input);
      out.Put('\n');
    }
  }
}

}  // namespace

void ReadingsText::operator()(TextOut& out) const {
  out.Put("0x");
  out.Put(HexDigits{input.bits, 8});
  out.Put('\n');
  PutLines(out, Readings(), input);
}

void ReadingsJson::operator()(TextOut& out) const {
  static const JsonObject kObject(Readings());
  kObject.Write(out, input);
  out.Put('\n');
}

void ReadingsReport::operator()(TextOut& out) const {
  if (format == ReportFormat::Json) {
    out.Put(ReadingsJson{input});
  } else {
    out.Put(ReadingsText{input});
  }
}

}  // namespace bitlens
