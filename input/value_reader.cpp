#include "input/value_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/ascii.h"
#include "numbers/escaped_text.h"
#include "numbers/float_bits.h"
#include "numbers/number_text.h"
#include "numbers/utf8.h"

namespace bitlens {
namespace {

constexpr std::uint64_t kLargestPattern = 0xFFFF'FFFF;
constexpr std::uint64_t kLargestNegativeMagnitude = 0x8000'0000;  // -2147483648
constexpr std::uint64_t kLargestByte = 0xFF;

// The power of two of a single's lowest bit: the smallest subnormal is 2^-149.
constexpr std::int64_t kLowestPower = -149;
constexpr int kSignificandBits = 24;
constexpr std::int64_t kExponentBias = 127;
constexpr std::int64_t kInfinityField = 255;
// A hex float's exponent beyond this magnitude is out of range whatever its digits: they can
// move it by at most 4 x 4096.
constexpr std::int64_t kExponentCap = 100'000;

// Holds a cleaned copy of a text that is not plain ASCII; the copy is never longer.
using CleanBuffer = std::array<char, kMaxValueTextBytes>;

// Each byte's value as a hex digit, 16 for a byte that is no digit: a digit of base b is below b.
constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  for (std::size_t c = 0; c < values.size(); ++c) {
    const int digit = HexDigitValue(static_cast<char>(c));
    values[c] = static_cast<std::uint8_t>(digit < 0 ? 16 : digit);
  }
  return values;
}();
constexpr unsigned DigitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

constexpr bool IsLineBreak(char c) { return c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) { return DigitValue(c) < 16; }
constexpr bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
constexpr bool IsSuffixLetter(char c) { return c == 'u' || c == 'U' || c == 'l' || c == 'L'; }
constexpr bool IsHexFloatMark(char c) { return c == '.' || c == 'p' || c == 'P'; }
constexpr bool IsInnerBlank(char c) { return c == ' ' || c == '\t' || c == ':'; }
// A byte that asks nothing of the cleaning and splits no groups: visible ASCII but ':'. Most
// texts are all such bytes, and one scan for them spares the scans for the others.
constexpr bool IsPlain(char c) { return c > ' ' && c < '\x7F' && c != ':'; }
constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsSeparator(char c) { return c == '_' || c == '\''; }

// Whether each byte passes `kIs`. The scans below look bytes up in it rather than test them:
// the tests branch, and their branches mispredict on digits and letters in random order (and
// the string_view searches call memchr once per character).
template <bool (*kIs)(char)>
constexpr std::array<bool, 256> kPasses = [] {
  std::array<bool, 256> passes{};
  for (std::size_t c = 0; c < passes.size(); ++c) passes[c] = kIs(static_cast<char>(c));
  return passes;
}();

template <bool (*kIs)(char)>
constexpr bool AllOf(std::string_view text) {
  unsigned all = 1;
  for (const char c : text) all &= kPasses<kIs>[static_cast<unsigned char>(c)] ? 1U : 0U;
  return all != 0;
}

template <bool (*kIs)(char)>
constexpr bool AnyOf(std::string_view text) {
  unsigned any = 0;
  for (const char c : text) any |= kPasses<kIs>[static_cast<unsigned char>(c)] ? 1U : 0U;
  return any != 0;
}

constexpr bool IsHexDigitOrSeparator(char c) { return IsHexDigit(c) || IsSeparator(c); }

ValueRead Refuse(ValueRefusal refusal) { return {0, ValueForm::Decimal, refusal, false, false}; }

ValueRead Read(std::uint32_t bits, ValueForm form) {
  return {bits, form, std::nullopt, false, false};
}

struct Cleaned {
  std::string_view text;
  std::optional<ValueRefusal> refusal;
  bool plain = false;  // every byte IsPlain
};

// The text without blanks around it or invisible characters in it, the wide blanks inside as
// spaces and the wide line breaks as LF; plain ASCII is not copied.
Cleaned Clean(std::string_view text, CleanBuffer& buffer) {
  if (text.size() > kMaxValueTextBytes) return {{}, ValueRefusal::TooLong};
  if (!text.empty() && AllOf<IsPlain>(text)) return {text, std::nullopt, true};
  const bool ascii = AllOf<IsAscii>(text);
  if (!ascii) {
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size();) {
      if (static_cast<unsigned char>(text[i]) < 0x80) {
        buffer[size++] = text[i++];
        continue;
      }
      const std::size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) return {{}, ValueRefusal::NotUtf8};
      const char32_t c = DecodeUtf8(text.substr(i), length);
      if (IsWideBlank(c)) {
        buffer[size++] = ' ';
      } else if (IsWideLineBreak(c)) {
        buffer[size++] = '\n';
      } else if (!IsDroppedCharacter(c)) {
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(i), length,
                    buffer.begin() + static_cast<std::ptrdiff_t>(size));
        size += length;
      }
      i += length;
    }
    text = std::string_view(buffer.data(), size);
  }
  text = TrimBlanks(text);
  if (text.empty()) return {{}, ValueRefusal::Empty};
  if (AnyOf<IsLineBreak>(text)) {
    return {{}, ValueRefusal::MoreThanOneLine};
  }
  return {text, std::nullopt};
}

