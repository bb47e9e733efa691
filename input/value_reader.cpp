#include "input/value_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "numbers/ascii.h"
#include "numbers/escaped_text.h"
#include "numbers/float_bits.h"
#include "numbers/number_text.h"
#include "numbers/utf8.h"

namespace bitlens {
namespace {

constexpr std::uint64_t kLargestByte = 0xFF;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The largest pattern of `width` bits.
constexpr std::uint64_t LargestPattern(int width) {
  return width >= 64 ? kAllOnes : (std::uint64_t{1} << width) - 1;
}

// The layout of an IEEE binary float, from which its fields and limits follow.
struct FloatFormat {
  int width;
  int significand_bits;  // with the leading bit the fields leave out

  constexpr std::uint64_t SignBit() const { return std::uint64_t{1} << (width - 1); }
  constexpr std::int64_t Bias() const {
    return (std::int64_t{1} << (width - significand_bits - 1)) - 1;
  }
  constexpr std::int64_t InfinityField() const { return 2 * Bias() + 1; }
  // The power of two of the smallest subnormal: 2^-149 for a single.
  constexpr std::int64_t LowestPower() const { return 2 - Bias() - significand_bits; }
  constexpr std::uint64_t FractionMask() const {
    return (std::uint64_t{1} << (significand_bits - 1)) - 1;
  }
  constexpr std::uint64_t InfinityBits() const {
    return static_cast<std::uint64_t>(InfinityField()) << (significand_bits - 1);
  }
  constexpr std::uint64_t QuietNaNBits() const {
    return InfinityBits() | std::uint64_t{1} << (significand_bits - 2);
  }
};
constexpr FloatFormat kHalf{16, 11};
constexpr FloatFormat kSingle{32, 24};
constexpr FloatFormat kDouble{64, 53};
static_assert(kSingle.LowestPower() == -149 && kSingle.InfinityBits() == kExponentMask &&
              kSingle.QuietNaNBits() == (kExponentMask | kQuietBit));
static_assert(kHalf.LowestPower() == -24 && kHalf.QuietNaNBits() == 0x7E00);
static_assert(kDouble.LowestPower() == -1074 && kDouble.InfinityBits() == 0x7FF0'0000'0000'0000);

// The float of `width` bits, or none.
constexpr const FloatFormat* FloatFormatOf(int width) {
  switch (width) {
    case 16:
      return &kHalf;
    case 32:
      return &kSingle;
    case 64:
      return &kDouble;
    default:
      return nullptr;
  }
}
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

ValueRead Read(std::uint64_t bits, ValueForm form) {
  return {bits, form, std::nullopt, false, false};
}

// The byte forms' count at `width`, 0 where the width is no whole bytes.
constexpr std::size_t ByteCount(int width) {
  return width % 8 == 0 ? static_cast<std::size_t>(width / 8) : 0;
}

ValueRead RefuseByteCount(int width) {
  return Refuse(ByteCount(width) == 0 ? ValueRefusal::NoBytesOfWidth
                                      : ValueRefusal::WrongByteCount);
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

// Per base, the largest magnitude that takes one more digit without overflow, and the largest
// digit it takes then.
constexpr std::array<std::uint64_t, 17> kLastWhole = [] {
  std::array<std::uint64_t, 17> last{};
  for (std::uint64_t base = 2; base < last.size(); ++base) last[base] = kAllOnes / base;
  return last;
}();
constexpr std::array<std::uint64_t, 17> kLastDigit = [] {
  std::array<std::uint64_t, 17> last{};
  for (std::uint64_t base = 2; base < last.size(); ++base) last[base] = kAllOnes % base;
  return last;
}();

constexpr std::uint64_t kAnyDigitFits = std::uint64_t{1} << 60;

// The fewest bits that hold a magnitude, as two's complement when negative; 0 beyond 64.
int NeededWidth(std::uint64_t magnitude, bool negative) {
  if (!negative) return std::max(1, static_cast<int>(std::bit_width(magnitude)));
  if (magnitude == 0) return 1;
  const int width = static_cast<int>(std::bit_width(magnitude - 1)) + 1;  // down to -2^(N-1)
  return width > kMaxValueWidth ? 0 : width;
}

// A whole number of `digits` in `base`, negative as two's complement in `width` bits.
ValueRead ReadWhole(std::string_view digits, int base, bool negative, ValueForm form, int width) {
  if (digits.empty()) return Refuse(ValueRefusal::NotANumber);
  // One pass for the common case; a text with any fault is gone over again for its reason.
  std::uint64_t magnitude = 0;
  bool beyond_64 = false;
  bool fault = IsSeparator(digits.front()) || IsSeparator(digits.back());
  bool after_separator = false;
  for (const char c : digits) {
    const unsigned digit = DigitValue(c);
    if (digit < static_cast<unsigned>(base)) {
      // Below 2^60 any digit of any base fits, and leading zeros stay there; above, the
      // magnitude may wrap, and then no longer counts.
      if (magnitude >= kAnyDigitFits) {
        const std::uint64_t last_whole = kLastWhole[static_cast<std::size_t>(base)];
        beyond_64 |= magnitude > last_whole || (magnitude == last_whole &&
                                                digit > kLastDigit[static_cast<std::size_t>(base)]);
      }
      magnitude = magnitude * static_cast<unsigned>(base) + digit;
      after_separator = false;
    } else if (IsSeparator(c) && !after_separator) {
      after_separator = true;
    } else {
      fault = true;
    }
  }
  if (fault) return Refuse(DigitsRefusal(digits, base).value_or(ValueRefusal::NotANumber));
  const std::uint64_t largest = negative ? std::uint64_t{1} << (width - 1) : LargestPattern(width);
  if (beyond_64 || magnitude > largest) {
    ValueRead read = Refuse(ValueRefusal::BeyondBits);
    read.needed_width = beyond_64 ? 0 : NeededWidth(magnitude, negative);
    return read;
  }
  return Read(negative ? (0 - magnitude) & LargestPattern(width) : magnitude, form);
}

// Digits in `base` and then a C integer suffix.
ValueRead ReadWholeWithSuffix(std::string_view text, int base, bool negative, ValueForm form,
                              int width) {
  // u and l are no digit in any base, so the suffix is the run of them at the end.
  std::size_t suffix_start = text.size();
  while (suffix_start > 0 && IsSuffixLetter(text[suffix_start - 1])) --suffix_start;
  if (!IsIntegerSuffix(text.substr(suffix_start))) return Refuse(ValueRefusal::NoSuchSuffix);
  return ReadWhole(text.substr(0, suffix_start), base, negative, form, width);
}

// The float of `magnitude` x 2^`power` in `format`, ties to even, `sticky` telling that the
// magnitude lies a little above that (by less than its lowest bit): the bits with the sign
// clear, or nothing when it rounds beyond the largest finite float. A template, so that each
// format's fields are constants.
template <const FloatFormat& format>
std::optional<std::uint64_t> RoundToFormat(std::uint64_t magnitude, std::int64_t power,
                                           bool sticky) {
  if (magnitude == 0) return 0;
  const int significand_bits = format.significand_bits;
  const auto top = static_cast<std::int64_t>(std::bit_width(magnitude)) - 1;
  // The power of the lowest bit kept: all the significand's bits, fewer for a subnormal.
  const std::int64_t unit =
      std::max<std::int64_t>(power + top - (significand_bits - 1), format.LowestPower());
  const std::int64_t dropped = unit - power;
  std::uint64_t kept = 0;
  if (dropped <= 0) {
    kept = magnitude << -dropped;  // exact: fewer bits than the significand's
  } else {
    std::uint64_t rest = magnitude;
    std::uint64_t half = std::uint64_t{1} << 63;
    if (dropped < 64) {
      kept = magnitude >> dropped;
      rest = magnitude & ((std::uint64_t{1} << dropped) - 1);
      half = std::uint64_t{1} << (dropped - 1);
    } else if (dropped > 64) {
      rest = 0;  // below half of the lowest subnormal: rounds to zero
    }
    if (rest > half || (rest == half && (sticky || (kept & 1U) != 0))) ++kept;
  }

  std::int64_t lowest = unit;
  if (kept == (std::uint64_t{1} << significand_bits)) {  // rounding carried into a new bit
    kept >>= 1;
    ++lowest;
  }
  if (kept < (std::uint64_t{1} << (significand_bits - 1))) return kept;  // subnormal or zero
  const std::int64_t field = lowest + (significand_bits - 1) + format.Bias();
  if (field >= format.InfinityField()) return std::nullopt;
  return static_cast<std::uint64_t>(field) << (significand_bits - 1) |
         (kept & format.FractionMask());
}

ValueRead SignedFloat(std::uint64_t magnitude, bool negative, const FloatFormat& format,
                      ValueForm form) {
  return Read(negative ? magnitude | format.SignBit() : magnitude, form);
}

// A decimal float's significant digits: from its first nonzero digit to its last digit, the
// point perhaps among them, and the power of ten of the first.
struct Significant {
  std::string_view digits;  // empty for zero
  std::int64_t lead = 0;
};

// `number`: digits with at most one point, an optional exponent; no sign, no separators.
Significant SignificantDigits(std::string_view number) {
  const std::size_t e = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, e);
  std::int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    const bool exponent_negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
      digits.remove_prefix(1);
    }
    for (const char c : digits) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (c - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return {};
  const auto point = static_cast<std::int64_t>(std::min(mantissa.find('.'), mantissa.size()));
  const auto at = static_cast<std::int64_t>(first);
  return {mantissa.substr(first), (point > at ? point - at - 1 : point - at) + exponent};
}

// Below zero, zero or above zero as the decimal `a` is below, equal to or above `b`.
int CompareDecimals(std::string_view a, std::string_view b) {
  const Significant x = SignificantDigits(a);
  const Significant y = SignificantDigits(b);
  if (x.digits.empty() || y.digits.empty()) {
    return static_cast<int>(!x.digits.empty()) - static_cast<int>(!y.digits.empty());
  }
  if (x.lead != y.lead) return x.lead < y.lead ? -1 : 1;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < x.digits.size() || j < y.digits.size()) {
    if (i < x.digits.size() && x.digits[i] == '.') {
      ++i;
    } else if (j < y.digits.size() && y.digits[j] == '.') {
      ++j;
    } else {
      const char c = i < x.digits.size() ? x.digits[i++] : '0';
      const char d = j < y.digits.size() ? y.digits[j++] : '0';
      if (c != d) return c < d ? -1 : 1;
    }
  }
  return 0;
}

// The double nearest to `number` (as for SignificantDigits), correctly rounded; zero when too
// small for a nonzero double, nothing when beyond the largest finite one.
std::optional<double> ReadDouble(std::string_view number) {
  double value = 0.0;
  const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    // from_chars says the same for too small and too large
    if (SignificantDigits(number).lead < 0) return 0.0;
    return std::nullopt;
  }
  if (read.ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The half nearest to `number`, of which `nearest` is the nearest double: the bits, or nothing
// beyond the largest finite half.
std::optional<std::uint64_t> DecimalToHalf(std::string_view number, double nearest) {
  // Rounding twice errs only where the double falls on a midpoint between two halves, which
  // doubles hold exactly; there the text lies within half a double's step of it, and its own
  // digits say on which side, or on it.
  constexpr int kMidpointPower = -25;  // half of the smallest subnormal half
  const double scaled = std::ldexp(nearest, -kMidpointPower);
  if (nearest > 0 && nearest < 65536 && scaled == std::floor(scaled)) {
    const std::int64_t unit = std::max<std::int64_t>(std::ilogb(nearest) - 10, kHalf.LowestPower());
    const double steps = std::ldexp(nearest, static_cast<int>(-unit));
    if (steps - std::floor(steps) == 0.5) {
      // The midpoint's exact decimal: 17 bits of whole number and 25 of fraction at most.
      const auto fixed = static_cast<std::uint64_t>(scaled);
      constexpr std::uint64_t kBelowPoint = (std::uint64_t{1} << -kMidpointPower) - 1;
      std::array<char, 48> exact{};
      char* end = std::to_chars(exact.data(), exact.data() + 24, fixed >> -kMidpointPower).ptr;
      *end++ = '.';
      for (std::uint64_t rest = fixed & kBelowPoint; rest != 0; rest &= kBelowPoint) {
        rest *= 10;
        *end++ = static_cast<char>('0' + (rest >> -kMidpointPower));
      }
      const int side = CompareDecimals(
          number, std::string_view(exact.data(), static_cast<std::size_t>(end - exact.data())));
      if (side != 0) nearest = std::nextafter(nearest, side > 0 ? 65536.0 : 0.0);
    }
  }
  const auto bits = std::bit_cast<std::uint64_t>(nearest);
  const auto field = static_cast<std::int64_t>(bits >> 52);  // the sign is clear
  const std::uint64_t fraction = bits & kDouble.FractionMask();
  if (field == 0) return RoundToFormat<kHalf>(fraction, kDouble.LowestPower(), false);
  return RoundToFormat<kHalf>(fraction | (std::uint64_t{1} << 52), field - kDouble.Bias() - 52,
                              false);
}

// A decimal float without its sign and suffix: digits (separators allowed, checked), at most
// one point, an optional exponent.
ValueRead ReadDecimalFloat(std::string_view number, bool negative, int width) {
  const FloatFormat* const format = FloatFormatOf(width);
  if (format == nullptr) return Refuse(ValueRefusal::NoFloatOfWidth);
  std::array<char, kMaxValueTextBytes> joined;  // the digits without separators, when any
  if (AnyOf<IsSeparator>(number)) {
    std::size_t size = 0;
    for (const char c : number) {
      if (!IsSeparator(c)) joined[size++] = c;
    }
    number = std::string_view(joined.data(), size);
  }
  // The grammar is checked before: what fails here is beyond the range.
  std::optional<std::uint64_t> magnitude;
  if (format == &kSingle) {
    if (const std::optional<float> single = ReadFloat(number)) {
      magnitude = std::bit_cast<std::uint32_t>(*single);
    }
  } else if (const std::optional<double> nearest = ReadDouble(number)) {
    magnitude = format == &kDouble ? std::optional(std::bit_cast<std::uint64_t>(*nearest))
                                   : DecimalToHalf(number, *nearest);
  }
  if (!magnitude) return Refuse(ValueRefusal::BeyondFloatRange);
  return SignedFloat(*magnitude, negative, *format, ValueForm::Float);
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
  if (options.fixed_format) {
    if (options.fixed_format->Width() != options.width) {
      return Refuse(ValueRefusal::NoFixedPointOfWidth);
    }
    return ReadFixedPoint(number, negative, *options.fixed_format);
  }
  if (!point) return ReadWhole(number, 10, negative, ValueForm::Decimal, options.width);
  return ReadDecimalFloat(number, negative, options.width);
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
    return ReadWhole(number, 10, negative, ValueForm::Decimal, options.width);
  }
  if (!rest.empty() && rest != "f" && rest != "F") return Refuse(SuffixRefusal(rest));
  if (!SeparatorsBetweenDigits(whole) || !SeparatorsBetweenDigits(fraction)) {
    return Refuse(ValueRefusal::SeparatorOutOfPlace);
  }
  if (!exponent && rest.empty()) return ReadPlainDecimal(number, negative, true, options);
  return ReadDecimalFloat(number, negative, options.width);
}

// The float of `format` nearest to 0x`whole`.`fraction` x 2^`exponent` (hex digits,
// separators skipped), ties to even: its bits, or nothing when that rounds beyond the largest
// finite float.
template <const FloatFormat& format>
std::optional<std::uint64_t> RoundHexFloat(std::string_view whole, std::string_view fraction,
                                           std::int64_t exponent) {
  // The leading digits as an integer (61 bits at least, beyond the 53 a double keeps and the
  // two that decide the rounding), whether any digit beyond them is nonzero, and the power of
  // two of the integer's lowest bit.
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
  return RoundToFormat<format>(significand, power, sticky);
}

// A C hex float after its "0x": hex digits with at most one point, "p" or "P", a decimal
// exponent with an optional sign, an optional "f".
ValueRead ReadHexFloat(std::string_view text, bool negative, int width) {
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

  const FloatFormat* const format = FloatFormatOf(width);
  if (format == nullptr) return Refuse(ValueRefusal::NoFloatOfWidth);
  if (exponent_negative) exponent = -exponent;
  const std::optional<std::uint64_t> magnitude =
      format == &kSingle   ? RoundHexFloat<kSingle>(whole, fraction, exponent)
      : format == &kDouble ? RoundHexFloat<kDouble>(whole, fraction, exponent)
                           : RoundHexFloat<kHalf>(whole, fraction, exponent);
  if (!magnitude) return Refuse(ValueRefusal::BeyondFloatRange);
  return SignedFloat(*magnitude, negative, *format, ValueForm::HexFloat);
}

// A number with an optional sign in any of its forms.
ValueRead ReadNumber(std::string_view text, const ValueReadOptions& options) {
  const int width = options.width;
  const bool sign = text.front() == '+' || text.front() == '-';
  const bool negative = text.front() == '-';
  const std::string_view body = sign ? text.substr(1) : text;
  if (body.empty()) return Refuse(ValueRefusal::NotANumber);

  if (!sign && options.bare_digits == BareDigits::Hex && AllOf<IsHexDigitOrSeparator>(body)) {
    return ReadWhole(body, 16, false, ValueForm::HexDisplayMode, width);
  }
  if (const std::optional<std::uint32_t> bits = NonFiniteBits(body)) {
    const FloatFormat* const format = FloatFormatOf(width);
    if (format == nullptr) return Refuse(ValueRefusal::NoFloatOfWidth);
    const bool infinity = *bits == kExponentMask;
    return SignedFloat(infinity ? format->InfinityBits() : format->QuietNaNBits(), negative,
                       *format, infinity ? ValueForm::Infinity : ValueForm::NaN);
  }
  // Hex with an "h" behind starts with a decimal digit; it goes first, as "0B1h" is no binary.
  if (IsDigit(body.front())) {
    std::size_t end = 0;
    while (end < body.size() && IsHexDigitOrSeparator(body[end])) ++end;
    if (end < body.size() && (body[end] == 'h' || body[end] == 'H')) {
      const std::string_view suffix = body.substr(end + 1);
      if (!IsIntegerSuffix(suffix)) return Refuse(SuffixRefusal(suffix));
      return ReadWhole(body.substr(0, end), 16, negative, ValueForm::Hex, width);
    }
  }
  if (body.size() >= 2 && body[0] == '0') {
    const std::string_view rest = body.substr(2);
    switch (AsciiLower(body[1])) {
      case 'x':
        if (AnyOf<IsHexFloatMark>(rest)) {
          return ReadHexFloat(rest, negative, width);
        }
        return ReadWholeWithSuffix(rest, 16, negative, ValueForm::Hex, width);
      case 'b':
        return ReadWholeWithSuffix(rest, 2, negative, ValueForm::Binary, width);
      case 'o':
        return ReadWholeWithSuffix(rest, 8, negative, ValueForm::Octal, width);
      default:
        break;
    }
  }
  if (IsDigit(body.front()) || body.front() == '.') return ReadDecimal(body, negative, options);
  // Hex digits without a prefix in a decimal reading: "FF", "DEADBEEF".
  if (AllOf<IsHexDigitOrSeparator>(body)) return Refuse(ValueRefusal::NoSuchDigit);
  return Refuse(ValueRefusal::NotANumber);
}

// Puts byte `index` (byte 0 first) into `bits`; the bytes beyond the eighth, which no value
// holds, only count.
constexpr void PutByte(std::uint64_t& bits, std::size_t index, std::uint64_t byte) {
  if (index < 8) bits |= byte << (8 * index);
}

// "{...}" or "[...]": numbers 0..255 as 0x hex or decimal, separated by commas with optional
// blanks; a trailing comma is taken, as C and many languages take it.
ValueRead ReadByteArray(std::string_view text, int width) {
  const char close = text.front() == '{' ? '}' : ']';
  if (text.size() < 2 || text.back() != close) return Refuse(ValueRefusal::NotANumber);
  const std::string_view inner = text.substr(1, text.size() - 2);
  std::uint64_t bits = 0;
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
    std::uint64_t value = 0;
    for (; i < inner.size() && HexDigitValue(inner[i]) >= 0 && HexDigitValue(inner[i]) < base;
         ++i) {
      value = std::min<std::uint64_t>(value * static_cast<std::uint64_t>(base) +
                                          static_cast<std::uint64_t>(HexDigitValue(inner[i])),
                                      0x1000);
    }
    if (i < inner.size() && (IsLetter(inner[i]) || IsDigit(inner[i]))) {
      return Refuse(ValueRefusal::NoSuchDigit);
    }
    if (i == first) return Refuse(ValueRefusal::NotANumber);
    if (value > kLargestByte) return Refuse(ValueRefusal::ByteBeyondRange);
    PutByte(bits, count++, value);
    skip_blanks();
    if (i == inner.size()) break;
    if (inner[i] != ',') return Refuse(ValueRefusal::NotANumber);
    ++i;
    skip_blanks();
  }
  if (count == 0 || count != ByteCount(width)) return RefuseByteCount(width);
  return Read(bits, ValueForm::ByteArray);
}

// "\xHH" escapes, optionally in double quotes.
ValueRead ReadEscapedString(std::string_view text, int width) {
  if (text.front() == '"') {
    if (text.size() < 2 || text.back() != '"') return Refuse(ValueRefusal::NotANumber);
    text = text.substr(1, text.size() - 2);
  }
  std::uint64_t bits = 0;
  std::size_t count = 0;
  for (; !text.empty(); text.remove_prefix(4)) {
    if (text.size() < 4 || text[0] != '\\' || text[1] != 'x') {
      return Refuse(ValueRefusal::NotANumber);
    }
    if (!IsHexDigit(text[2]) || !IsHexDigit(text[3])) {
      const char wrong = IsHexDigit(text[2]) ? text[3] : text[2];
      return Refuse(IsLetter(wrong) ? ValueRefusal::NoSuchDigit : ValueRefusal::NotANumber);
    }
    PutByte(bits, count++,
            static_cast<std::uint64_t>(HexDigitValue(text[2]) * 16 + HexDigitValue(text[3])));
  }
  if (count == 0 || count != ByteCount(width)) return RefuseByteCount(width);
  return Read(bits, ValueForm::EscapedString);
}

// Runs of hex digits with one separator (blank, ":" or "-") between each two.
struct HexTokens {
  std::size_t count = 0;
  std::size_t digits = 0;
  bool two_digits_each = true;
  std::uint64_t bits = 0;  // the first eight, byte 0 first, when two digits each
};

std::optional<HexTokens> SplitHexTokens(std::string_view text) {
  HexTokens tokens;
  std::size_t i = 0;
  while (true) {
    const std::size_t first = i;
    while (i < text.size() && IsHexDigit(text[i])) ++i;
    const std::size_t length = i - first;
    if (length == 0) return std::nullopt;
    if (length == 2) {
      PutByte(tokens.bits, tokens.count,
              static_cast<std::uint64_t>(HexDigitValue(text[first]) * 16 +
                                         HexDigitValue(text[first + 1])));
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
  const int width = options.width;
  if (text.front() == '{' || text.front() == '[') return ReadByteArray(text, width);
  if (text.front() == '"' || text.front() == '\\') return ReadEscapedString(text, width);

  const bool spaced = !cleaned.plain && AnyOf<IsInnerBlank>(text);
  const std::optional<HexTokens> tokens = SplitHexTokens(text);
  if (tokens && tokens->count >= 2) {
    // Hyphens alone may be a number's: "12-34" is no number, "1e-10" is one. A number has one
    // hyphen inside at most, so only two tokens may be one.
    const bool maybe_number = !spaced && tokens->count == 2;
    const bool bytes = tokens->two_digits_each && tokens->count == ByteCount(width);
    if (bytes && !maybe_number) return Read(tokens->bits, ValueForm::HexBytes);
    if (tokens->two_digits_each) {
      if (!spaced) {
        const ValueRead number = ReadNumber(text, options);
        if (number) return number;
      }
      if (bytes) return Read(tokens->bits, ValueForm::HexBytes);
      return RefuseByteCount(width);
    }
    // As many hex digits as the width takes, split in two.
    if (spaced && tokens->count == 2 && tokens->digits <= static_cast<std::size_t>(width + 3) / 4) {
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

std::string RefusalReason(ValueRefusal refusal, int width) {
  width = std::clamp(width, kMinValueWidth, kMaxValueWidth);
  static constexpr std::string_view kByteCounts[] = {"one byte",    "two bytes",  "three bytes",
                                                     "four bytes",  "five bytes", "six bytes",
                                                     "seven bytes", "eight bytes"};
  const std::size_t bytes = ByteCount(width);
  const std::string bits = std::to_string(width) + " bits";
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
      return "beyond " + bits;
    case ValueRefusal::BeyondFloatRange:
      return width == 16   ? "beyond a half's range"
             : width == 64 ? "beyond a double's range"
                           : "beyond a single's range";
    case ValueRefusal::TwoGroups:
      if (width == 32) return "two groups: write 0xDEADBEEF, or four bytes";
      if (bytes == 0) return "two groups: write one number";
      return "two groups: write one number, or " + std::string(kByteCounts[bytes - 1]);
    case ValueRefusal::WrongByteCount:
      return "not " + std::string(kByteCounts[std::max<std::size_t>(bytes, 1) - 1]);
    case ValueRefusal::ByteBeyondRange:
      return "a byte beyond 255";
    case ValueRefusal::BeyondFixedRange:
      return "beyond the fixed-point format's range";
    case ValueRefusal::NoBytesOfWidth:
      return bits + " are no whole bytes";
    case ValueRefusal::NoFloatOfWidth:
      return "no float of " + bits + ": give the bits";
    case ValueRefusal::NoFixedPointOfWidth:
      return "no fixed-point format of " + bits;
  }
  return "unknown";
}

std::string RefusalText(ValueRefusal refusal, const std::optional<FixedFormat>& format,
                        RangeAfter after, int width) {
  std::string text = RefusalReason(refusal, width);
  if (refusal == ValueRefusal::BeyondFixedRange && format) {
    text += after == RangeAfter::kColon ? ": " + FixedRangeText(*format)
                                        : " (" + FixedRangeText(*format) + ")";
  }
  return text;
}

ValueRead ReadValue(std::string_view text, const ValueReadOptions& options) {
  if (options.width < kMinValueWidth || options.width > kMaxValueWidth) {
    ValueReadOptions within = options;
    within.width = std::clamp(options.width, kMinValueWidth, kMaxValueWidth);
    return ReadValue(text, within);
  }
  CleanBuffer buffer;
  const Cleaned cleaned = Clean(text, buffer);
  if (cleaned.refusal) return Refuse(*cleaned.refusal);
  ValueRead read = ReadCleaned(cleaned, options);
  // Only a number starts with its sign; the byte forms start with a digit, a bracket or a quote.
  read.negative = read && cleaned.text.front() == '-';
  return read;
}

}  // namespace bitlens
