/*
 * Carries a parsed command line to the window program as plain arguments, reads them back there,
 * and turns what was read into what the window opens with. WindowFormArguments writes key and text
 * pairs after the mark, then "--" and the user's arguments. ReadWindowForm walks the same pairs
 * two at a time and gives nothing for any key, order or ending it does not expect. StartWindow
 * then loads the named layout and applies the carried refusal and value, in that order.
 */
#include "cli/window_form.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <utility>

#include "cli/command_line.h"

namespace bitlens {

std::vector<std::string> WindowFormArguments(const CommandLine& line,
                                             std::span<const char* const> arguments) {
  std::vector<std::string> form;
  form.emplace_back(arguments.empty() ? "bitlens" : arguments.front());
  form.emplace_back(kWindowFormMark);
  form.emplace_back("mode");
  form.emplace_back(DisplayModeName(line.mode));
  if (!line.values.empty()) {
    char digits[8];
    // Lower-case hex with no prefix and no terminator, which ReadWindowForm reads back with
    // from_chars in base 16; the digits run up to end.ptr.
    const auto end = std::to_chars(digits, digits + sizeof digits, line.values.front().bits, 16);
    form.emplace_back("value");
    form.emplace_back(digits, end.ptr);
  }
  const LayoutChoice& layout = line.layout_choice;
  // An empty text writes no pair, so the reader's default stands in for it.
  const auto add = [&form](const char* key, const std::string& text) {
    if (text.empty()) return;
    form.emplace_back(key);
    form.push_back(text);
  };
  add("layout", layout.layout_file);
  add("svd", layout.svd_file);
  add("register", layout.register_name);
  // One pair per field, in order, so the reader appends them in the same order.
  for (const std::string& field : layout.fields) {
    form.emplace_back("field");
    form.push_back(field);
  }
  add("notes", line.notes);
  add("refused", line.message);
  form.emplace_back("--");
  for (std::size_t i = 1; i < arguments.size(); ++i) form.emplace_back(arguments[i]);
  return form;
}

std::optional<WindowForm> ReadWindowForm(std::span<const char* const> arguments) {
  if (arguments.size() < 2 || std::string_view(arguments[1]) != kWindowFormMark) return {};
  WindowForm form;
  bool mode_read = false;
  // A key without a following text refuses the form rather than reading past the end.
  for (std::size_t i = 2; i < arguments.size(); i += 2) {
    const std::string_view key = arguments[i];
    if (key == "--") {
      // A form without "mode" is refused; the index of "--" is where the user's arguments start.
      if (!mode_read) return {};
      form.qt_arguments = i;
      return form;
    }
    if (i + 1 == arguments.size()) return {};
    const std::string_view text = arguments[i + 1];
    if (key == "mode") {
      const std::optional<DisplayMode> mode = ParseDisplayMode(text);
      if (!mode) return {};
      form.mode = *mode;
      mode_read = true;
    } else if (key == "value") {
      std::uint32_t bits = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
      // Refuses an empty text, trailing characters such as "ffx", and a number too wide for 32
      // bits.
      if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
      form.value = bits;
    } else if (key == "layout") {
      form.layout.layout_file = text;
    } else if (key == "svd") {
      form.layout.svd_file = text;
    } else if (key == "register") {
      form.layout.register_name = text;
    } else if (key == "notes") {
      form.notes = text;
    } else if (key == "refused") {
      form.refusal = text;
    } else if (key == "field") {
      form.layout.fields.emplace_back(text);
    } else {
      return {};
    }
  }
  // A form that never reaches "--" is refused.
  return {};
}

std::variant<WindowStart, LayoutRefusal> StartWindow(const WindowForm& form) {
  WindowStart start;
  if (!form.layout.empty()) {
    auto loaded = LoadLayout(form.layout);
    // The layout's own refusal wins over the form's refused value.
    if (auto* refused = std::get_if<LayoutRefusal>(&loaded)) return std::move(*refused);
    start.layout = std::move(std::get<std::optional<RegisterLayout>>(loaded));
  }
  if (!form.refusal.empty()) return LayoutRefusal{form.refusal};
  start.value = form.value;
  if (!start.value && start.layout) start.value = start.layout->reset_value();
  return start;
}

}  // namespace bitlens