// Why the letters or other characters after a number are refused.
ValueRefusal SuffixRefusal(std::string_view rest) {
  return AllOf<IsLetter>(rest) ? ValueRefusal::NoSuchSuffix : ValueRefusal::NotANumber;
}

// Whether `suffix` is one of C's integer suffixes (or none): u, l, ll, each l in either case
// but an ll in one, with a u before or after.
bool IsIntegerSuffix(std::string_view suffix) {
  if (!suffix.empty() && AsciiLower(suffix.front()) == 'u') {
    suffix.remove_prefix(1);
  } else if (!suffix.empty() && AsciiLower(suffix.back()) == 'u') {
    suffix.remove_suffix(1);
  }
  return suffix.empty() || suffix == "l" || suffix == "L" || suffix == "ll" || suffix == "LL";
}

// Whether every separator in `digits` stands between two digits; the other characters are
// known to be digits.
bool SeparatorsBetweenDigits(std::string_view digits) {
  if (digits.empty()) return true;
  if (IsSeparator(digits.front()) || IsSeparator(digits.back())) return false;
  for (std::size_t i = 1; i < digits.size(); ++i) {
    if (IsSeparator(digits[i]) && IsSeparator(digits[i - 1])) return false;
  }
  return true;
}

// Why digits in `base` (separators allowed) are refused, if they are.
std::optional<ValueRefusal> DigitsRefusal(std::string_view digits, int base) {
  for (const char c : digits) {
    if (IsSeparator(c)) continue;
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= base) {
      return IsLetter(c) || IsDigit(c) ? ValueRefusal::NoSuchDigit : ValueRefusal::NotANumber;
    }
  }
  if (!SeparatorsBetweenDigits(digits)) return ValueRefusal::SeparatorOutOfPlace;
  return std::nullopt;
}

// A whole number of `digits` in `base`, negative as two's complement.
ValueRead ReadWhole(std::string_view digits, int base, bool negative, ValueForm form) {
  if (digits.empty()) return Refuse(ValueRefusal::NotANumber);
  // One pass for the common case; a text with any fault is gone over again for its reason.
  std::uint64_t magnitude = 0;
  bool fault = IsSeparator(digits.front()) || IsSeparator(digits.back());
  bool after_separator = false;
  for (const char c : digits) {
    const unsigned digit = DigitValue(c);
    if (digit < static_cast<unsigned>(base)) {
      // Stops growing once beyond, before it can overflow; leading zeros never get there.
      if (magnitude <= kLargestPattern) magnitude = magnitude * static_cast<unsigned>(base) + digit;
      after_separator = false;
    } else if (IsSeparator(c) && !after_separator) {
      after_separator = true;
    } else {
      fault = true;
    }
  }
  if (fault) return Refuse(DigitsRefusal(digits, base).value_or(ValueRefusal::NotANumber));
  if (magnitude > (negative ? kLargestNegativeMagnitude : kLargestPattern)) {
    return Refuse(ValueRefusal::BeyondBits);
  }
  const auto pattern = static_cast<std::uint32_t>(magnitude);
  return Read(negative ? 0U - pattern : pattern, form);
}

