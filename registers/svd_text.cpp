/*
 * Reads the text values of SVD elements: numbers in decimal, 0x hex or # binary, booleans,
 * enumerated values whose # patterns may hold x don't-care bits, and [msb:lsb] bit ranges. It also
 * expands a dim array's dimIndex into element names and those into register names through %s,
 * flattens descriptions to one line, and splits dotted paths. Each reader trims blanks first and
 * gives nothing rather than a partial value on text it cannot read. ReadDigits is the digit loop
 * under the numeric readers.
 */
#include "registers/svd_text.h"

#include <algorithm>
#include <charconv>

#include "numbers/ascii.h"
#include "numbers/number_text.h"

namespace bitlens::svd {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

std::optional<std::uint64_t> ReadDigits(std::string_view digits, unsigned base) {
  // Empty digits are no number.
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const auto digit = static_cast<unsigned>(HexDigitValue(c));  // -1 is beyond every base
    if (digit >= base) return std::nullopt;
    // Overflow is refused before each step: in base 10, value 1844674407370955161 with digit 6
    // would pass UINT64_MAX and is refused, while digit 5 gives exactly UINT64_MAX.
    if (value > (UINT64_MAX - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

// The characters an entry of a dimIndex list may hold: ASCII letters, digits and underscore.
bool IsIndexCharacter(char c) {
  return IsDigit(c) || IsUpper(c) || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

std::optional<std::uint64_t> ReadNumber(std::string_view text) {
  text = TrimBlanks(text);
  // One leading + is allowed; a - reaches ReadDigits and fails, so negative numbers are refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // 0x or 0X selects hex, # binary, anything else decimal, so "#101" gives 5.
  if (text.size() >= 2 && text[0] == '0' && AsciiLower(text[1]) == 'x') {
    return ReadDigits(text.substr(2), 16);
  }
  if (!text.empty() && text[0] == '#') return ReadDigits(text.substr(1), 2);
  return ReadDigits(text, 10);
}

std::optional<bool> ReadBool(std::string_view text) {
  text = TrimBlanks(text);
  // Only these four spellings are read, with case counting.
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<std::vector<std::uint64_t>> ReadEnumeratedValue(std::string_view text) {
  std::string_view pattern = TrimBlanks(text);
  if (!pattern.empty() && pattern.front() == '+') pattern.remove_prefix(1);
  // Text that is not # with an x somewhere is one plain number, read by ReadNumber from the
  // untrimmed text, which trims again; "#101" thus goes through here as binary.
  if (pattern.empty() || pattern.front() != '#' ||
      pattern.find_first_of("xX") == std::string_view::npos) {
    const std::optional<std::uint64_t> value = ReadNumber(text);
    if (!value) return std::nullopt;
    return std::vector<std::uint64_t>{*value};
  }
  pattern.remove_prefix(1);
  // A pattern longer than 64 bits cannot fit the value.
  if (pattern.size() > 64) return std::nullopt;
  std::uint64_t fixed = 0;
  std::vector<int> free_bits;  // positions of the don't-care bits, lowest first
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The pattern's first character is its highest bit.
    const int bit = static_cast<int>(pattern.size() - 1 - i);
    const char c = pattern[i];
    if (c == '1') {
      fixed |= std::uint64_t{1} << bit;
    } else if (c == 'x' || c == 'X') {
      // The scan meets high bits first, so inserting at the front keeps free_bits lowest first.
      free_bits.insert(free_bits.begin(), bit);
    } else if (c != '0') {
      return std::nullopt;
    }
  }
  // Each don't-care bit doubles the values, so their count is capped at kMaxDontCareBits.
  if (free_bits.size() > static_cast<std::size_t>(kMaxDontCareBits)) return std::nullopt;
  std::vector<std::uint64_t> values;
  // Bit k of choice sets free bit k: "#1x0" has fixed 4 and free bit 1, giving 4 then 6.
  for (std::uint32_t choice = 0; choice < (1U << free_bits.size()); ++choice) {
    std::uint64_t value = fixed;
    for (std::size_t k = 0; k < free_bits.size(); ++k) {
      if (((choice >> k) & 1U) != 0) value |= std::uint64_t{1} << free_bits[k];
    }
    values.push_back(value);
  }
  return values;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> ReadBitRangeText(std::string_view text) {
  text = TrimBlanks(text);
  // "[1:0]" is the shortest range, five characters.
  if (text.size() < 5 || text.front() != '[' || text.back() != ']') return std::nullopt;
  text = text.substr(1, text.size() - 2);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint64_t> msb = ReadDigits(TrimBlanks(text.substr(0, colon)), 10);
  const std::optional<std::uint64_t> lsb = ReadDigits(TrimBlanks(text.substr(colon + 1)), 10);
  if (!msb || !lsb) return std::nullopt;
  return std::pair{*msb, *lsb};
}

std::optional<std::vector<std::string>> DimIndexes(std::uint32_t dim, std::string_view index) {
  std::vector<std::string> indexes;
  index = TrimBlanks(index);
  // Without a dimIndex the names are 0 to dim - 1 in decimal.
  if (index.empty()) {
    for (std::uint32_t i = 0; i < dim; ++i) {
      char digits[12];
      indexes.emplace_back(digits, std::to_chars(digits, digits + sizeof digits, i).ptr);
    }
    return indexes;
  }
  const std::size_t dash = index.find('-');
  if (dash != std::string_view::npos) {
    const std::string_view first = index.substr(0, dash);
    const std::string_view last = index.substr(dash + 1);
    // A range of two single capital letters counts letters: "A-D" fits dim 4 and gives A, B, C, D.
    if (first.size() == 1 && last.size() == 1 && IsUpper(first[0]) && IsUpper(last[0])) {
      if (last[0] < first[0] || static_cast<std::uint32_t>(last[0] - first[0]) + 1 != dim) {
        return std::nullopt;
      }
      for (char c = first[0]; c <= last[0]; ++c) indexes.emplace_back(1, c);
      return indexes;
    }
    const std::optional<std::uint64_t> low = ReadDigits(first, 10);
    const std::optional<std::uint64_t> high = ReadDigits(last, 10);
    // A decimal range must hold exactly dim numbers: "3-5" fits dim 3 and gives 3, 4, 5.
    if (!low || !high || *high < *low || *high - *low + 1 != dim) return std::nullopt;
    for (std::uint64_t i = *low; i <= *high; ++i) {
      char digits[24];
      indexes.emplace_back(digits, std::to_chars(digits, digits + sizeof digits, i).ptr);
    }
    return indexes;
  }
  // Otherwise the dimIndex is a comma list, each entry a nonempty word of index characters no
  // longer than kMaxNameLength; more entries than dim are refused as soon as they appear, fewer at
  // the end.
  while (true) {
    const std::size_t comma = index.find(',');
    const std::string_view entry = TrimBlanks(index.substr(0, comma));
    if (entry.empty() || entry.size() > kMaxNameLength ||
        !std::all_of(entry.begin(), entry.end(), IsIndexCharacter) || indexes.size() >= dim) {
      return std::nullopt;
    }
    indexes.emplace_back(entry);
    if (comma == std::string_view::npos) break;
    index.remove_prefix(comma + 1);
  }
  if (indexes.size() != dim) return std::nullopt;
  return indexes;
}

bool DimIndexFits(std::uint32_t dim, std::string_view index) {
  index = TrimBlanks(index);
  // The default and a range are checked without making their strings, which a few characters
  // can make a thousand of; a list is as long as what it gives.
  if (index.empty()) return true;
  if (index.find('-') != std::string_view::npos) {
    const std::size_t dash = index.find('-');
    const std::string_view first = index.substr(0, dash);
    const std::string_view last = index.substr(dash + 1);
    if (first.size() == 1 && last.size() == 1 && IsUpper(first[0]) && IsUpper(last[0])) {
      return last[0] >= first[0] && static_cast<std::uint32_t>(last[0] - first[0]) + 1 == dim;
    }
    const std::optional<std::uint64_t> low = ReadDigits(first, 10);
    const std::optional<std::uint64_t> high = ReadDigits(last, 10);
    return low && high && *high >= *low && *high - *low + 1 == dim;
  }
  // A list goes to DimIndexes, since its strings cost no more than the text itself.
  return DimIndexes(dim, index).has_value();
}

// Every %s is replaced, and a name without one gets the index at its end: "P10%sPFS" with "0"
// gives "P100PFS", "CH" with "2" gives "CH2".
std::string DimName(std::string_view name, std::string_view index) {
  std::string expanded;
  bool replaced = false;
  std::size_t i = 0;
  while (i < name.size()) {
    if (name.compare(i, 2, "%s") == 0) {
      expanded += index;
      replaced = true;
      i += 2;
    } else {
      expanded += name[i++];
    }
  }
  if (!replaced) expanded += index;
  return expanded;
}

std::string DescriptionLine(std::string_view description) {
  description = TrimBlanks(description);
  std::string line;
  line.reserve(description.size());
  // After trimming, the text starts with a non-blank, so line is never empty when a blank is met;
  // each run of blanks becomes one space.
  for (const char c : description) {
    if (IsAsciiWhitespace(c)) {
      if (line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  return line;
}

// Splits on every dot and checks no part: "A.B" gives A and B, an empty path gives one empty part,
// and "A..B" gives an empty middle part.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t dot = path.find('.');
    parts.push_back(path.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    path.remove_prefix(dot + 1);
  }
}

}  // namespace bitlens::svd
