// Every decimal digit of a double, with 64-bit integers alone and no allocation.
//
// A finite double is m * 2^e with m odd (its trailing zero bits moved into e), m < 2^53 and
// -1074 <= e <= 971. From e >= 0 it is a whole number of up to 1024 bits, made directly in
// base 10^19 from a table of powers of two. Below that its whole part is m >> -e, under
// 2^53, and its fraction f / 2^-e has exactly -e digits after the point (5^-e ends in 5):
// multiplying the fraction by 10^19 brings the next 19 of them above the point, with no
// division at all.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstring>

#include "numbers/double_bits.h"
#include "numbers/double_texts.h"
#include "numbers/number_text.h"

namespace bitlens {
namespace {

__extension__ using Wide = unsigned __int128;

constexpr std::uint64_t kChunkBase = 10'000'000'000'000'000'000U;  // 10^19 < 2^64
constexpr int kChunkDigits = 19;
constexpr int kSmallestPower = 1 - kDoubleBias - kDoubleFractionBits;  // -1074
// 2^-1074 needs 17 limbs of fraction.
constexpr std::size_t kFractionLimbs = 17;
constexpr std::size_t kWholeChunks = 17;  // 309 digits

// Stores eight digits split into lanes (EightDigitLanes), the first at `out`.
inline void StoreLanes(char* out, std::uint64_t lanes) {
  lanes += kZeroLanes;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &lanes, sizeof lanes);  // the first digit in the lowest byte
  } else {
    for (int n = 0; n < 8; ++n) out[n] = static_cast<char>(lanes >> (8 * n));
  }
}

