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
    auto started = StartWindow(*form);
    ASSERT_TRUE(std::holds_alternative<WindowStart>(started));
    const WindowStart& start = std::get<WindowStart>(started);
    EXPECT_EQ(FieldNames(start.layout), FieldNames(read_here.layout));
    std::optional<std::uint32_t> expected;
    if (!read_here.values.empty()) expected = read_here.values.front().bits;
    EXPECT_EQ(start.value, expected);

    std::vector<std::string> qt_arguments(arguments.begin() + form->qt_arguments + 1,
                                          arguments.end());
    EXPECT_EQ(arguments.front(), row.front());
    EXPECT_EQ(qt_arguments, std::vector<std::string>(row.begin() + 1, row.end()));
  }
}

// bitlens opens no file for the window, yet the user sees the refusal bitlens would give were
// it to read the layout: the layout's own first, then a value's. A missing file that bitlens
// read would refuse the line before the window program is started.
TEST(WindowFormTest, LeavesEveryRefusalOfTheLayoutToTheWindowProgram) {
  const std::string missing = "/no/such.layout";
  const std::vector<std::vector<std::string>> rows = {
      {"--layout", missing, "1"},
      {"--layout", missing, "zz"},
      {"--layout", missing, "1", "2"},
      {"--layout", missing, "--q", "16.16", "1.00001", "zz"},
      {"--svd", missing, "--register", "a.b", "1", "2"},
      {"--svd", kSvd, "--register", "no.such", "zz"},
      {"--svd", kSvd, "zz"},
      {"--field", "3:0", "--field", "2", "zz"},
      {"--field", "40", "1"},
      {"--layout", kLayout, "zz"},
      {"--layout", kLayout, "--field", "3:0", "1", "2"},
      {"--svd", kSvd, "--register", "gpioa.moder", "zz"},
  };
  for (std::vector<std::string> row : rows) {
    row.insert(row.begin(), "bitlens");
    SCOPED_TRACE(row[2] + " " + row.back());
    const std::vector<const char*> argv = Argv(row);
    const CommandLine read_here = ParseCommandLine(argv);
    ASSERT_EQ(read_here.action, Action::Refused);
    const CommandLine line = ParseCommandLine(argv, LayoutReading::ByWindow);
    ASSERT_EQ(line.action, Action::Window) << line.message;
    const std::vector<std::string> arguments = WindowFormArguments(line, argv);
    const std::optional<WindowForm> form = ReadWindowForm(Argv(arguments));
    ASSERT_TRUE(form);
    auto started = StartWindow(*form);
    ASSERT_TRUE(std::holds_alternative<LayoutRefusal>(started));
    EXPECT_EQ(std::get<LayoutRefusal>(started).message, read_here.message);
  }

  // Without a layout, a refused value needs no window program.
  const std::vector<const char*> argv = {"bitlens", "--mode", "signed", "zz"};
  EXPECT_EQ(ParseCommandLine(argv, LayoutReading::ByWindow).message,
            "bitlens: cannot read \"zz\": not a number\nTry 'bitlens --help' for more.\n");
  EXPECT_EQ(ParseCommandLine(argv, LayoutReading::ByWindow).action, Action::Refused);
  // Printing reads the layout itself, as there is no window program to read it.
  const std::vector<const char*> print = {"bitlens", "--layout", "/no/such.layout", "--print", "1"};
  EXPECT_EQ(ParseCommandLine(print, LayoutReading::ByWindow).message,
            "bitlens: /no/such.layout: cannot open: No such file or directory\n");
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
