// Writes the text of every half and bfloat16 pattern into a C++ source file, so that the
// program looks a text up instead of searching for it (see numbers/small_float_texts.h).
//
//   make_small_float_texts OUTPUT.cpp
//
// A text is found as std::to_chars finds a float's: for each way of writing the number,
// scientific with n significant digits or plain with f decimals, the text written that way
// nearest the exact value (an exact tie going to the even last digit) among those that read
// back to the same bits under round-to-nearest-even; of those the shortest, plain on a tie.
// Every comparison is exact, in integers.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numbers/float_bits.h"

namespace {

// An unsigned integer of up to 512 bits, in 32-bit limbs, low first: only what the comparisons
// need. The largest here is a 64-bit count times 5^60 times 2^200, well within.
class BigUint {
 public:
  explicit BigUint(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t n = 0; n < size_; ++n) {
      const std::uint64_t product = std::uint64_t{limbs_[n]} * factor + carry;
      limbs_[n] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) Push(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOfFive(int power) {
    constexpr std::uint32_t kFiveToThe13 = 1'220'703'125;  // the largest power of 5 in 32 bits
    for (; power >= 13; power -= 13) Multiply(kFiveToThe13);
    constexpr std::array<std::uint32_t, 13> kPowersOfFive = {
        1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625};
    if (power > 0) Multiply(kPowersOfFive[static_cast<std::size_t>(power)]);
  }

  void MultiplyByPowerOfTen(int power) {
    MultiplyByPowerOfFive(power);
    ShiftLeft(power);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0) return;
    const auto words = static_cast<std::size_t>(bits / 32);
    const int rest = bits % 32;
    Check(size_ + words + 1);
    std::copy_backward(limbs_.begin(), limbs_.begin() + Offset(size_),
                       limbs_.begin() + Offset(size_ + words));
    std::fill(limbs_.begin(), limbs_.begin() + Offset(words), 0);
    size_ += words;
    if (rest == 0) return;
    std::uint32_t carry = 0;
    for (std::size_t n = words; n < size_; ++n) {
      const std::uint32_t next_carry = limbs_[n] >> (32 - rest);
      limbs_[n] = (limbs_[n] << rest) | carry;
      carry = next_carry;
    }
    if (carry != 0) Push(carry);
  }

  void Add(const BigUint& other) {
    const std::size_t size = std::max(size_, other.size_);
    Check(size + 1);
    std::uint64_t carry = 0;
    for (std::size_t n = 0; n < size; ++n) {
      const std::uint64_t sum = std::uint64_t{limbs_[n]} + other.limbs_[n] + carry;
      limbs_[n] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    size_ = size;
    if (carry != 0) Push(static_cast<std::uint32_t>(carry));
  }

  // -1, 0 or 1 as a is less than, equal to or greater than b.
  friend int Compare(const BigUint& a, const BigUint& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (std::size_t n = a.size_; n-- > 0;) {
      if (a.limbs_[n] != b.limbs_[n]) return a.limbs_[n] < b.limbs_[n] ? -1 : 1;
    }
    return 0;
  }

 private:
  static constexpr std::size_t kLimbs = 16;

  static std::ptrdiff_t Offset(std::size_t n) { return static_cast<std::ptrdiff_t>(n); }

  static void Check(std::size_t size) {
    if (size > kLimbs) {
      std::cerr << "make_small_float_texts: a number beyond " << 32 * kLimbs << " bits\n";
      std::exit(1);
    }
  }

  void Push(std::uint32_t limb) {
    Check(size_ + 1);
    limbs_[size_++] = limb;
  }

  std::array<std::uint32_t, kLimbs> limbs_{};  // zero above size_
  std::size_t size_;                           // limbs in use, the highest not zero
};

// The sign of digits * 10^power - count * 2^unit, exactly.
int CompareScaled(BigUint digits, int power, BigUint count, int unit) {
  // digits * 5^power * 2^power against count * 2^unit: every factor on the side where its
  // exponent is positive.
  if (power >= 0) {
    digits.MultiplyByPowerOfFive(power);
  } else {
    count.MultiplyByPowerOfFive(-power);
  }
  if (power > unit) {
    digits.ShiftLeft(power - unit);
  } else {
    count.ShiftLeft(unit - power);
  }
  return Compare(digits, count);
}

// A decimal number: digits * 10^power.
struct Decimal {
  std::uint64_t digits;
  int power;
};

// A positive finite value and the numbers that round to it, as counts of 2^unit.
struct Rounding {
  std::uint64_t value;
  std::uint64_t low;
  std::uint64_t high;
  int unit;
  bool closed;  // whether low and high themselves round to it: ties go to an even significand
};

int Sign(const Decimal& number, std::uint64_t count, int unit) {
  return CompareScaled(BigUint(number.digits), number.power, BigUint(count), unit);
}

// digits * 10^(power - at), for power >= at.
BigUint DigitsAt(const Decimal& number, int at) {
  BigUint digits(number.digits);
  digits.MultiplyByPowerOfTen(number.power - at);
  return digits;
}

// -1, 0 or 1 as a lies nearer the value than b, as near or farther.
int CompareDistance(const Decimal& a, const Decimal& b, const Rounding& rounding) {
  const int side_a = Sign(a, rounding.value, rounding.unit);
  const int side_b = Sign(b, rounding.value, rounding.unit);
  if (side_a == 0 || side_b == 0) return (side_a != 0) - (side_b != 0);  // exact is nearest
  const int at = std::min(a.power, b.power);
  if (side_a == side_b) {
    // On one side the nearer one lies between the other and the value.
    return Compare(DigitsAt(a, at), DigitsAt(b, at)) * side_a;
  }
  // On both sides: a is nearer when a + b lies on b's side of twice the value.
  BigUint sum = DigitsAt(a, at);
  sum.Add(DigitsAt(b, at));
  return CompareScaled(sum, at, BigUint(rounding.value), rounding.unit + 1) * side_a;
}

// The largest d with d * 10^power <= count * 2^unit.
std::uint64_t Floor(std::uint64_t count, int unit, int power) {
  const long double estimate =
      std::floor(std::ldexp(static_cast<long double>(count), unit) / std::pow(10.0L, power));
  if (!(estimate < 1e18L)) {
    std::cerr << "make_small_float_texts: a quotient beyond 64 bits\n";
    std::exit(1);
  }
  auto floor = static_cast<std::uint64_t>(std::max(estimate, 0.0L));
  while (floor > 0 && Sign({floor, power}, count, unit) > 0) --floor;
  while (Sign({floor + 1, power}, count, unit) <= 0) ++floor;
  return floor;
}

// The digits of a positive number without trailing zeros, and the decimal exponent of the first.
struct Digits {
  std::string digits;
  int exponent;
};

Digits DigitsOf(Decimal number) {
  while (number.digits % 10 == 0) {
    number.digits /= 10;
    ++number.power;
  }
  char buffer[24];
  std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, number.digits).ptr);
  const int exponent = number.power + static_cast<int>(digits.size()) - 1;
  return {std::move(digits), exponent};
}