// The nineteen digits of a chunk below 10^19, leading zeros included. Both halves of eight
// are split side by side: each split is a chain of multiplications, and a chunk is written
// for every 19 digits of a text of hundreds.
inline void WriteChunk(char* out, std::uint64_t chunk) {
  const auto top = static_cast<std::uint32_t>(chunk / 10'000'000'000'000'000U);  // 0..999
  const std::uint64_t rest = chunk - std::uint64_t{top} * 10'000'000'000'000'000U;
  const auto high = static_cast<std::uint32_t>(rest / 100'000'000);
  const auto low = static_cast<std::uint32_t>(rest - std::uint64_t{high} * 100'000'000);
  const std::uint64_t high_lanes = EightDigitLanes(high);
  const std::uint64_t low_lanes = EightDigitLanes(low);
  const std::uint32_t hundreds = top / 100;
  out[0] = static_cast<char>('0' + hundreds);
  std::memcpy(out + 1, &kDecimalPairs[2 * (top - hundreds * 100)], 2);
  StoreLanes(out + 3, high_lanes);
  StoreLanes(out + 11, low_lanes);
}

// Division of a 128-bit number by 10^19 with the quotient below 2^64, by a multiplication with
// the divisor's reciprocal (N. Moller and T. Granlund, "Improved division by invariant
// integers", 2011): hardware division would be the slowest step of every whole number.
// 10^19 has its top bit set, as the method needs.
constexpr std::uint64_t kChunkReciprocal =
    static_cast<std::uint64_t>(~Wide{0} / kChunkBase - (Wide{1} << 64));

// Divides high:low by 10^19 (high < 10^19); gives the quotient and leaves the remainder in
// `high`.
std::uint64_t DivideByChunkBase(std::uint64_t& high, std::uint64_t low) {
  const Wide estimate = Wide{kChunkReciprocal} * high + ((Wide{high} << 64) | low);
  auto quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
  std::uint64_t remainder = low - quotient * kChunkBase;
  if (remainder > static_cast<std::uint64_t>(estimate)) {
    --quotient;
    remainder += kChunkBase;
  }
  if (remainder >= kChunkBase) {
    ++quotient;
    remainder -= kChunkBase;
  }
  high = remainder;
  return quotient;
}

// 2^(64 j) for j = 0..15 in base 10^19, the lowest chunk first, made as the program is
// compiled. A whole double is m * 2^r * 2^(64 j) with r < 64, so that its chunks come from
// two rows of multiplication by this table; each chunk's division by 10^19 is apart from the
// others', where dividing the binary number by 10^19 chunk by chunk would chain them all.
constexpr std::size_t kPowerRows = 16;
struct Chunks {
  std::array<std::uint64_t, kWholeChunks + 1> chunk{};  // room for a carry of nothing
  std::size_t size = 1;
};
constexpr std::array<Chunks, kPowerRows> PowersOfTwoTable() {
  std::array<Chunks, kPowerRows> powers{};
  powers[0].chunk[0] = 1;
  for (std::size_t row = 1; row < kPowerRows; ++row) {
    Chunks power = powers[row - 1];
    std::uint64_t carry = 0;
    for (std::size_t n = 0; n < power.size; ++n) {
      const Wide shifted = (Wide{power.chunk[n]} << 64) + carry;
      power.chunk[n] = static_cast<std::uint64_t>(shifted % kChunkBase);
      carry = static_cast<std::uint64_t>(shifted / kChunkBase);
    }
    while (carry != 0) {
      power.chunk[power.size++] = carry % kChunkBase;
      carry /= kChunkBase;
    }
    powers[row] = power;
  }
  return powers;
}
constexpr std::array<Chunks, kPowerRows> kPowersOfTwo = PowersOfTwoTable();

// Adds power * factor (factor < 10^19) into `sum`, whose chunks above power's are zero.
void AddProduct(Chunks& sum, const Chunks& power, std::uint64_t factor, std::size_t offset) {
  std::uint64_t carry = 0;
  for (std::size_t n = 0; n < power.size; ++n) {
    // Under 10^38 with the chunk and carry added (each below 10^19), so the quotient, the
    // next carry, is below 10^19 too.
    const Wide product = Wide{power.chunk[n]} * factor + sum.chunk[n + offset] + carry;
    std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
    carry = DivideByChunkBase(high, static_cast<std::uint64_t>(product));
    sum.chunk[n + offset] = high;
  }
  std::size_t n = power.size + offset;
  for (; carry != 0; ++n) {
    const std::uint64_t next = sum.chunk[n] + carry;
    carry = next >= kChunkBase ? 1 : 0;
    sum.chunk[n] = next - carry * kChunkBase;
  }
  sum.size = std::max(sum.size, n);
  while (sum.size > 1 && sum.chunk[sum.size - 1] == 0) --sum.size;
}

// The digits of m * 2^e, e >= 0.
char* PutWhole(char* at, std::uint64_t m, int e) {
  // m * 2^r, under 2^117, is two chunks: upper * 10^19 + lower.
  const int shift = e % 64;
  std::uint64_t lower = shift == 0 ? 0 : m >> (64 - shift);  // under 2^53, so below 10^19
  const std::uint64_t upper = DivideByChunkBase(lower, m << shift);
  const Chunks& power = kPowersOfTwo[static_cast<std::size_t>(e / 64)];
  Chunks number;
  AddProduct(number, power, lower, 0);
  if (upper != 0) AddProduct(number, power, upper, 1);

  at = std::to_chars(at, at + 20, number.chunk[number.size - 1]).ptr;
  for (std::size_t n = number.size - 1; n-- > 0;) {
    WriteChunk(at, number.chunk[n]);
    at += kChunkDigits;
  }
  return at;
}

// The `count` digits of fraction / 2^count (fraction < 2^count, count >= 1).
char* PutFraction(char* at, std::uint64_t fraction, int count) {
  // The fraction held left-aligned in `size` limbs, as a number over 2^(64 * size); only
  // limbs [low, high) may be nonzero.
  const auto size = static_cast<std::size_t>((count + 63) / 64);
  const int shift = static_cast<int>(64 * size) - count;  // 0..63
  std::array<std::uint64_t, kFractionLimbs> limb{};
  limb[0] = fraction << shift;
  std::size_t high = 1;
  if (shift != 0 && (fraction >> (64 - shift)) != 0) limb[high++] = fraction >> (64 - shift);
  std::size_t low = 0;

  int left = count;
  while (left > 0) {
    // Times 10^19: what carries out of the top limb is the next chunk of digits.
    std::uint64_t carry = 0;
    for (std::size_t n = low; n < high; ++n) {
      const Wide product = Wide{limb[n]} * kChunkBase + carry;
      limb[n] = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    std::uint64_t digits = 0;
    if (high < size) {
      if (carry != 0) limb[high++] = carry;  // still below the top: leading zeros
    } else {
      digits = carry;
    }
    // Each turn multiplies by 2^19 too, so the low limbs empty one by one.
    while (low < high && limb[low] == 0) ++low;
    if (left >= kChunkDigits) {
      WriteChunk(at, digits);
      at += kChunkDigits;
      left -= kChunkDigits;
    } else {
      // The last chunk's digits past the fraction's own are zeros, and not written.
      char last[kChunkDigits];
      WriteChunk(last, digits);
      at = std::copy_n(last, left, at);
      left = 0;
    }
  }
  return at;
}

}  // namespace

char* ExactDoubleText::operator()(char* at) const {
  if (!IsDoubleFinite(bits)) return PutNonFiniteDouble(at, bits);
  if (IsDoubleNegative(bits)) *at++ = '-';
  const int field = DoubleExponentField(bits);
  std::uint64_t m = bits & kDoubleFractionMask;
  if (field != 0) m |= kDoubleFractionMask + 1;
  if (m == 0) {
    *at = '0';
    return at + 1;
  }
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  const int e = (field == 0 ? kSmallestPower : field - kDoubleBias - kDoubleFractionBits) + zeros;
  if (e >= 0) return PutWhole(at, m, e);
  const int count = -e;
  // m < 2^53, so from a shift of 53 up there is no whole part.
  const std::uint64_t whole = count >= 64 ? 0 : m >> count;
  const std::uint64_t fraction = count >= 64 ? m : m & ((std::uint64_t{1} << count) - 1);
  at = std::to_chars(at, at + 20, whole).ptr;
  *at++ = '.';
  return PutFraction(at, fraction, count);
}

}  // namespace bitlens