// Digits in `base` and then a C integer suffix.
ValueRead ReadWholeWithSuffix(std::string_view text, int base, bool negative, ValueForm form) {
  // u and l are no digit in any base, so the suffix is the run of them at the end.
  std::size_t suffix_start = text.size();
  while (suffix_start > 0 && IsSuffixLetter(text[suffix_start - 1])) --suffix_start;
  if (!IsIntegerSuffix(text.substr(suffix_start))) return Refuse(ValueRefusal::NoSuchSuffix);
  return ReadWhole(text.substr(0, suffix_start), base, negative, form);
}

ValueRead SignedFloat(float magnitude, bool negative, ValueForm form) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  return Read(negative ? bits | kSignMask : bits, form);
}

// A decimal float without its sign and suffix: digits (separators allowed, checked), at most
// one point, an optional exponent.
ValueRead ReadDecimalFloat(std::string_view number, bool negative) {
  std::array<char, kMaxValueTextBytes> joined;  // the digits without separators, when any
  if (AnyOf<IsSeparator>(number)) {
    std::size_t size = 0;
    for (const char c : number) {
      if (!IsSeparator(c)) joined[size++] = c;
    }
    number = std::string_view(joined.data(), size);
  }
  const std::optional<float> magnitude = ReadFloat(number);
  if (!magnitude) return Refuse(ValueRefusal::BeyondSingle);  // the grammar is checked before
  return SignedFloat(*magnitude, negative, ValueForm::Float);
}

// A plain decimal number in a fixed-point format: digits (separators allowed, checked when
// there is no point) with an optional point and more digits.
ValueRead ReadFixedPoint(std::string_view number, bool negative, FixedFormat format) {
  const std::size_t point = number.find('.');
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  if (!SeparatorsBetweenDigits(whole)) return Refuse(ValueRefusal::SeparatorOutOfPlace);
  const std::optional<FixedRounding> step = RoundToFixed(whole, fraction, negative, format);
  if (!step) return Refuse(ValueRefusal::BeyondFixedRange);
  return {step->bits, ValueForm::FixedPoint, std::nullopt, step->rounded, false};
}

// A plain decimal number: digits with an optional point and more digits, with no exponent and
// no suffix. A fixed-point option reads these in its format, here and only here.
ValueRead ReadPlainDecimal(std::string_view number, bool negative, bool point,
                           const ValueReadOptions& options) {
  if (options.fixed_format) return ReadFixedPoint(number, negative, *options.fixed_format);
  if (!point) return ReadWhole(number, 10, negative, ValueForm::Decimal);
  return ReadDecimalFloat(number, negative);
}

