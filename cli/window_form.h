#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "cli/layout_choice.h"
#include "numbers/display_mode.h"

// How bitlens hands the window program what it has read of the command line: a few arguments of
// a private form, then the user's own arguments for QApplication (which takes Qt's options from
// them and leaves the rest). The window program reads the form with plain code: the option
// parser and what it brings in would cost it resident memory at every start.
//
// The form: argv[0], kWindowFormMark, "mode" NAME, optionally "value" HEX, optionally "layout"
// PATH, "svd" PATH, "register" NAME, "field" TEXT (again for each --field), "notes" TEXT,
// "refused" TEXT, then "--" and the user's arguments after argv[0].
namespace bitlens {

struct CommandLine;

inline constexpr const char* kWindowFormMark = "--bitlens-window-form-1";

struct WindowForm {
  DisplayMode mode = DisplayMode::Hex;
  std::optional<std::uint32_t> value;
  // Read by the window program, with LoadLayout.
  LayoutChoice layout;
  // The command line's notes for standard error, said once the layout is read, as bitlens says
  // them once it is.
  std::string notes;
  // A value refused, the lines for standard error: said once the layout is read, unless the
  // layout is refused first, as bitlens would refuse them were it to read the layout.
  std::string refusal;
  // The index of the "--": the user's arguments follow it, and with argv[0] put in its place,
  // they are the command line to give QApplication.
  std::size_t qt_arguments = 0;
};

// The window program's arguments for `line` (Action::Window) read from `arguments`, argv[0]
// included.
std::vector<std::string> WindowFormArguments(const CommandLine& line,
                                             std::span<const char* const> arguments);

// The form in `arguments`, argv[0] included; nothing when they are not in it.
std::optional<WindowForm> ReadWindowForm(std::span<const char* const> arguments);

// What the window opens with.
struct WindowStart {
  std::optional<RegisterLayout> layout;
  // The form's value, else the layout's reset value.
  std::optional<std::uint32_t> value;
};

// Reads the layout `form` names. Refuses what bitlens would refuse were it to read the layout:
// the layout's own refusal first, then the form's refused value.
std::variant<WindowStart, LayoutRefusal> StartWindow(const WindowForm& form);

}  // namespace bitlens
