#include "numbers/float_digits.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "numbers/float_bits.h"
#include "numbers/number_text.h"

namespace bitlens {
namespace {

// Numbers in base 10^9 limbs, low first. A single is its significand (under 2^24) times 2^e
// with -149 <= e <= 104; with the significand's trailing zero bits moved into e, -149 <= e
// <= 127. Below 1 it is significand * 5^-e / 10^-e, so the digits are those of
// significand * 5^-e; from 1 up those of significand * 2^e.
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;
constexpr int kMaxFivePower = 149;
constexpr int kMaxTwoPower = 127;
constexpr std::size_t kMaxLimbs = 13;  // 2^24 * 5^149 < 10^112

struct Limbs {
  std::array<std::uint32_t, kMaxLimbs> limb{};
  std::size_t size = 1;
};

// Multiplies by a factor below 2^24. Each limb's product splits into what stays and what
// carries, apart from the other limbs, so that the divisions can overlap; only the carries
// (each under 2^24) then pass from limb to limb, by an addition.
constexpr void MultiplyLimbs(Limbs& number, std::uint32_t factor) {
  std::uint32_t carry = 0;
  for (std::size_t n = 0; n < number.size; ++n) {
    const std::uint64_t product = std::uint64_t{number.limb[n]} * factor;
    auto high = static_cast<std::uint32_t>(product / kLimbBase);
    auto low = static_cast<std::uint32_t>(product - std::uint64_t{high} * kLimbBase) + carry;
    if (low >= kLimbBase) {
      low -= kLimbBase;
      ++high;
    }
    number.limb[n] = low;
    carry = high;
  }
  if (carry != 0) number.limb[number.size++] = carry;
}

// base^0 .. base^max_power, made as the program is compiled.
template <std::uint32_t kBase, int kMaxPower>
constexpr std::array<Limbs, kMaxPower + 1> PowerTable() {
  std::array<Limbs, kMaxPower + 1> powers{};
  powers[0].limb[0] = 1;
  for (std::size_t power = 1; power < powers.size(); ++power) {
    powers[power] = powers[power - 1];
    MultiplyLimbs(powers[power], kBase);
  }
  return powers;
}

constexpr std::array<Limbs, kMaxFivePower + 1> kPowersOfFive = PowerTable<5, kMaxFivePower>();
constexpr std::array<Limbs, kMaxTwoPower + 1> kPowersOfTwo = PowerTable<2, kMaxTwoPower>();

// Writes the eight digits of a number below 10^8, leading zeros included.
void WriteEightDigits(char* out, std::uint32_t number) {
  std::uint64_t lanes = EightDigitLanes(number) + kZeroLanes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &lanes, sizeof lanes);  // the first digit in the lowest byte
  } else {
    for (int n = 0; n < 8; ++n) out[n] = static_cast<char>(lanes >> (8 * n));
  }
}

// Writes the nine digits of a limb, leading zeros included.
void WriteNineDigits(char* out, std::uint32_t limb) {
  const std::uint32_t first = limb / 100'000'000;
  out[0] = static_cast<char>('0' + first);
  WriteEightDigits(out + 1, limb - first * 100'000'000);
}

}  // namespace

FloatDigits ExactFloatDigits(std::uint32_t bits, int wanted) {
  FloatDigits result;
  result.count = 0;
  result.point = 0;
  result.more = false;
  const std::uint32_t exponent_field = (bits & kExponentMask) >> 23;
  if (exponent_field == 0xFF) return result;
  std::uint32_t significand = bits & kFractionMask;
  if (exponent_field != 0) significand |= kFractionMask + 1;
  if (significand == 0) return result;
  const int zeros = std::countr_zero(significand);
  significand >>= zeros;
  const int power = static_cast<int>(exponent_field == 0 ? 1 : exponent_field) - 150 + zeros;

  Limbs number = power < 0 ? kPowersOfFive[static_cast<std::size_t>(-power)]
                           : kPowersOfTwo[static_cast<std::size_t>(power)];
  MultiplyLimbs(number, significand);

  // The top limb without its leading zeros, then nine digits for each limb below.
  char* const digits = result.digits.data();
  char top[kLimbDigits];
  WriteNineDigits(top, number.limb[number.size - 1]);
  int first = 0;
  while (top[first] == '0') ++first;
  int count = kLimbDigits - first;
  std::copy_n(top + first, count, digits);
  std::size_t n = number.size - 1;
  for (; n > 0 && count < wanted; --n) {
    WriteNineDigits(digits + count, number.limb[n - 1]);
    count += kLimbDigits;
  }
  result.count = count;
  for (; n > 0 && !result.more; --n) result.more = number.limb[n - 1] != 0;
  // The digits are those of an integer, scaled by 10^power below 1.
  const int all = kLimbDigits - first + kLimbDigits * static_cast<int>(number.size - 1);
  result.point = power < 0 ? all + power : all;
  return result;
}

}  // namespace bitlens