// A number that starts with a decimal digit or a point, sign removed: a whole number with an
// optional integer suffix, or a float with an optional "f".
ValueRead ReadDecimal(std::string_view body, bool negative, const ValueReadOptions& options) {
  const auto digits_end = [&](std::size_t from) {
    while (from < body.size() && (IsDigit(body[from]) || IsSeparator(body[from]))) ++from;
    return from;
  };
  const std::size_t whole_end = digits_end(0);
  const std::string_view whole = body.substr(0, whole_end);
  std::size_t i = whole_end;
  bool point = false;
  std::string_view fraction;
  if (i < body.size() && body[i] == '.') {
    point = true;
    i = digits_end(whole_end + 1);
    fraction = body.substr(whole_end + 1, i - whole_end - 1);
  }
  const auto has_digit = [](std::string_view digits) { return AnyOf<IsDigit>(digits); };
  if (!has_digit(whole) && !has_digit(fraction)) return Refuse(ValueRefusal::NotANumber);

  bool exponent = false;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
    const std::size_t exponent_digits = j;
    while (j < body.size() && IsDigit(body[j])) ++j;
    if (j == exponent_digits) {  // an unfinished exponent
      return Refuse(j < body.size() && IsSeparator(body[j]) ? ValueRefusal::SeparatorOutOfPlace
                                                            : ValueRefusal::NotANumber);
    }
    if (j < body.size() && IsSeparator(body[j])) return Refuse(ValueRefusal::SeparatorOutOfPlace);
    exponent = true;
    i = j;
  }
  const std::string_view rest = body.substr(i);
  const std::string_view number = body.substr(0, i);

  if (!point && !exponent) {
    if (rest.empty()) return ReadPlainDecimal(number, negative, false, options);
    if (IsLetter(rest[0]) && AsciiLower(rest[0]) != 'u' && AsciiLower(rest[0]) != 'l') {
      return Refuse(ValueRefusal::NoSuchDigit);  // "12AB": hex digits without a prefix
    }
    if (!IsIntegerSuffix(rest)) return Refuse(SuffixRefusal(rest));
    return ReadWhole(number, 10, negative, ValueForm::Decimal);
  }
  if (!rest.empty() && rest != "f" && rest != "F") return Refuse(SuffixRefusal(rest));
  if (!SeparatorsBetweenDigits(whole) || !SeparatorsBetweenDigits(fraction)) {
    return Refuse(ValueRefusal::SeparatorOutOfPlace);
  }
  if (!exponent && rest.empty()) return ReadPlainDecimal(number, negative, true, options);
  return ReadDecimalFloat(number, negative);
}

// The single nearest to 0x`whole`.`fraction` x 2^`exponent` (hex digits, separators skipped),
// ties to even; nothing when that rounds beyond the largest finite single.
std::optional<float> RoundHexFloat(std::string_view whole, std::string_view fraction,
                                   std::int64_t exponent) {
  // The leading digits as an integer (61 bits at least, beyond the 24 kept and the two that
  // decide the rounding), whether any digit beyond them is nonzero, and the power of two of
  // the integer's lowest bit.
  std::uint64_t significand = 0;
  bool sticky = false;
  std::int64_t power = exponent;
  const auto take = [&](std::string_view digits, bool in_fraction) {
    for (const char c : digits) {
      if (IsSeparator(c)) continue;
      const auto digit = static_cast<std::uint64_t>(HexDigitValue(c));
      if (significand < (std::uint64_t{1} << 60)) {
        significand = significand * 16 + digit;
        if (in_fraction) power -= 4;
      } else {
        sticky = sticky || digit != 0;
        if (!in_fraction) power += 4;
      }
    }
  };
  take(whole, false);
  take(fraction, true);
  if (significand == 0) return 0.0f;

  const auto top = static_cast<std::int64_t>(std::bit_width(significand)) - 1;
  // The power of the lowest bit kept: 24 bits of significand, fewer for a subnormal.
  const std::int64_t unit =
      std::max<std::int64_t>(power + top - (kSignificandBits - 1), kLowestPower);
  const std::int64_t dropped = unit - power;
  std::uint64_t kept = 0;
  if (dropped <= 0) {
    kept = significand << -dropped;  // exact: fewer than 24 bits
  } else {
    std::uint64_t rest = significand;
    std::uint64_t half = std::uint64_t{1} << 63;
    if (dropped < 64) {
      kept = significand >> dropped;
      rest = significand & ((std::uint64_t{1} << dropped) - 1);
      half = std::uint64_t{1} << (dropped - 1);
    } else if (dropped > 64) {
      rest = 0;  // below half of the lowest subnormal: rounds to zero
    }
    if (rest > half || (rest == half && (sticky || (kept & 1U) != 0))) ++kept;
  }

  std::int64_t lowest = unit;
  if (kept == (std::uint64_t{1} << kSignificandBits)) {  // rounding carried into a new bit
    kept >>= 1;
    ++lowest;
  }
  if (kept < (std::uint64_t{1} << (kSignificandBits - 1))) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(kept));  // subnormal or zero
  }
  const std::int64_t field = lowest + (kSignificandBits - 1) + kExponentBias;
  if (field >= kInfinityField) return std::nullopt;
  return std::bit_cast<float>(static_cast<std::uint32_t>(field << 23) |
                              (static_cast<std::uint32_t>(kept) & kFractionMask));
}

