// Fuzzes the reader of values in any form: it accepts a text exactly when a model written
// apart from it does, with the same bits and the same form, at any width. The model decodes
// the UTF-8 into characters, cleans them, and matches each form's grammar on its own, leaving
// the numbers to the C library (strtoull; strtof and strtod for decimal and hex floats in the
// "C" locale, and for halves strtod rounded to odd, which a second rounding cannot spoil). A
// number refused as too wide reads at the width it says it needs and not one bit narrower. At
// 32 bits the readings of every value it takes are valid JSON, and the hex of both reports
// reads back to the same bits.
//
// With a fixed-point format, a plain decimal number is read in it: the model doubles its
// decimal digits once per fraction bit and rounds the whole number that results, ties to even.
//
// Input: one byte of options (bit 0: bare digits are hex; bit 1: a fixed-point format of the
// width, signed when bit 2 is set), one byte whose low six bits are the width less one, then
// the text, byte for byte. The format's integer bits are bits 3 to 7 of the first byte with
// the second's top two bits above them, modulo the width plus one, 0 meaning the whole width
// for a signed format: at 32 bits, with those two bits clear, the first byte's bits 3 to 7
// alone, as before there were other widths.

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "input/value_reader.h"
#include "numbers/text_out.h"
#include "readings/readings_report.h"
#include "tests/json_check.h"

namespace bitlens::fuzz {
namespace {

struct Expected {
  std::uint64_t bits;
  ValueForm form;
  bool rounded = false;
};

// The characters of well-formed UTF-8, or nothing. Decoded from the bit patterns of each
// length, then checked for the shortest form, surrogates and the top of the code space.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    if ((lead & 0x80) == 0) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1FU;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0FU;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07U;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3FU);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      return std::nullopt;
    }
    characters += c;
    i += static_cast<std::size_t>(length);
  }
  return characters;
}

bool Dropped(char32_t c) {
  static constexpr char32_t kRanges[][2] = {{0xAD, 0xAD},     {0x200B, 0x200F}, {0x202A, 0x202E},
                                            {0x2060, 0x2064}, {0x2066, 0x2069}, {0xFEFF, 0xFEFF}};
  for (const auto& range : kRanges) {
    if (c >= range[0] && c <= range[1]) return true;
  }
  return false;
}

bool Breaks(char32_t c) {
  return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}
bool Spaces(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x2007 || c == 0x202F;
}

// The cleaned text as ASCII, its inner blanks as spaces or tabs; nothing when no form can
// take it.
std::optional<std::string> CleanText(std::string_view raw) {
  if (raw.size() > 4096) return std::nullopt;
  const std::optional<std::u32string> decoded = DecodeUtf8(raw);
  if (!decoded) return std::nullopt;
  std::u32string kept;
  for (const char32_t c : *decoded) {
    if (!Dropped(c)) kept += c;
  }
  std::size_t first = 0;
  std::size_t last = kept.size();
  while (first < last && (Spaces(kept[first]) || Breaks(kept[first]))) ++first;
  while (last > first && (Spaces(kept[last - 1]) || Breaks(kept[last - 1]))) --last;
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    const char32_t c = kept[i];
    if (Breaks(c)) return std::nullopt;
    if (c >= 0x80 && !Spaces(c)) return std::nullopt;
    text += c >= 0x80 ? ' ' : static_cast<char>(c);
  }
  if (text.empty()) return std::nullopt;
  return text;
}

bool IsIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

// `part` as digits of `set` with single separators between two of them, the separators taken
// out; nothing when it is not. An empty part is allowed when `may_be_empty`.
std::optional<std::string> Digits(std::string_view part, std::string_view set,
                                  bool may_be_empty = false) {
  if (part.empty()) return may_be_empty ? std::optional<std::string>("") : std::nullopt;
  std::string digits;
  bool after_separator = true;  // a separator may not come first
  for (const char c : part) {
    if (c == '_' || c == '\'') {
      if (after_separator) return std::nullopt;
      after_separator = true;
    } else if (IsIn(c, set)) {
      digits += c;
      after_separator = false;
    } else {
      return std::nullopt;
    }
  }
  if (after_separator) return std::nullopt;
  return digits;
}

