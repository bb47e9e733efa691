// Writes the shell completion scripts at build time, from the command line's one list of
// options: make_completions BASH_FILE ZSH_FILE FISH_FILE.
#include <cstdio>
#include <fstream>

#include "cli/completion.h"

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fputs("usage: make_completions BASH_FILE ZSH_FILE FISH_FILE\n", stderr);
    return 2;
  }
  const bitlens::Shell shells[] = {bitlens::Shell::Bash, bitlens::Shell::Zsh, bitlens::Shell::Fish};
  for (int i = 0; i < 3; ++i) {
    std::ofstream file(argv[i + 1]);
    file << bitlens::CompletionScript(shells[i]);
    if (!file) {
      std::fprintf(stderr, "make_completions: cannot write %s\n", argv[i + 1]);
      return 1;
    }
  }
  return 0;
}
