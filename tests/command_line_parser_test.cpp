/*
 * Tests ParseCommandLine, which turns an argument vector into a CommandLine. The tests check which
 * action it picks (window, print, output or refusal), the values, mode, formats, byte order,
 * fixed-point format and layout it reads, and the single-reason message of each refusal. One test
 * passes every sample value both as an argument and as a line through FilterValues, and requires
 * the same hex or the same reason from both. The last tests check the help and version output, and
 * that the manual page and README name every option the parser knows.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/value_filter.h"
#include "input/value_reader.h"

namespace bitlens {
namespace {

CommandLine Parse(std::initializer_list<const char*> arguments) {
  // argv[0] is the program name, so the listed arguments start at argv[1] as they would from a
  // shell.
  std::vector<const char*> argv = {"bitlens"};
  argv.insert(argv.end(), arguments);
  return ParseCommandLine(argv);
}

// Every row here reads at the default 32-bit width, so no read value reaches bit 32, and this
// marker cannot be mistaken for real bits.
constexpr std::uint64_t kStandardInput = 1ULL << 32;  // marks "-" in a row's values

// Builds the space-separated argument text that SCOPED_TRACE shows, so a failing row can be told
// apart from the others.
std::string Joined(std::initializer_list<const char*> arguments) {
  std::string joined;
  for (const char* argument : arguments)
    joined += std::string(joined.empty() ? "" : " ") + argument;
  return joined;
}

// Options are read in any case, with one dash or two, with "=" or a separate value, and with
// blanks trimmed. A single-choice option given twice is accepted when both spellings normalise to
// the same value.
TEST(CommandLineParserTest, ReadsWhatTheCommandLineAsksFor) {
  struct Row {
    std::initializer_list<const char*> arguments;
    Action action;
    std::vector<std::uint64_t> values;  // bits, or kStandardInput
    DisplayMode mode = DisplayMode::Hex;
    bool json = false;
  };
  // A worked row: --q u8.24 reads 1 as 1<<24, 0x01000000, and --order cdab then puts byte 1, byte
  // 0, byte 3 and byte 2 in turn, giving 0x00000100. --format alone is enough to turn that row
  // into Print.
  const Row rows[] = {
      {{}, Action::Window, {}},
      {{"-1"}, Action::Window, {0xFFFFFFFF}},
      {{"--mode", "unsigned", "1.5"}, Action::Window, {0x3FC00000}, DisplayMode::DecimalUnsigned},
      {{"1", "--mode=SIGNED"}, Action::Window, {1}, DisplayMode::DecimalSigned},
      {{"-mode", " signed ", "1"}, Action::Window, {1}, DisplayMode::DecimalSigned},
      // An option given again with what reads the same.
      {{"--mode", "unsigned", "-mode=UNSIGNED "}, Action::Window, {}, DisplayMode::DecimalUnsigned},
      {{"--order", "cdab", "--order", " CDAB", "--q", "u8.24", "--q", "U8.24", "--format", "c",
        "--format", "C ", "--mode", "hex", "--mode", "hex", "1"},
       Action::Print,
       {0x00000100}},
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
  // ASSERT stops a row at a wrong action, because the other fields mean nothing when the line was
  // refused; line.message then shows why.
  for (const Row& row : rows) {
    const CommandLine line = Parse(row.arguments);
    SCOPED_TRACE(Joined(row.arguments));
    ASSERT_EQ(line.action, row.action) << line.message;
    EXPECT_EQ(line.mode, row.mode);
    EXPECT_EQ(line.json, row.json);
    std::vector<std::uint64_t> values;
    for (const ValueArgument& value : line.values) {
      // A "-" argument becomes a ValueArgument flagged standard_input rather than bits, so it is
      // mapped to the marker for comparison.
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
  // Unknown options are reported even after --help, and so take precedence over it. A bare "-" is
  // refused when the window would show it, and accepted as standard input only with --print or
  // --json. Qt's options are named with two dashes in messages, whichever spelling was typed.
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
      {{"--print", "0x123456789"},
       "cannot read \"0x123456789\": needs 33 bits: add --width 33 or more"},
      {{"--print", "1e39"}, "cannot read \"1e39\": beyond a single's range"},
      {{"--print", "-2147483649"},
       "cannot read \"-2147483649\": needs 33 bits: add --width 33 or more"},
      {{"--print", "4294967296"},
       "cannot read \"4294967296\": needs 33 bits: add --width 33 or more"},
      {{"--print", "--width", "12", "4096"},
       "cannot read \"4096\": needs 13 bits: add --width 13 or more"},
      {{"--print", "--width", "64", "18446744073709551616"},
       "cannot read \"18446744073709551616\": beyond 64 bits"},
      {{"--print", "--width", "65", "1"},
       "unknown width \"65\"; give a whole number of bits from 1 to 64"},
      {{"--width", "12", "1"}, "the window shows 32 bits; use --print or --json for 12 bits"},
      {{"--print", "--width", "64", "--order", "dcba", "1"},
       "unknown byte order \"dcba\"; the orders of 64 bits are abcdefgh, badcfehg, ghefcdab, "
       "hgfedcba and efghabcd"},
      {{"--format", "c,c-double", "1"}, "c-double needs 64 bits, and the width is 32"},
      {{"--width", "64", "--format", "c-float", "1"}, "c-float needs 32 bits, and the width is 64"},
      {{"--print", "--width", "12", "--order", "ab", "1"},
       "unknown byte order \"ab\"; a value of 12 bits has no byte order"},
      {{"--print", "1,5"}, "cannot read \"1,5\": not a number"},
      {{"--print", "0x"}, "cannot read \"0x\": not a number"},
      {{"--print", "--", "--json"}, "cannot read \"--json\": not a number"},
      // The message shows the value escaped: no direction change, line break or tag reaches
      // the terminal.
      {{"--print",
        "1\xE2\x80\xAE"
        "2x"},
       "cannot read \"1\\u{202E}2x\": no such digit"},
      {{"--print",
        "1\xC2\x85"
        "2"},
       "cannot read \"1\\u{85}2\": more than one line"},
      {{"--print", "1\xF3\xA0\x81\x81"}, "cannot read \"1\\u{E0041}\": not a number"},
      // The new options' names and values.
      {{"--format", "c,nope", "1"},
       "unknown format \"nope\"; the formats are hex, c, c-unsigned, unsigned, signed, "
       "c-binary, c-bytes, c-bytes-be, c-string, c-float, c-float-hex, c-double, c-double-hex "
       "and json"},
      {{"--format", "", "1"},
       "unknown format \"\"; the formats are hex, c, c-unsigned, "
       "unsigned, signed, c-binary, c-bytes, c-bytes-be, c-string, c-float, c-float-hex, "
       "c-double, c-double-hex and json"},
      {{"--format", "c", "--json", "1"},
       "--format and --json each choose the output; give one of them"},
      {{"--order", "abdc", "1"},
       "unknown byte order \"abdc\"; the orders are abcd, badc, cdab and dcba"},
      {{"--q", "16.15", "1"},
       "unknown fixed-point format \"16.15\"; write M.N (signed, M at least 1) or uM.N "
       "(unsigned) with M+N=32, as 16.16, 1.31 or u8.24"},
      {{"--q", "0.32", "1"},
       "unknown fixed-point format \"0.32\"; write M.N (signed, M at least 1) or uM.N "
       "(unsigned) with M+N=32, as 16.16, 1.31 or u8.24"},
      {{"--q", "16.16", "--print", "32768"},
       "cannot read \"32768\": beyond the fixed-point format's range (-32768 to "
       "32767.9999847412109375)"},
      {{"--q", "u8.24", "--print", "-0.5"},
       "cannot read \"-0.5\": beyond the fixed-point format's range (0 to "
       "255.999999940395355224609375)"},
      // A layout is read here only for printing: the window program reads the window's.
      {{"--print", "--field", "3:4", "1"},
       "--field \"3:4\": bits 3:4 are out of order: HI 3 is below LO 4"},
      {{"--print", "--field", "7:4", "--field", "4", "1"},
       "bit fields 7:4 (bits 7:4) and 4 (bit 4) overlap"},
      {{"--list"}, "--list needs --svd"},
      {{"--json", "--register", "A.B"}, "--register needs --svd"},
      {{"--print", "--svd", "x.svd", "1"}, "--svd needs --register or --list"},
      {{"--print", "--layout", "a", "--svd", "b", "--register", "c"},
       "--layout and --svd each give a layout; give one of them"},
      // An option of which one may be given, given again with something else.
      {{"--mode", "hex", "--mode", "unsigned"},
       "--mode is given twice, as \"hex\" and \"unsigned\"; give one"},
      {{"--format", "hex", "--format=c", "1"},
       "--format is given twice, as \"hex\" and \"c\"; give one"},
      {{"--order", "CDAB", "--print", "-order", "dcba", "1"},
       "--order is given twice, as \"CDAB\" and \"dcba\"; give one"},
      {{"--q", "16.16", "--q", "u16.16", "1"},
       "--q is given twice, as \"16.16\" and \"u16.16\"; give one"},
      {{"--layout", "a.layout", "--layout", "b.layout"},
       "--layout is given twice, as \"a.layout\" and \"b.layout\"; give one"},
      {{"--svd", "a.svd", "--register", "A.B", "--svd", "b.svd"},
       "--svd is given twice, as \"a.svd\" and \"b.svd\"; give one"},
      {{"--svd", "a.svd", "--register", "A.B", "--register", "A.C"},
       "--register is given twice, as \"A.B\" and \"A.C\"; give one"},
      // An unknown name is told before a second one.
      {{"--order", "abcd", "--order", "xyz", "1"},
       "unknown byte order \"xyz\"; the orders are abcd, badc, cdab and dcba"},
      // A number beyond the --q format's range is refused, though its nearest step lies in it.
      {{"--q", "u32.0", "--print", "-0.26"},
       "cannot read \"-0.26\": beyond the fixed-point format's range (0 to 4294967295)"},
      {{"--q", "32.0", "--print", "2147483647.4"},
       "cannot read \"2147483647.4\": beyond the fixed-point format's range (-2147483648 to "
       "2147483647)"},
  };
  // Every refusal has the same shape: "bitlens: ", one reason, then a second line pointing to
  // --help. A refused line carries no values.
  for (const Row& row : rows) {
    const CommandLine line = Parse(row.arguments);
    SCOPED_TRACE(Joined(row.arguments));
    ASSERT_EQ(line.action, Action::Refused);
    EXPECT_EQ(line.message,
              "bitlens: " + std::string(row.reason) + "\nTry 'bitlens --help' for more.\n");
    EXPECT_TRUE(line.values.empty());
  }
}

TEST(CommandLineParserTest, ReadsValuesInTheChosenFormatAndOrder) {
  struct Row {
    std::initializer_list<const char*> arguments;
    std::vector<std::uint32_t> values;
    std::string notes = "";
  };
  // Worked rows: under --q 16.16, 1.5 is 1.5*65536 = 98304 = 0x00018000, and 0.1 is 6553.6 steps,
  // which rounds to 6554 = 0x199A, that is 0.100006103515625. So a note is written; under Q32.0,
  // 2.5 goes to 2 and 3.5 to 4, both ties going to the even step.
  const Row rows[] = {
      // --q reads plain decimal numbers only; every other form keeps its meaning.
      {{"--print", "--q", "16.16", "1.5", "-1", "1.5f", "0x10", "1e0"},
       {0x00018000, 0xFFFF0000, 0x3FC00000, 0x10, 0x3F800000}},
      {{"--print", "--q", "1.31", "-1", "0.5"}, {0x80000000, 0x40000000}},
      {{"--print", "-q", "U8.24", "255.5"}, {0xFF800000}},
      // Between two steps: the nearer, ties to even, and a note.
      {{"--print", "--q", "16.16", "0.1"},
       {0x0000199A},
       "bitlens: 0.1 is 0.100006103515625 in Q16.16\n"},
      {{"--print", "--q", "32.0", "2.5", "3.5"},
       {2, 4},
       "bitlens: 2.5 is 2 in Q32.0\nbitlens: 3.5 is 4 in Q32.0\n"},
      // --order after reading, whatever the form, and for the window too.
      {{"--print", "--order", "cdab", "0x00003F80", "1.5", "CD CC CC 3D"},
       {0x3F800000, 0x00003FC0, 0xCCCD3DCC}},
      {{"--order", "DCBA", "--q", "16.16", "1"}, {0x00000100}},
      {{"--print", "--order", "abcd", "7"}, {7}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Joined(row.arguments));
    const CommandLine line = Parse(row.arguments);
    // ASSERT_NE admits both Print and Window here, since the --order/--q row without --print opens
    // the window.
    ASSERT_NE(line.action, Action::Refused) << line.message;
    std::vector<std::uint32_t> values;
    for (const ValueArgument& value : line.values) {
      // The rows all read at 32 bits, so truncating the bits to 32 loses nothing.
      values.push_back(static_cast<std::uint32_t>(value.bits));  // 32 bits
    }
    EXPECT_EQ(values, row.values);
    EXPECT_EQ(line.notes, row.notes);
  }
}

TEST(CommandLineParserTest, ReadsNamesInAnyCaseWithBlanksAround) {
  // Each value carries leading or trailing blanks, a tab or mixed case, and each must still match
  // its canonical name.
  const CommandLine line = Parse({"--format", " C ,C-Float", "--order", " CdAb\t", "--q", " U8.24 ",
                                  "--mode", " Signed ", "1"});
  ASSERT_EQ(line.action, Action::Print) << line.message;
  EXPECT_EQ(line.formats, (std::vector<CopyFormat>{CopyFormat::C, CopyFormat::CFloat}));
  EXPECT_EQ(line.order, ByteOrder::WordsReversed);
  // The unsigned format u8.24 compares equal to FixedFormat{false, 8, 24}.
  EXPECT_EQ(line.fixed_format, (FixedFormat{false, 8, 24}));
  EXPECT_EQ(line.mode, DisplayMode::DecimalSigned);
}

// What the filter makes of `text` as its one line, read as `line` reads its values: the hex
// digits of the value, or the reason it was refused.
std::string FilterLine(const std::string& text, const CommandLine& line) {
  // Three temporary files stand in for the filter's input, its readings output and its message
  // stream.
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* messages = std::tmpfile();
  // The trailing newline makes the text one complete line for the filter.
  std::fputs((text + "\n").c_str(), in);
  // Flushing pushes the stdio buffer to the descriptor, and rewinding moves the shared file offset
  // back to the start. Without both, FilterValues reading through fileno would find nothing.
  std::fflush(in);
  std::rewind(in);
  // Only the Hex copy format is written, so the output's first line is the value's hex digits in
  // the same form as CopyText(CopyFormat::Hex, ...).
  ReadingsWriter writer(fileno(out), {.copy_formats = {CopyFormat::Hex}});
  // ReadOptions(line) carries the line's reading settings, such as --q, into the filter, and the
  // byte order is passed on its own.
  FilterValues(fileno(in), writer, messages, {.options = ReadOptions(line), .order = line.order});
  // Each stream is flushed and rewound before its whole text is read back; the file is closed
  // after reading.
  const auto text_of = [](std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string read;
    for (int c; (c = std::fgetc(file)) != EOF;) read += static_cast<char>(c);
    std::fclose(file);
    return read;
  };
  std::fclose(in);
  const std::string output = text_of(out);
  const std::string message = text_of(messages);
  // A lone newline means the value was refused and nothing was printed for it. The reason is then
  // taken from the message after the quoted text, with its trailing newline kept, which matches
  // what ArgumentValue extracts.
  if (output != "\n") return output.substr(0, output.find('\n'));
  // "bitlens: line 1: cannot read "text": reason"
  return "refused: " + message.substr(message.find("\": ") + 3);
}

// What the command line makes of its one value, in the filter's terms.
std::string ArgumentValue(const CommandLine& line) {
  // Only the first line is kept, newline included, because a value refusal's first line ends with
  // the reason and the help hint follows. A refusal with no quoted value, such as a bad --q, is
  // returned whole, so it cannot match a filter reason by accident.
  if (line.action == Action::Refused) {
    const std::string first = line.message.substr(0, line.message.find('\n') + 1);
    const std::size_t reason = first.find("\": ");
    return "refused: " + (reason == std::string::npos ? first : first.substr(reason + 3));
  }
  // Anything other than exactly one value is reported as a count, so a text split into several
  // values fails the comparison.
  if (line.values.size() != 1) return std::to_string(line.values.size()) + " values";
  // The same hex text the filter's Hex writer produces, for the 32 bits the default width holds.
  return CopyText(CopyFormat::Hex, static_cast<std::uint32_t>(line.values.front().bits));
}

TEST(CommandLineParserTest, ReadsEveryValueArgumentAsTheFilterReadsItsLine) {
  // Every example of a value the manual and the README give, those it gives of a refusal, and
  // texts the option parser's list syntax would take apart.
  std::vector<std::string> texts = {
      ".5",
      "-0.0",
      "-0x1.fffffep127",
      "0x1p-149f",
      "infinity",
      "-nan",
      "cd:cc:cc:3d",
      "DEAD BEEF",
      "xyz",
      "1,5",
      "0x",
      "0.5",
      "[0xCD,0xCC,0xCC,0x3D]",
      "[0x3F800000, 0x40000000]",
      "[CD CC CC 3D]",
      "[256, 0, 0, 0]",
      "[1]",
      "[]",
      "[1,2,3,4,]",
      "{1,2}",
      "[a,b]",
      " [205,204,204,61] ",
  };
  // Each value form's published examples are appended, so any form later added to kAllValueForms
  // is checked here too.
  for (const ValueForm form : kAllValueForms) {
    for (const std::string_view example : ValueFormExamples(form)) texts.emplace_back(example);
  }
  for (const std::string& text : texts) {
    // Every text is tried twice, with and without --q 16.16, because --q changes how plain
    // decimals are read.
    for (const char* q : {"", "16.16"}) {
      SCOPED_TRACE(text + (*q != '\0' ? " with --q " + std::string(q) : ""));
      // "--format hex" makes the line print and fixes the output format that ArgumentValue
      // compares.
      std::vector<const char*> before = {"bitlens", "--format", "hex"};
      if (*q != '\0') before.insert(before.end(), {"--q", q});
      std::vector<const char*> with_dashes = before;
      with_dashes.insert(with_dashes.end(), {"--", text.c_str()});
      const CommandLine ended = ParseCommandLine(with_dashes);
      // The options alone: a refused line keeps none of them.
      const std::string filtered = FilterLine(text, ParseCommandLine(before));
      EXPECT_EQ(ArgumentValue(ended), filtered) << "after --";
      std::vector<const char*> without = before;
      without.push_back(text.c_str());
      EXPECT_EQ(ArgumentValue(ParseCommandLine(without)), filtered) << "without --";
      // The window reads its value alike.
      std::vector<const char*> window = {"bitlens"};
      // Skipping the first three entries drops the program name and "--format hex", since --format
      // would turn the window into printing; only the --q pair is kept.
      window.insert(window.end(), before.begin() + 3, before.end());
      window.push_back(text.c_str());
      const CommandLine opened = ParseCommandLine(window);
      // A value the window accepts must open the window; printing is only for --print, --json or
      // --format.
      if (opened.action != Action::Refused) {
        EXPECT_EQ(opened.action, Action::Window);
      }
      EXPECT_EQ(ArgumentValue(opened), filtered) << "for the window";
    }
  }
}

TEST(CommandLineParserTest, FormatImpliesPrintAndKeepsTheNamesInOrder) {
  // The format list is split at commas, blanks around each name are dropped, and the names keep
  // the order given.
  const CommandLine line = Parse({"--format", "c, c-float,json", "1"});
  ASSERT_EQ(line.action, Action::Print) << line.message;
  EXPECT_EQ(line.formats,
            (std::vector<CopyFormat>{CopyFormat::C, CopyFormat::CFloat, CopyFormat::Json}));
  // "json" as a --format name is one of the formats and does not set the --json flag.
  EXPECT_FALSE(line.json);
  EXPECT_TRUE(Parse({"--print", "1"}).formats.empty());
}

std::vector<std::string> FieldNames(const CommandLine& line) {
  // An empty list when no layout was loaded, so a row expecting no fields also passes when the
  // layout is left to the window.
  std::vector<std::string> names;
  if (line.layout) {
    for (const BitField& field : line.layout->fields()) names.push_back(field.name);
  }
  return names;
}

TEST(CommandLineParserTest, LoadsTheLayoutAskedFor) {
  // BITLENS_SOURCE_DIR is joined by string-literal concatenation, so the data files are found from
  // the source tree whatever the working directory.
  const std::string layout = BITLENS_SOURCE_DIR "/tests/data/gpio.layout";
  const std::string svd = BITLENS_SOURCE_DIR "/tests/data/svd/basic.svd";
  struct Row {
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> fields;
    std::vector<std::uint32_t> values;
  };
  // With --field, the fields of the layout and the added ones are listed together from the highest
  // bits down. So 15:8 lands between ENABLE and PULL, and 31 comes before 3:0. Register names from
  // the SVD file match in any case.
  const Row rows[] = {
      {{"--layout", layout, "--print", "1"},
       Action::Print,
       {"ENABLE", "PULL", "SPEED", "MODE"},
       {1}},
      // The window's layout is left for the window program to read (window_form_test).
      {{"--layout", layout}, Action::Window, {}, {}},
      // --field adds to a layout, or makes one of its own; the fields go highest first.
      {{"--layout", layout, "--field", "15:8", "--json", "1"},
       Action::Print,
       {"ENABLE", "15:8", "PULL", "SPEED", "MODE"},
       {1}},
      {{"--field", "3:0", "--field=31", "--print", "1"}, Action::Print, {"31", "3:0"}, {1}},
      // An SVD register, named in any case.
      {{"--svd", svd, "--register", "gpioa.moder", "--json", "1"},
       Action::Print,
       {"LOCK", "SPEED", "MODE1", "MODE0"},
       {1}},
      {{"--svd", svd, "--register", "GPIOA.MODER", "--order", "dcba", "--print", "0x01"},
       Action::Print,
       {"LOCK", "SPEED", "MODE1", "MODE0"},
       {0x01000000}},
  };
  for (const Row& row : rows) {
    std::vector<const char*> argv = {"bitlens"};
    std::string joined;
    // The argv pointers point into row.arguments, which lives until the loop ends, past the parse.
    for (const std::string& argument : row.arguments) {
      argv.push_back(argument.c_str());
      joined += argument + " ";
    }
    SCOPED_TRACE(joined);
    const CommandLine line = ParseCommandLine(argv);
    ASSERT_EQ(line.action, row.action) << line.message;
    EXPECT_EQ(FieldNames(line), row.fields);
    std::vector<std::uint32_t> values;
    for (const ValueArgument& value : line.values) {
      values.push_back(static_cast<std::uint32_t>(value.bits));  // 32 bits
    }
    EXPECT_EQ(values, row.values);
  }

  // --list prints the registers; a file or register that cannot be had is refused with its
  // reader's message, which says where, without the hint to read the help.
  const std::string list_arguments[] = {"bitlens", "--svd", svd, "--list"};
  const char* list_argv[] = {list_arguments[0].c_str(), list_arguments[1].c_str(),
                             list_arguments[2].c_str(), list_arguments[3].c_str()};
  const CommandLine list = ParseCommandLine(list_argv);
  ASSERT_EQ(list.action, Action::Output) << list.message;
  // Each register line is tab-separated: the register name, then two hex numbers, then a
  // description run onto one line.
  EXPECT_EQ(list.output.substr(0, list.output.find('\n')),
            "GPIOA.MODER\t0x48000000\t0xABFFFFFF\tPort mode register more text on a second line");
  const std::string unknown[] = {"bitlens", "--svd", svd, "--register", "GPIOA.MODR", "--print"};
  const char* unknown_argv[] = {unknown[0].c_str(), unknown[1].c_str(), unknown[2].c_str(),
                                unknown[3].c_str(), unknown[4].c_str(), unknown[5].c_str()};
  const CommandLine refused = ParseCommandLine(unknown_argv);
  ASSERT_EQ(refused.action, Action::Refused);
  // Reader errors start with the file's path and carry no "Try 'bitlens --help'" line, unlike the
  // parser's own refusals. An unknown register name is answered with the closest names.
  EXPECT_EQ(refused.message, "bitlens: " + svd +
                                 ": no register is named \"GPIOA.MODR\"; the closest are "
                                 "GPIOA.MODER, GPIOA.IDR, GPIOA.BYTE, RCC.CR\n");
  EXPECT_EQ(Parse({"--print", "--layout", "/no/such.layout", "1"}).message,
            "bitlens: /no/such.layout: cannot open: No such file or directory\n");
  // A file's message quotes its name, which could hold what a terminal acts on.
  EXPECT_EQ(Parse({"--print", "--layout", "/no/such\x1B[2J.layout", "1"}).message,
            "bitlens: /no/such\\u{1B}[2J.layout: cannot open: No such file or directory\n");
}

TEST(CommandLineParserTest, AnswersHelpAndVersion) {
  const std::string help = HelpText(false);
  const std::string help_all = HelpText(true);
  // --help wins anywhere on the line, after values and before --print alike.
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
  // --version answers even when a stray argument follows it.
  for (const auto& arguments :
       {std::initializer_list<const char*>{"--version"}, {"-v"}, {"-version", "xyz"}}) {
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.action, Action::Output) << Joined(arguments);
    EXPECT_EQ(line.output, "bitlens " BITLENS_TEST_VERSION "\n") << Joined(arguments);
  }

  // --help lists the program's options, --help-all Qt's too; no line is wider than 80.
  for (const Option& option : Options()) {
    // Options shown in --help are spelled with two dashes; the others, Qt's, with one.
    const std::string dashed =
        (option.shown == OptionShown::Help ? "--" : "-") + std::string(option.name);
    // The name must be followed by a blank or a line end, so that "-style" is not found inside
    // "-stylesheet".
    const auto lists = [&](const std::string& text) {
      return text.find(" " + dashed + " ") != std::string::npos ||
             text.find(" " + dashed + "\n") != std::string::npos;
    };
    EXPECT_TRUE(lists(help_all)) << dashed;
    // --help lists an option exactly when it is shown as Help; --help-all lists every option.
    EXPECT_EQ(lists(help), option.shown == OptionShown::Help) << dashed;
  }
  // --help lists a value form, with its examples, when the command line reads them: not the
  // window's bare hex digits, which it reads as decimal.
  for (const ValueForm form : kAllValueForms) {
    const std::string name(ValueFormName(form));
    // A form counts as listed when its name starts an indented line of the help.
    const bool listed = help.find("\n  " + name + " ") != std::string::npos;
    for (const std::string_view example : ValueFormExamples(form)) {
      const std::string text(example);
      // Fixed-point examples only read as such under --q, so they get --q 16.16; every other form
      // is read without it.
      const CommandLine line = form == ValueForm::FixedPoint
                                   ? Parse({"--print", "--q", "16.16", "--", text.c_str()})
                                   : Parse({"--print", "--", text.c_str()});
      // A form must be listed exactly when its examples print, and each listed example must appear
      // in the help text.
      EXPECT_EQ(listed, line.action == Action::Print) << name << ": " << text;
      if (listed) {
        EXPECT_NE(help.find(text), std::string::npos) << name << ": " << text;
      }
    }
  }
  std::istringstream lines(help_all);
  // Every help line, Qt's options included, must fit in 80 columns.
  for (std::string text; std::getline(lines, text);) EXPECT_LE(text.size(), 80U) << text;
}

std::string FileText(const std::string& path) {
  // A file that cannot be opened yields an empty string, which the test checks for before
  // searching it.
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether `text` names `word` as a whole: not "-style" inside "-stylesheet".
bool Mentions(const std::string& text, const std::string& word) {
  // Every occurrence is tried until one ends on a word boundary. The end of the text counts as a
  // boundary.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const char next = at + word.size() < text.size() ? text[at + word.size()] : ' ';
    // A following lowercase letter or dash means a longer name. A backslash also means the name
    // goes on, since the manual writes a dash as \-. Example: "-style" followed by "s" in
    // "-stylesheet" is skipped.
    if (!((next >= 'a' && next <= 'z') || next == '-' || next == '\\')) return true;
  }
  return false;
}

TEST(CommandLineParserTest, EveryOptionIsDocumented) {
  const std::string manual = FileText(BITLENS_SOURCE_DIR "/data/bitlens.1");
  const std::string readme = FileText(BITLENS_SOURCE_DIR "/README.md");
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(readme.empty());
  // Every option, shown in --help or not, must be named in both bitlens.1 and README.md.
  for (const Option& option : Options()) {
    // Qt's options are written with one dash; the page writes every dash as \-.
    const std::string dashes = option.shown == OptionShown::Help ? "--" : "-";
    std::string in_manual;
    for (const char c : dashes + std::string(option.name)) {
      // Each dash becomes "\-", so "--print" is searched as "\-\-print" in the manual page.
      in_manual += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    EXPECT_TRUE(Mentions(manual, in_manual)) << in_manual << " is not in bitlens.1";
    EXPECT_TRUE(Mentions(readme, dashes + std::string(option.name)))
        << dashes << option.name << " is not in README.md";
  }
}

}  // namespace
}  // namespace bitlens
