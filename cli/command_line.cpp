#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/layout_choice.h"
#include "cli/options.h"
#include "cli/value_filter.h"
#include "input/value_reader.h"
#include "numbers/ascii.h"
#include "numbers/escaped_text.h"
#include "numbers/float_bits.h"
#include "numbers/number_text.h"
#include "numbers/quoted_argument.h"
#include "registers/layout_file.h"
#include "registers/svd_reader.h"

namespace bitlens {
namespace {

constexpr std::string_view kDescription =
    "Shows one 32-bit value in every representation at once: bits, bytes, words, the whole "
    "value, characters and the single-precision float, in hexadecimal, unsigned or signed "
    "decimal.";
constexpr std::string_view kValueHelp =
    "The value to open the window with, or with --print the values to print, in one of the "
    "forms below.";
constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kMaxHelpColumn = 30;

// A negative number ("-1", "-.5", "-inf"), which must not be taken for an option.
bool IsNegativeValue(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return false;
  if ((argument[1] >= '0' && argument[1] <= '9') || argument[1] == '.') return true;
  return NonFiniteBits(argument.substr(1)).has_value();
}

// "-platform", "-mode=hex", "-q": a long option of ours after one dash.
bool IsSingleDashLongOption(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-') return false;
  const std::string_view name = argument.substr(1, argument.find('=') - 1);
  const Option* option = FindOption(name);
  return option != nullptr && option->name == name;
}

// What the option parser cannot take as it is, made into what it can, before "--":
// - a negative value gets a blank in front, so the parser sees no dash first and keeps it as a
//   value (the value reader skips blanks);
// - a long option after one dash ("-platform", "-mode=hex") gets its second dash.
// Gives the arguments after argv[0] in reverse, the order the parser takes them in.
// ValueAsTyped undoes the blank.
std::vector<std::string> PrepareArguments(std::span<const char* const> arguments) {
  std::vector<std::string> prepared;
  prepared.reserve(arguments.size());
  bool options_ended = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options_ended) {
      prepared.emplace_back(argument);
    } else if (argument == "--") {
      options_ended = true;
      prepared.emplace_back(argument);
    } else if (IsNegativeValue(argument)) {
      prepared.push_back(" " + std::string(argument));
    } else if (IsSingleDashLongOption(argument)) {
      prepared.push_back("-" + std::string(argument));
    } else {
      prepared.emplace_back(argument);
    }
  }
  std::reverse(prepared.begin(), prepared.end());
  return prepared;
}

// A value as it was typed, from what PrepareArguments made of it: a negative value before
// "--" loses the blank it was given.
std::string ValueAsTyped(const std::string& prepared, bool options_ended) {
  if (!options_ended && prepared.size() > 1 && prepared[0] == ' ' &&
      IsNegativeValue(std::string_view(prepared).substr(1))) {
    return prepared.substr(1);
  }
  return prepared;
}

std::string Quoted(std::string_view text) { return QuotedArgument(TrimBlanks(text), kMessageCut); }

CommandLine RefuseWith(std::string message) {
  CommandLine line;
  line.action = Action::Refused;
  line.message = std::move(message);
  return line;
}

CommandLine Refuse(const std::string& reason) { return RefuseWith(RefusalLines(reason)); }

CommandLine RefuseFile(const std::string& message) { return RefuseWith(FileRefusalLines(message)); }

// "a, b and c".
std::string NameList(const std::vector<std::string_view>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

std::string CopyFormatNames() {
  std::vector<std::string_view> names;
  for (const CopyFormatInfo& info : AllCopyFormats()) names.push_back(info.name);
  return NameList(names);
}

// The orders a value of `width` bits has, for a refusal of another name.
std::string ByteOrderNames(int width) {
  std::vector<std::string_view> names;
  for (const ByteOrder order : ByteOrdersAt(width)) names.push_back(ByteOrderName(order, width));
  if (names.empty()) return "a value of " + std::to_string(width) + " bits has no byte order";
  const std::string list = NameList(names);
  return (width == 32 ? "the orders are "
                      : "the orders of " + std::to_string(width) + " bits are ") +
         list;
}

// A whole number of bits from 1 to 64, digits alone.
std::optional<int> ParseWidth(std::string_view text) {
  int width = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '+') {
    return std::nullopt;
  }
  if (width < kMinValueWidth || width > kMaxValueWidth) return std::nullopt;
  return width;
}