bool IsCSuffix(std::string_view suffix) {
  std::string lower;
  for (const char c : suffix) lower += static_cast<char>(c == 'U' ? 'u' : c == 'L' ? 'l' : c);
  if (suffix.find("lL") != std::string_view::npos || suffix.find("Ll") != std::string_view::npos) {
    return false;
  }
  for (const char* allowed : {"", "u", "l", "ul", "lu", "ll", "ull", "llu"}) {
    if (lower == allowed) return true;
  }
  return false;
}

// The bits of the value being read: 1 to 64.
int width = 32;

std::uint64_t Mask() { return width == 64 ? ~0ULL : (1ULL << width) - 1; }

// A whole number `digits` in `base` with its sign: the bits, or nothing when beyond the width.
std::optional<std::uint64_t> Whole(const std::string& digits, int base, bool negative) {
  errno = 0;
  const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, base);
  const unsigned long long largest = negative ? 1ULL << (width - 1) : Mask();
  if (errno == ERANGE || magnitude > largest) return std::nullopt;
  return (negative ? 0ULL - magnitude : magnitude) & Mask();
}

// The half nearest to `value`, ties to even: its bits, or nothing beyond the largest half.
std::optional<std::uint64_t> Half(double value) {
  const double magnitude = std::fabs(value);
  // The halves' spacing at the magnitude: 2^-24 up to 2^-13, then 2^-10 of its power of two.
  const int power = magnitude == 0 ? -100 : std::ilogb(magnitude);
  const double spacing = std::ldexp(1.0, std::max(power - 10, -24));
  const double half = std::nearbyint(magnitude / spacing) * spacing;
  if (half > 65504) return std::nullopt;
  std::uint64_t bits = 0;
  if (half < 0x1p-14) {
    bits = static_cast<std::uint64_t>(half / 0x1p-24);
  } else {
    const int top = std::ilogb(half);
    bits = static_cast<std::uint64_t>(top + 15) << 10 |
           (static_cast<std::uint64_t>(std::ldexp(half, 10 - top)) - 1024);
  }
  return bits | (std::signbit(value) ? 0x8000U : 0U);
}

// `text` read as a double rounded to odd: truncated, its lowest bit set when that was inexact.
double RoundedToOdd(const std::string& text) {
  std::fesetround(FE_TOWARDZERO);
  const double toward_zero = std::strtod(text.c_str(), nullptr);
  std::fesetround(FE_UPWARD);
  const double upward = std::strtod(text.c_str(), nullptr);
  std::fesetround(FE_DOWNWARD);
  const double downward = std::strtod(text.c_str(), nullptr);
  std::fesetround(FE_TONEAREST);
  if (upward == downward) return toward_zero;
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(toward_zero) | 1U);
}

// A float of the width the C library reads from `text`; nothing when it lies beyond that
// width's floats, or the width has none.
std::optional<std::uint64_t> LibraryFloat(const std::string& text) {
  if (width == 32) {
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return std::bit_cast<std::uint32_t>(value);
  }
  if (width == 64) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return std::bit_cast<std::uint64_t>(value);
  }
  if (width == 16) return Half(RoundedToOdd(text));
  return std::nullopt;
}

// A whole number with an optional C suffix: digits of `set` (one at least), then the suffix,
// trying every split; in `base`.
std::optional<Expected> WholeWithSuffix(std::string_view body, std::string_view set, int base,
                                        bool negative, ValueForm form) {
  for (std::size_t k = 0; k <= 3 && k <= body.size(); ++k) {
    if (!IsCSuffix(body.substr(body.size() - k))) continue;
    const std::optional<std::string> digits = Digits(body.substr(0, body.size() - k), set);
    if (!digits) continue;
    const auto bits = Whole(*digits, base, negative);
    if (!bits) return std::nullopt;
    return Expected{*bits, form};
  }
  return std::nullopt;
}

