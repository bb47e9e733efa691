#include "cli/run_without_window.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "cli/value_filter.h"

namespace bitlens {
namespace {

// The status once everything has been written, or why writing failed.
int Finish(ReadingsWriter& writer, int status) {
  writer.Flush();
  if (writer.Error() != 0 && writer.Error() != EPIPE) {
    std::fprintf(stderr, "bitlens: cannot write the output: %s\n", std::strerror(writer.Error()));
    return kFailureStatus;
  }
  return status;
}

int PrintReadings(const CommandLine& line) {
  std::fputs(line.notes.c_str(), stderr);
  ReadingsWriter writer(STDOUT_FILENO,
                        {.format = line.json ? ReportFormat::Json : ReportFormat::Text,
                         .copy_formats = line.formats,
                         .width = line.width,
                         .fixed_format = line.fixed_format,
                         .layout = line.layout ? &*line.layout : nullptr});
  const FilterReading reading{.options = ReadOptions(line), .order = line.order};
  bool failed = false;
  if (line.values.empty()) {
    const FilterResult result = FilterValues(STDIN_FILENO, writer, stderr, reading);
    failed = result.refused > 0 || result.input_failed;
  }
  for (const ValueArgument& value : line.values) {
    if (value.standard_input) {
      const FilterResult result = FilterValues(STDIN_FILENO, writer, stderr, reading);
      failed = failed || result.refused > 0 || result.input_failed;
    } else {
      writer.Add(value.bits);
    }
    if (writer.Error() != 0) break;
  }
  return Finish(writer, failed ? kFailureStatus : 0);
}

}  // namespace

int RunWithoutWindow(const CommandLine& line) {
  // A closed output pipe makes a write fail with EPIPE, which ends the program quietly,
  // rather than a signal that ends it at once.
  std::signal(SIGPIPE, SIG_IGN);
  switch (line.action) {
    case Action::Refused:
      std::fputs(line.message.c_str(), stderr);
      return kRefusedStatus;
    case Action::Output: {
      std::fputs(line.notes.c_str(), stderr);  // registers --list leaves out
      ReadingsWriter writer(STDOUT_FILENO, {});
      writer.AddText(line.output);
      return Finish(writer, 0);
    }
    case Action::Print:
      return PrintReadings(line);
    case Action::Window:
      break;
  }
  return 0;
}

}  // namespace bitlens