// The formats of "c,c-float"; nothing when a name is unknown, `unknown` set to it.
std::optional<std::vector<CopyFormat>> ParseCopyFormats(std::string_view text,
                                                        std::string& unknown) {
  std::vector<CopyFormat> formats;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view name = TrimBlanks(text.substr(0, comma));
    const std::optional<CopyFormat> format = ParseCopyFormat(name);
    if (!format) {
      unknown = name;
      return std::nullopt;
    }
    formats.push_back(*format);
    if (comma == std::string_view::npos) return formats;
    text.remove_prefix(comma + 1);
  }
}

// The value of an option of which one may be given: each of its `texts` read with `read`,
// which gives nothing for a text it does not know; nothing when it is not given. Texts that
// read alike count as one ("--order cdab --order ' CDAB '"); two that read differently are
// refused, as either may be the one meant. The first refusal goes to `refusal`, and once one is
// there nothing more is read.
template <typename T, typename Read, typename Unknown, typename Same = std::equal_to<>>
std::optional<T> ReadOnce(std::string_view name, const std::vector<std::string>& texts, Read read,
                          Unknown unknown, std::optional<CommandLine>& refusal, Same same = {}) {
  std::optional<T> value;
  const std::string* first = nullptr;
  for (const std::string& text : texts) {
    if (refusal) return std::nullopt;
    std::optional<T> read_value = read(text);
    if (!read_value) {
      refusal = unknown(text);
    } else if (!value) {
      value = std::move(read_value);
      first = &text;
    } else if (!same(*value, *read_value)) {
      refusal = Refuse(std::string(name) + " is given twice, as " + Quoted(*first) + " and " +
                       Quoted(text) + "; give one");
    }
  }
  return refusal ? std::nullopt : value;
}

// The option's names as the parser declares them: "-h,-?,--help".
std::string ParserNames(const Option& option) {
  std::string names;
  for (const char letter : option.letters) names += std::string("-") + letter + ",";
  return names + "--" + std::string(option.name);
}

// The option's names as the help shows them: "-h, -?, --help", "--mode <mode>"; Qt's with one
// dash, as Qt's own documentation writes them.
std::string HelpNames(const Option& option) {
  std::string names;
  for (const char letter : option.letters) names += std::string("-") + letter + ", ";
  names += option.shown == OptionShown::HelpAll ? "-" : "--";
  names += option.name;
  if (!option.value_name.empty()) names += " <" + std::string(option.value_name) + ">";
  return names;
}

// Appends `text` in lines of at most kHelpWidth columns, the first after `first_column`
// columns already written, every later one indented to `indent`.
void AppendWrapped(std::string& out, std::string_view text, std::size_t first_column,
                   std::size_t indent) {
  std::size_t column = first_column;
  bool line_start = true;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line_start && column + 1 + word.size() > kHelpWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      line_start = true;
    }
    if (!line_start) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    line_start = false;
  }
  out += '\n';
}

// One entry of a list in the help: its names, then its text in a column.
void AppendEntry(std::string& out, std::string_view names, std::string_view text,
                 std::size_t column) {
  out += "  ";
  out += names;
  std::size_t at = 2 + names.size();
  if (at + 2 > column) {
    out += '\n';
    at = 0;
  }
  out.append(column - at, ' ');
  AppendWrapped(out, text, column, column);
}

