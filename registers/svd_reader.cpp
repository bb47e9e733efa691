/*
 * Turns an SVD source into the register list and into one register's layout, both built on the
 * outline that Outline::Read makes in one pass. The list walks the outline's registers and sends
 * each to a visitor or, with its problem, to the refusing callback. The layout looks a register up
 * by name in the same walk, checks its size against the asked width, then streams the source a
 * second time for that register's fields alone. ErrorOf turns every problem into an SvdError,
 * prefixing the source's name and, when known, the line and column.
 */
#include "registers/svd_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "numbers/ascii.h"
#include "numbers/escaped_text.h"
#include "numbers/number_text.h"
#include "numbers/quoted_argument.h"
#include "numbers/text_out.h"
#include "registers/svd_fields.h"
#include "registers/svd_outline.h"
#include "registers/svd_text.h"

namespace bitlens {
namespace {

// How many names the message for an unknown register suggests.
constexpr std::size_t kSuggestions = 5;

svd::XmlInput InputOf(const SvdSource& source) { return {source.name, source.text}; }

SvdError ErrorOf(const SvdSource& source, const svd::Problem& problem) {
  std::string message = source.name + ":";
  if (problem.place.line > 0) {
    message +=
        std::to_string(problem.place.line) + ":" + std::to_string(problem.place.column) + ":";
  }
  message += " " + problem.text;
  // The file's names, the closest names among them, are the vendor's text.
  return {TextOf(EscapedText{message}), problem.place.line, problem.place.column};
}

void AppendHex(std::string& out, std::uint64_t value) {
  // At least 8 hex digits are written, one more while the value still has bits above them: 0x1F
  // gives 0x0000001F, and 0x100000000 needs 9 digits.
  int digits = 8;
  while (digits < 16 && (value >> (4 * digits)) != 0) ++digits;
  out += "0x";
  for (int digit = digits - 1; digit >= 0; --digit)
    out += kHexDigits[(value >> (4 * digit)) & 0xFU];
}

// The edit distance between two names, ASCII case ignored; `bound` + 1 for any distance beyond
// `bound`, found without finishing the table.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t bound) {
  // Names whose lengths differ by more than bound cannot be within it, so the table is skipped.
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > bound) return bound + 1;
  // Only one row of the table is kept; after row i, row[j] is the distance from a's first i
  // characters to b's first j.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // diagonal carries the previous row's row[j - 1] before it is overwritten, the cell a
    // substitution starts from.
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t smallest = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t cost = AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
      smallest = std::min(smallest, row[j]);
    }
    // No later cell can be smaller than this row's smallest, so once the whole row exceeds bound
    // the result must too.
    if (smallest > bound) return bound + 1;
  }
  // The last cell can exceed bound even when no row's minimum did, so it is capped to bound + 1 as
  // callers expect.
  return std::min(row[b.size()], bound + 1);
}

// Up to kSuggestions names of the outline closest to `name`, the closest first, the file's
// order among equals.
std::vector<std::string> ClosestNames(const svd::Outline& outline, std::string_view name) {
  std::vector<std::pair<std::size_t, std::string>> closest;
  outline.ForEachRegister([&](const svd::Outline::Entry& entry) {
    // With five names at distance 0, no name can get in, so the walk stops.
    if (closest.size() == kSuggestions && closest.back().first == 0) return false;
    // Once there are enough, only a closer name counts.
    const std::size_t bound =
        closest.size() < kSuggestions ? SIZE_MAX - 1 : closest.back().first - 1;
    const std::size_t distance = EditDistance(name, entry.name, bound);
    if (distance > bound) return true;
    // upper_bound places a name after those of equal distance, keeping the file's order among
    // equals: with distances 1, 2, 2, a new 2 goes fourth.
    const auto place = std::upper_bound(
        closest.begin(), closest.end(), distance,
        [](std::size_t d, const std::pair<std::size_t, std::string>& e) { return d < e.first; });
    closest.insert(place, {distance, entry.name});
    // A sixth name is the last of the farthest and is dropped.
    if (closest.size() > kSuggestions) closest.pop_back();
    return true;
  });
  std::vector<std::string> names;
  for (auto& [distance, closest_name] : closest) names.push_back(std::move(closest_name));
  return names;
}

}  // namespace

std::optional<SvdError> ListSvdRegisters(
    const SvdSource& source, const std::function<void(const SvdRegister&)>& visit,
    const std::function<void(const SvdRegister&, const SvdError&)>& refused) {
  // Descriptions are kept because each listed register carries one.
  auto outline = svd::Outline::Read(InputOf(source), /*keep_descriptions=*/true);
  // A problem in the outline refuses the whole file before anything is visited, since Read checks
  // every register first.
  if (const auto* problem = std::get_if<svd::Problem>(&outline)) return ErrorOf(source, *problem);
  std::get<svd::Outline>(outline).ForEachRegister([&](const svd::Outline::Entry& entry) {
    // listed borrows its name and description from the entry instead of copying them.
    const SvdRegister listed{entry.name, entry.address, entry.reset_value, entry.size,
                             entry.description};
    if (entry.problem) {
      refused(listed, ErrorOf(source, *entry.problem));
    } else {
      visit(listed);
    }
    // Returning true walks every register, refused or not.
    return true;
  });
  return std::nullopt;
}

