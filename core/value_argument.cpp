#include "core/value_argument.h"

#include <bit>
#include <limits>

#include "core/float_bits.h"
#include "core/number_text.h"
#include "core/utf8.h"

namespace bitlens {
namespace {

constexpr std::size_t kMaxHexDigits = 8;
constexpr std::size_t kMaxBinaryDigits = 32;
constexpr std::int64_t kLowest = -2'147'483'648;
constexpr std::int64_t kHighest = 4'294'967'295;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != lower[i]) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// `digits` in base 2 or 16, at most `max_digits` of them.
std::optional<std::uint32_t> ReadPattern(std::string_view digits, int base,
                                         std::size_t max_digits) {
  if (digits.empty() || digits.size() > max_digits) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Whole decimal digits, `negative` when a "-" stood before them.
std::optional<std::uint32_t> ReadWhole(std::string_view digits, bool negative) {
  std::int64_t magnitude = 0;
  for (const char c : digits) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kHighest) return std::nullopt;  // stops before the sum can overflow
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < kLowest) return std::nullopt;
  return static_cast<std::uint32_t>(value);  // two's complement for the negative ones
}

// Whether `number` (sign already removed, "f" too) is digits with at most one point and an
// exponent with digits, and has a point or an exponent.
bool IsDecimalFloat(std::string_view number) {
  std::size_t i = 0;
  bool any_digit = false;
  bool point = false;
  for (; i < number.size(); ++i) {
    if (IsDigit(number[i])) {
      any_digit = true;
    } else if (number[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any_digit) return false;
  if (i == number.size()) return point;
  if (number[i] != 'e' && number[i] != 'E') return false;
  ++i;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  if (i == number.size()) return false;
  for (; i < number.size(); ++i) {
    if (!IsDigit(number[i])) return false;
  }
  return true;
}

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// Whether `text` starts with a C1 control character (U+0080..U+009F) in UTF-8, which a
// terminal may take as a command.
bool StartsWithC1Control(std::string_view text) {
  return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 &&
         static_cast<unsigned char>(text[1]) < 0xA0;
}

// The character a well-formed UTF-8 sequence of `length` bytes at the start of `text` stands for.
char32_t DecodeUtf8(std::string_view text, std::size_t length) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t character = static_cast<unsigned char>(text[0]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    character = (character << 6) | (static_cast<unsigned char>(text[i]) & 0x3FU);
  }
  return character;
}

// Whether `character` is invisible or changes the direction of the text after it: a hostile
// text could hide itself or reorder the rest of the terminal's line with one.
bool IsInvisibleOrBidi(char32_t character) {
  return (character >= 0x200B && character <= 0x200F) ||
         (character >= 0x202A && character <= 0x202E) ||
         (character >= 0x2060 && character <= 0x2064) ||
         (character >= 0x2066 && character <= 0x2069) || character == 0xFEFF || character == 0x00AD;
}

}  // namespace

std::optional<std::uint32_t> ReadValueArgument(std::string_view text) {
  text = Trim(text);
  if (text.size() > 2 && text[0] == '0') {
    if (text[1] == 'x' || text[1] == 'X') return ReadPattern(text.substr(2), 16, kMaxHexDigits);
    if (text[1] == 'b' || text[1] == 'B') return ReadPattern(text.substr(2), 2, kMaxBinaryDigits);
  }

  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view unsigned_text = negative ? text.substr(1) : text;
  if (unsigned_text.empty()) return std::nullopt;
  const std::uint32_t sign = negative ? kSignMask : 0;

  if (EqualsIgnoringCase(unsigned_text, "inf") || EqualsIgnoringCase(unsigned_text, "infinity")) {
    return sign | kExponentMask;
  }
  if (EqualsIgnoringCase(unsigned_text, "nan")) return sign | kExponentMask | kQuietBit;

  if (unsigned_text.find_first_not_of("0123456789") == std::string_view::npos) {
    return ReadWhole(unsigned_text, negative);
  }

  std::string_view number = text;
  if (number.back() == 'f' || number.back() == 'F') number.remove_suffix(1);
  if (!IsDecimalFloat(negative ? number.substr(1) : number)) return std::nullopt;
  // The float reader takes exactly this grammar and more, and refuses what rounds beyond the
  // largest finite single.
  const std::optional<float> value = ReadFloat(number);
  if (!value) return std::nullopt;
  return std::bit_cast<std::uint32_t>(*value);
}

std::string QuotedArgument(std::string_view text, std::size_t limit) {
  std::string quoted = "\"";
  std::size_t shown = 0;
  std::size_t i = 0;
  for (; i < text.size() && shown < limit; ++shown) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
      ++i;
    } else if (IsPrintableAscii(c)) {
      quoted += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = Utf8SequenceLength(text.substr(i));
               length > 0 && !StartsWithC1Control(text.substr(i))) {
      if (const char32_t character = DecodeUtf8(text.substr(i), length);
          IsInvisibleOrBidi(character)) {
        quoted += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
          quoted += kHexDigits[(character >> shift) & 0xFU];
        }
      } else {
        quoted += text.substr(i, length);
      }
      i += length;
    } else {
      quoted += "\\x";
      quoted += kHexDigits[c >> 4];
      quoted += kHexDigits[c & 0xFU];
      ++i;
    }
  }
  quoted += '"';
  if (i < text.size()) quoted += "...";
  return quoted;
}

}  // namespace bitlens
