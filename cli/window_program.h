#pragma once

#include <string>
#include <vector>

// The window program, bitlens-window: a program of its own, so that a command line that needs
// no window never loads Qt.
namespace bitlens {

// The window program's path: beside the running program first (as in the build tree), else at
// its installed place relative to the running program (BITLENS_WINDOW_PROGRAM, e.g.
// "../lib/bitlens/bitlens-window"). Empty when the running program cannot be found.
std::string WindowProgramPath();

// Replaces this process with the window program, given `arguments` (WindowFormArguments; argv[0]
// as this program was given it, so Qt names the application after it). Returns only when it
// could not be started, having said why on standard error; gives the exit status. A command line
// refused while its layout was left to the window program (`refusal`, CommandLine::message) is
// then refused as it stands, the layout unread, rather than said to want a window.
int ExecWindowProgram(const std::vector<std::string>& arguments, const std::string& refusal = {});

}  // namespace bitlens
