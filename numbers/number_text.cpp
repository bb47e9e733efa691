#include "numbers/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "numbers/float_bits.h"
#include "numbers/float_digits.h"
#include "numbers/text_out.h"

namespace bitlens {
namespace {

// Exponent digits stop counting here, far beyond any float or double, so that a text with
// thousands of exponent digits cannot overflow the sum with the digits' own position.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipLeadingBlanks(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsSpaceOrTab(text[first])) ++first;
  return text.substr(first);
}

std::string_view SkipBlanks(std::string_view text) {
  text = SkipLeadingBlanks(text);
  std::size_t size = text.size();
  while (size > 0 && IsSpaceOrTab(text[size - 1])) --size;
  return text.substr(0, size);
}

// Windows-1252 at 0x80..0x9F; its five undefined codes stand for the control characters of the
// same number, so that every byte has a character and back.
constexpr std::array<char32_t, 32> kHighControlRange = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',
};
constexpr std::uint8_t kHighControlFirst = 0x80;
constexpr std::uint8_t kUnknownCharacter = '?';

}  // namespace

std::string DecimalText(std::int64_t value) {
  char digits[24];  // "-9223372036854775808" is the longest
  const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
  return std::string(digits, written.ptr);
}

std::string DecimalText(WideInt value) {
  return DecimalText(value.TenThousandths() / WideInt::kScale);
}

std::string PowerText(int power) { return "2^" + DecimalText(std::int64_t{power}); }

std::string DecToHex(std::int64_t value, int width) {
  if (value >= 0 && value <= 0xFFFF'FFFF) {
    const auto pattern = static_cast<std::uint32_t>(value);
    const int digits = std::max({width, 1, (static_cast<int>(std::bit_width(pattern)) + 3) / 4});
    std::string text;
    if (digits > 8) text.assign(static_cast<std::size_t>(digits - 8), '0');
    Append(text, HexDigits{pattern, std::min(digits, 8)});
    return text;
  }
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), value, 16);
  std::string text(digits, written.ptr);
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  const auto wanted = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() < wanted) {
    const std::size_t sign_size = value < 0 ? 1 : 0;
    text.insert(sign_size, wanted - text.size(), '0');
  }
  return text;
}

std::int32_t ReadHex(std::string_view text) {
  std::uint32_t pattern = 0;
  for (const char c : SkipLeadingBlanks(text)) {
    const int digit = HexDigitValue(c);
    if (digit < 0) break;
    // Shifting out the high digit keeps the low 32 bits of a longer text.
    pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
  }
  return std::bit_cast<std::int32_t>(pattern);
}

double ReadDecimal(std::string_view text) {
  text = SkipLeadingBlanks(text);
  const char* const first = text.data();
  const char* const last = first + text.size();
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  const char* const whole_first = p;
  while (p != last && IsDigit(*p)) ++p;
  const char* const whole_last = p;
  bool any_digit = whole_first != whole_last;
  if (p != last && *p == '.') {
    ++p;
    const char* const fraction_first = p;
    while (p != last && IsDigit(*p)) ++p;
    any_digit = any_digit || p != fraction_first;
  }
  if (!any_digit) return 0.0;

  double value = 0.0;
  const auto read = std::from_chars(first, p, value);
  if (read.ec == std::errc::result_out_of_range) {
    // Without an exponent only a nonzero whole part can be too large, and only a number
    // without one too small.
    const bool whole_nonzero =
        std::any_of(whole_first, whole_last, [](char c) { return c != '0'; });
    const double magnitude = whole_nonzero ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
  }
  return value;
}

std::int64_t RoundToInteger(double value) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  if (value >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  // Working on the magnitude keeps the fraction exact: trunc only drops low bits.
  const double magnitude = std::fabs(value);
  const double whole = std::trunc(magnitude);
  const double fraction = magnitude - whole;
  auto rounded = static_cast<std::int64_t>(whole);
  if (fraction > 0.5 || (fraction == 0.5 && (rounded & 1) != 0)) ++rounded;
  return value < 0 ? -rounded : rounded;
}

std::int64_t RoundToInteger(WideInt value) {
  constexpr std::int64_t kHalf = WideInt::kScale / 2;
  const std::int64_t count = value.TenThousandths();
  std::int64_t whole = count / WideInt::kScale;  // toward zero; rest has the sign of count
  const std::int64_t rest = count % WideInt::kScale;
  const bool odd = (whole & 1) != 0;
  if (rest > kHalf || (rest == kHalf && odd)) ++whole;
  if (rest < -kHalf || (rest == -kHalf && odd)) --whole;
  return whole;
}

