#pragma once

#include "cli/command_line.h"

// What the command line asks for that needs no window, done with plain POSIX I/O.
namespace bitlens {

// Exit statuses besides 0 and kRefusedStatus: a refused line of standard input, an input that
// could not be read, or output that could not be written.
inline constexpr int kFailureStatus = 1;

// Does what `line` asks for unless it is Action::Window: prints the readings of its values
// (with "-" the lines of standard input), the help or the version on standard output, or a
// refusal's message on standard error. Gives the exit status: kRefusedStatus for a refused
// command line; kFailureStatus for a refused line of standard input, an input that could not be
// read, or output that could not be written (said on standard error); else 0. A closed output
// pipe ends the output quietly, with 0.
int RunWithoutWindow(const CommandLine& line);

}  // namespace bitlens
