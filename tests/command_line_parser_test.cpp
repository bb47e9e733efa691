#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/options.h"

namespace bitlens {
namespace {

CommandLine Parse(std::initializer_list<const char*> arguments) {
  std::vector<const char*> argv = {"bitlens"};
  argv.insert(argv.end(), arguments);
  return ParseCommandLine(argv);
}

constexpr std::uint64_t kStandardInput = 1ULL << 32;  // marks "-" in a row's values

std::string Joined(std::initializer_list<const char*> arguments) {
  std::string joined;
  for (const char* argument : arguments)
    joined += std::string(joined.empty() ? "" : " ") + argument;
  return joined;
}

TEST(CommandLineParserTest, ReadsWhatTheCommandLineAsksFor) {
  struct Row {
    std::initializer_list<const char*> arguments;
    Action action;
    std::vector<std::uint64_t> values;  // bits, or kStandardInput
    DisplayMode mode = DisplayMode::Hex;
    bool json = false;
  };
  const Row rows[] = {
      {{}, Action::Window, {}},
      {{"-1"}, Action::Window, {0xFFFFFFFF}},
      {{"--mode", "unsigned", "1.5"}, Action::Window, {0x3FC00000}, DisplayMode::DecimalUnsigned},
      {{"1", "--mode=SIGNED"}, Action::Window, {1}, DisplayMode::DecimalSigned},
      {{"-mode", " signed ", "1"}, Action::Window, {1}, DisplayMode::DecimalSigned},
      {{"--mode", "hex", "--mode", "unsigned"}, Action::Window, {}, DisplayMode::DecimalUnsigned},
      // Negative values before and after "--"; "--" ends the options.
      {{"--", "-inf"}, Action::Window, {0xFF800000}},
      {{"-.5"}, Action::Window, {0xBF000000}},
      {{"-Infinity"}, Action::Window, {0xFF800000}},
      {{"-NaN"}, Action::Window, {0xFFC00000}},
      {{"-1e0"}, Action::Window, {0xBF800000}},
      {{"--print", "--", "-1", "-0x1"}, Action::Print, {0xFFFFFFFF, 0xFFFFFFFF}},
      // ReadValue's forms, bare digits decimal.
      {{"--print", "10", "1Fh", "0o17", "CD CC CC 3D", "0x1.8p+0"},
       Action::Print,
       {10, 0x1F, 017, 0x3DCCCCCD, 0x3FC00000}},
      // --print and --json, and "-" for standard input among the values.
      {{"--print", "0x40490FDB", "-1"}, Action::Print, {0x40490FDB, 0xFFFFFFFF}},
      {{"--json"}, Action::Print, {}, DisplayMode::Hex, true},
      {{"--print", "--json", "1", "-", "3"},
       Action::Print,
       {1, kStandardInput, 3},
       DisplayMode::Hex,
       true},
      {{"-print", "-json", "-"}, Action::Print, {kStandardInput}, DisplayMode::Hex, true},
      // --mode is checked but changes nothing printed.
      {{"--print", "--mode", "signed", "1"}, Action::Print, {1}, DisplayMode::DecimalSigned},
      // Qt's options: taken with their values, with one dash or two, and otherwise ignored.
      {{"--print", "-platform", "offscreen", "1"}, Action::Print, {1}},
      {{"--json", "-widgetcount", "1", "2"}, Action::Print, {1, 2}, DisplayMode::Hex, true},
      {{"-platform", "xcb", "--style=fusion", "-reverse", "-geometry", "10x10+0+0", "5"},
       Action::Window,
       {5}},
      {{"-stylesheet=a.qss", "--qwindowtitle", "-1", "-sync", "7"}, Action::Window, {7}},
  };
  for (const Row& row : rows) {
    const CommandLine line = Parse(row.arguments);
    SCOPED_TRACE(Joined(row.arguments));
    ASSERT_EQ(line.action, row.action) << line.message;
    EXPECT_EQ(line.mode, row.mode);
    EXPECT_EQ(line.json, row.json);
    std::vector<std::uint64_t> values;
    for (const ValueArgument& value : line.values) {
      values.push_back(value.standard_input ? kStandardInput : value.bits);
    }
    EXPECT_EQ(values, row.values);
  }
}

TEST(CommandLineParserTest, RefusesAWrongCommandLineWithOneReason) {
  struct Row {
    std::initializer_list<const char*> arguments;
    const char* reason;  // the first line, after "bitlens: "
  };
  const Row rows[] = {
      {{"--no-such-option"}, "unknown option \"--no-such-option\""},
      {{"1", "-x"}, "unknown option \"-x\""},
      {{"--help", "--no-such-option"}, "unknown option \"--no-such-option\""},
      {{"--mode"}, "missing value after '--mode'"},
      {{"1", "-platform"}, "missing value after '--platform'"},
      {{"--print=yes", "1"}, "unexpected value after '--print'"},
      {{"-widgetcount=1", "1"}, "unexpected value after '--widgetcount'"},
      {{"--mode", "octal", "1"},
       "unknown display mode \"octal\"; the modes are hex, unsigned and signed"},
      {{"1", "2"}, "the window shows one value; to see several, use --print"},
      {{"xyz"}, "cannot read \"xyz\": not a number"},
      {{"-"}, "cannot read \"-\": not a number"},
      {{"--print", "1", "DEAD BEEF", "2"},
       "cannot read \"DEAD BEEF\": two groups: write 0xDEADBEEF, or four bytes"},
      {{"--print", "0x123456789"}, "cannot read \"0x123456789\": beyond 32 bits"},
      {{"--print", "1e39"}, "cannot read \"1e39\": beyond a single's range"},
      {{"--print", "-2147483649"}, "cannot read \"-2147483649\": beyond 32 bits"},
      {{"--print", "4294967296"}, "cannot read \"4294967296\": beyond 32 bits"},
      {{"--print", "1,5"}, "cannot read \"1,5\": not a number"},
      {{"--print", "0x"}, "cannot read \"0x\": not a number"},
      {{"--print", "--", "--json"}, "cannot read \"--json\": not a number"},
      // The message shows the value escaped: no direction change reaches the terminal.
      {{"--print",
        "1\xE2\x80\xAE"
        "2x"},
       "cannot read \"1\\u202E2x\": no such digit"},
  };
  for (const Row& row : rows) {
    const CommandLine line = Parse(row.arguments);
    SCOPED_TRACE(Joined(row.arguments));
    ASSERT_EQ(line.action, Action::Refused);
    EXPECT_EQ(line.message,
              "bitlens: " + std::string(row.reason) + "\nTry 'bitlens --help' for more.\n");
    EXPECT_TRUE(line.values.empty());
  }
}

TEST(CommandLineParserTest, AnswersHelpAndVersion) {
  const std::string help = HelpText(false);
  const std::string help_all = HelpText(true);
  for (const auto& arguments : {std::initializer_list<const char*>{"--help"},
                                {"-h"},
                                {"-?"},
                                {"-help"},
                                {"1", "--help", "--print"}}) {
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.action, Action::Output) << Joined(arguments);
    EXPECT_EQ(line.output, help) << Joined(arguments);
  }
  EXPECT_EQ(Parse({"--help-all"}).output, help_all);
  for (const auto& arguments :
       {std::initializer_list<const char*>{"--version"}, {"-v"}, {"-version", "xyz"}}) {
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.action, Action::Output) << Joined(arguments);
    EXPECT_EQ(line.output, "bitlens " BITLENS_TEST_VERSION "\n") << Joined(arguments);
  }

