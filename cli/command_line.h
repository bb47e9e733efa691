#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/field.h"

// The program's command line, read into what it asks for. Plain C++: the small command-line
// program and the window program both read their arguments with it.
namespace bitlens {

// What the command line asks the program to do.
enum class Action {
  Window,   // open the window, with the first value if one was given
  Print,    // print the readings of the values (--print, --json)
  Output,   // print `output` and exit: --help, --help-all, --version
  Refused,  // print `message` on standard error and exit with status 2
};

// A value from the command line, read once.
struct ValueArgument {
  std::uint32_t bits = 0;
  // "-" with --print: the values are the lines of standard input, read in its place.
  bool standard_input = false;
};

struct CommandLine {
  Action action = Action::Window;
  bool json = false;
  DisplayMode mode = DisplayMode::Hex;
  // In the order given.
  std::vector<ValueArgument> values;
  // Action::Output: the text for standard output. Action::Refused: the lines for standard
  // error, each ending in '\n'.
  std::string output;
  std::string message;
};

// The exit status of a refused command line or value.
inline constexpr int kRefusedStatus = 2;

// Reads `arguments`, argv[0] included. Refuses an unknown option, an option without its value,
// an unknown --mode, a value it cannot read (ReadValue, bare digits decimal) or more than one
// value for the window, with a message naming what and why; every value is read before anything
// is printed or shown. --help and --help-all give their text (the latter with Qt's options),
// --version the version line.
//
// An argument that starts with "-" and a digit or ".", or is "-inf", "-infinity" or "-nan" in
// any case, is a value, not an option. The long options are taken after one dash too, as Qt's
// are written ("-platform xcb"); Qt's options are accepted and otherwise ignored, as the window
// program gives the same arguments to QApplication.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

// The text of --help, or of --help-all with `all`.
std::string HelpText(bool all);

}  // namespace bitlens