WideInt RoundToWideInt(double value) {
  constexpr auto kMaxCount = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  constexpr std::uint64_t kMinCountMagnitude = kMaxCount + 1;
  // The first whole number whose ten-thousandths no longer fit in an int64.
  constexpr double kWholeLimit = 922337203685478.0;
  if (std::isnan(value)) return WideInt{};

  const double magnitude = std::fabs(value);
  std::uint64_t count = std::numeric_limits<std::uint64_t>::max();
  if (magnitude < kWholeLimit) {
    const double whole = std::trunc(magnitude);
    const double fraction = magnitude - whole;  // exact
    // The product is rounded; fma recovers exactly what that rounding removed, so a product
    // that lands on a half can still be told from a true half of the binary value.
    const double scaled = fraction * static_cast<double>(WideInt::kScale);
    const double error = std::fma(fraction, static_cast<double>(WideInt::kScale), -scaled);
    const double scaled_floor = std::floor(scaled);
    const double rest = scaled - scaled_floor;  // exact, scaled is below 2^14
    auto fraction_count = static_cast<std::uint64_t>(scaled_floor);
    const bool odd = (fraction_count & 1) != 0;
    if (rest > 0.5 || (rest == 0.5 && (error > 0.0 || (error == 0.0 && odd)))) ++fraction_count;
    count = static_cast<std::uint64_t>(whole) * static_cast<std::uint64_t>(WideInt::kScale) +
            fraction_count;
  }

  if (!std::signbit(value)) {
    return WideInt::FromTenThousandths(static_cast<std::int64_t>(std::min(count, kMaxCount)));
  }
  if (count >= kMinCountMagnitude) {
    return WideInt::FromTenThousandths(std::numeric_limits<std::int64_t>::min());
  }
  return WideInt::FromTenThousandths(-static_cast<std::int64_t>(count));
}

namespace {

// "inf", "infinity" or "nan" in any case after an optional sign: the texts the float field
// writes for the non-finite values and the usual spellings of other tools. Infinities exactly, a
// NaN as the quiet NaN of its sign, since a text carries no payload.
std::optional<float> ReadNonFinite(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::optional<std::uint32_t> bits = NonFiniteBits(text);
  if (!bits) return std::nullopt;
  return std::bit_cast<float>(negative ? *bits | kSignMask : *bits);
}

}  // namespace

