#include "cli/value_filter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "core/number_text.h"
#include "core/value_argument.h"
#include "core/value_reader.h"

namespace bitlens {
namespace {

// Output gathers to about this much before it is written; a report is under 1 KiB.
constexpr std::size_t kOutputPiece = 64 * 1024;
constexpr std::size_t kInputPiece = 64 * 1024;

bool IsBlankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), IsBlank); }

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

}  // namespace

ReadingsWriter::ReadingsWriter(int output, ReportFormat format) : output_(output), format_(format) {
  buffer_.reserve(kOutputPiece + 1024);
}

void ReadingsWriter::Add(std::uint32_t bits) {
  if (error_ != 0) return;
  if (format_ == ReportFormat::Text && reports_ > 0) buffer_ += '\n';
  AppendReadings(buffer_, ReadingInput{bits}, format_);
  ++reports_;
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

FilterResult FilterValues(int input, ReadingsWriter& writer, std::FILE* messages) {
  std::size_t line_number = 0;
  FilterResult result;
  const auto end_line = [&](std::string_view line, bool too_long) {
    ++line_number;
    if (too_long) {
      std::fprintf(messages, "bitlens: line %zu: longer than %zu bytes: %s\n", line_number,
                   kMaxLineBytes, QuotedArgument(line, kMessageCut).c_str());
      ++result.refused;
      return;
    }
    if (IsBlankLine(line)) return;
    const ValueRead read = ReadValue(line);
    if (read) {
      writer.Add(read.bits);
      return;
    }
    // Blanks around the text are no part of what could not be read.
    const auto first = std::find_if_not(line.begin(), line.end(), IsBlank);
    const auto last = std::find_if_not(line.rbegin(), line.rend(), IsBlank).base();
    const std::string_view reason = RefusalReason(*read.refusal);
    std::fprintf(messages, "bitlens: line %zu: cannot read %s: %.*s\n", line_number,
                 QuotedArgument(std::string_view(first, last), kMessageCut).c_str(),
                 static_cast<int>(reason.size()), reason.data());
    ++result.refused;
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
  writer.Flush();
  return result;
}

}  // namespace bitlens
