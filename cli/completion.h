#pragma once

#include <string>

// Shell completion for bitlens, made from the one list of options, so that it cannot drift from
// what the parser takes.
namespace bitlens {

enum class Shell { Bash, Zsh, Fish };

// The whole completion script for `shell`: the program's options (not Qt's), and the values of
// those that take one of a fixed set (--mode, --format, --order, --q) or a file.
std::string CompletionScript(Shell shell);

}  // namespace bitlens
