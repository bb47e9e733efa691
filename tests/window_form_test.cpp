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

// BITLENS_TEST_DATA is a macro that names the test data directory.
const std::string kLayout = BITLENS_TEST_DATA "/gpio.layout";
const std::string kSvd = BITLENS_TEST_DATA "/svd/basic.svd";

// The pointers point into `arguments`, so that vector must outlive the result.
std::vector<const char*> Argv(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return argv;
}

// Gives the field names in the layout's order, or an empty list when there is no layout.
std::vector<std::string> FieldNames(const std::optional<RegisterLayout>& layout) {
  std::vector<std::string> names;
  if (layout) {
    for (const BitField& field : layout->fields()) names.push_back(field.name);
  }
  return names;
}

// The window program's reading of the form gives the window what the command line asks for:
// the mode, the value (the layout's reset value without one), the layout, the notes, and the
// user's arguments for QApplication.
TEST(WindowFormTest, HandsTheWindowWhatTheCommandLineRead) {
  // `value` is nullopt when the window gets no value; `notes` is the text printed before the
  // window starts.
  struct Row {
    std::vector<std::string> arguments;
    std::optional<std::uint32_t> value;
    DisplayMode mode = DisplayMode::Hex;
    std::vector<std::string> fields = {};
    std::string notes = "";
  };
  const std::vector<std::string> gpio = {"ENABLE", "PULL", "SPEED", "MODE"};
  const std::vector<std::string> moder = {"LOCK", "SPEED", "MODE1", "MODE0"};
  // In the Q16.16 row, -1.00001 times 65536 is -65536.655…, which rounds to -65537 and is stored
  // as 0xFFFEFFFF; the note gives the value that is kept. The "--" in the last row makes "-5" a
  // value, 0xFFFFFFFB. The padded " 15:8 " joins the layout's fields under the name "15:8".
  const Row rows[] = {
      {{"bitlens"}, std::nullopt},
      {{"./bitlens", "0x3F800000", "--mode", "SIGNED"}, 0x3F800000, DisplayMode::DecimalSigned},
      {{"bitlens", "--q", "16.16", "-1.00001", "-platform", "offscreen"},
       0xFFFEFFFF,
       DisplayMode::Hex,
       {},
       "bitlens: -1.00001 is -1.0000152587890625 in Q16.16\n"},
      {{"bitlens", "--mode=unsigned", "--order", "dcba", "0"}, 0, DisplayMode::DecimalUnsigned},
      {{"bitlens", "--svd", kSvd, "--register", "gpioa.moder"},
       0xABFFFFFF,
       DisplayMode::Hex,
       moder},
      {{"bitlens", "--svd", kSvd, "--register", "GPIOA.MODER", "--order", "badc", "1"},
       0x00000100,
       DisplayMode::Hex,
       moder},
      {{"bitlens", "--layout", kLayout}, std::nullopt, DisplayMode::Hex, gpio},
      {{"bitlens", "--layout", kLayout, "--field", " 15:8 ", "--style", "fusion", "7"},
       7,
       DisplayMode::Hex,
       {"ENABLE", "15:8", "PULL", "SPEED", "MODE"}},
      {{"bitlens", "--field", "3:0", "--field=31", "-mode", "signed", "--", "-5"},
       0xFFFFFFFB,
       DisplayMode::DecimalSigned,
       {"31", "3:0"}},
  };
  // Each row goes the whole way: parse, build the form's arguments, read the form back, then start
  // the window.
  for (const Row& row : rows) {
    std::string joined;
    for (const std::string& argument : row.arguments) joined += argument + " ";
    SCOPED_TRACE(joined);
    const std::vector<const char*> argv = Argv(row.arguments);
    const CommandLine line = ParseCommandLine(argv);
    ASSERT_EQ(line.action, Action::Window) << line.message;
    EXPECT_FALSE(line.layout) << "the layout is left to the window program";

    // ReadWindowForm parses the argument list that WindowFormArguments builds from the parsed
    // line.
    const std::vector<std::string> arguments = WindowFormArguments(line, argv);
    const std::optional<WindowForm> form = ReadWindowForm(Argv(arguments));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->mode, row.mode);
    EXPECT_EQ(form->notes, row.notes);
    auto started = StartWindow(*form);
    ASSERT_TRUE(std::holds_alternative<WindowStart>(started));
    const WindowStart& start = std::get<WindowStart>(started);
    EXPECT_EQ(FieldNames(start.layout), row.fields);
    EXPECT_EQ(start.value, row.value);

    // `qt_arguments` is an index into the form; the elements after it must be the user's own
    // arguments, program name excluded.
    std::vector<std::string> qt_arguments(arguments.begin() + form->qt_arguments + 1,
                                          arguments.end());
    EXPECT_EQ(arguments.front(), row.arguments.front());
    EXPECT_EQ(qt_arguments,
              std::vector<std::string>(row.arguments.begin() + 1, row.arguments.end()));
  }
}

// Builds the refusal text, ending with the help hint.
std::string Refused(const std::string& reason) {
  return "bitlens: " + reason + "\nTry 'bitlens --help' for more.\n";
}