// The bytes of a value: none where the width is no whole bytes.
std::size_t ByteCount() { return width % 8 == 0 ? static_cast<std::size_t>(width / 8) : 0; }

// The bytes, byte 0 first.
std::uint64_t Bytes(const std::vector<unsigned>& bytes) {
  std::uint64_t bits = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) bits = bits << 8 | bytes[i];
  return bits;
}

// Two or more two-digit tokens: one alone is a number.
std::optional<Expected> HexDump(const std::string& text) {
  const std::size_t count = ByteCount();
  if (count < 2 || text.size() != 3 * count - 1) return std::nullopt;
  std::vector<unsigned> bytes;
  for (std::size_t at = 0; at < text.size(); at += 3) {
    if (!IsIn(text[at], kHexDigits) || !IsIn(text[at + 1], kHexDigits)) return std::nullopt;
    if (at + 2 < text.size() && !IsIn(text[at + 2], " \t:-")) return std::nullopt;
    bytes.push_back(static_cast<unsigned>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16)));
  }
  return Expected{Bytes(bytes), ValueForm::HexBytes};
}

std::optional<Expected> ByteArray(const std::string& text) {
  if (text.size() < 2) return std::nullopt;
  if (!((text.front() == '{' && text.back() == '}') ||
        (text.front() == '[' && text.back() == ']'))) {
    return std::nullopt;
  }
  // Split at the commas, each piece without the blanks around it.
  std::vector<std::string> pieces(1);
  for (const char c : text.substr(1, text.size() - 2)) {
    if (c == ',') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  for (std::string& piece : pieces) {
    const std::size_t first = piece.find_first_not_of(" \t");
    piece = first == std::string::npos
                ? ""
                : piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
  }
  if (pieces.size() == ByteCount() + 1 && pieces.back().empty())
    pieces.pop_back();  // a trailing comma
  if (ByteCount() == 0 || pieces.size() != ByteCount()) return std::nullopt;
  std::vector<unsigned> bytes;
  for (const std::string& piece : pieces) {
    const bool hex = piece.size() > 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X');
    const std::string digits = hex ? piece.substr(2) : piece;
    if (digits.empty() ||
        digits.find_first_not_of(hex ? kHexDigits : kDecimalDigits) != std::string::npos) {
      return std::nullopt;
    }
    errno = 0;
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    if (errno == ERANGE || value > 255) return std::nullopt;
    bytes.push_back(static_cast<unsigned>(value));
  }
  return Expected{Bytes(bytes), ValueForm::ByteArray};
}

std::optional<Expected> EscapedString(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  if (ByteCount() == 0 || text.size() != 4 * ByteCount()) return std::nullopt;
  std::vector<unsigned> bytes;
  for (std::size_t at = 0; at < text.size(); at += 4) {
    if (text.compare(at, 2, "\\x") != 0 || !IsIn(text[at + 2], kHexDigits) ||
        !IsIn(text[at + 3], kHexDigits)) {
      return std::nullopt;
    }
    bytes.push_back(
        static_cast<unsigned>(std::strtoul(text.substr(at + 2, 2).c_str(), nullptr, 16)));
  }
  return Expected{Bytes(bytes), ValueForm::EscapedString};
}

// Digits of `set` with at most one point and a digit somewhere, separators in each part: the
// part before the point and the part after, separators taken out.
std::optional<std::pair<std::string, std::string>> Mantissa(std::string_view text,
                                                            std::string_view set) {
  const std::size_t point = text.find('.');
  const std::optional<std::string> whole = Digits(text.substr(0, point), set, true);
  const std::optional<std::string> fraction = point == std::string_view::npos
                                                  ? std::optional<std::string>("")
                                                  : Digits(text.substr(point + 1), set, true);
  if (!whole || !fraction || whole->size() + fraction->size() == 0) return std::nullopt;
  return std::pair{*whole, *fraction};
}

// An exponent: an optional sign and decimal digits, no separators.
bool IsExponent(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of(kDecimalDigits) == std::string_view::npos;
}

std::string_view WithoutFloatSuffix(std::string_view text) {
  if (!text.empty() && (text.back() == 'f' || text.back() == 'F')) text.remove_suffix(1);
  return text;
}

std::optional<Expected> HexFloat(std::string_view body, const std::string& sign) {
  const std::string_view number = WithoutFloatSuffix(body);
  const std::size_t p = number.find_first_of("pP");
  if (p == std::string_view::npos || !IsExponent(number.substr(p + 1))) return std::nullopt;
  const auto mantissa = Mantissa(number.substr(0, p), kHexDigits);
  if (!mantissa) return std::nullopt;
  const std::string text = sign + "0x" + mantissa->first + "." + mantissa->second + "p" +
                           std::string(number.substr(p + 1));
  const auto bits = LibraryFloat(text);
  if (!bits) return std::nullopt;
  return Expected{*bits, ValueForm::HexFloat};
}

std::optional<Expected> DecimalFloat(std::string_view body, const std::string& sign) {
  const std::string_view number = WithoutFloatSuffix(body);
  const std::size_t e = number.find_first_of("eE");
  if (e != std::string_view::npos && !IsExponent(number.substr(e + 1))) return std::nullopt;
  const std::string_view digits = number.substr(0, e);
  if (e == std::string_view::npos && digits.find('.') == std::string_view::npos) {
    return std::nullopt;  // a whole number
  }
  const auto mantissa = Mantissa(digits, kDecimalDigits);
  if (!mantissa) return std::nullopt;
  const std::string exponent =
      e == std::string_view::npos ? "" : "e" + std::string(number.substr(e + 1));
  const auto bits = LibraryFloat(sign + mantissa->first + "." + mantissa->second + exponent);
  if (!bits) return std::nullopt;
  return Expected{*bits, ValueForm::Float};
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// `digits` (most significant first) times two.
std::string Doubled(const std::string& digits) {
  std::string result(digits.size(), '0');
  int carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const int twice = (digits[i] - '0') * 2 + carry;
    result[i] = static_cast<char>('0' + twice % 10);
    carry = twice / 10;
  }
  return carry != 0 ? "1" + result : result;
}

// whole.fraction x 2^fraction_bits, checked against the format's range, then rounded to the
// nearest whole number, ties to even.
std::optional<Expected> FixedPoint(const std::string& whole, const std::string& fraction,
                                   bool negative, FixedFormat format) {
  std::string scaled = whole + fraction;
  for (int i = 0; i < format.fraction_bits; ++i) scaled = Doubled(scaled);
  if (scaled.size() < fraction.size()) scaled.insert(0, fraction.size() - scaled.size(), '0');
  std::string integer = scaled.substr(0, scaled.size() - fraction.size());
  const std::string rest = scaled.substr(scaled.size() - fraction.size());
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  // Beyond 2^64 - 1, no format's range
  if (integer.size() > 20 || (integer.size() == 20 && integer > "18446744073709551615")) {
    return std::nullopt;
  }
  std::uint64_t steps = integer.empty() ? 0 : std::strtoull(integer.c_str(), nullptr, 10);
  const bool rounded = rest.find_first_not_of('0') != std::string::npos;
  const bool above_half =
      !rest.empty() &&
      (rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos));
  const bool half = !rest.empty() && rest[0] == '5' && !above_half;
  // The number itself, not its nearest step, must lie in the range.
  const std::uint64_t largest = format.is_signed ? (negative ? 1ULL << (width - 1) : Mask() >> 1)
                                                 : (negative ? 0 : Mask());
  if (steps > largest || (steps == largest && rounded)) return std::nullopt;
  if (above_half || (half && steps % 2 == 1)) ++steps;
  return Expected{(negative ? 0 - steps : steps) & Mask(), ValueForm::FixedPoint, rounded};
}

