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

// The largest pattern of `width` bits, 1 to 64.
constexpr std::uint64_t Mask(int width) {
  return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

// A number of up to 128 bits: high x 2^64 + low.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

// x times m, in two words.
constexpr Wide Times(std::uint64_t x, std::uint32_t m) {
  const std::uint64_t low_product = (x & 0xFFFF'FFFF) * m;
  const std::uint64_t high_product = (x >> 32) * m;
  const std::uint64_t low = low_product + (high_product << 32);
  return {(high_product >> 32) + (low < low_product ? 1U : 0U), low};
}

// Four decimal digits, leading zeros kept.
char* PutGroup(char* at, std::uint32_t group) {
  const std::uint32_t high = group / 100;
  std::memcpy(at, &kDecimalPairs[2 * high], 2);
  std::memcpy(at + 2, &kDecimalPairs[2 * (group - 100 * high)], 2);
  return at + 4;
}

// Beyond this many fraction bits, a fraction times 10^4 needs more than 64 bits.
constexpr int kNarrowFractionMost = 50;

// Writes magnitude / 2^fraction_bits (fraction_bits <= kNarrowFractionMost) with its sign at
// `at`, which has room for FixedText::kMost characters. Each four digits after the point are
// the next whole part of the remaining fraction times 10^4, so the digits end exactly where the
// fraction does: at most fraction_bits of them, the last a 5.
char* PutFixedDecimal(char* at, bool negative, std::uint64_t magnitude, int fraction_bits) {
  if (negative && magnitude != 0) *at++ = '-';
  at = std::to_chars(at, at + 20, magnitude >> fraction_bits).ptr;
  const std::uint64_t mask = (std::uint64_t{1} << fraction_bits) - 1;
  std::uint64_t fraction = magnitude & mask;
  if (fraction != 0) {
    *at++ = '.';
    while (fraction != 0) {
      fraction *= 10'000;  // below 2^64
      at = PutGroup(at, static_cast<std::uint32_t>(fraction >> fraction_bits));
      fraction &= mask;
    }
    while (at[-1] == '0') --at;  // the last group's padding after the final 5
  }
  return at;
}

// The same for more fraction bits, up to 64: the fraction times 10^4 in two words. Apart, so
// the formats of fewer fraction bits, all those of 32 bits among them, keep the path above.
char* PutWideFixedDecimal(char* at, bool negative, std::uint64_t magnitude, int fraction_bits) {
  if (negative && magnitude != 0) *at++ = '-';
  // The whole part is below 2^13.
  at = PutDecimal(at,
                  static_cast<std::uint32_t>(fraction_bits >= 64 ? 0 : magnitude >> fraction_bits));
  const std::uint64_t mask = Mask(fraction_bits);
  std::uint64_t fraction = magnitude & mask;
  if (fraction != 0) {
    *at++ = '.';
    while (fraction != 0) {
      const Wide product = Times(fraction, 10'000);
      const std::uint64_t group = fraction_bits >= 64 ? product.high
                                                      : (product.high << (64 - fraction_bits)) |
                                                            (product.low >> fraction_bits);
      at = PutGroup(at, static_cast<std::uint32_t>(group));
      fraction = product.low & mask;
    }
    while (at[-1] == '0') --at;
  }
  return at;
}

// The sign and magnitude of the integer the bits hold in `format`.
struct Magnitude {
  bool negative;
  std::uint64_t magnitude;
};

Magnitude MagnitudeOf(FixedFormat format, std::uint64_t bits) {
  // With the value's bits at the top of the word, those above the width are gone and its sign
  // bit is the word's; negated there and shifted back, it gives 2^width - value.
  const int unused = 64 - format.Width();
  const std::uint64_t top = bits << unused;
  const bool negative = format.is_signed && (top >> 63) != 0;
  return {negative, (negative ? 0 - top : top) >> unused};
}

// A name and a label differ only in what stands before "M.N".
char* PutFixedFormat(char* at, std::string_view prefix, FixedFormat format) {
  at = std::copy(prefix.begin(), prefix.end(), at);
  at = std::to_chars(at, at + 4, format.integer_bits).ptr;
  *at++ = '.';
  return std::to_chars(at, at + 4, format.fraction_bits).ptr;
}

// What the digits after the point decide of a number read in a format.
struct FractionScan {
  std::uint64_t steps = 0;     // the whole part of 0.fraction x 2^n, below 2^n
  unsigned first_digit = 0;    // the first digit after the point of that product
  bool later_nonzero = false;  // a digit after that first one is nonzero
};

// (digit x 2^n + carry) / 10 and its remainder, for n up to 64 and carry below 2^n.
struct Tenth {
  std::uint64_t quotient;
  unsigned remainder;
};

Tenth NarrowTenth(unsigned digit, std::uint64_t carry, int n) {
  const std::uint64_t product = (std::uint64_t{digit} << n) + carry;  // below 10 x 2^59
  return {product / 10, static_cast<unsigned>(product % 10)};
}

Tenth WideTenth(unsigned digit, std::uint64_t carry, int n) {
  // The product in two words, its high one below 10; then divided a 32-bit half at a time. The
  // carry, below 2^n, only fills the low word's n bits that the digit leaves 0.
  const std::uint64_t high = n >= 64 ? digit : std::uint64_t{digit} >> (64 - n);
  const std::uint64_t low = (n >= 64 ? 0 : std::uint64_t{digit} << n) | carry;
  const std::uint64_t upper = (high << 32) | (low >> 32);
  const std::uint64_t lower = ((upper % 10) << 32) | (low & 0xFFFF'FFFF);
  return {((upper / 10) << 32) | (lower / 10), static_cast<unsigned>(lower % 10)};
}

// 0.fraction x 2^n, from the last digit up: each digit times 2^n plus the carry from the digits
// after it leaves one digit of the product's fraction and carries the rest. The carry out of
// the first digit is the product's whole part; of the product's fraction only its first digit
// and whether any later one is nonzero decide the rounding.
template <Tenth (*kTenth)(unsigned, std::uint64_t, int)>
FractionScan ScanFraction(std::string_view fraction, int n) {
  FractionScan scan;
  bool seen_first = false;
  for (auto c = fraction.rbegin(); c != fraction.rend(); ++c) {
    if (!IsDigit(*c)) continue;
    const Tenth tenth = kTenth(static_cast<unsigned>(*c - '0'), scan.steps, n);
    if (seen_first) scan.later_nonzero = scan.later_nonzero || scan.first_digit != 0;
    scan.first_digit = tenth.remainder;
    seen_first = true;
    scan.steps = tenth.quotient;
  }
  return scan;
}

// Up to this many fraction bits, a digit times 2^n and a carry fit 64 bits.
constexpr int kNarrowScanMost = 59;

}  // namespace

std::optional<FixedFormat> ParseFixedFormat(std::string_view text, int width) {
  if (width < 1 || width > 64) return std::nullopt;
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
  if (format.Width() != width) return std::nullopt;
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
  if (format.fraction_bits > kNarrowFractionMost) {
    return PutWideFixedDecimal(at, value.negative, value.magnitude, format.fraction_bits);
  }
  return PutFixedDecimal(at, value.negative, value.magnitude, format.fraction_bits);
}

char* Q15Text::operator()(char* at) const {
  const bool negative = (word >> 15) != 0;
  const std::uint64_t magnitude = negative ? std::uint64_t{0x1'0000} - word : word;
  return PutFixedDecimal(at, negative, magnitude, 15);
}

std::string FixedRangeText(FixedFormat format) {
  const std::uint64_t mask = Mask(format.Width());
  std::string text;
  Append(text, FixedText{format, format.is_signed ? (mask >> 1) + 1 : 0});
  text += " to ";
  Append(text, FixedText{format, format.is_signed ? mask >> 1 : mask});
  return text;
}

std::optional<FixedRounding> RoundToFixed(std::string_view whole, std::string_view fraction,
                                          bool negative, FixedFormat format) {
  const int n = format.fraction_bits;
  const std::uint64_t mask = Mask(format.Width());
  // The largest magnitude of each sign, in steps.
  const std::uint64_t largest =
      negative ? (format.is_signed ? (mask >> 1) + 1 : 0) : (format.is_signed ? mask >> 1 : mask);

  // The whole part, unless beyond 64 bits; leading zeros never get there.
  constexpr std::uint64_t kMostBeforeDigit = ~std::uint64_t{0} / 10;
  std::uint64_t whole_value = 0;
  bool beyond = false;
  for (const char c : whole) {
    if (!IsDigit(c) || beyond) continue;
    const auto digit = static_cast<unsigned>(c - '0');
    beyond = whole_value > kMostBeforeDigit || whole_value * 10 > ~std::uint64_t{0} - digit;
    whole_value = whole_value * 10 + digit;
  }
  if (beyond || (format.integer_bits < 64 && (whole_value >> format.integer_bits) != 0)) {
    return std::nullopt;
  }

  const FractionScan scan = n <= kNarrowScanMost ? ScanFraction<NarrowTenth>(fraction, n)
                                                 : ScanFraction<WideTenth>(fraction, n);
  // Below 2^width: the whole part is below 2^integer_bits and the steps below 2^n.
  std::uint64_t magnitude = (n >= 64 ? 0 : whole_value << n) + scan.steps;
  const bool rounded = scan.first_digit != 0 || scan.later_nonzero;
  // The number itself must lie in the range, not only its nearest step: -0.26 is no unsigned
  // number, though it rounds to 0.
  if (magnitude > largest || (magnitude == largest && rounded)) return std::nullopt;
  if (scan.first_digit > 5 ||
      (scan.first_digit == 5 && (scan.later_nonzero || (magnitude & 1) != 0))) {
    ++magnitude;
  }
  return FixedRounding{negative ? (0 - magnitude) & mask : magnitude, rounded};
}

std::string FixedRoundingNote(std::string_view text, FixedFormat format, std::uint64_t bits) {
  std::string note = TextOf(EscapedText{text});  // as typed, what the reader dropped included
  note += " is ";
  Append(note, FixedText{format, bits});
  note += " in ";
  Append(note, FixedFormatLabel{format});
  return note;
}

}  // namespace bitlens
