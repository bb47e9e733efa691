#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Other readings of the same 32 bits: other bases, and the 16-bit float formats of its words.
// Every text here is locale-free.
namespace bitlens {

// Octal digits without prefix or leading zeros: "37777777777" for FFFFFFFF, "0" for 0.
struct OctalText {
  std::uint64_t bits;

  static constexpr std::size_t kMost = 22;  // 2^64 - 1
  char* operator()(char* at) const;
};

// The `width` binary digits of `bits` (1..64, 32 by default), high bit first, in groups of four
// from the low end split by one blank, the first group perhaps shorter:
// "0011 1111 1000 0000 0000 0000 0000 0000" for 3F800000, "101 0000 0000" for 500 at 11 bits.
struct BinaryText {
  std::uint64_t bits;
  int width = 32;

  static constexpr std::size_t kMost = 64 + 15;
  char* operator()(char* at) const;
};

// The binary digits alone: "00111111100000000000000000000000" for 3F800000.
struct BinaryDigits {
  std::uint64_t bits;
  int width = 32;

  static constexpr std::size_t kMost = 64;
  char* operator()(char* at) const;
};

// The IEEE half-precision number with these bits, as the shortest text that reads back to the
// same half under round-to-nearest-even, as std::to_chars writes a float: of the nearest
// scientific text with the fewest significant digits and the nearest plain text with the
// fewest decimals, each among those that read back, the shorter, plain on a tie. 3C00 gives
// "1", 7BFF "65504", 0001 "6e-08", 2400 (2^-6) "0.01563". "-0" for negative zero; "INF",
// "-INF", "NAN", "-NAN" for the non-finite. The texts are made at build time: a view into
// read-only data, valid for the life of the program.
std::string_view HalfText(std::uint16_t half);

// The longest text of a half or a bfloat16.
inline constexpr std::size_t kSmallFloatTextMost = 11;  // "-6.1035e-05"

// The same for a bfloat16 (the high 16 bits of a single): 3F80 gives "1".
std::string_view Bfloat16Text(std::uint16_t value);

// The bytes in the other order: byte 0 <-> 3, 1 <-> 2. 12345678 gives 78563412.
std::uint32_t Reversed(std::uint32_t bits);

}  // namespace bitlens