std::optional<float> ReadFloat(std::string_view text) {
  text = SkipBlanks(text);
  if (const std::optional<float> non_finite = ReadNonFinite(text)) return non_finite;
  const char* const first = text.data();
  const char* const last = first + text.size();
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;

  const char* point = nullptr;
  const char* first_significant = nullptr;
  bool any_digit = false;
  for (; p != last; ++p) {
    if (IsDigit(*p)) {
      any_digit = true;
      if (first_significant == nullptr && *p != '0') first_significant = p;
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      break;
    }
  }
  if (!any_digit) return std::nullopt;
  const char* const mantissa_last = p;
  const char* number_last = mantissa_last;

  std::int64_t exponent = 0;
  if (p != last && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool exponent_negative = p != last && *p == '-';
    if (p != last && (*p == '+' || *p == '-')) ++p;
    const char* const exponent_digits = p;
    for (; p != last && IsDigit(*p); ++p) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (*p - '0');
    }
    if (p != exponent_digits) number_last = p;  // else an unfinished exponent, dropped below
    if (exponent_negative) exponent = -exponent;
  }
  if (p != last) return std::nullopt;

  const float zero = negative ? -0.0f : 0.0f;
  if (first_significant == nullptr) return zero;

  float value = 0.0f;
  const auto read = std::from_chars(first, number_last, value);
  if (read.ec == std::errc::result_out_of_range) {
    // from_chars says the same for too small and too large; the decimal exponent of the
    // first significant digit tells which.
    const char* const whole_last = point != nullptr ? point : mantissa_last;
    const std::int64_t lead = first_significant < whole_last ? (whole_last - first_significant) - 1
                                                             : -(first_significant - point);
    if (lead + exponent < 0) return zero;
    return std::nullopt;
  }
  if (read.ec != std::errc{} || read.ptr != number_last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

namespace {

char* PutFloatText(char* at, std::uint32_t bits, const FloatDigits& exact) {
  const bool negative = (bits & kSignMask) != 0;
  // Non-finite values and zeros are settled from the bits: the sign of a NaN is its sign bit,
  // whatever the library would print, and negative zero is written as zero.
  if ((bits & kExponentMask) == kExponentMask) {
    const std::string_view text = NonFiniteText(negative, (bits & kFractionMask) != 0);
    return std::copy(text.begin(), text.end(), at);
  }
  if ((bits & ~kSignMask) == 0) {
    *at = '0';
    return at + 1;
  }

  // Rounded from the exact digits, so a tie is a true tie and goes to even.
  const char* const exact_digits = exact.digits.data();
  char digits[kFloatTextDigits];
  int count = std::min(exact.count, kFloatTextDigits);
  std::copy_n(exact_digits, count, digits);
  int point = exact.point;
  if (exact.count > kFloatTextDigits) {
    const char next = exact_digits[kFloatTextDigits];
    const bool beyond_half =
        next > '5' ||
        (next == '5' &&
         (exact.more || std::any_of(exact_digits + kFloatTextDigits + 1, exact_digits + exact.count,
                                    [](char c) { return c != '0'; })));
    const bool half = next == '5' && !beyond_half;
    if (beyond_half || (half && (digits[count - 1] - '0') % 2 != 0)) {
      int n = count - 1;
      for (; n >= 0 && digits[n] == '9'; --n) digits[n] = '0';
      if (n >= 0) {
        ++digits[n];
      } else {  // all nines: the next power of ten
        digits[0] = '1';
        ++point;
      }
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  char* end = at;
  if (negative) *end++ = '-';
  const int exponent = point - 1;  // of the first digit
  if (exponent >= -4 && exponent < kFloatTextDigits) {
    if (point <= 0) {
      *end++ = '0';
      *end++ = '.';
      end = std::fill_n(end, -point, '0');
      end = std::copy_n(digits, count, end);
    } else if (point >= count) {
      end = std::copy_n(digits, count, end);
      end = std::fill_n(end, point - count, '0');
    } else {
      end = std::copy_n(digits, point, end);
      *end++ = '.';
      end = std::copy_n(digits + point, count - point, end);
    }
  } else {
    *end++ = digits[0];
    if (count > 1) {
      *end++ = '.';
      end = std::copy_n(digits + 1, count - 1, end);
    }
    *end++ = 'E';
    *end++ = exponent < 0 ? '-' : '+';
    // A single's decimal exponents lie within -45..38: always two digits.
    const int magnitude = exponent < 0 ? -exponent : exponent;
    *end++ = static_cast<char>('0' + magnitude / 10);
    *end++ = static_cast<char>('0' + magnitude % 10);
  }
  return end;
}

}  // namespace

char* FloatText::operator()(char* at) const {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  if (exact != nullptr) return PutFloatText(at, bits, *exact);
  return PutFloatText(at, bits, ExactFloatDigits(bits, kFloatTextDigits + 1));
}

float Bytes_to_Single(std::span<const std::uint8_t> bytes, std::size_t address) {
  const std::uint32_t pattern =
      std::uint32_t{bytes[address]} | std::uint32_t{bytes[address + 1]} << 8 |
      std::uint32_t{bytes[address + 2]} << 16 | std::uint32_t{bytes[address + 3]} << 24;
  return std::bit_cast<float>(pattern);
}

char32_t CharacterOfByte(std::uint8_t byte) {
  if (byte >= kHighControlFirst && byte < kHighControlFirst + kHighControlRange.size()) {
    return kHighControlRange[byte - kHighControlFirst];
  }
  return byte;  // ASCII and Latin-1 share their codes with Unicode
}

std::uint8_t ByteOfCharacter(char32_t character) {
  if (character < kHighControlFirst || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<std::uint8_t>(character);
  }
  const auto found = std::find(kHighControlRange.begin(), kHighControlRange.end(), character);
  if (found == kHighControlRange.end()) return kUnknownCharacter;
  return static_cast<std::uint8_t>(kHighControlFirst + (found - kHighControlRange.begin()));
}

char32_t UpperCase(char32_t character) {
  if (character >= U'a' && character <= U'z') return character - U'a' + U'A';
  return character;
}

}  // namespace bitlens
