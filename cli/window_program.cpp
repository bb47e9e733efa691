/*
 * Finds the window program beside the running executable and replaces this process with it.
 * WindowProgramPath looks for bitlens-window in the executable's directory, else joins that
 * directory with BITLENS_WINDOW_PROGRAM; ExecWindowProgram returns only when execv fails.
 */
#include "cli/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/command_line.h"
#include "cli/run_without_window.h"

namespace bitlens {
namespace {

constexpr const char* kBesideName = "bitlens-window";

// The directory of the running program, with its last '/', or empty.
std::string ProgramDirectory() {
  std::string path(4096, '\0');
  const ssize_t size = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink writes no terminator, and a result that fills the whole buffer may be cut short, so
  // it counts as not found.
  if (size <= 0 || static_cast<std::size_t>(size) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(size));
  // Keeps the last slash: "/usr/bin/bitlens" gives "/usr/bin/"; with no slash, npos + 1 is 0 and
  // the result is empty.
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::string WindowProgramPath() {
  const std::string directory = ProgramDirectory();
  if (directory.empty()) return {};
  std::string beside = directory + kBesideName;
  if (::access(beside.c_str(), X_OK) == 0) return beside;
  return directory + BITLENS_WINDOW_PROGRAM;
}

int ExecWindowProgram(const std::vector<std::string>& arguments, const std::string& refusal) {
  const std::string path = WindowProgramPath();
  const auto refused = [&refusal] {
    std::fputs(refusal.c_str(), stderr);
    return kRefusedStatus;
  };
  if (path.empty()) {
    // A carried refusal is said instead of the window failure, with kRefusedStatus.
    if (!refusal.empty()) return refused();
    std::fprintf(stderr, "bitlens: cannot open the window: cannot find the running program: %s\n",
                 std::strerror(errno));
    return kFailureStatus;
  }
  std::vector<char*> argv;
  // execv takes char*; the strings in `arguments` outlive the call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  if (!refusal.empty()) return refused();
  std::fprintf(stderr, "bitlens: cannot open the window: cannot start %s: %s\n", path.c_str(),
               std::strerror(errno));
  return kFailureStatus;
}

}  // namespace bitlens
