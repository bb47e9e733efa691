#include <span>

#include "cli/command_line.h"
#include "cli/run_without_window.h"
#include "cli/window_form.h"
#include "cli/window_program.h"

int main(int argc, char* argv[]) {
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  const bitlens::CommandLine line = bitlens::ParseCommandLine(arguments);
  if (line.action != bitlens::Action::Window) return bitlens::RunWithoutWindow(line);
  // Decided before any file is opened: the window program alone reads the layout's files.
  return bitlens::ExecWindowProgram(bitlens::WindowFormArguments(line, arguments), line.message);
}
