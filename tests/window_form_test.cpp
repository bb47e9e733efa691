// What bitlens hands the window program: the window gets what the command line read, and the
// layout's files are read once, by the window program.

#include "cli/window_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/command_line.h"
#include "cli/layout_choice.h"

namespace bitlens {
namespace {

const std::string kLayout = BITLENS_TEST_DATA "/gpio.layout";
const std::string kSvd = BITLENS_TEST_DATA "/svd/basic.svd";

std::vector<const char*> Argv(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return argv;
}

std::vector<std::string> FieldNames(const std::optional<RegisterLayout>& layout) {
  std::vector<std::string> names;
  if (layout) {
    for (const BitField& field : layout->fields()) names.push_back(field.name);
  }
  return names;
}

// The window program's reading of the form gives what the parser gives when it reads the
// layout itself: the mode, the value (the layout's reset value without one), the layout, and
// the user's arguments for QApplication.
TEST(WindowFormTest, HandsTheWindowWhatTheCommandLineRead) {
  const std::vector<std::vector<std::string>> rows = {
      {"bitlens"},
      {"./bitlens", "0x3F800000", "--mode", "SIGNED"},
      {"bitlens", "--q", "16.16", "-1.00001", "-platform", "offscreen"},
      {"bitlens", "--mode=unsigned", "--order", "dcba", "0"},
      {"bitlens", "--svd", kSvd, "--register", "gpioa.moder"},
      {"bitlens", "--svd", kSvd, "--register", "GPIOA.MODER", "--order", "badc", "1"},
      {"bitlens", "--layout", kLayout, "--field", " 15:8 ", "--style", "fusion", "7"},
      {"bitlens", "--field", "3:0", "--field=31", "-mode", "signed", "--", "-5"},
  };
  for (const std::vector<std::string>& row : rows) {
    std::string joined;
    for (const std::string& argument : row) joined += argument + " ";
    SCOPED_TRACE(joined);
    const std::vector<const char*> argv = Argv(row);
    const CommandLine read_here = ParseCommandLine(argv);
    const CommandLine line = ParseCommandLine(argv, LayoutReading::ByWindow);
    ASSERT_EQ(read_here.action, Action::Window) << read_here.message;
    ASSERT_EQ(line.action, Action::Window) << line.message;
    EXPECT_FALSE(line.layout) << "the layout is left to the window program";

    const std::vector<std::string> arguments = WindowFormArguments(line, argv);
    const std::optional<WindowForm> form = ReadWindowForm(Argv(arguments));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->mode, read_here.mode);
    EXPECT_EQ(form->notes, read_here.notes);
    std::optional<RegisterLayout> layout;
    if (!form->layout.empty()) {
      auto loaded = LoadLayout(form->layout);
      ASSERT_TRUE(std::holds_alternative<std::optional<RegisterLayout>>(loaded));
      layout = std::get<std::optional<RegisterLayout>>(loaded);
    }
    EXPECT_EQ(FieldNames(layout), FieldNames(read_here.layout));
    std::optional<std::uint32_t> value = form->value;
    if (!value && layout) value = layout->reset_value();
    std::optional<std::uint32_t> expected;
    if (!read_here.values.empty()) expected = read_here.values.front().bits;
    EXPECT_EQ(value, expected);

    std::vector<std::string> qt_arguments(arguments.begin() + form->qt_arguments + 1,
                                          arguments.end());
    EXPECT_EQ(arguments.front(), row.front());
    EXPECT_EQ(qt_arguments, std::vector<std::string>(row.begin() + 1, row.end()));
  }
}

// A file is not read for the window, but its refusal still comes before a value's, as when it
// is read; for printing it is read as before.
TEST(WindowFormTest, LeavesTheLayoutFilesToTheWindowProgram) {
  const std::string missing = "bitlens: /no/such.layout: cannot open: No such file or directory\n";
  const auto parse = [](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "bitlens");
    return ParseCommandLine(Argv(arguments), LayoutReading::ByWindow);
  };
  const CommandLine window = parse({"--layout", "/no/such.layout", "--field", "3:0", "1"});
  EXPECT_EQ(window.action, Action::Window);
  EXPECT_EQ(window.layout_choice.layout_file, "/no/such.layout");
  EXPECT_EQ(window.layout_choice.fields, std::vector<std::string>{"3:0"});
  EXPECT_EQ(parse({"--layout", "/no/such.layout", "zz"}).message, missing);
  EXPECT_EQ(parse({"--layout", "/no/such.layout", "1", "2"}).message, missing);
  EXPECT_EQ(parse({"--layout", "/no/such.layout", "--print", "1"}).message, missing);
  EXPECT_EQ(parse({"--layout", kLayout, "zz"}).message,
            "bitlens: cannot read \"zz\": not a number\nTry 'bitlens --help' for more.\n");
}

TEST(WindowFormTest, RefusesArgumentsNotInTheForm) {
  const std::string mark = kWindowFormMark;
  const std::vector<std::vector<std::string>> rows = {
      {"bitlens-window"},
      {"bitlens-window", "0x1", "--mode", "signed"},
      {"bitlens-window", mark, "mode", "hex"},
      {"bitlens-window", mark, "--"},
      {"bitlens-window", mark, "mode", "octal", "--"},
      {"bitlens-window", mark, "mode", "hex", "value", "", "--"},
      {"bitlens-window", mark, "mode", "hex", "value", "xyz", "--"},
      {"bitlens-window", mark, "mode", "hex", "value", "100000000", "--"},
      {"bitlens-window", mark, "mode", "hex", "colour", "red", "--"},
      {"bitlens-window", mark, "mode", "hex", "layout"},
  };
  for (const std::vector<std::string>& row : rows) {
    EXPECT_FALSE(ReadWindowForm(Argv(row))) << row.back();
  }
}

}  // namespace
}  // namespace bitlens
