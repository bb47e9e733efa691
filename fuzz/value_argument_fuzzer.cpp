// Fuzzes the reader of values given on the command line or in a stream: it accepts a text
// exactly when the text is in one of its forms and within that form's range, and then gives
// the bits the C library reads from it (strtoul, strtoll, strtof in the "C" locale). The
// readings of every value it accepts are valid JSON, and the hex of both reports reads back
// to the same bits.
//
// Input: the text, byte for byte.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/readings_report.h"
#include "core/value_argument.h"
#include "fuzz/fuzz_support.h"
#include "tests/json_check.h"

namespace bitlens::fuzz {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// How many of the text's characters from `first` satisfy `is`.
template <typename Predicate>
std::size_t Run(const std::string& text, std::size_t first, Predicate is) {
  std::size_t i = first;
  while (i < text.size() && is(text[i])) ++i;
  return i - first;
}

// What the reader must give for `raw`, worked out by the C library; nothing where it must
// refuse. The grammar is written out again here rather than shared, so that a slip in the
// reader's shows.
std::optional<std::uint32_t> Expected(std::string_view raw) {
  std::size_t first = 0;
  std::size_t last = raw.size();
  while (first < last && IsBlank(raw[first])) ++first;
  while (last > first && IsBlank(raw[last - 1])) --last;
  const std::string text(raw.substr(first, last - first));
  if (text.find('\0') != std::string::npos) return std::nullopt;  // the library would stop there

  for (const auto& [prefix, base, most] : {std::tuple{"0x", 16, 8U}, std::tuple{"0b", 2, 32U}}) {
    if (text.size() > 2 && Lower(text.substr(0, 2)) == prefix) {
      const std::size_t digits = base == 16
                                     ? Run(text, 2, IsHexDigit)
                                     : Run(text, 2, [](char c) { return c == '0' || c == '1'; });
      if (digits != text.size() - 2 || digits > most) return std::nullopt;
      return static_cast<std::uint32_t>(std::strtoul(text.c_str() + 2, nullptr, base));
    }
  }

  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::string lower = Lower(text.substr(sign));
  const std::uint32_t sign_bit = sign != 0 ? 0x80000000U : 0U;
  if (lower == "inf" || lower == "infinity") return sign_bit | 0x7F800000U;
  if (lower == "nan") return sign_bit | 0x7FC00000U;

  const std::size_t whole_digits = Run(text, sign, IsDigit);
  if (whole_digits > 0 && sign + whole_digits == text.size()) {
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < -2147483648LL || value > 4294967295LL) return std::nullopt;
    return static_cast<std::uint32_t>(value);
  }

  // A decimal float: digits with at most one point, then an optional exponent, then "f".
  std::size_t i = sign + whole_digits;
  std::size_t digits = whole_digits;
  bool point = false;
  if (i < text.size() && text[i] == '.') {
    point = true;
    const std::size_t fraction_digits = Run(text, i + 1, IsDigit);
    digits += fraction_digits;
    i += 1 + fraction_digits;
  }
  if (digits == 0) return std::nullopt;
  bool exponent = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponent_digits = Run(text, j, IsDigit);
    if (exponent_digits == 0) return std::nullopt;
    exponent = true;
    i = j + exponent_digits;
  }
  if (!point && !exponent) return std::nullopt;
  const std::size_t number_end = i;
  if (i < text.size() && (text[i] == 'f' || text[i] == 'F')) ++i;
  if (i != text.size()) return std::nullopt;
  const float value = std::strtof(text.substr(0, number_end).c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return std::bit_cast<std::uint32_t>(value);
}

}  // namespace
}  // namespace bitlens::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bitlens;
  using namespace bitlens::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::u32string wide = DecodeText(data, size);
  const std::optional<std::uint32_t> read = ReadValueArgument(text);
  const std::optional<std::uint32_t> expected = Expected(text);
  Require(read.has_value() == expected.has_value(),
          read ? "the reader took a text in no form" : "the reader refused a text in a form", wide);
  if (!read) return 0;
  Require(*read == *expected, "the reader's bits differ from the C library's", wide);

  std::string json;
  AppendReadingsJson(json, ReadingInput{*read});
  Require(json_check::IsJson(json), "the readings are not valid JSON", wide);
  // {"hex":"XXXXXXXX" and a first line 0xXXXXXXXX
  Require(ReadValueArgument("0x" + json.substr(8, 8)) == read, "the JSON hex reads back wrong",
          wide);
  std::string block;
  AppendReadingsText(block, ReadingInput{*read});
  Require(ReadValueArgument(block.substr(0, block.find('\n'))) == read,
          "the printed hex reads back wrong", wide);
  return 0;
}