// A C hex float after its "0x": hex digits with at most one point, "p" or "P", a decimal
// exponent with an optional sign, an optional "f".
ValueRead ReadHexFloat(std::string_view text, bool negative) {
  const std::size_t p = text.find_first_of("pP");
  if (p == std::string_view::npos) return Refuse(ValueRefusal::NotANumber);
  const std::string_view mantissa = text.substr(0, p);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  for (const std::string_view digits : {whole, fraction}) {
    if (const auto refusal = DigitsRefusal(digits, 16)) return Refuse(*refusal);
  }
  const auto has_digit = [](std::string_view digits) { return AnyOf<IsHexDigit>(digits); };
  if (!has_digit(whole) && !has_digit(fraction)) return Refuse(ValueRefusal::NotANumber);

  std::string_view tail = text.substr(p + 1);
  const bool exponent_negative = !tail.empty() && tail.front() == '-';
  if (!tail.empty() && (tail.front() == '+' || tail.front() == '-')) tail.remove_prefix(1);
  std::size_t i = 0;
  std::int64_t exponent = 0;
  for (; i < tail.size() && IsDigit(tail[i]); ++i) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (tail[i] - '0');
  }
  if (i == 0) return Refuse(ValueRefusal::NotANumber);
  const std::string_view rest = tail.substr(i);
  if (!rest.empty() && IsSeparator(rest.front())) {
    return Refuse(ValueRefusal::SeparatorOutOfPlace);
  }
  if (!rest.empty() && rest != "f" && rest != "F") return Refuse(SuffixRefusal(rest));

  const std::optional<float> magnitude =
      RoundHexFloat(whole, fraction, exponent_negative ? -exponent : exponent);
  if (!magnitude) return Refuse(ValueRefusal::BeyondSingle);
  return SignedFloat(*magnitude, negative, ValueForm::HexFloat);
}

// A number with an optional sign in any of its forms.
ValueRead ReadNumber(std::string_view text, const ValueReadOptions& options) {
  const bool sign = text.front() == '+' || text.front() == '-';
  const bool negative = text.front() == '-';
  const std::string_view body = sign ? text.substr(1) : text;
  if (body.empty()) return Refuse(ValueRefusal::NotANumber);

  if (!sign && options.bare_digits == BareDigits::Hex && AllOf<IsHexDigitOrSeparator>(body)) {
    return ReadWhole(body, 16, false, ValueForm::HexDisplayMode);
  }
  if (const std::optional<std::uint32_t> bits = NonFiniteBits(body)) {
    const ValueForm form = *bits == kExponentMask ? ValueForm::Infinity : ValueForm::NaN;
    return Read((negative ? kSignMask : 0) | *bits, form);
  }
  // Hex with an "h" behind starts with a decimal digit; it goes first, as "0B1h" is no binary.
  if (IsDigit(body.front())) {
    std::size_t end = 0;
    while (end < body.size() && IsHexDigitOrSeparator(body[end])) ++end;
    if (end < body.size() && (body[end] == 'h' || body[end] == 'H')) {
      const std::string_view suffix = body.substr(end + 1);
      if (!IsIntegerSuffix(suffix)) return Refuse(SuffixRefusal(suffix));
      return ReadWhole(body.substr(0, end), 16, negative, ValueForm::Hex);
    }
  }
  if (body.size() >= 2 && body[0] == '0') {
    const std::string_view rest = body.substr(2);
    switch (AsciiLower(body[1])) {
      case 'x':
        if (AnyOf<IsHexFloatMark>(rest)) {
          return ReadHexFloat(rest, negative);
        }
        return ReadWholeWithSuffix(rest, 16, negative, ValueForm::Hex);
      case 'b':
        return ReadWholeWithSuffix(rest, 2, negative, ValueForm::Binary);
      case 'o':
        return ReadWholeWithSuffix(rest, 8, negative, ValueForm::Octal);
      default:
        break;
    }
  }
  if (IsDigit(body.front()) || body.front() == '.') return ReadDecimal(body, negative, options);
  // Hex digits without a prefix in a decimal reading: "FF", "DEADBEEF".
  if (AllOf<IsHexDigitOrSeparator>(body)) return Refuse(ValueRefusal::NoSuchDigit);
  return Refuse(ValueRefusal::NotANumber);
}

