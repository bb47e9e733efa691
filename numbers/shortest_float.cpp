#include "numbers/shortest_float.h"

#include <charconv>
#include <cstddef>
#include <cstring>

#include "numbers/float_bits.h"
#include "numbers/number_text.h"

namespace bitlens {
namespace {

// A single's significand c (below 2^24) and binary exponent q: its value is c * 2^q.
constexpr int kMinQ = -149;
constexpr std::uint32_t kHiddenBit = std::uint32_t{1} << 23;

// floor(q * log10(2)), floor(log10(3/4 * 2^q)) and floor(e * log2(10)) over the exponents of a
// single, with integers alone.
constexpr int FloorLog10Pow2(int q) { return static_cast<int>((q * 661'971'961'083LL) >> 41); }
constexpr int FloorLog10ThreeQuartersPow2(int q) {
  return static_cast<int>((q * 661'971'961'083LL - 274'743'187'321LL) >> 41);
}
constexpr int FloorLog2Pow10(int e) { return static_cast<int>((e * 913'124'641'741LL) >> 38); }

// For k from kMinK to 31, the high 63 bits of the 126-bit g = floor(10^-k * 2^r) + 1, where r
// = 125 - floor(log2(10^-k)): the power of ten that scales c * 2^q to the decimal candidates.
// Computed exactly with rational arithmetic (Python's Fraction(10)**-k, floored after scaling by
// 2^r); the test of every exponent against std::to_chars checks them all.
constexpr int kMinK = -45;
constexpr std::uint64_t kScaledPowersOfTen[] = {
    0x59AEDFC10D7279C5U, 0x47BF19673DF52E37U, 0x72CB5BD86321E38CU,
    0x5BD5E313828182D6U, 0x4977E8DC68679BDFU, 0x758CA7C70D7292FEU,
    0x5E0A1FD271287598U, 0x4B3B4CA85A86C47AU, 0x785EE10D5DA46D90U,
    0x604BE73DE4838AD9U, 0x4D0985CB1D3608AEU, 0x7B426FAB61F00DE3U,
    0x629B8C891B267182U, 0x4EE2D6D415B85ACEU, 0x7E37BE2022C0914BU,
    0x64F964E68233A76FU, 0x50C783EB9B5C85F2U, 0x409F9CBC7C4A04C2U,
    0x6765C793FA10079DU, 0x52B7D2DCC80CD2E4U, 0x422CA8B0A00A4250U,
    0x69E10DE76676D080U, 0x54B40B1F852BDA00U, 0x43C33C1937564800U,
    0x6C6B935B8BBD4000U, 0x56BC75E2D6310000U, 0x4563918244F40000U,
    0x6F05B59D3B200000U, 0x58D15E1762800000U, 0x470DE4DF82000000U,
    0x71AFD498D0000000U, 0x5AF3107A40000000U, 0x48C2739500000000U,
    0x746A528800000000U, 0x5D21DBA000000000U, 0x4A817C8000000000U,
    0x7735940000000000U, 0x5F5E100000000000U, 0x4C4B400000000000U,
    0x7A12000000000000U, 0x61A8000000000000U, 0x4E20000000000000U,
    0x7D00000000000000U, 0x6400000000000000U, 0x5000000000000000U,
    0x4000000000000000U, 0x6666666666666666U, 0x51EB851EB851EB85U,
    0x4189374BC6A7EF9DU, 0x68DB8BAC710CB295U, 0x53E2D6238DA3C211U,
    0x431BDE82D7B634DAU, 0x6B5FCA6AF2BD215EU, 0x55E63B88C230E77EU,
    0x44B82FA09B5A52CBU, 0x6DF37F675EF6EADFU, 0x57F5FF85E592557FU,
    0x465E6604B7A84465U, 0x709709A125DA0709U, 0x5A126E1A84AE6C07U,
    0x480EBE7B9D58566CU, 0x734ACA5F6226F0ADU, 0x5C3BD5191B525A24U,
    0x49C97747490EAE83U, 0x760F253EDB4AB0D2U, 0x5E72843249088D75U,
    0x4B8ED0283A6D3DF7U, 0x78E480405D7B9658U, 0x60B6CD004AC94513U,
    0x4D5F0A66A23A9DA9U, 0x7BCB43D769F762A8U, 0x63090312BB2C4EEDU,
    0x4F3A68DBC8F03F24U, 0x7EC3DAF941806506U, 0x65697BFA9ACD1D9FU,
    0x51212FFBAF0A7E18U, 0x40E7599625A1FE7AU,
};

// The scaled product g * cp / 2^95, its last bit set when the division left anything over
// ("round to odd"), so that comparing it with a candidate times four is exact.
std::uint32_t RoundToOdd(std::uint64_t g, std::uint64_t cp) {
  __extension__ using Product = unsigned __int128;
  const auto high = static_cast<std::uint64_t>((static_cast<Product>(g) * cp) >> 64);
  return static_cast<std::uint32_t>((high >> 31) | (((high & 0xFFFF'FFFFU) + 0xFFFF'FFFFU) >> 32));
}

constexpr std::size_t Size(int count) { return static_cast<std::size_t>(count); }

// A decimal: digits * 10^exponent.
struct Decimal {
  std::uint32_t digits;
  int exponent;
};

// The shortest decimal in the rounding interval of c * 2^q, the nearest of them to it (ties to
// an even last digit); `exponent_shift` is added to the exponent of a result from the scaled
// candidates (-1 when c was multiplied by ten to get enough digits).
Decimal ShortestDecimal(int q, std::uint32_t c, int exponent_shift) {
  // The interval's ends, times four: halfway to the neighbouring singles, taken in when c is
  // even (round half to even reads them back as this single). Below a power of two the
  // neighbour is half as far.
  const std::uint32_t out = c & 1;
  const std::uint64_t cb = std::uint64_t{c} << 2;
  const std::uint64_t cb_right = cb + 2;
  std::uint64_t cb_left;
  int k;
  if (c != kHiddenBit || q == kMinQ) {
    cb_left = cb - 2;
    k = FloorLog10Pow2(q);
  } else {
    cb_left = cb - 1;
    k = FloorLog10ThreeQuartersPow2(q);
  }
  const int h = q + FloorLog2Pow10(-k) + 33;
  const std::uint64_t g = kScaledPowersOfTen[k - kMinK] + 1;
  const std::uint32_t vb = RoundToOdd(g, cb << h);
  const std::uint32_t vb_left = RoundToOdd(g, cb_left << h);
  const std::uint32_t vb_right = RoundToOdd(g, cb_right << h);

  // One digit fewer, when a multiple of ten lies in the interval on one side only.
  const std::uint32_t s = vb >> 2;
  if (s >= 10) {
    const std::uint32_t s10 = 10 * static_cast<std::uint32_t>((s * 1'717'986'919ULL) >> 34);
    const std::uint32_t t10 = s10 + 10;
    const bool s10_in = vb_left + out <= s10 << 2;
    const bool t10_in = (t10 << 2) + out <= vb_right;
    if (s10_in != t10_in) return {s10_in ? s10 : t10, k};
  }
  // Otherwise s or s + 1: the one in the interval, or the nearer when both are.
  const std::uint32_t t = s + 1;
  const bool s_in = vb_left + out <= s << 2;
  const bool t_in = (t << 2) + out <= vb_right;
  if (s_in != t_in) return {s_in ? s : t, k + exponent_shift};
  const auto beyond_middle = static_cast<std::int32_t>(vb - ((s + t) << 1));
  const bool take_s = beyond_middle < 0 || (beyond_middle == 0 && (s & 1) == 0);
  return {take_s ? s : t, k + exponent_shift};
}

}  // namespace

char* PutShortestFloat(char* at, std::uint32_t bits) {
  if ((bits & kSignMask) != 0) *at++ = '-';
  const std::uint32_t fraction = bits & kFractionMask;
  const auto field = static_cast<int>((bits & kExponentMask) >> 23);
  if (field == 0 && fraction == 0) {
    *at = '0';
    return at + 1;
  }
  const std::uint32_t c = field == 0 ? fraction : kHiddenBit | fraction;
  const int q = field == 0 ? kMinQ : field - 150;

  Decimal decimal;
  if (q < 0 && q > -24 && (c & ((std::uint32_t{1} << -q) - 1)) == 0) {
    decimal = {c >> -q, 0};  // a whole number below 2^24 is its own shortest text
  } else {
    decimal = ShortestDecimal(q, c, 0);
  }
  while (decimal.digits % 10 == 0) {
    decimal.digits /= 10;
    ++decimal.exponent;
  }
  char digits[kDecimalRoom];
  const int count = static_cast<int>(PutDecimal(digits, decimal.digits) - digits);
  const int point = count + decimal.exponent;  // the digits before the point

  // Plain or scientific, whichever is shorter; a float's decimal exponent has two digits.
  const int scientific_length = count + (count > 1 ? 1 : 0) + 4;
  const int plain_length = decimal.exponent >= 0 ? point : point > 0 ? count + 1 : 2 - point + count;
  if (plain_length <= scientific_length) {
    if (decimal.exponent >= 0) {
      // A whole number is written with its exact digits, as a float is printed in full.
      const std::uint64_t whole = q >= 0 ? std::uint64_t{c} << q : c >> -q;
      return std::to_chars(at, at + 16, whole).ptr;
    }
    if (point > 0) {
      std::memcpy(at, digits, Size(point));
      at[point] = '.';
      std::memcpy(at + point + 1, digits + point, Size(count - point));
      return at + count + 1;
    }
    *at++ = '0';
    *at++ = '.';
    std::memset(at, '0', Size(-point));
    std::memcpy(at - point, digits, Size(count));
    return at - point + count;
  }
  *at++ = digits[0];
  if (count > 1) {
    *at++ = '.';
    std::memcpy(at, digits + 1, Size(count - 1));
    at += count - 1;
  }
  const int exponent = point - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  *at++ = 'e';
  *at++ = exponent < 0 ? '-' : '+';
  std::memcpy(at, &kDecimalPairs[2 * magnitude], 2);
  return at + 2;
}

}  // namespace bitlens
