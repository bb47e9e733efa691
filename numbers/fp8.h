#pragma once

#include <cstddef>
#include <cstdint>

// The two 8-bit floats of the OCP 8-bit floating point formats, each written as its exact
// decimal value, in the form of the float texts' exact one: plain notation, no trailing zeros,
// "-0" for negative zero, "INF", "-INF", "NAN", "-NAN" for the non-finite (the sign from bit
// 7). Locale-free; each writes at `at` no more than its kMost characters and gives the end.
namespace bitlens {

// E4M3: sign, 4 exponent bits (bias 7), 3 fraction bits. No infinity: S.1111.111 alone is
// NaN, so S.1111.000 to S.1111.110 are numbers, up to 448. Subnormals reach down to 2^-9.
struct E4M3Text {
  std::uint8_t bits;

  static constexpr std::size_t kMost = 12;  // "-0.013671875"
  char* operator()(char* at) const;
};

// E5M2: sign, 5 exponent bits (bias 15), 2 fraction bits, as IEEE: S.11111.00 is infinity,
// S.11111.01 to 11 NaN; up to 57344, and subnormals down to 2^-16.
struct E5M2Text {
  std::uint8_t bits;

  static constexpr std::size_t kMost = 19;  // "-0.0000457763671875"
  char* operator()(char* at) const;
};

}  // namespace bitlens
