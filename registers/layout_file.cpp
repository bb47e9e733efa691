/*
 * Reads a text layout of bit fields, one field per line: a name, its bits as N or HI:LO, any
 * VALUE=LABEL items, and an optional description after '#'. ReadLayoutText drops a leading byte
 * order mark, splits the text at '\n' and hands each line with its 1-based number to a
 * LayoutReader. The reader checks the line against the fields taken so far and returns its first
 * problem as a message, which ends the read as a LayoutFileError prefixed with the file name and
 * line. After the last line the fields go to RegisterLayout::Make, and LoadLayoutFile reads the
 * text from disk first.
 */
#include "registers/layout_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numbers/ascii.h"
#include "numbers/number_text.h"
#include "numbers/quoted_argument.h"

namespace bitlens {
namespace {

// 1 << 20 is 1048576 bytes; LoadLayoutFile reads one byte more to tell a file of exactly this size
// from a larger one.
constexpr std::size_t kMaxFileBytes = 1 << 20;  // far beyond 64 fields and their comments
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Runs of ASCII whitespace separate items, and blanks at either end make no empty item: "  a  b "
// gives {"a", "b"}.
std::vector<std::string_view> SplitItems(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsAsciiWhitespace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsAsciiWhitespace(text[i])) ++i;
    if (i > start) items.push_back(text.substr(start, i - start));
  }
  return items;
}

// "ctrl.en" and "_x1" pass; "1x" and "a-b" fail.
bool IsName(std::string_view text) {
  if (text.empty() || !(IsLetter(text[0]) || text[0] == '_')) return false;
  for (const char c : text) {
    if (!(IsLetter(c) || IsDigit(c) || c == '_' || c == '.')) return false;
  }
  return true;
}

// Unlike a name, a label may start with a digit or sign, so "+5" and "3V3" pass.
bool IsLabel(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!(IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '+' || c == '-')) {
      return false;
    }
  }
  return true;
}

// A label's value: decimal, or "0x"/"0b" and digits of either case, no sign. `beyond` tells
// a value past 64 bits, which no field holds.
std::optional<std::uint64_t> ReadLabelValue(std::string_view text, bool& beyond) {
  // Reset first, so a caller never sees a flag left from an earlier call.
  beyond = false;
  int base = 10;
  // The prefix is taken only when digits follow it, so a bare "0x" is read in base 10 rather than
  // as an empty hex number.
  if (text.size() > 2 && text[0] == '0' &&
      (AsciiLower(text[1]) == 'x' || AsciiLower(text[1]) == 'b')) {
    base = AsciiLower(text[1]) == 'x' ? 16 : 2;
    text.remove_prefix(2);
  }
  // Reached only for an empty value, as in "=ON", since a taken prefix leaves at least one digit.
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    const auto step = static_cast<std::uint64_t>(base);
    const auto added = static_cast<std::uint64_t>(digit);
    // value * step + added overflows exactly when value exceeds (UINT64_MAX - added) / step. In
    // decimal, 1844674407370955161 followed by 6 is beyond, while followed by 5 it gives
    // UINT64_MAX.
    if (value > (UINT64_MAX - added) / step) beyond = true;
    value = value * step + added;  // wraps once beyond, and is then no longer looked at
  }
  return value;
}

// The reader's state between lines: the fields so far, who holds each bit, and where each
// name was given.
class LayoutReader {
 public:
  // Every bit starts held by no field.
  LayoutReader(int width, WidthHint hint) : width_(width), hint_(hint) { owner_.fill(-1); }

  // Takes one line; the message of the problem it has, or nothing.
  std::optional<std::string> TakeLine(std::string_view line, int line_number) {
    std::string_view items_text = line;
    std::string_view description;
    // Everything after the first '#' is the trimmed description, so an item can never hold '#'.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      items_text = line.substr(0, hash);
      description = TrimBlanks(line.substr(hash + 1));
    }
    const std::vector<std::string_view> items = SplitItems(items_text);
    if (items.empty()) return std::nullopt;  // blank, or a comment line