  // --help lists the program's options, --help-all Qt's too; no line is wider than 80.
  for (const Option& option : Options()) {
    const std::string dashed =
        (option.shown == OptionShown::Help ? "--" : "-") + std::string(option.name);
    const auto lists = [&](const std::string& text) {
      return text.find(" " + dashed + " ") != std::string::npos ||
             text.find(" " + dashed + "\n") != std::string::npos;
    };
    EXPECT_TRUE(lists(help_all)) << dashed;
    EXPECT_EQ(lists(help), option.shown == OptionShown::Help) << dashed;
  }
  std::istringstream lines(help_all);
  for (std::string text; std::getline(lines, text);) EXPECT_LE(text.size(), 80U) << text;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether `text` names `word` as a whole: not "-style" inside "-stylesheet".
bool Mentions(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const char next = at + word.size() < text.size() ? text[at + word.size()] : ' ';
    if (!((next >= 'a' && next <= 'z') || next == '-' || next == '\\')) return true;
  }
  return false;
}

TEST(CommandLineParserTest, EveryOptionIsDocumented) {
  const std::string manual = FileText(BITLENS_SOURCE_DIR "/data/bitlens.1");
  const std::string readme = FileText(BITLENS_SOURCE_DIR "/README.md");
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(readme.empty());
  for (const Option& option : Options()) {
    // Qt's options are written with one dash; the page writes every dash as \-.
    const std::string dashes = option.shown == OptionShown::Help ? "--" : "-";
    std::string in_manual;
    for (const char c : dashes + std::string(option.name)) {
      in_manual += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    EXPECT_TRUE(Mentions(manual, in_manual)) << in_manual << " is not in bitlens.1";
    EXPECT_TRUE(Mentions(readme, dashes + std::string(option.name)))
        << dashes << option.name << " is not in README.md";
  }
}

}  // namespace
}  // namespace bitlens
