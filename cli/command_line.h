#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/layout_choice.h"
#include "input/value_reader.h"
#include "layout/bit_field.h"
#include "numbers/byte_order.h"
#include "numbers/display_mode.h"
#include "numbers/fixed_point.h"
#include "readings/copy_format.h"

// The program's command line, read into what it asks for. Plain C++: the small command-line
// program and the window program both read their arguments with it.
namespace bitlens {

// What the command line asks the program to do.
enum class Action {
  Window,   // open the window, with the first value if one was given
  Print,    // print the readings of the values (--print, --json)
  Output,   // print `output` and exit: --help, --help-all, --version, --svd --list
  Refused,  // print `message` on standard error and exit with status 2
};

// A value from the command line, read once.
struct ValueArgument {
  std::uint64_t bits = 0;  // the width's bits
  // "-" with --print: the values are the lines of standard input, read in its place.
  bool standard_input = false;
};

struct CommandLine {
  Action action = Action::Window;
  bool json = false;
  // --format: each value printed as these copy formats, on one line; empty without it.
  std::vector<CopyFormat> formats;
  DisplayMode mode = DisplayMode::Hex;
  // --width: the bits of every value, 1 to 64; the window's 32 unless printing.
  int width = 32;
  // --order: every value read is put in this byte order before anything else sees it.
  std::optional<ByteOrder> order;
  // --q: a plain decimal number is read in this format, and the readings show it.
  std::optional<FixedFormat> fixed_format;
  // --layout, --svd with --register, --field: the bit fields every value is decoded with.
  // Read for Action::Print only.
  std::optional<RegisterLayout> layout;
  // Action::Window: what names the layout, left unread for the window program.
  LayoutChoice layout_choice;
  // In the order given, --order applied.
  std::vector<ValueArgument> values;
  // Notes for standard error that change nothing else, each line ending in '\n': a value
  // rounded to a step of the --q format.
  std::string notes;
  // Action::Output: the text for standard output. Action::Refused: the lines for standard
  // error, each ending in '\n'. Action::Window: a value refused while a layout is named, which
  // the window program says unless the layout's own refusal comes first; empty when nothing is
  // refused.
  std::string output;
  std::string message;
};

// The exit status of a refused command line or value.
inline constexpr int kRefusedStatus = 2;

// Reads `arguments`, argv[0] included. Refuses an unknown option, an option without its value,
// an unknown --mode, a value it cannot read (ReadValue, bare digits decimal) or more than one
// value for the window, with a message naming what and why; every value is read before anything
// is printed or shown. --help and --help-all give their text (the latter with Qt's options),
// --version the version line.
//
// The values are read with `ReadOptions(line)`, each argument as it was typed ("[1, 2, 3, 4]" is
// one value), and put in --order's order. --format implies --print and is refused with --json;
// --mode, --q, --order and --format read their names in any case, blanks around them ignored,
// and refuse an unknown name with the list of names. --mode, --format, --order, --q, --layout,
// --svd and --register may be given once: again with what reads the same is no fault, with
// something else is refused (a register's name in any case, a file's as written); --field may
// be given again. A layout file, SVD file or register that cannot be read is refused with its
// reader's message, and --field's bits with ReadBitRange's. --svd with --list gives the list
// of its registers as the output.
//
// An argument that starts with "-" and a digit or ".", or is "-inf", "-infinity" or "-nan" in
// any case, is a value, not an option. The long options are taken after one dash too, as Qt's
// are written ("-platform xcb"); Qt's options are accepted and otherwise ignored, as the window
// program gives the same arguments to QApplication.
//
// A command line for the window opens no file: its layout is left unread, in `layout_choice`,
// and its values without the layout's reset value, for the window program to read with
// LoadLayout (window_form.h). A refusal of a value or of a second value must still give way to
// the layout's own refusal: with a layout named, the line stays Action::Window with the refusal
// in `message`, for the window program to say after reading the layout; without one it is
// refused here.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

// How the command line's values, and the lines of standard input, are read.
ValueReadOptions ReadOptions(const CommandLine& line);

// The text of --help, or of --help-all with `all`.
std::string HelpText(bool all);

}  // namespace bitlens
