#include "cli/completion.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/options.h"

namespace bitlens {
namespace {

// Each shell's script offers every option of the program, Qt's aside, and the display modes.
TEST(CompletionTest, OffersEveryOptionAndTheModesInEachShell) {
  struct Row {
    Shell shell;
    const char* name;
    std::string option_prefix;  // how the script writes an option's name
  };
  const Row rows[] = {
      {Shell::Bash, "bash", "--"}, {Shell::Zsh, "zsh", "'--"}, {Shell::Fish, "fish", "-l "}};
  for (const Row& row : rows) {
    const std::string script = CompletionScript(row.shell);
    for (const Option& option : Options()) {
      const bool qt = option.id == OptionId::QtWithValue || option.id == OptionId::QtFlag;
      const bool offered =
          script.find(row.option_prefix + std::string(option.name)) != std::string::npos;
      EXPECT_EQ(offered, !qt) << row.name << ": " << option.name;
    }
    EXPECT_NE(script.find("hex unsigned signed"), std::string::npos) << row.name;
  }
}

}  // namespace
}  // namespace bitlens