    const std::string_view name = items[0];
    if (!IsName(name)) {
      return "cannot read " + QuotedArgument(name, kQuotedPartCut) +
             " as a name: a name starts with a letter or '_' and holds letters, digits, '_' "
             "and '.'";
    }
    // Names match ignoring case: "Mode" after "mode" is refused, naming the earlier line.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (LowerText(fields_[i].name) == LowerText(name)) {
        return "the name " + std::string(name) + " is given already on line " +
               DecimalText(lines_[i]);
      }
    }
    if (items.size() < 2) {
      return std::string(name) + " has no bits: write N or HI:LO after the name";
    }
    // The range is checked against the register width and hint there, and its message is passed on
    // unchanged.
    const auto bits = ReadBitRange(items[1], width_, hint_);
    if (const auto* error = std::get_if<BitFieldError>(&bits)) return error->message;
    BitField field{std::string(name), std::get<BitRange>(bits), std::string(description), {}};
    // The overlap check runs before the labels and before anything is recorded, so a refused line
    // leaves owner_, fields_ and lines_ as they were.
    for (int bit = field.bits.low; bit <= field.bits.high; ++bit) {
      const int other = owner_[static_cast<std::size_t>(bit)];
      if (other >= 0) {
        const BitField& held = fields_[static_cast<std::size_t>(other)];
        return "bits " + BitRangeText(field.bits) + " of " + field.name + " overlap " + held.name +
               " (bits " + BitRangeText(held.bits) + ") of line " +
               DecimalText(lines_[static_cast<std::size_t>(other)]);
      }
    }
    for (std::size_t i = 2; i < items.size(); ++i) {
      if (std::optional<std::string> problem = TakeLabel(field, items[i])) return problem;
    }

    for (int bit = field.bits.low; bit <= field.bits.high; ++bit) {
      // The index this field takes in fields_, which lines_ shares, so owner_ and both vectors
      // stay parallel.
      owner_[static_cast<std::size_t>(bit)] = static_cast<int>(fields_.size());
    }
    fields_.push_back(std::move(field));
    lines_.push_back(line_number);
    return std::nullopt;
  }

  // Moves the fields out; call it once, after the last line.
  std::vector<BitField> TakeFields() { return std::move(fields_); }

 private:
  static std::optional<std::string> TakeLabel(BitField& field, std::string_view item) {
    // Split at the first '=', so "1=a=b" has the label "a=b", which IsLabel refuses.
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      return "cannot read " + QuotedArgument(item, kQuotedPartCut) + " after the bits of " +
             field.name + ": write VALUE=LABEL, or '#' before a description";
    }
    const std::string_view value_text = item.substr(0, equals);
    const std::string_view label = item.substr(equals + 1);
    bool beyond = false;
    const std::optional<std::uint64_t> value = ReadLabelValue(value_text, beyond);
    if (!value) {
      return "cannot read the value " + QuotedArgument(value_text, kQuotedPartCut) + " of " +
             field.name + ": write it in decimal, 0x or 0b";
    }
    if (!IsLabel(label)) {
      return "cannot read the label " + QuotedArgument(label, kQuotedPartCut) + " of " +
             field.name + ": a label holds letters, digits, '_', '.', '+' and '-'";
    }
    const int width = BitFieldWidth(field);
    // A shift by 64 is undefined, so a full-width field takes UINT64_MAX directly; a 3-bit field
    // holds 0 to 7, refusing "8=X".
    const std::uint64_t largest =
        width >= kMaxRegisterBits ? UINT64_MAX : (std::uint64_t{1} << width) - 1;
    // A value past 64 bits has wrapped and may look small, so `beyond` is tested too.
    if (beyond || *value > largest) {
      return "the value " + std::string(value_text) + " is beyond " + field.name + ", whose " +
             DecimalText(width) + (width == 1 ? " bit holds" : " bits hold") + " 0 to " +
             std::to_string(largest);
    }
    // A value may have only one label, and a label, ignoring case, only one value.
    for (const EnumValue& given : field.enums) {
      if (given.value == *value) {
        return "the value " + std::to_string(*value) + " of " + field.name +
               " is named twice: " + given.name + " and " + std::string(label);
      }
      if (LowerText(given.name) == LowerText(label)) {
        return "the label " + std::string(label) + " of " + field.name +
               " names two values: " + std::to_string(given.value) + " and " +
               std::to_string(*value);
      }
    }
    field.enums.push_back({*value, std::string(label)});
    return std::nullopt;
  }

  int width_;
  WidthHint hint_;
  std::vector<BitField> fields_;
  std::vector<int> lines_;                   // the line of each field
  std::array<int, kMaxRegisterBits> owner_;  // index into fields_, -1 for none
};

}  // namespace

std::variant<RegisterLayout, LayoutFileError> ReadLayoutText(std::string_view text,
                                                             std::string_view file_name,
                                                             std::string layout_name, int width,
                                                             WidthHint hint) {
  // Clamped, so the reader and Make always get a width from 1 to kMaxRegisterBits.
  width = std::clamp(width, 1, kMaxRegisterBits);
  // Without this, the mark's bytes would start the first name and IsName would refuse it.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  LayoutReader reader(width, hint);
  int line_number = 0;
  while (!text.empty()) {
    // A last line without '\n' is still read, and a final '\n' adds no empty line: "a 0\n" is one
    // line.
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    if (std::optional<std::string> problem = reader.TakeLine(line, line_number)) {
      return LayoutFileError{
          std::string(file_name) + ":" + DecimalText(line_number) + ": " + *problem, line_number};
    }
  }
  std::vector<BitField> fields = reader.TakeFields();
  if (fields.empty()) {
    return LayoutFileError{std::string(file_name) + ": holds no bit field", 0};
  }
  // Here the author chooses the names, so two of one name are a mistake.
  auto layout = RegisterLayout::Make(std::move(layout_name), std::move(fields), std::nullopt, width,
                                     FieldNames::kUnique);
  if (auto* error = std::get_if<BitFieldError>(&layout)) {
    // The lines were checked one by one already; this is a last guard.
    return LayoutFileError{std::string(file_name) + ": " + error->message, 0};
  }
  return std::get<RegisterLayout>(std::move(layout));
}

std::variant<RegisterLayout, LayoutFileError> LoadLayoutFile(const std::string& path, int width,
                                                             WidthHint hint) {
  // Binary mode keeps the bytes as they are.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return LayoutFileError{path + ": cannot open: " + std::strerror(errno), 0};
  }
  // One byte past the limit is asked for; a shorter file sets eof and fail but not bad, and gcount
  // gives what was read.
  std::string text(kMaxFileBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad()) return LayoutFileError{path + ": cannot read: " + std::strerror(errno), 0};
  text.resize(static_cast<std::size_t>(file.gcount()));
  if (text.size() > kMaxFileBytes) {
    return LayoutFileError{path + ": larger than 1 MiB, which no layout needs", 0};
  }
  // The layout takes its name from the path's last part, "cfg/ctrl.txt" giving "ctrl.txt", while
  // messages show the whole path.
  return ReadLayoutText(text, path, std::filesystem::path(path).filename().string(), width, hint);
}

}  // namespace bitlens
