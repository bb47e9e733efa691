#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/value_reader.h"
#include "layout/bit_field.h"
#include "numbers/byte_order.h"
#include "numbers/fixed_point.h"
#include "readings/copy_format.h"
#include "readings/readings_report.h"

// The readings of a stream of values: the program's --print mode. POSIX I/O.
namespace bitlens {

// What is written of each value.
struct ReportChoices {
  ReportFormat format = ReportFormat::Text;
  // When not empty, each value is one line of these copy formats split by tabs, in place of
  // the report (`format` is then ignored).
  std::vector<CopyFormat> copy_formats = {};
  // The bits of every value, 1 to 64.
  int width = 32;
  // Optional readings: a fixed-point format, and bit fields (not owned; outlives the writer).
  std::optional<FixedFormat> fixed_format = std::nullopt;
  const RegisterLayout* layout = nullptr;
};

// Gathers reports and writes them to a file descriptor in large pieces, so the output costs
// few system calls; text blocks get a blank line between them. Once a write fails, everything
// later is dropped and Error() tells why.
class ReadingsWriter {
 public:
  ReadingsWriter(int output, ReportChoices choices);
  ReadingsWriter(const ReadingsWriter&) = delete;
  ReadingsWriter& operator=(const ReadingsWriter&) = delete;

  // Appends the report of `bits`, a value of the chosen width; writes out what has gathered
  // once it is large.
  void Add(std::uint64_t bits);
  // Appends the line that stands in the output for line `line_number` of the input, which
  // could not be read for `reason`: with JSON an object of the line's number, its text (cut
  // to kMessageCut characters, bytes that are not UTF-8 as \u00XX) and the reason; with copy
  // formats an empty line; nothing with the text report.
  void AddRefused(std::size_t line_number, std::string_view input, std::string_view reason);
  // Appends `text` as it is (the help, the version).
  void AddText(std::string_view text);
  // Writes out everything gathered. False when a write has failed, now or before.
  bool Flush();
  // The errno of the failed write (EPIPE when the reader has gone), or 0.
  int Error() const { return error_; }

 private:
  int output_;
  ReportChoices choices_;
  std::string buffer_;
  std::size_t reports_ = 0;
  int error_ = 0;
};

// The longest line FilterValues reads, its newline not counted.
inline constexpr std::size_t kMaxLineBytes = 4096;

// The most messages FilterValues writes of each kind, refused lines and rounded ones; one
// line at the end counts the rest, so a wrong input cannot flood the terminal.
inline constexpr std::size_t kMaxLineMessages = 100;

// How the lines are read.
struct FilterReading {
  ValueReadOptions options = {};
  // Applied to every value read, before the writer sees it.
  std::optional<ByteOrder> order = std::nullopt;
};

// Why a value was not read with `options`, for a message on the command line: RefusalText, but
// for a whole number too wide for the width the width it needs, "needs 33 bits: add --width 33
// or more".
std::string ValueRefusalText(const ValueRead& read, const ValueReadOptions& options);

struct FilterResult {
  // The lines refused.
  std::size_t refused = 0;
  // Whether reading stopped because the input could not be read (a message said why).
  bool input_failed = false;
};

// Reads `input` to its end, one value a line (ReadValue with `reading.options`, then put in
// `reading.order`), and adds the readings of each to `writer`, flushing it whenever the input
// has to be waited for, so a person typing values sees each report at once. A line that
// ReadValue finds empty (blanks, wide blanks and dropped characters only) is skipped. A line
// that cannot be read gives one line on `messages` with its number (from 1), its text (60
// characters at most, escaped) and the reason (with a fixed-point format's range when beyond
// it), writer.AddRefused in the output, and reading goes on; a line longer than kMaxLineBytes
// is refused alike, and memory stays bounded whatever the input holds. A number rounded to a
// fixed-point step gives a note with its line number. After kMaxLineMessages of a kind, the
// rest are counted in one line at the end: "bitlens: and N more lines could not be read" (or
// "were rounded"; "1 more line"). Stops early when the writer fails or the input cannot be
// read; once the output's reader has gone (EPIPE), nothing more is written to `messages`.
FilterResult FilterValues(int input, ReadingsWriter& writer, std::FILE* messages,
                          const FilterReading& reading = {});

}  // namespace bitlens