// Assembles four bytes, byte 0 first.
std::uint32_t FromBytes(const std::array<std::uint32_t, 4>& bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
}

// "{...}" or "[...]": numbers 0..255 as 0x hex or decimal, separated by commas with optional
// blanks; a trailing comma is taken, as C and many languages take it.
ValueRead ReadByteArray(std::string_view text) {
  const char close = text.front() == '{' ? '}' : ']';
  if (text.size() < 2 || text.back() != close) return Refuse(ValueRefusal::NotANumber);
  const std::string_view inner = text.substr(1, text.size() - 2);
  std::array<std::uint32_t, 4> bytes{};
  std::size_t count = 0;
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < inner.size() && (inner[i] == ' ' || inner[i] == '\t')) ++i;
  };
  skip_blanks();
  while (i < inner.size()) {
    int base = 10;
    if (inner.substr(i, 2) == "0x" || inner.substr(i, 2) == "0X") {
      base = 16;
      i += 2;
    }
    const std::size_t first = i;
    std::uint32_t value = 0;
    for (; i < inner.size() && HexDigitValue(inner[i]) >= 0 && HexDigitValue(inner[i]) < base;
         ++i) {
      value = std::min<std::uint32_t>(value * static_cast<std::uint32_t>(base) +
                                          static_cast<std::uint32_t>(HexDigitValue(inner[i])),
                                      0x1000);
    }
    if (i < inner.size() && (IsLetter(inner[i]) || IsDigit(inner[i]))) {
      return Refuse(ValueRefusal::NoSuchDigit);
    }
    if (i == first) return Refuse(ValueRefusal::NotANumber);
    if (value > kLargestByte) return Refuse(ValueRefusal::ByteBeyondRange);
    if (count < bytes.size()) bytes[count] = value;
    ++count;
    skip_blanks();
    if (i == inner.size()) break;
    if (inner[i] != ',') return Refuse(ValueRefusal::NotANumber);
    ++i;
    skip_blanks();
  }
  if (count != bytes.size()) return Refuse(ValueRefusal::NotFourBytes);
  return Read(FromBytes(bytes), ValueForm::ByteArray);
}

// "\xHH" four times, optionally in double quotes.
ValueRead ReadEscapedString(std::string_view text) {
  if (text.front() == '"') {
    if (text.size() < 2 || text.back() != '"') return Refuse(ValueRefusal::NotANumber);
    text = text.substr(1, text.size() - 2);
  }
  std::array<std::uint32_t, 4> bytes{};
  std::size_t count = 0;
  for (; !text.empty(); text.remove_prefix(4)) {
    if (text.size() < 4 || text[0] != '\\' || text[1] != 'x') {
      return Refuse(ValueRefusal::NotANumber);
    }
    if (!IsHexDigit(text[2]) || !IsHexDigit(text[3])) {
      const char wrong = IsHexDigit(text[2]) ? text[3] : text[2];
      return Refuse(IsLetter(wrong) ? ValueRefusal::NoSuchDigit : ValueRefusal::NotANumber);
    }
    if (count < bytes.size()) {
      bytes[count] =
          static_cast<std::uint32_t>(HexDigitValue(text[2]) * 16 + HexDigitValue(text[3]));
    }
    ++count;
  }
  if (count != bytes.size()) return Refuse(ValueRefusal::NotFourBytes);
  return Read(FromBytes(bytes), ValueForm::EscapedString);
}