std::optional<Expected> Number(const std::string& text, bool bare_hex,
                               std::optional<FixedFormat> fixed) {
  const bool has_sign = text[0] == '+' || text[0] == '-';
  const bool negative = text[0] == '-';
  const std::string sign = negative ? "-" : "";
  const std::string_view body = std::string_view(text).substr(has_sign ? 1 : 0);
  if (body.empty()) return std::nullopt;

  // Bare digits in Hex mode decide the text, in range or not.
  if (bare_hex && !has_sign &&
      body.find_first_not_of("0123456789abcdefABCDEF_'") == std::string_view::npos) {
    const auto digits = Digits(body, kHexDigits);
    const auto bits = digits ? Whole(*digits, 16, false) : std::nullopt;
    if (!bits) return std::nullopt;
    return Expected{*bits, ValueForm::HexDisplayMode};
  }

  const std::string lower = Lower(body);
  if (lower == "inf" || lower == "infinity" || lower == "nan") {
    // The sign, exponent and quiet bit of each width's infinity and NaN
    std::uint64_t sign_bit = 0;
    std::uint64_t infinity = 0;
    std::uint64_t quiet = 0;
    switch (width) {
      case 16:
        sign_bit = 0x8000;
        infinity = 0x7C00;
        quiet = 0x0200;
        break;
      case 32:
        sign_bit = 0x8000'0000;
        infinity = 0x7F80'0000;
        quiet = 0x0040'0000;
        break;
      case 64:
        sign_bit = 0x8000'0000'0000'0000;
        infinity = 0x7FF0'0000'0000'0000;
        quiet = 0x0008'0000'0000'0000;
        break;
      default:
        return std::nullopt;
    }
    const std::uint64_t bits = (negative ? sign_bit : 0) | infinity;
    if (lower == "nan") return Expected{bits | quiet, ValueForm::NaN};
    return Expected{bits, ValueForm::Infinity};
  }

  const std::size_t h = lower.find('h');
  if (h != std::string::npos && IsIn(body[0], kDecimalDigits) && IsCSuffix(body.substr(h + 1))) {
    const auto digits = Digits(body.substr(0, h), kHexDigits);
    const auto bits = digits ? Whole(*digits, 16, negative) : std::nullopt;
    if (!bits) return std::nullopt;
    return Expected{*bits, ValueForm::Hex};
  }

  // Digits, separators and a point alone: a plain decimal, read in the format or refused.
  if (fixed && body.find_first_not_of("0123456789_'.") == std::string_view::npos) {
    const auto mantissa = Mantissa(body, kDecimalDigits);
    if (!mantissa) return std::nullopt;
    return FixedPoint(mantissa->first, mantissa->second, negative, *fixed);
  }

  const std::string prefix = lower.substr(0, 2);
  const std::string_view rest = body.size() >= 2 ? body.substr(2) : std::string_view();
  if (prefix == "0x") {
    if (const auto read = WholeWithSuffix(rest, kHexDigits, 16, negative, ValueForm::Hex)) {
      return read;
    }
    return HexFloat(rest, sign);
  }
  if (prefix == "0b") return WholeWithSuffix(rest, "01", 2, negative, ValueForm::Binary);
  if (prefix == "0o") return WholeWithSuffix(rest, "01234567", 8, negative, ValueForm::Octal);
  if (const auto read = WholeWithSuffix(body, kDecimalDigits, 10, negative, ValueForm::Decimal)) {
    return read;
  }
  return DecimalFloat(body, sign);
}

