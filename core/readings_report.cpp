/*
 * Writes every reading that applies to the input, either as labelled lines or as one JSON object.
 * Both walk the same Readings() list in its order, and each reading states which outputs it serves
 * and writes its own text into the shared TextOut.
 */
#include "core/readings_report.h"

#include "core/number_text.h"
#include "core/text_out.h"

namespace bitlens {

void AppendReadingsText(std::string& text, const ReadingInput& input) {
  TextOut out(text);
  out.Put("0x");
  out.PutWith(8, [&](char* at) { return PutHexDigits(at, input.bits, 8); });
  out.Put('\n');
  for (const Reading& reading : Readings()) {
    if (!Has(reading.outputs, Output::Print) || !reading.AppliesTo(input)) continue;
    if (reading.label.empty()) {
      reading.text(out, input);  // a block writes its own lines
      continue;
    }
    AppendPrintedLabel(out.String(), reading.label);
    reading.text(out, input);
    out.Put('\n');
  }
}

void AppendReadingsJson(std::string& text, const ReadingInput& input) {
  TextOut out(text);
  // The first member opens the object, and each later one is preceded by a comma.
  char separator = '{';
  for (const Reading& reading : Readings()) {
    if (!Has(reading.outputs, Output::Json) || !reading.AppliesTo(input)) continue;
    const bool quoted = reading.json == nullptr;  // the text is the value, as a string
    // Five characters beyond the key are reserved: the separator, two quotes, the colon and the
    // optional opening quote.
    out.Write(reading.key.size() + 5, [&](TextCursor& to) {
      to.Put(separator);
      to.Put('"');
      to.Put(reading.key);
      to.Put("\":");
      if (quoted) to.Put('"');
    });
    if (quoted) {
      reading.text(out, input);
      out.Put('"');
    } else {
      reading.json(out, input);
    }
    separator = ',';
  }
  out.Put("}\n");
}

void AppendReadings(std::string& out, const ReadingInput& input, ReportFormat format) {
  if (format == ReportFormat::Json) {
    AppendReadingsJson(out, input);
  } else {
    AppendReadingsText(out, input);
  }
}

}  // namespace bitlens
