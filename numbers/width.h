#pragma once

#include <cstdint>

// Values of any width from 1 to 64 bits, held in the low bits of a 64-bit integer.
namespace bitlens {

// The width's bits all set: 0xFFF for 12.
constexpr std::uint64_t WidthMask(int width) {
  return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
}

// The value read as a two's-complement number of `width` bits: 0x800 is -2048 at 12.
constexpr std::int64_t SignExtended(std::uint64_t value, int width) {
  const int unused = 64 - width;
  return static_cast<std::int64_t>(value << unused) >> unused;
}

// The hex digits a value of the width is written with: 3 for 12 bits, 4 for 13.
constexpr int HexDigitCount(int width) { return (width + 3) / 4; }

// The bytes a value of the width takes, the last perhaps in part: 2 for 12 bits.
constexpr int ByteCount(int width) { return (width + 7) / 8; }

}  // namespace bitlens
