#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/readings_report.h"

// The readings of a stream of values: the program's --print mode. POSIX I/O.
namespace bitlens {

// Gathers reports and writes them to a file descriptor in large pieces, so the output costs
// few system calls; text blocks get a blank line between them. Once a write fails, everything
// later is dropped and Error() tells why.
class ReadingsWriter {
 public:
  ReadingsWriter(int output, ReportFormat format);
  ReadingsWriter(const ReadingsWriter&) = delete;
  ReadingsWriter& operator=(const ReadingsWriter&) = delete;

  // Appends the report of `bits`; writes out what has gathered once it is large.
  void Add(std::uint32_t bits);
  // Appends `text` as it is (the help, the version).
  void AddText(std::string_view text);
  // Writes out everything gathered. False when a write has failed, now or before.
  bool Flush();
  // The errno of the failed write (EPIPE when the reader has gone), or 0.
  int Error() const { return error_; }

 private:
  int output_;
  ReportFormat format_;
  std::string buffer_;
  std::size_t reports_ = 0;
  int error_ = 0;
};

// The longest line FilterValues reads, its newline not counted.
inline constexpr std::size_t kMaxLineBytes = 4096;

struct FilterResult {
  // The lines refused.
  std::size_t refused = 0;
  // Whether reading stopped because the input could not be read (a message said why).
  bool input_failed = false;
};

// Reads `input` to its end, one value a line (ReadValue, bare digits decimal), and adds the
// readings of each to `writer`, flushing it whenever the input has to be waited for, so a person
// typing values sees each report at once. Lines of blanks are skipped. A line that cannot be
// read gives one line on `messages` with its number (from 1), its text (60 characters at most)
// and the reason, and reading goes on; a line longer than kMaxLineBytes is refused as such, and
// memory stays bounded whatever the input holds. Stops early when the writer fails or the input
// cannot be read.
FilterResult FilterValues(int input, ReadingsWriter& writer, std::FILE* messages);

}  // namespace bitlens
