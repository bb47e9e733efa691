#include "numbers/fixed_point.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

#include "numbers/escaped_text.h"
#include "numbers/number_text.h"
#include "numbers/text_out.h"

namespace bitlens {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes magnitude / 2^fraction_bits (magnitude <= 2^32, fraction_bits <= 32) with its sign at
// `at`, which has room for FixedText::kMost characters. Each four digits after the point are the
// next whole part of the remaining fraction times 10^4, so the digits end exactly where the
// fraction does: at most fraction_bits of them, the last a 5.
char* PutFixedDecimal(char* at, bool negative, std::uint64_t magnitude, int fraction_bits) {
  if (negative && magnitude != 0) *at++ = '-';
  at = std::to_chars(at, at + 11, magnitude >> fraction_bits).ptr;
  const std::uint64_t mask = (std::uint64_t{1} << fraction_bits) - 1;
  std::uint64_t fraction = magnitude & mask;
  if (fraction != 0) {
    *at++ = '.';
    while (fraction != 0) {
      fraction *= 10'000;  // below 2^46
      const auto group = static_cast<std::uint32_t>(fraction >> fraction_bits);
      fraction &= mask;
      const std::uint32_t high = group / 100;
      std::memcpy(at, &kDecimalPairs[2 * high], 2);
      std::memcpy(at + 2, &kDecimalPairs[2 * (group - 100 * high)], 2);
      at += 4;
    }
    while (at[-1] == '0') --at;  // the last group's padding after the final 5
  }
  return at;
}

// The sign and magnitude of the integer the bits hold in `format`.
struct Magnitude {
  bool negative;
  std::uint64_t magnitude;
};

Magnitude MagnitudeOf(FixedFormat format, std::uint32_t bits) {
  const bool negative = format.is_signed && (bits >> 31) != 0;
  return {negative, negative ? std::uint64_t{0x1'0000'0000} - bits : bits};
}

// A name and a label differ only in what stands before "M.N".
char* PutFixedFormat(char* at, std::string_view prefix, FixedFormat format) {
  at = std::copy(prefix.begin(), prefix.end(), at);
  at = std::to_chars(at, at + 4, format.integer_bits).ptr;
  *at++ = '.';
  return std::to_chars(at, at + 4, format.fraction_bits).ptr;
}

}  // namespace

std::optional<FixedFormat> ParseFixedFormat(std::string_view text) {
  FixedFormat format;
  format.is_signed = true;
  if (!text.empty() && (text.front() == 'u' || text.front() == 'U')) {
    format.is_signed = false;
    text.remove_prefix(1);
  }
  if (!text.empty() && (text.front() == 'q' || text.front() == 'Q')) text.remove_prefix(1);
  // One or two digits, a point, one or two digits.
  const auto read_bits = [&](int& bits) {
    std::size_t length = 0;
    while (length < text.size() && length < 3 && IsDigit(text[length])) ++length;
    if (length == 0 || length > 2) return false;
    bits = 0;
    for (std::size_t i = 0; i < length; ++i) bits = bits * 10 + (text[i] - '0');
    text.remove_prefix(length);
    return true;
  };
  if (!read_bits(format.integer_bits)) return std::nullopt;
  if (text.empty() || text.front() != '.') return std::nullopt;
  text.remove_prefix(1);
  if (!read_bits(format.fraction_bits) || !text.empty()) return std::nullopt;
  if (format.integer_bits + format.fraction_bits != 32) return std::nullopt;
  if (format.is_signed && format.integer_bits < 1) return std::nullopt;
  return format;
}

char* FixedFormatName::operator()(char* at) const {
  return PutFixedFormat(at, format.is_signed ? "" : "u", format);
}

char* FixedFormatLabel::operator()(char* at) const {
  return PutFixedFormat(at, format.is_signed ? "Q" : "UQ", format);
}

char* FixedText::operator()(char* at) const {
  const Magnitude value = MagnitudeOf(format, bits);
  return PutFixedDecimal(at, value.negative, value.magnitude, format.fraction_bits);
}

char* Q15Text::operator()(char* at) const {
  const bool negative = (word >> 15) != 0;
  const std::uint64_t magnitude = negative ? std::uint64_t{0x1'0000} - word : word;
  return PutFixedDecimal(at, negative, magnitude, 15);
}

std::string FixedRangeText(FixedFormat format) {
  std::string text;
  Append(text, FixedText{format, format.is_signed ? 0x8000'0000U : 0});
  text += " to ";
  Append(text, FixedText{format, format.is_signed ? 0x7FFF'FFFFU : 0xFFFF'FFFFU});
  return text;
}

std::optional<FixedRounding> RoundToFixed(std::string_view whole, std::string_view fraction,
                                          bool negative, FixedFormat format) {
  const int n = format.fraction_bits;
  // The largest magnitude of each sign, in steps.
  const std::uint64_t largest = negative ? (format.is_signed ? 0x8000'0000U : 0)
                                         : (format.is_signed ? 0x7FFF'FFFFU : 0xFFFF'FFFFU);

  // The whole part stops growing once beyond any format's range; leading zeros never get there.
  std::uint64_t whole_value = 0;
  for (const char c : whole) {
    if (!IsDigit(c)) continue;
    if (whole_value <= (std::uint64_t{1} << 33))
      whole_value = whole_value * 10 + static_cast<unsigned>(c - '0');
  }
  if (whole_value > (std::uint64_t{1} << format.integer_bits)) return std::nullopt;

  // 0.fraction x 2^n, from the last digit up: each digit times 2^n plus the carry from the
  // digits after it leaves one digit of the product's fraction and carries the rest. The carry
  // out of the first digit is the product's whole part (below 2^n); of the product's fraction
  // only its first digit and whether any later one is nonzero decide the rounding.
  const std::uint64_t scale = std::uint64_t{1} << n;
  std::uint64_t carry = 0;
  unsigned first_digit = 0;
  bool later_nonzero = false;
  bool seen_first = false;
  for (auto c = fraction.rbegin(); c != fraction.rend(); ++c) {
    if (!IsDigit(*c)) continue;
    const std::uint64_t product = static_cast<std::uint64_t>(*c - '0') * scale + carry;
    if (seen_first) later_nonzero = later_nonzero || first_digit != 0;
    first_digit = static_cast<unsigned>(product % 10);
    seen_first = true;
    carry = product / 10;
  }
  std::uint64_t magnitude = (whole_value << n) + carry;
  const bool rounded = first_digit != 0 || later_nonzero;
  // The number itself must lie in the range, not only its nearest step: -0.26 is no unsigned
  // number, though it rounds to 0.
  if (magnitude > largest || (magnitude == largest && rounded)) return std::nullopt;
  if (first_digit > 5 || (first_digit == 5 && (later_nonzero || (magnitude & 1) != 0))) {
    ++magnitude;
  }
  const auto pattern = static_cast<std::uint32_t>(magnitude);
  return FixedRounding{negative ? 0U - pattern : pattern, rounded};
}

std::string FixedRoundingNote(std::string_view text, FixedFormat format, std::uint32_t bits) {
  std::string note = TextOf(EscapedText{text});  // as typed, what the reader dropped included
  note += " is ";
  Append(note, FixedText{format, bits});
  note += " in ";
  Append(note, FixedFormatLabel{format});
  return note;
}

}  // namespace bitlens
