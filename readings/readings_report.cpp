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

// A JSON reading's start: the separator, its key and a colon, and a quote when its text is its
// value, padded so that it is copied in one store of fixed size. A line has twenty of them.
constexpr std::size_t kJsonPrefixRoom = 32;

struct JsonRow {
  const Reading* reading;
  bool quoted;  // the text is the value, as a string
  std::array<char, kJsonPrefixRoom> prefix;
  std::size_t size;
};

std::vector<JsonRow> MakeJsonRows() {
  std::vector<JsonRow> rows;
  for (const Reading& reading : Readings()) {
    if (!Has(reading.outputs, Output::Json)) continue;
    JsonRow row{&reading, reading.json == nullptr && reading.parts == nullptr, {}, 0};
    std::string prefix = ",\"" + std::string(reading.key) + "\":" + (row.quoted ? "\"" : "");
    if (prefix.size() > kJsonPrefixRoom) std::abort();  // a key far longer than any: a fault
    std::copy(prefix.begin(), prefix.end(), row.prefix.begin());
    row.size = prefix.size();
    rows.push_back(row);
  }
  return rows;
}

const std::vector<JsonRow>& JsonRows() {
  static const std::vector<JsonRow> rows = MakeJsonRows();
  return rows;
}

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
  out.PutWith(8, [&](char* at) { return PutHexDigits(at, input.bits, 8); });
  out.Put('\n');
  PutLines(out, Readings(), input);
}

void AppendReadingsJson(std::string& text, const ReadingInput& input) {
  TextOut out(text);
  char separator = '{';
  for (const JsonRow& row : JsonRows()) {
    const Reading& reading = *row.reading;
    if (!reading.AppliesTo(input, Output::Json)) continue;
    out.PutWith(kJsonPrefixRoom, [&](char* at) {
      std::memcpy(at, row.prefix.data(), kJsonPrefixRoom);
      *at = separator;
      return at + row.size;
    });
    if (row.quoted) {
      reading.text(out, input);
      out.Put('"');
    } else if (reading.parts != nullptr) {
      WriteJsonObject(out, reading.parts(), input);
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
