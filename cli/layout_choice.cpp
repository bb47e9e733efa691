/*
 * Turns a LayoutChoice into a RegisterLayout, or into the lines for standard error that refuse it.
 * The combination of options is checked first; then at most one file is read through its reader,
 * and each --field is added as an unnamed field. The layout is rebuilt with RegisterLayout::Make,
 * so that overlaps are checked across the file's fields and the --field fields together. A refusal
 * of the command line ends with the pointer to --help, and a file's refusal does not.
 */
#include "cli/layout_choice.h"

#include <utility>

#include "numbers/escaped_text.h"
#include "numbers/number_text.h"
#include "numbers/quoted_argument.h"
#include "numbers/text_out.h"
#include "registers/layout_file.h"
#include "registers/svd_reader.h"

namespace bitlens {

std::string RefusalLines(const std::string& reason) {
  return "bitlens: " + TextOf(EscapedText{reason}) + "\nTry 'bitlens --help' for more.\n";
}

std::string FileRefusalLines(const std::string& message) {
  return "bitlens: " + TextOf(EscapedText{message}) + "\n";
}

std::variant<std::optional<RegisterLayout>, LayoutRefusal> LoadLayout(const LayoutChoice& choice,
                                                                      int width, WidthHint hint) {
  // Two forms of refusal: `refuse` for a bad command line, with the --help line, and `refuse_file`
  // for a file's own problem, with the reader's message alone.
  const auto refuse = [](const std::string& reason) { return LayoutRefusal{RefusalLines(reason)}; };
  const auto refuse_file = [](const std::string& message) {
    return LayoutRefusal{FileRefusalLines(message)};
  };
  std::optional<RegisterLayout> layout;
  // The combinations are checked before any file is opened, and both files together is reported
  // ahead of a missing or stray --register.
  if (!choice.layout_file.empty() && !choice.svd_file.empty()) {
    return refuse("--layout and --svd each give a layout; give one of them");
  }
  if (!choice.svd_file.empty() && choice.register_name.empty()) {
    return refuse("--svd needs --register or --list");
  }
  if (choice.svd_file.empty() && !choice.register_name.empty()) {
    return refuse("--register needs --svd");
  }
  if (!choice.layout_file.empty()) {
    auto loaded = LoadLayoutFile(choice.layout_file, width, hint);
    if (auto* error = std::get_if<LayoutFileError>(&loaded)) return refuse_file(error->message);
    layout = std::move(std::get<RegisterLayout>(loaded));
  } else if (!choice.svd_file.empty()) {
    auto loaded = LoadSvdRegister(choice.svd_file, choice.register_name, width, hint);
    if (auto* error = std::get_if<SvdError>(&loaded)) return refuse_file(error->message);
    layout = std::move(std::get<RegisterLayout>(loaded));
  }
  // With no --field the layout is returned as read: nullopt when no file is named either.
  if (choice.fields.empty()) return layout;

  // The added fields start from the file's own fields, so Make can refuse one that shares a bit
  // with a field of the file.
  std::vector<BitField> fields = layout ? layout->fields() : std::vector<BitField>{};
  for (const std::string& text : choice.fields) {
    // Blanks around a --field are ignored, and the refusal quotes the trimmed text.
    const auto bits = ReadBitRange(TrimBlanks(text), width, hint);
    if (const auto* error = std::get_if<BitFieldError>(&bits)) {
      return refuse("--field " + QuotedArgument(TrimBlanks(text), kMessageCut) + ": " +
                    error->message);
    }
    fields.push_back(UnnamedBitField(std::get<BitRange>(bits)));
  }
  // Make refuses a field that shares a bit with another, naming both.
  auto made = RegisterLayout::Make(layout ? layout->name() : std::string("fields"),
                                   std::move(fields), layout ? layout->reset_value() : std::nullopt,
                                   layout ? layout->width() : width,
                                   layout ? layout->names() : FieldNames::kUnique);
  // With a file, the rebuilt layout keeps the file's name, reset value, width and names; with
  // --field alone it is named "fields", has no reset value, is `width` bits wide and uses
  // FieldNames::kUnique.
  if (const auto* error = std::get_if<BitFieldError>(&made)) return refuse(error->message);
  return std::optional<RegisterLayout>(std::move(std::get<RegisterLayout>(made)));
}

}  // namespace bitlens