// Runs of hex digits with one separator (blank, ":" or "-") between each two.
struct HexTokens {
  std::size_t count = 0;
  std::size_t digits = 0;
  bool two_digits_each = true;
  std::array<std::uint32_t, 4> bytes{};  // the first four, when two digits each
};

std::optional<HexTokens> SplitHexTokens(std::string_view text) {
  HexTokens tokens;
  std::size_t i = 0;
  while (true) {
    const std::size_t first = i;
    while (i < text.size() && IsHexDigit(text[i])) ++i;
    const std::size_t length = i - first;
    if (length == 0) return std::nullopt;
    if (length == 2 && tokens.count < tokens.bytes.size()) {
      tokens.bytes[tokens.count] = static_cast<std::uint32_t>(HexDigitValue(text[first]) * 16 +
                                                              HexDigitValue(text[first + 1]));
    }
    tokens.two_digits_each = tokens.two_digits_each && length == 2;
    tokens.digits += length;
    ++tokens.count;
    if (i == text.size()) return tokens;
    const char separator = text[i];
    if (separator != ' ' && separator != '\t' && separator != ':' && separator != '-') {
      return std::nullopt;
    }
    ++i;
  }
}

ValueRead ReadCleaned(const Cleaned& cleaned, const ValueReadOptions& options) {
  const std::string_view text = cleaned.text;
  if (text.front() == '{' || text.front() == '[') return ReadByteArray(text);
  if (text.front() == '"' || text.front() == '\\') return ReadEscapedString(text);

  const bool spaced = !cleaned.plain && AnyOf<IsInnerBlank>(text);
  const std::optional<HexTokens> tokens = SplitHexTokens(text);
  if (tokens && tokens->count >= 2) {
    if (tokens->two_digits_each && tokens->count == 4) {
      return Read(FromBytes(tokens->bytes), ValueForm::HexBytes);
    }
    if (tokens->two_digits_each) {
      // Hyphens alone may be a number's: "12-34" is no number, "1e-10" is one.
      if (!spaced) {
        const ValueRead number = ReadNumber(text, options);
        if (number) return number;
      }
      return Refuse(ValueRefusal::NotFourBytes);
    }
    if (spaced && tokens->count == 2 && tokens->digits <= 8) {
      return Refuse(ValueRefusal::TwoGroups);
    }
  }
  if (spaced) return Refuse(ValueRefusal::NotANumber);
  return ReadNumber(text, options);
}

}  // namespace

std::span<const std::string_view> ValueFormExamples(ValueForm form) {
  static constexpr std::string_view kHex[] = {"0x3F800000", "0xff", "3DCCCCCDh"};
  static constexpr std::string_view kHexDisplayMode[] = {"3DCCCCCD"};
  static constexpr std::string_view kBinary[] = {"0b1011"};
  static constexpr std::string_view kOctal[] = {"0o17"};
  static constexpr std::string_view kDecimal[] = {"-1", "4294967295", "1_000_000", "255u"};
  static constexpr std::string_view kFloat[] = {"1.5", "1e-3", "3.14159f"};
  static constexpr std::string_view kHexFloat[] = {"0x1.8p+0"};
  static constexpr std::string_view kInfinity[] = {"-inf"};
  static constexpr std::string_view kNaN[] = {"nan"};
  static constexpr std::string_view kHexBytes[] = {"CD CC CC 3D"};
  static constexpr std::string_view kByteArray[] = {"{0xCD, 0xCC, 0xCC, 0x3D}",
                                                    "[205, 204, 204, 61]"};
  static constexpr std::string_view kEscapedString[] = {R"("\xCD\xCC\xCC\x3D")"};
  static constexpr std::string_view kFixedPoint[] = {"0.1"};
  switch (form) {
    case ValueForm::Hex:
      return kHex;
    case ValueForm::HexDisplayMode:
      return kHexDisplayMode;
    case ValueForm::Binary:
      return kBinary;
    case ValueForm::Octal:
      return kOctal;
    case ValueForm::Decimal:
      return kDecimal;
    case ValueForm::Float:
      return kFloat;
    case ValueForm::HexFloat:
      return kHexFloat;
    case ValueForm::Infinity:
      return kInfinity;
    case ValueForm::NaN:
      return kNaN;
    case ValueForm::HexBytes:
      return kHexBytes;
    case ValueForm::ByteArray:
      return kByteArray;
    case ValueForm::EscapedString:
      return kEscapedString;
    case ValueForm::FixedPoint:
      return kFixedPoint;
  }
  return {};
}

