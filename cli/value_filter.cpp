#include "cli/value_filter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "input/value_reader.h"
#include "numbers/json_text.h"
#include "numbers/number_text.h"
#include "numbers/quoted_argument.h"
#include "numbers/text_out.h"
#include "numbers/utf8.h"

namespace bitlens {
namespace {

// Output gathers to about this much before it is written; a report is under 1 KiB.
constexpr std::size_t kOutputPiece = 64 * 1024;
constexpr std::size_t kInputPiece = 64 * 1024;

// Writes all of `data`, however many calls that takes. The errno of a failure, or 0.
int WriteAll(int output, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(output, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// The first `limit` characters of `text`, a byte that is not UTF-8 counted as one.
std::string_view FirstCharacters(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  for (std::size_t shown = 0; end < text.size() && shown < limit; ++shown) {
    end += std::max<std::size_t>(Utf8SequenceLength(text.substr(end)), 1);
  }
  return text.substr(0, end);
}

}  // namespace

ReadingsWriter::ReadingsWriter(int output, ReportChoices choices)
    : output_(output), choices_(std::move(choices)) {
  buffer_.reserve(kOutputPiece + 1024);
}

void ReadingsWriter::Add(std::uint32_t bits) {
  if (error_ != 0) return;
  const ReadingInput input(bits, choices_.fixed_format, choices_.layout);
  if (!choices_.copy_formats.empty()) {
    for (std::size_t i = 0; i < choices_.copy_formats.size(); ++i) {
      if (i > 0) buffer_ += '\t';
      if (choices_.copy_formats[i] == CopyFormat::Json) {
        // The whole report, so that --q and the bit fields are in it too.
        Append(buffer_, ReadingsJson{input});
        buffer_.pop_back();  // its newline
      } else {
        buffer_ += CopyText(choices_.copy_formats[i], bits);
      }
    }
    buffer_ += '\n';
  } else {
    if (choices_.format == ReportFormat::Text && reports_ > 0) buffer_ += '\n';
    Append(buffer_, ReadingsReport{input, choices_.format});
  }
  ++reports_;
  if (buffer_.size() >= kOutputPiece) Flush();
}

void ReadingsWriter::AddRefused(std::size_t line_number, std::string_view input,
                                std::string_view reason) {
  if (error_ != 0) return;
  if (!choices_.copy_formats.empty()) {
    buffer_ += '\n';
  } else if (choices_.format == ReportFormat::Json) {
    buffer_ += "{\"line\":";
    buffer_ += std::to_string(line_number);
    buffer_ += ",\"input\":";
    Append(buffer_, JsonStringOfBytes{FirstCharacters(input, kMessageCut)});
    buffer_ += ",\"error\":";
    Append(buffer_, JsonString{reason});
    buffer_ += "}\n";
  } else {
    return;
  }
  if (buffer_.size() >= kOutputPiece) Flush();
}

void ReadingsWriter::AddText(std::string_view text) {
  if (error_ == 0) buffer_ += text;
}

bool ReadingsWriter::Flush() {
  if (error_ == 0 && !buffer_.empty()) error_ = WriteAll(output_, buffer_);
  buffer_.clear();
  return error_ == 0;
}

FilterResult FilterValues(int input, ReadingsWriter& writer, std::FILE* messages,
                          const FilterReading& reading) {
  std::size_t line_number = 0;
  std::size_t rounded = 0;
  FilterResult result;
  const auto refuse = [&](std::string_view text, const std::string& reason) {
    ++result.refused;
    writer.AddRefused(line_number, text, reason);
    if (result.refused > kMaxLineMessages) return;
    std::fprintf(messages, "bitlens: line %zu: cannot read %s: %s\n", line_number,
                 QuotedArgument(text, kMessageCut).c_str(), reason.c_str());
  };
  const auto end_line = [&](std::string_view line, bool too_long) {
    ++line_number;
    if (too_long) {
      // The reader's own reason: the longest line is the longest text it takes.
      static_assert(kMaxLineBytes == kMaxValueTextBytes);
      refuse(line, std::string(RefusalReason(ValueRefusal::TooLong)));
      return;
    }
    const ValueRead read = ReadValue(line, reading.options);
    // A line of blanks, or of characters the reader drops, is no value.
    if (read.refusal == ValueRefusal::Empty) return;
    if (read) {
      const auto bits = static_cast<std::uint32_t>(read.bits);  // read at 32 bits
      if (read.rounded && ++rounded <= kMaxLineMessages) {
        std::fprintf(
            messages, "bitlens: line %zu: %s\n", line_number,
            FixedRoundingNote(TrimBlanks(line), *reading.options.fixed_format, bits).c_str());
      }
      writer.Add(reading.order ? Reorder(*reading.order, bits) : bits);
      return;
    }
    // Blanks around the text are no part of what could not be read.
    refuse(TrimBlanks(line), RefusalText(*read.refusal, reading.options.fixed_format));
  };

  const auto piece = std::make_unique<char[]>(kInputPiece);
  // The start of a line that began in an earlier piece, at most kMaxLineBytes of it; a longer
  // line keeps only its start, for the message.
  std::string partial;
  partial.reserve(kMaxLineBytes + 1);
  bool partial_too_long = false;
  while (writer.Flush()) {
    const ssize_t size = ::read(input, piece.get(), kInputPiece);
    if (size < 0) {
      if (errno == EINTR) continue;
      std::fprintf(messages, "bitlens: cannot read the input: %s\n", std::strerror(errno));
      result.input_failed = true;
      break;
    }
    if (size == 0) break;
    std::string_view rest(piece.get(), static_cast<std::size_t>(size));
    while (!rest.empty() && writer.Error() == 0) {
      const std::size_t newline = rest.find('\n');
      const std::string_view segment = rest.substr(0, newline);
      if (partial.empty() && !partial_too_long && newline != std::string_view::npos) {
        // The whole line lies in this piece: read it where it is.
        end_line(segment.substr(0, std::min(segment.size(), kMaxLineBytes + 1)),
                 segment.size() > kMaxLineBytes);
      } else {
        const std::size_t room = kMaxLineBytes + 1 - partial.size();
        partial.append(segment.substr(0, room));
        if (partial.size() > kMaxLineBytes) {
          partial.resize(kMaxLineBytes);
          partial_too_long = true;
        }
        if (newline == std::string_view::npos) break;
        end_line(partial, partial_too_long);
        partial.clear();
        partial_too_long = false;
      }
      rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
    }
  }
  if (writer.Error() == 0 && !result.input_failed && (!partial.empty() || partial_too_long)) {
    end_line(partial, partial_too_long);
  }
  // Once the reader of the output has gone, nobody waits for a count of what it missed.
  if (!writer.Flush() && writer.Error() == EPIPE) return result;
  if (result.refused > kMaxLineMessages) {
    const std::size_t more = result.refused - kMaxLineMessages;
    std::fprintf(messages, "bitlens: and %zu more %s\n", more,
                 more == 1 ? "line could not be read" : "lines could not be read");
  }
  if (rounded > kMaxLineMessages) {
    const std::size_t more = rounded - kMaxLineMessages;
    std::fprintf(messages, "bitlens: and %zu more %s\n", more,
                 more == 1 ? "line was rounded" : "lines were rounded");
  }
  return result;
}

}  // namespace bitlens