// The forms a value may take, one a line with the reader's own examples. Bare hex digits are
// the window's Hex mode's alone: the command line reads bare digits as decimal.
void AppendValueForms(std::string& out) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::size_t column = 0;
  for (const ValueForm form : kAllValueForms) {
    if (form == ValueForm::HexDisplayMode) continue;
    std::string name(ValueFormName(form));
    if (form == ValueForm::FixedPoint) name += " (with --q)";
    std::string examples;
    for (const std::string_view example : ValueFormExamples(form)) {
      examples += (examples.empty() ? "" : ", ") + std::string(example);
    }
    column = std::max(column, 2 + name.size() + 2);
    entries.emplace_back(std::move(name), std::move(examples));
  }
  out += "\nValues:\n";
  for (const auto& [name, examples] : entries) AppendEntry(out, name, examples, column);
}

}  // namespace

std::string HelpText(bool all) {
  std::size_t column = 2 + std::string_view("[value...]").size() + 2;
  for (const Option& option : Options()) {
    if (option.shown == OptionShown::HelpAll && !all) continue;
    column = std::max(column, std::min(2 + HelpNames(option).size() + 2, kMaxHelpColumn));
  }
  std::string text = "Usage: bitlens [options] [value...]\n";
  for (std::string_view rest = kDescription; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    AppendWrapped(text, rest.substr(0, end), 0, 0);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  text += "\nOptions:\n";
  for (const Option& option : Options()) {
    if (option.shown == OptionShown::Help)
      AppendEntry(text, HelpNames(option), option.help, column);
  }
  text += "\nArguments:\n";
  AppendEntry(text, "[value...]", kValueHelp, column);
  AppendValueForms(text);
  if (all) {
    text += "\nQt's options, for the window (also with two dashes):\n";
    for (const Option& option : Options()) {
      if (option.shown == OptionShown::HelpAll) {
        AppendEntry(text, HelpNames(option), option.help, column);
      }
    }
  }
  return text;
}

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CLI::App parser;
  parser.set_help_flag();  // the list of options gives the help
  // Unknown options are kept, so the message can name the first one.
  parser.allow_extras();
  const std::span<const Option> options = Options();
  std::vector<CLI::Option*> declared;
  declared.reserve(options.size());
  for (const Option& option : options) {
    // A flag takes no value ("--print=1" is refused). Every text an option is given is kept:
    // ReadOnce refuses two that differ, and --field adds a field for each.
    CLI::Option* added = option.value_name.empty()
                             ? parser.add_flag(ParserNames(option))->disable_flag_override()
                             : parser.add_option(ParserNames(option))
                                   ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    declared.push_back(added);
  }
  // The values get no place of their own: the parser would split "[205, 204, 204, 61]" by its
  // list syntax. They come back as extras, in order, with the unknown options and the "--" that
  // ends the options.

  try {
    parser.parse(PrepareArguments(arguments));
  } catch (const CLI::ArgumentMismatch& error) {
    // Its text starts with the option's name: "--mode: 1 required TEXT missing", or "--print
    // was given a disallowed flag override".
    const std::string_view what = error.what();
    const bool flag = what.find(" flag override") != std::string_view::npos;
    std::string_view name = what.substr(0, what.find(flag ? ' ' : ':'));
    name.remove_prefix(std::min(name.find_first_not_of('-'), name.size()));
    const std::string dashed = (name.size() == 1 ? "-" : "--") + std::string(name);
    return Refuse((flag ? "unexpected value after '" : "missing value after '") + dashed + "'");
  } catch (const CLI::ParseError& error) {
    return Refuse(error.what());
  }
  std::vector<std::string> texts;
  bool options_ended = false;
  for (const std::string& extra : parser.remaining()) {
    if (!options_ended && extra == "--") {
      options_ended = true;
    } else if (!options_ended && extra.size() > 1 && extra[0] == '-') {
      return Refuse("unknown option " + Quoted(extra));
    } else {
      texts.push_back(ValueAsTyped(extra, options_ended));
    }
  }

  CommandLine line;
  bool help = false;
  bool help_all = false;
  bool version = false;
  bool print = false;
  bool list = false;
  // The texts of each option that takes a value, in the order given.
  const auto texts_of = [&](OptionId id) {
    std::vector<std::string> given;
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (options[i].id == id) {
        for (const std::string& text : declared[i]->results()) given.push_back(text);
      }
    }
    return given;
  };
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (declared[i]->count() == 0) continue;
    switch (options[i].id) {
      case OptionId::Help:
        help = true;
        break;
      case OptionId::HelpAll:
        help_all = true;
        break;
      case OptionId::Version:
        version = true;
        break;
      case OptionId::Print:
        print = true;
        break;
      case OptionId::Json:
        line.json = true;
        break;
      case OptionId::List:
        list = true;
        break;
      case OptionId::Mode:
      case OptionId::Format:
      case OptionId::Order:
      case OptionId::Width:
      case OptionId::Q:
      case OptionId::Layout:
      case OptionId::Svd:
      case OptionId::Register:
      case OptionId::Field:
        break;  // read below, with every text each was given
      case OptionId::QtWithValue:
      case OptionId::QtFlag:
        break;  // for QApplication, which reads them itself
    }
  }
  if (help || help_all) {
    line.action = Action::Output;
    line.output = HelpText(help_all);
    return line;
  }
  if (version) {
    line.action = Action::Output;
    line.output = "bitlens " BITLENS_VERSION "\n";
    return line;
  }

  // Names of modes, formats, orders and fixed-point formats are read alike: in any case, with
  // blanks around them ignored.
  std::optional<CommandLine> refusal;
  line.mode = ReadOnce<DisplayMode>(
                  "--mode", texts_of(OptionId::Mode),
                  [](std::string_view text) { return ParseDisplayMode(TrimBlanks(text)); },
                  [](const std::string& text) {
                    return Refuse("unknown display mode " + Quoted(text) +
                                  "; the modes are hex, unsigned and signed");
                  },
                  refusal)
                  .value_or(DisplayMode::Hex);
  const auto formats = ReadOnce<std::vector<CopyFormat>>(
      "--format", texts_of(OptionId::Format),
      [](std::string_view text) {
        std::string unknown;
        return ParseCopyFormats(text, unknown);
      },
      [](const std::string& text) {
        std::string unknown;
        ParseCopyFormats(text, unknown);
        return Refuse("unknown format " + Quoted(unknown) + "; the formats are " +
                      CopyFormatNames());
      },
      refusal);
  if (formats && line.json && !refusal) {
    refusal = Refuse("--format and --json each choose the output; give one of them");
  }
  line.width = ReadOnce<int>(
                   "--width", texts_of(OptionId::Width),
                   [](std::string_view text) { return ParseWidth(TrimBlanks(text)); },
                   [](const std::string& text) {
                     return Refuse("unknown width " + Quoted(text) +
                                   "; give a whole number of bits from 1 to 64");
                   },
                   refusal)
                   .value_or(32);
  const int width = line.width;
  line.order = ReadOnce<ByteOrder>(
      "--order", texts_of(OptionId::Order),
      [width](std::string_view text) { return ParseByteOrder(TrimBlanks(text), width); },
      [width](const std::string& text) {
        return Refuse("unknown byte order " + Quoted(text) + "; " + ByteOrderNames(width));
      },
      refusal);
  line.fixed_format = ReadOnce<FixedFormat>(
      "--q", texts_of(OptionId::Q),
      [width](std::string_view text) { return ParseFixedFormat(TrimBlanks(text), width); },
      [width](const std::string& text) {
        const std::string examples =
            width == 32
                ? "16.16, 1.31 or u8.24"
                : std::to_string(width - width / 2) + "." + std::to_string(width / 2) + " or u" +
                      std::to_string(width - width / 2) + "." + std::to_string(width / 2);
        return Refuse("unknown fixed-point format " + Quoted(text) +
                      "; write M.N (signed, M at least 1) or uM.N (unsigned) with M+N=" +
                      std::to_string(width) + ", as " + examples);
      },
      refusal);
  // Files are the same when named alike; a register is named in any case.
  const auto as_given = [](std::string_view text) { return std::optional<std::string>(text); };
  const auto never = [](const std::string&) { return CommandLine{}; };
  LayoutChoice layout_choice;
  layout_choice.layout_file =
      ReadOnce<std::string>("--layout", texts_of(OptionId::Layout), as_given, never, refusal)
          .value_or("");
  layout_choice.svd_file =
      ReadOnce<std::string>("--svd", texts_of(OptionId::Svd), as_given, never, refusal)
          .value_or("");
  layout_choice.register_name = ReadOnce<std::string>("--register", texts_of(OptionId::Register),
                                                      as_given, never, refusal, EqualsIgnoringCase)
                                    .value_or("");
  layout_choice.fields = texts_of(OptionId::Field);
  if (refusal) return std::move(*refusal);
  if (formats) line.formats = *formats;
  for (const CopyFormat format : line.formats) {
    if (const auto reason = CopyFormatRefusal(format, line.width)) {
      return Refuse(*reason + ", and the width is " + std::to_string(line.width));
    }
  }
  if (list) {
    if (layout_choice.svd_file.empty()) return Refuse("--list needs --svd");
    line.action = Action::Output;
    std::vector<SvdError> refused;
    if (const auto error =
            ListSvdRegisters(SvdSource::File(layout_choice.svd_file), line.output, refused)) {
      return RefuseFile(error->message);
    }
    for (const SvdError& register_refused : refused) {
      line.notes += "bitlens: " + register_refused.message + "\n";
    }
    return line;
  }
  line.action = print || line.json || !line.formats.empty() ? Action::Print : Action::Window;
  if (line.action == Action::Window && line.width != 32) {
    return Refuse("the window shows 32 bits; use --print or --json for " +
                  std::to_string(line.width) + " bits");
  }
  // The window program reads the files itself, so that bitlens opens none for the window; a
  // refusal that follows still gives way to the layout's own, so it goes to the window program
  // too, to be said after the layout is read. Only a line for the window keeps a layout_choice.
  const auto layout_refusal_first = [&](CommandLine value_refusal) {
    if (line.layout_choice.empty()) return value_refusal;
    line.message = std::move(value_refusal.message);
    line.values.clear();
    line.notes.clear();
    return std::move(line);
  };
  if (line.action == Action::Window) {
    line.layout_choice = std::move(layout_choice);
  } else {
    auto layout = LoadLayout(layout_choice, line.width, WidthHint::kOption);
    if (auto* refused = std::get_if<LayoutRefusal>(&layout)) return RefuseWith(refused->message);
    line.layout = std::move(std::get<std::optional<RegisterLayout>>(layout));
  }

  // Every value is read before anything is printed or shown, so a refused one leaves nothing.
  const ValueReadOptions read_options = ReadOptions(line);
  for (const std::string& text : texts) {
    if (line.action == Action::Print && text == "-") {
      line.values.push_back({.standard_input = true});
      continue;
    }
    const ValueRead read = ReadValue(text, read_options);
    if (!read) {
      return layout_refusal_first(
          Refuse("cannot read " + Quoted(text) + ": " + ValueRefusalText(read, read_options)));
    }
    if (read.rounded) {
      line.notes += "bitlens: " +
                    FixedRoundingNote(TrimBlanks(text), *line.fixed_format,
                                      static_cast<std::uint32_t>(read.bits)) +
                    "\n";
    }
    line.values.push_back(
        {.bits = line.order ? Reorder(*line.order, read.bits, line.width) : read.bits});
  }
  if (line.action == Action::Window && line.values.size() > 1) {
    return layout_refusal_first(Refuse("the window shows one value; to see several, use --print"));
  }
  return line;
}

ValueReadOptions ReadOptions(const CommandLine& line) {
  return {
      .bare_digits = BareDigits::Decimal, .width = line.width, .fixed_format = line.fixed_format};
}

}  // namespace bitlens
