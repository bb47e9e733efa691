/*
 * Holds the one table of options that the parser looks options up in and the completion scripts
 * are written from. AllOptions builds the table on its first call, as function-local statics. The
 * help texts for --mode, --format and --order are written from the same name lists that the parser
 * reads, and they outlive every Option that views them. Options() returns the whole table, and
 * FindOption looks up one entry by long name or by a single letter. The entries for Qt's options
 * tell the parser which of them take a value, so it can pass over Qt's options with their values.
 */
#include "cli/options.h"

#include <array>
#include <string>
#include <vector>

#include "numbers/byte_order.h"
#include "numbers/display_mode.h"
#include "readings/copy_format.h"

namespace bitlens {
namespace {

// One help text is shared by every Qt option, and those options are shown only with --help-all.
constexpr std::string_view kQtHelp = "Given to Qt for the window; ignored when printing.";

// The names split by commas, `last` before the last one and `note` after the first: the help's
// lists are written from the lists the parser reads.
std::string Listed(const std::vector<std::string_view>& names, std::string_view last,
                   std::string_view note = {}) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Example: names {a, b, c}, last " or " and note " (x)" give "a (x), b or c"; with two names,
    // "a (x) or b"; with one name, "a (x)".
    if (i > 0) text += i + 1 == names.size() ? last : ", ";
    text += names[i];
    if (i == 0) text += note;
  }
  return text;
}

std::string ModeNames() {
  std::vector<std::string_view> names;
  for (const DisplayMode mode : kAllDisplayModes) names.push_back(DisplayModeName(mode));
  // The first mode in kAllDisplayModes is the one labelled the default.
  return Listed(names, " or ", " (the default)");
}

std::string FormatNames() {
  std::vector<std::string_view> names;
  for (const CopyFormatInfo& info : AllCopyFormats()) names.push_back(info.name);
  // The last separator is ", " and there is no note, so the formats read as one plain comma list.
  return Listed(names, ", ");
}

std::string OrderNames() {
  std::vector<std::string_view> names;
  // Only the 32-bit orders are named, through ByteOrderName's one-argument form, and the first is
  // labelled "(as it stands)".
  for (const ByteOrder order : ByteOrdersAt(32)) names.push_back(ByteOrderName(order));
  return Listed(names, " or ", " (as it stands)");
}

// The options, made on first use: the helps that list names are written then, and kept for the
// life of the program as the options' views of them.
const auto& AllOptions() {
  // The three help strings are declared before kOptions, so they already exist when the table's
  // entries take views of them.
  static const std::string kModeHelp = "Open the window in this display mode: " + ModeNames() + ".";
  static const std::string kFormatHelp =
      "Print each value as these copy formats, split by commas, on one line split by tabs: " +
      FormatNames() + ". Implies --print.";
  static const std::string kOrderHelp =
      "Put the bytes of every value in this order before anything else: " + OrderNames() + ".";
  // Each entry gives an id, a long name, its one-letter forms, its value's name (empty for a flag)
  // and its help, and Qt's entries are shown only with --help-all. The completion scripts list the
  // options in this table's order, and "h?" lets both -h and -? find --help.
  static const std::array kOptions = {
      Option{OptionId::Help, "help", "h?", "", "Print this summary of the options and exit."},
      Option{OptionId::HelpAll, "help-all", "", "",
             "Print this summary with Qt's options for the window too, and exit."},
      Option{OptionId::Version, "version", "v", "", "Print the version and exit."},
      Option{OptionId::Mode, "mode", "", "mode", kModeHelp},
      Option{OptionId::Print, "print", "", "",
             "Print every reading of each value, without a window. Without a value, or for the "
             "value -, read values from standard input, one a line."},
      Option{OptionId::Json, "json", "", "", "Print the readings as one JSON object a line."},
      Option{OptionId::Format, "format", "", "names", kFormatHelp},
      Option{OptionId::Order, "order", "", "order", kOrderHelp},
      Option{OptionId::Width, "width", "", "bits",
             "Read and show each value in this many bits, 1 to 64 (32 by default). The window "
             "shows 32 bits: another width needs --print, --json or --format."},
      Option{OptionId::Q, "q", "", "format",
             "Read a plain decimal number in this fixed-point format (M.N signed, uM.N unsigned, "
             "M+N=the width), and show the value in it too."},
      Option{OptionId::Layout, "layout", "", "file",
             "Decode every value into the bit fields of this layout file."},
      Option{OptionId::Svd, "svd", "", "file", "A CMSIS-SVD file, for --register or --list."},
      Option{OptionId::Register, "register", "", "name",
             "Decode every value into the bit fields of this register of the --svd file "
             "(PERIPHERAL.REGISTER); without a value the window opens with its reset value."},
      Option{OptionId::List, "list", "", "",
             "Print the registers of the --svd file, one a line, and exit."},
      Option{OptionId::Field, "field", "", "hi:lo",
             "Decode every value into a bit field of these bits too (31:28, or 7 for one bit). "
             "May be given again."},
      // Qt's options, which QApplication reads from the same command line. The parser must know
      // which take a value, or it would take their value for ours ("-platform offscreen").
      Option{OptionId::QtWithValue, "platform", "", "name", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "platformpluginpath", "", "path", kQtHelp,
             OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "platformtheme", "", "name", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "plugin", "", "name", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "qmljsdebugger", "", "value", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "style", "", "style", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "stylesheet", "", "file", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "display", "", "display", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "geometry", "", "geometry", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "qwindowgeometry", "", "geometry", kQtHelp,
             OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "qwindowtitle", "", "title", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "qwindowicon", "", "icon", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "title", "", "title", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "name", "", "name", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtWithValue, "session", "", "session", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtFlag, "widgetcount", "", "", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtFlag, "reverse", "", "", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtFlag, "nograb", "", "", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtFlag, "dograb", "", "", kQtHelp, OptionShown::HelpAll},
      Option{OptionId::QtFlag, "sync", "", "", kQtHelp, OptionShown::HelpAll},
  };
  return kOptions;
}

}  // namespace

// The span views the static array, so it stays valid for the life of the program.
std::span<const Option> Options() { return AllOptions(); }

const Option* FindOption(std::string_view name) {
  for (const Option& option : AllOptions()) {
    // Entries are checked in table order, and a one-character name matches either a long name or a
    // letter: "v" finds --version by its letter, "q" finds --q by its name. Every long name is
    // non-empty, so an empty name matches nothing.
    if (name == option.name ||
        (name.size() == 1 && option.letters.find(name[0]) != std::string_view::npos)) {
      return &option;
    }
  }
  // An unknown name gives nullptr, and what to do about it is left to the caller.
  return nullptr;
}

}  // namespace bitlens