// bitlens opens no file for the window, yet the user sees the refusals in the order they would
// come were bitlens to read the layout: the layout's own first, then a value's.
TEST(WindowFormTest, LeavesEveryRefusalOfTheLayoutToTheWindowProgram) {
  // Each message comes from StartWindow. With a missing layout, the file error wins even over "zz"
  // or too many values, because the layout is refused before any value is read.
  const std::string missing = "/no/such.layout";
  const std::string no_file = "bitlens: /no/such.layout: cannot open: No such file or directory\n";
  const std::string zz = Refused("cannot read \"zz\": not a number");
  struct Row {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Row rows[] = {
      {{"--layout", missing, "1"}, no_file},
      {{"--layout", missing, "zz"}, no_file},
      {{"--layout", missing, "1", "2"}, no_file},
      {{"--layout", missing, "--q", "16.16", "1.00001", "zz"}, no_file},
      {{"--svd", missing, "--register", "a.b", "1", "2"}, no_file},
      {{"--svd", kSvd, "--register", "no.such", "zz"},
       "bitlens: " + kSvd +
           ": no register is named \"no.such\"; the closest are RCC.CR, GPIOA.IDR, GPIOA.BYTE, "
           "GPIOA.MODER\n"},
      {{"--svd", kSvd, "zz"}, Refused("--svd needs --register or --list")},
      {{"--field", "3:0", "--field", "2", "zz"},
       Refused("bit fields 2 (bit 2) and 3:0 (bits 3:0) overlap")},
      {{"--field", "40", "1"}, Refused("--field \"40\": bit 40 does not exist: bits are 0 to 31")},
      {{"--layout", kLayout, "zz"}, zz},
      {{"--layout", kLayout, "--field", "3:0", "1", "2"},
       Refused("bit fields MODE (bits 1:0) and 3:0 (bits 3:0) overlap")},
      {{"--svd", kSvd, "--register", "gpioa.moder", "zz"}, zz},
  };
  // Taken by copy, because the program name is inserted into each row.
  for (Row row : rows) {
    row.arguments.insert(row.arguments.begin(), "bitlens");
    // The trace names the row by its first option and its last argument.
    SCOPED_TRACE(row.arguments[1] + " " + row.arguments.back());
    const std::vector<const char*> argv = Argv(row.arguments);
    const CommandLine line = ParseCommandLine(argv);
    ASSERT_EQ(line.action, Action::Window) << line.message;
    const std::vector<std::string> arguments = WindowFormArguments(line, argv);
    const std::optional<WindowForm> form = ReadWindowForm(Argv(arguments));
    ASSERT_TRUE(form);
    auto started = StartWindow(*form);
    // Parsing still chose Window, so only starting the window reads the layout and refuses it.
    ASSERT_TRUE(std::holds_alternative<LayoutRefusal>(started));
    EXPECT_EQ(std::get<LayoutRefusal>(started).message, row.message);
  }

  // Without a layout, a refused value needs no window program.
  const std::vector<const char*> argv = {"bitlens", "--mode", "signed", "zz"};
  // Without a layout, the parser refuses the value itself.
  EXPECT_EQ(ParseCommandLine(argv).message, zz);
  EXPECT_EQ(ParseCommandLine(argv).action, Action::Refused);
  // Printing reads the layout itself, as there is no window program to read it.
  const std::vector<const char*> print = {"bitlens", "--layout", "/no/such.layout", "--print", "1"};
  // --print makes the parser read the layout, so the file error comes from ParseCommandLine.
  EXPECT_EQ(ParseCommandLine(print).message, no_file);
}

TEST(WindowFormTest, RefusesArgumentsNotInTheForm) {
  const std::string mark = kWindowFormMark;
  // Each row must be refused: there is no mark, the mark is not first, the form has no pairs or no
  // closing "--", the mode is unknown, the value is empty, "xyz" or "100000000", the key is
  // unknown, or "layout" has no operand.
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
    // A failure is tagged with the row's last argument.
    EXPECT_FALSE(ReadWindowForm(Argv(row))) << row.back();
  }
}

// The command line's --width reaches the files and --field: bits up to 63 at 64, and a bit
// beyond a narrower width refused naming the --width that takes it.
TEST(LayoutChoiceTest, ReadsFieldsAtTheWidthGiven) {
  LayoutChoice choice;
  choice.fields = {"63:32", "31"};
  // At width 64, bits 0 to 63 exist, so "63:32" and "31" are both kept, in the order given.
  const auto wide = LoadLayout(choice, 64, WidthHint::kOption);
  ASSERT_TRUE(std::holds_alternative<std::optional<RegisterLayout>>(wide));
  const std::optional<RegisterLayout>& layout = std::get<std::optional<RegisterLayout>>(wide);
  EXPECT_EQ(layout->width(), 64);
  EXPECT_EQ(FieldNames(layout), (std::vector<std::string>{"63:32", "31"}));

  // At width 32, bit 63 does not exist, and the refusal names the --width that would take it.
  const auto narrow = LoadLayout(choice, 32, WidthHint::kOption);
  ASSERT_TRUE(std::holds_alternative<LayoutRefusal>(narrow));
  EXPECT_EQ(std::get<LayoutRefusal>(narrow).message,
            "bitlens: --field \"63:32\": bit 63 does not exist at width 32: bits are 0 to 31; give "
            "--width 64\nTry 'bitlens --help' for more.\n");
}

}  // namespace
}  // namespace bitlens
