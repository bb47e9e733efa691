#include <span>

#include "cli/command_line.h"
#include "cli/run_without_window.h"
#include "cli/window_program.h"

int main(int argc, char* argv[]) {
  const bitlens::CommandLine line =
      bitlens::ParseCommandLine(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  if (line.action == bitlens::Action::Window) return bitlens::ExecWindowProgram(argv);
  return bitlens::RunWithoutWindow(line);
}