// "1.5e-05": the first digit, a point and the rest if any, then at least two exponent digits.
std::string ScientificText(Decimal number) {
  const auto [digits, exponent] = DigitsOf(number);
  std::string text(1, digits[0]);
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += exponent < 0 ? "e-" : "e+";
  if (std::abs(exponent) < 10) text += '0';
  char buffer[8];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent)).ptr);
  return text;
}

// "1500", "1.5", "0.015": no exponent, no trailing zero after the point.
std::string PlainText(Decimal number) {
  auto [digits, exponent] = DigitsOf(number);
  const auto size = static_cast<int>(digits.size());
  if (exponent < 0) {
    std::string text = "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    return text += digits;
  }
  if (exponent >= size - 1)
    return digits.append(static_cast<std::size_t>(exponent - size + 1), '0');
  return digits.insert(static_cast<std::size_t>(exponent + 1), 1, '.');
}

// The multiple of 10^power nearest the value among those inside the interval and between
// `smallest` and `largest` times 10^power (an exact tie going to the even multiple), if any.
std::optional<Decimal> NearestOnGrid(const Rounding& rounding, int power, std::uint64_t smallest,
                                     std::uint64_t largest) {
  std::uint64_t last = Floor(rounding.high, rounding.unit, power);
  if (last < smallest) return std::nullopt;
  if (Sign({last, power}, rounding.high, rounding.unit) == 0 && !rounding.closed) --last;
  std::uint64_t first = Floor(rounding.low, rounding.unit, power);
  if (first > largest) return std::nullopt;
  if (Sign({first, power}, rounding.low, rounding.unit) < 0 || !rounding.closed) ++first;
  first = std::max(first, smallest);
  last = std::min(last, largest);
  if (first > last) return std::nullopt;

  std::uint64_t nearest = Floor(rounding.value, rounding.unit, power);
  const int above_half =
      -CompareScaled(BigUint(2 * nearest + 1), power, BigUint(rounding.value), rounding.unit + 1);
  if (above_half > 0 || (above_half == 0 && nearest % 2 != 0)) ++nearest;
  return Decimal{std::clamp(nearest, first, last), power};
}

