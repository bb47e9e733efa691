#include "readings/readings_report.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "numbers/number_text.h"
#include "numbers/text_out.h"
#include "numbers/width.h"

namespace bitlens {
namespace {

// The printed lines of `readings`, a reading of parts as the lines of its parts.
void PutLines(TextOut& out, std::span<const Reading> readings, const ReadingInput& input) {
  for (const Reading& reading : readings) {
    if (!Has(reading.outputs, Output::Print) || !reading.AppliesTo(input, Output::Print)) continue;
    if (reading.parts != nullptr) {
      PutLines(out, reading.parts(input.width), input);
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
  out.Put(HexDigits{input.value, HexDigitCount(input.width)});
  if (input.width != 32) {
    out.Put(" (");
    out.PutNumber(input.width);
    out.Put(" bits)");
  }
  out.Put('\n');
  PutLines(out, Readings(input.width), input);
}

void ReadingsJson::operator()(TextOut& out) const {
  // Each width's object is made when a value of that width is first written; a run writes
  // values of one width.
  static std::array<std::unique_ptr<JsonObject>, 65> objects;
  std::unique_ptr<JsonObject>& object = objects[static_cast<std::size_t>(input.width)];
  if (!object) object = std::make_unique<JsonObject>(Readings(input.width), input.width);
  object->Write(out, input);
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
