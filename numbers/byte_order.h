#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The orders in which a device may have put a value's bytes. The bytes are named a, b, c, ...
// from the most significant down, so the value as it stands is "abcd" at 32 bits and
// "abcdefgh" at 64; each order's name spells the bytes as they then stand.
namespace bitlens {

enum class ByteOrder {
  AsItStands,      // abcd
  SwappedInWords,  // badc: the two bytes of each 16-bit word swapped
  WordsReversed,   // cdab: the 16-bit words in reverse order, each word's bytes kept
  Reversed,        // dcba: every byte in reverse order
  HalvesSwapped,   // efghabcd: the two 32-bit halves swapped, at 64 bits only
};

// The orders of the 32-bit register, known at compile time, so that a writer of all four can be
// unrolled over them.
inline constexpr std::array<ByteOrder, 4> kRegisterByteOrders = {
    ByteOrder::AsItStands, ByteOrder::SwappedInWords, ByteOrder::WordsReversed,
    ByteOrder::Reversed};

// The orders a value of `width` bits (1..64) can be read in, as they are listed: at a multiple
// of 16 above 16 the first four (and at 64 the halves swapped too), at 16 and the other
// multiples of 8 above 8 the value as it stands and reversed, and none at any other width: no
// two of a width's orders are the same.
std::span<const ByteOrder> ByteOrdersAt(int width);

// The order's name at `width`, which must be one of its widths: "abcd", "badc", "cdab" and
// "dcba" at 32, "ghefcdab" at 64.
std::string_view ByteOrderName(ByteOrder order, int width = 32);

// The order of that name at `width`, in any case ("CDAB"); nothing for any other text, and
// nothing for a name of another width.
std::optional<ByteOrder> ParseByteOrder(std::string_view name, int width = 32);

// The low `width` bits of `value` with their bytes put in `order`, which must be one of the
// width's: 3DCCCCCD gives CC3DCDCC in badc, CCCD3DCC in cdab and CDCCCC3D in dcba. Each order
// undoes itself.
constexpr std::uint64_t Reorder(ByteOrder order, std::uint64_t value, int width) {
  const int unused = 64 - width;
  switch (order) {
    case ByteOrder::AsItStands:
      break;
    case ByteOrder::SwappedInWords:
      value = ((value >> 8) & 0x00FF'00FF'00FF'00FFU) | ((value << 8) & 0xFF00'FF00'FF00'FF00U);
      break;
    case ByteOrder::WordsReversed:
      // The bytes swapped in each word, then all reversed: the words reversed, each as it was.
      return __builtin_bswap64(Reorder(ByteOrder::SwappedInWords, value, width)) >> unused;
    case ByteOrder::Reversed:
      return __builtin_bswap64(value) >> unused;
    case ByteOrder::HalvesSwapped:
      return std::rotl(value, 32);
  }
  return value;
}

// The 32-bit register's value in `order`.
constexpr std::uint32_t Reorder(ByteOrder order, std::uint32_t bits) {
  return static_cast<std::uint32_t>(Reorder(order, std::uint64_t{bits}, 32));
}

// Whether the single with these bits looks like something a device measured: a normal,
// nonzero number of at most 7 significant digits (its shortest text) with 1e-6 <= |x| < 1e9.
// A wrong byte order mostly gives a subnormal, a NaN, a huge or tiny number or one with all
// nine digits.
bool LooksLikeMeasurement(std::uint32_t bits);

// A menu item that offers the value in `order`: its name, hex and float, and a check mark when
// the float looks like a measurement: "cdab: 3F800000 (float 1) \u2713".
std::string ByteOrderItemText(ByteOrder order, std::uint32_t bits);

}  // namespace bitlens