std::string_view ValueFormName(ValueForm form) {
  switch (form) {
    case ValueForm::Hex:
      return "hex";
    case ValueForm::HexDisplayMode:
      return "hex, as the display mode";
    case ValueForm::Binary:
      return "binary";
    case ValueForm::Octal:
      return "octal";
    case ValueForm::Decimal:
      return "decimal";
    case ValueForm::Float:
      return "float";
    case ValueForm::HexFloat:
      return "hex float";
    case ValueForm::Infinity:
      return "infinity";
    case ValueForm::NaN:
      return "NaN";
    case ValueForm::HexBytes:
      return "four bytes, byte 0 first";
    case ValueForm::ByteArray:
      return "byte array, byte 0 first";
    case ValueForm::EscapedString:
      return "escaped string, byte 0 first";
    case ValueForm::FixedPoint:
      return "fixed point";
  }
  return "unknown";
}

std::string_view RefusalReason(ValueRefusal refusal) {
  switch (refusal) {
    case ValueRefusal::Empty:
      return "empty";
    case ValueRefusal::TooLong:
      return "longer than 4096 bytes";
    case ValueRefusal::NotUtf8:
      return "not UTF-8";
    case ValueRefusal::MoreThanOneLine:
      return "more than one line";
    case ValueRefusal::NotANumber:
      return "not a number";
    case ValueRefusal::NoSuchDigit:
      return "no such digit";
    case ValueRefusal::SeparatorOutOfPlace:
      return "a digit separator out of place";
    case ValueRefusal::NoSuchSuffix:
      return "no such suffix";
    case ValueRefusal::BeyondBits:
      return "beyond 32 bits";
    case ValueRefusal::BeyondSingle:
      return "beyond a single's range";
    case ValueRefusal::TwoGroups:
      return "two groups: write 0xDEADBEEF, or four bytes";
    case ValueRefusal::NotFourBytes:
      return "not four bytes";
    case ValueRefusal::ByteBeyondRange:
      return "a byte beyond 255";
    case ValueRefusal::BeyondFixedRange:
      return "beyond the fixed-point format's range";
  }
  return "unknown";
}

std::string RefusalText(ValueRefusal refusal, const std::optional<FixedFormat>& format,
                        RangeAfter after) {
  std::string text(RefusalReason(refusal));
  if (refusal == ValueRefusal::BeyondFixedRange && format) {
    text += after == RangeAfter::kColon ? ": " + FixedRangeText(*format)
                                        : " (" + FixedRangeText(*format) + ")";
  }
  return text;
}

ValueRead ReadValue(std::string_view text, const ValueReadOptions& options) {
  CleanBuffer buffer;
  const Cleaned cleaned = Clean(text, buffer);
  if (cleaned.refusal) return Refuse(*cleaned.refusal);
  ValueRead read = ReadCleaned(cleaned, options);
  // Only a number starts with its sign; the byte forms start with a digit, a bracket or a quote.
  read.negative = read && cleaned.text.front() == '-';
  return read;
}

}  // namespace bitlens