std::optional<SvdError> ListSvdRegisters(const SvdSource& source, std::string& out,
                                         std::vector<SvdError>& refused) {
  // Listed registers become lines of out; a refused one keeps only its error.
  return ListSvdRegisters(
      source, [&](const SvdRegister& entry) { AppendSvdRegisterLine(out, entry); },
      [&](const SvdRegister&, const SvdError& error) { refused.push_back(error); });
}

void AppendSvdRegisterLine(std::string& out, const SvdRegister& entry) {
  // Escaped, so that a line stays one line of four items and nothing in it acts on a terminal.
  Append(out, EscapedText{entry.name});
  out += '\t';
  AppendHex(out, entry.address);
  out += '\t';
  // Without a reset value the third item is empty, but its tab is still written so the description
  // stays fourth.
  if (entry.reset_value) AppendHex(out, *entry.reset_value);
  out += '\t';
  Append(out, EscapedText{entry.description});
  out += '\n';
}

std::variant<RegisterLayout, SvdError> LoadSvdRegister(const SvdSource& source,
                                                       std::string_view register_name, int width,
                                                       WidthHint hint) {
  // A width outside 1..kMaxRegisterBits is pulled to the nearest end, so 0 becomes 1.
  width = std::clamp(width, 1, kMaxRegisterBits);
  const svd::XmlInput input = InputOf(source);
  // Finding the register needs only names, addresses and sizes, so descriptions are not kept.
  auto read = svd::Outline::Read(input, /*keep_descriptions=*/false);
  if (const auto* problem = std::get_if<svd::Problem>(&read)) return ErrorOf(source, *problem);
  svd::Outline& outline = std::get<svd::Outline>(read);

  // The first register of exactly that name, else the first of that name in another case.
  std::optional<svd::Outline::Entry> found;
  outline.ForEachRegister([&](const svd::Outline::Entry& entry) {
    // An exact match ends the walk at once, while a case-insensitive one is only the first kept,
    // so a later exact match still replaces it.
    if (entry.name == register_name) {
      found = entry;
      return false;
    }
    if (!found && EqualsIgnoringCase(entry.name, register_name)) found = entry;
    return true;
  });
  if (!found) {
    std::string text = "no register is named " + QuotedArgument(register_name, kMessageCut);
    const std::vector<std::string> closest = ClosestNames(outline, register_name);
    // ClosestNames takes the first register at any distance, so an empty list means the outline
    // has no registers.
    if (closest.empty()) text += ": the file has no registers";
    for (std::size_t i = 0; i < closest.size(); ++i) {
      text += (i == 0 ? "; the closest are " : ", ") + closest[i];
    }
    // The empty place makes the message name only the file.
    return ErrorOf(source, {text, {}});
  }

  if (found->problem) return ErrorOf(source, *found->problem);
  const svd::Node& node = outline.node(found->node);
  // A register wider than width cannot be shown: size 64 with width 32 and kOption, 64 being
  // within kMaxRegisterBits, suggests the width option for 64, while a size beyond
  // kMaxRegisterBits reports that limit instead.
  if (found->size > static_cast<std::uint32_t>(width)) {
    std::string text = found->name + " is a " + std::to_string(found->size) + "-bit register";
    if (hint == WidthHint::kOption && found->size <= kMaxRegisterBits) {
      text += ", wider than " + std::to_string(width) +
              " bits: " + WidthOptionHint(static_cast<int>(found->size));
    } else {
      text += std::string(": bitlens shows ") + (hint == WidthHint::kOption ? "at most " : "") +
              std::to_string(hint == WidthHint::kOption ? kMaxRegisterBits : width) + " bits";
    }
    return ErrorOf(source, {text, node.place});
  }
  // The fields come from a second pass over the same input, guided by the outline to the found
  // node.
  auto fields = svd::ReadRegisterFields(input, outline, found->node, found->size);
  if (const auto* problem = std::get_if<svd::Problem>(&fields)) return ErrorOf(source, *problem);
  auto layout = RegisterLayout::Make(
      found->name, std::get<std::vector<BitField>>(std::move(fields)), found->reset_value,
      static_cast<int>(found->size), FieldNames::kMayRepeat);
  if (const auto* error = std::get_if<BitFieldError>(&layout)) {
    // A layout problem has no place of its own, so it is pinned to the register's element.
    return ErrorOf(source, {error->message, node.place});
  }
  return std::get<RegisterLayout>(std::move(layout));
}

std::variant<RegisterLayout, SvdError> LoadSvdRegister(const std::string& path,
                                                       std::string_view register_name, int width,
                                                       WidthHint hint) {
  return LoadSvdRegister(SvdSource::File(path), register_name, width, hint);
}

}  // namespace bitlens
