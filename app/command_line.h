#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/field.h"

// The program's command line: the value and mode the window opens with, or the readings printed
// without a window.
namespace bitlens {

struct CommandLine {
  bool print = false;
  bool json = false;
  DisplayMode mode = DisplayMode::Hex;
  // In the order given; "-" stands for the standard input.
  QStringList values;
};

// Reads the command line. Answers --help and --version itself, and refuses a wrong command line
// or a value it cannot read with one line on standard error and exit status 2: every value is
// read before anything is printed or shown.
CommandLine parseCommandLine(int argc, char* argv[]);

// A value already accepted by parseCommandLine, as its bits.
std::optional<std::uint32_t> readValue(const QString& text);

// --print: the readings of the values, or of the lines of standard input, on standard output.
// Gives the exit status: 1 when a line was refused or the output failed (a closed pipe ends the
// output quietly), else 0.
int printReadings(const CommandLine& line);

}  // namespace bitlens