std::optional<Expected> Model(std::string_view raw, bool bare_hex,
                              std::optional<FixedFormat> fixed) {
  const std::optional<std::string> text = CleanText(raw);
  if (!text) return std::nullopt;
  // Two bytes joined by a hyphen may be a number, and are one if they read as one.
  if (text->find_first_of(" \t:") == std::string::npos) {
    if (const auto read = Number(*text, bare_hex, fixed)) return read;
  }
  for (const auto form : {HexDump, ByteArray}) {
    if (const auto read = form(*text)) return read;
  }
  if (const auto read = EscapedString(*text)) return read;
  return Number(*text, bare_hex, fixed);
}

}  // namespace
}  // namespace bitlens::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bitlens;
  using namespace bitlens::fuzz;
  if (size < 2) return 0;
  const bool bare_hex = (data[0] & 1U) != 0;
  width = (data[1] & 63U) + 1;
  std::optional<FixedFormat> fixed;
  if ((data[0] & 2U) != 0) {
    const bool is_signed = (data[0] & 4U) != 0;
    int integer_bits = ((data[0] >> 3) | ((data[1] >> 6) << 5)) % (width + 1);
    if (is_signed && integer_bits == 0) integer_bits = width;
    fixed = FixedFormat{is_signed, integer_bits, width - integer_bits};
  }
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::u32string shown = DecodeText(data + 2, size - 2);

  ValueReadOptions options{.bare_digits = bare_hex ? BareDigits::Hex : BareDigits::Decimal,
                           .width = width,
                           .fixed_format = fixed};
  const ValueRead read = ReadValue(text, options);
  const std::optional<Expected> expected = Model(text, bare_hex, fixed);
  Require(static_cast<bool>(read) == expected.has_value(),
          read ? "the reader took a text the model refuses"
               : "the reader refused a text the model takes",
          shown);
  if (!read) {
    Require(read.bits == 0 && !RefusalReason(*read.refusal, width).empty(),
            "a refusal without its reason", shown);
    if (read.refusal == ValueRefusal::BeyondBits) {
      // The width it needs takes it, and one bit fewer does not.
      const int needed = read.needed_width;
      options.width = needed == 0 ? 64 : needed;
      const ValueRead wider = ReadValue(text, options);
      Require(needed == 0 ? wider.refusal == ValueRefusal::BeyondBits : static_cast<bool>(wider),
              "the width a number needs is wrong", shown);
      options.width = needed - 1;
      Require(needed <= 1 || ReadValue(text, options).refusal == ValueRefusal::BeyondBits,
              "a number fits fewer bits than it says it needs", shown);
    }
    return 0;
  }
  Require(read.bits == expected->bits, "the reader's bits differ from the model's", shown);
  Require(read.form == expected->form, "the reader's form differs from the model's", shown);
  Require(read.rounded == expected->rounded, "the reader's rounding differs from the model's",
          shown);
  // Only a number starts with its sign once cleaned.
  Require(read.negative == (CleanText(text)->front() == '-'),
          "the reader's sign differs from the model's", shown);
  if (width != 32) return 0;  // the readings are of 32 bits

  const auto bits = static_cast<std::uint32_t>(read.bits);
  std::string json;
  Append(json, ReadingsJson{ReadingInput{bits}});
  Require(json_check::IsJson(json), "the readings are not valid JSON", shown);
  // {"hex":"XXXXXXXX" and a first line 0xXXXXXXXX
  const ValueRead json_hex = ReadValue("0x" + json.substr(8, 8));
  Require(json_hex && json_hex.bits == read.bits, "the JSON hex reads back wrong", shown);
  std::string block;
  Append(block, ReadingsText{ReadingInput{bits}});
  const ValueRead printed_hex = ReadValue(block.substr(0, block.find('\n')));
  Require(printed_hex && printed_hex.bits == read.bits, "the printed hex reads back wrong", shown);
  return 0;
}
