#pragma once

#include <span>
#include <string_view>

// Every option of the command line, declared once: the parser, --help, --help-all and the
// documentation test all read this list. A new option is one entry here and one case where
// ParseCommandLine applies it.
namespace bitlens {

// What an option does; the parser switches on it.
enum class OptionId {
  Help,
  HelpAll,
  Version,
  Mode,
  Print,
  Json,
  Format,
  Order,
  Width,
  Q,
  Layout,
  Svd,
  Register,
  List,
  Field,
  // Qt's own options, for the window program's QApplication: accepted and passed on.
  QtWithValue,
  QtFlag,
};

// Where an option is listed: --help lists the program's own, --help-all Qt's too.
enum class OptionShown { Help, HelpAll };

struct Option {
  OptionId id;
  // The long name without dashes, e.g. "mode". It is taken after one dash too ("-mode"), as
  // Qt's options are written ("-platform xcb").
  std::string_view name;
  // One-letter names without the dash ("h?" for -h and -?); empty for none.
  std::string_view letters;
  // The value's name in the help ("mode"); empty for an option that takes no value.
  std::string_view value_name;
  std::string_view help;
  OptionShown shown = OptionShown::Help;
};

// Every option, in the order --help lists them.
std::span<const Option> Options();

// The option named `name` (without dashes), one letter or long; nullptr for none.
const Option* FindOption(std::string_view name);

}  // namespace bitlens