// The text of the value (see the top of this file). Scientific texts grow with n, so the first
// n that has one gives the shortest; plain texts grow with f likewise.
std::string ShortestText(const Rounding& rounding) {
  const long double low = std::ldexp(static_cast<long double>(rounding.low), rounding.unit);
  const long double high = std::ldexp(static_cast<long double>(rounding.high), rounding.unit);
  // One decade more on either side, in case a logarithm is a little off at a power of ten.
  const int lowest_decade = static_cast<int>(std::floor(std::log10(low))) - 1;
  const int highest_decade = static_cast<int>(std::floor(std::log10(high))) + 1;

  // The numbers with at most n significant digits lie on one grid per decade; the interval
  // spans at most two.
  std::string scientific;
  std::uint64_t smallest = 1;  // 10^(n - 1)
  for (int digits = 1; scientific.empty(); ++digits, smallest *= 10) {
    std::optional<Decimal> best;
    for (int decade = lowest_decade; decade <= highest_decade; ++decade) {
      const std::optional<Decimal> nearest =
          NearestOnGrid(rounding, decade - digits + 1, smallest, 10 * smallest - 1);
      if (nearest && (!best || CompareDistance(*nearest, *best, rounding) < 0)) best = nearest;
    }
    if (best) scientific = ScientificText(*best);
  }

  // A plain text has a digit for each decade from 1 up, or "0." and its decimals below 1.
  if (lowest_decade + 2 > static_cast<int>(scientific.size())) return scientific;
  for (int decimals = 0; decimals + 2 <= static_cast<int>(scientific.size()); ++decimals) {
    const std::optional<Decimal> nearest =
        NearestOnGrid(rounding, -decimals, 1, std::numeric_limits<std::uint64_t>::max());
    if (!nearest) continue;
    std::string plain = PlainText(*nearest);
    return plain.size() <= scientific.size() ? plain : scientific;
  }
  return scientific;
}

// A small binary float format: the widths of its exponent and fraction fields.
struct Format {
  int exponent_bits;
  int fraction_bits;
};

constexpr Format kHalf{5, 10};
constexpr Format kBfloat16{8, 7};

// The text of a pattern with the sign bit clear.
std::string PositiveText(std::uint32_t bits, Format format) {
  const std::uint32_t exponent_all_ones = (1U << format.exponent_bits) - 1;
  const std::uint32_t exponent = bits >> format.fraction_bits;
  const std::uint32_t fraction = bits & ((1U << format.fraction_bits) - 1);
  if (exponent == exponent_all_ones) return std::string(bitlens::NonFiniteText(false, fraction != 0));
  if (bits == 0) return "0";

  const std::uint64_t significand =
      exponent == 0 ? fraction : fraction | (1U << format.fraction_bits);
  const int step_power = std::max(static_cast<int>(exponent), 1) -
                         static_cast<int>(exponent_all_ones / 2) - format.fraction_bits;
  // In quarters of the step: the neighbour below a power of two is half a step away, except
  // next to the subnormals.
  const bool narrow_below = exponent > 1 && fraction == 0;
  return ShortestText({4 * significand, 4 * significand - (narrow_below ? 1 : 2),
                       4 * significand + 2, step_power - 2, significand % 2 == 0});
}

// Appends every pattern's text with its minus in front, and the start of each to `starts`.
void AppendTexts(Format format, std::string& chars, std::vector<std::uint32_t>& starts) {
  const std::uint32_t sign_bit = 1U << (format.exponent_bits + format.fraction_bits);
  for (std::uint32_t bits = 0; bits < sign_bit; ++bits) {
    starts.push_back(static_cast<std::uint32_t>(chars.size()));
    chars += '-';
    chars += PositiveText(bits, format);
  }
  starts.push_back(static_cast<std::uint32_t>(chars.size()));
}

void WriteStarts(std::ofstream& out, const char* name, const std::vector<std::uint32_t>& starts) {
  out << "const std::uint32_t " << name << "[" << starts.size() << "] = {";
  for (std::size_t n = 0; n < starts.size(); ++n) {
    out << (n % 12 == 0 ? "\n   " : "") << ' ' << starts[n] << ',';
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_small_float_texts OUTPUT.cpp\n";
    return 2;
  }
  std::string chars;
  std::vector<std::uint32_t> half_starts;
  std::vector<std::uint32_t> bfloat16_starts;
  AppendTexts(kHalf, chars, half_starts);
  AppendTexts(kBfloat16, chars, bfloat16_starts);

  std::ofstream out(argv[1]);
  out << "// Made by tools/make_small_float_texts.cpp.\n"
         "#include \"numbers/small_float_texts.h\"\n\n"
         "namespace bitlens::detail {\n\n"
         "const char kSmallFloatChars[] =";
  constexpr std::size_t kLine = 96;
  for (std::size_t at = 0; at < chars.size(); at += kLine) {
    out << "\n    \"" << chars.substr(at, kLine) << '"';
  }
  out << ";\n\n";
  WriteStarts(out, "kHalfTextStarts", half_starts);
  out << '\n';
  WriteStarts(out, "kBfloat16TextStarts", bfloat16_starts);
  out << "\n}  // namespace bitlens::detail\n";
  out.close();
  if (!out) {
    std::cerr << "make_small_float_texts: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
