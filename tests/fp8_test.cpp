#include "numbers/fp8.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "numbers/text_out.h"

// The source of every expected value here: the Open Compute Project's 8-bit floating point
// document (OFP8), revision 1.0 (2023-12-01): Table 1 "OFP8 exponent parameters" (E4M3 bias 7,
// E5M2 bias 15) and Table 2 "OFP8 value encoding details" (infinities, NaNs, zeros, largest and
// smallest normal and subnormal numbers), with its value formulas: a normal number is
// (-1)^S * 2^(E - bias) * (1 + 2^-m * M), a subnormal (-1)^S * 2^(1 - bias) * (0 + 2^-m * M).
namespace bitlens {
namespace {

std::string E4M3(std::uint8_t bits) { return TextOf(E4M3Text{bits}); }
std::string E5M2(std::uint8_t bits) { return TextOf(E5M2Text{bits}); }

// The value by the OFP8 formulas, in a double (which holds every one exactly).
double FormulaValue(int bits, int exponent_bits, int mantissa_bits) {
  const int bias = (1 << (exponent_bits - 1)) - 1;
  const int exponent = (bits >> mantissa_bits) & ((1 << exponent_bits) - 1);
  const int mantissa = bits & ((1 << mantissa_bits) - 1);
  const double sign = (bits & 0x80) != 0 ? -1.0 : 1.0;
  const double fraction = std::ldexp(mantissa, -mantissa_bits);
  if (exponent == 0) return sign * std::ldexp(fraction, 1 - bias);
  return sign * std::ldexp(1.0 + fraction, exponent - bias);
}

// Every digit of a double with few bits, by std::to_chars with more places than it needs and
// the trailing zeros taken off.
std::string ExactText(double value) {
  char text[64];
  std::string written(text,
                      std::to_chars(text, text + 64, value, std::chars_format::fixed, 24).ptr);
  while (written.back() == '0') written.pop_back();
  if (written.back() == '.') written.pop_back();
  return written;
}

TEST(Fp8Test, E4M3EveryPattern) {
  for (int bits = 0; bits < 256; ++bits) {
    const auto pattern = static_cast<std::uint8_t>(bits);
    // S.1111.111 is the only NaN; no pattern is an infinity.
    const std::string expected = (bits & 0x7F) == 0x7F ? ((bits & 0x80) != 0 ? "-NAN" : "NAN")
                                                       : ExactText(FormulaValue(bits, 4, 3));
    EXPECT_EQ(E4M3(pattern), expected) << "pattern " << bits;
  }
}

TEST(Fp8Test, E5M2EveryPattern) {
  for (int bits = 0; bits < 256; ++bits) {
    const auto pattern = static_cast<std::uint8_t>(bits);
    const bool negative = (bits & 0x80) != 0;
    std::string expected;
    if ((bits & 0x7F) == 0x7C) {
      expected = negative ? "-INF" : "INF";  // S.11111.00
    } else if ((bits & 0x7C) == 0x7C) {
      expected = negative ? "-NAN" : "NAN";  // S.11111.{01, 10, 11}
    } else {
      expected = ExactText(FormulaValue(bits, 5, 2));
    }
    EXPECT_EQ(E5M2(pattern), expected) << "pattern " << bits;
  }
}

// Table 2's named values, as the OFP8 document gives them.
TEST(Fp8Test, TableTwoValues) {
  struct Case {
    std::uint8_t bits;
    const char* text;
  };
  for (const Case& c : {
           Case{0x00, "0"},            // S.0000.000
           Case{0x80, "-0"},           //
           Case{0x7E, "448"},          // max normal S.1111.110 = 2^8 * 1.75
           Case{0xFE, "-448"},         //
           Case{0x08, "0.015625"},     // min normal S.0001.000 = 2^-6
           Case{0x07, "0.013671875"},  // max subnormal S.0000.111 = 2^-6 * 0.875
           Case{0x01, "0.001953125"},  // min subnormal S.0000.001 = 2^-9
           Case{0x78, "256"},          // S.1111.000 is a number, not an infinity
           Case{0x38, "1"},            //
           Case{0x7F, "NAN"},          // S.1111.111
           Case{0xFF, "-NAN"},         //
       }) {
    EXPECT_EQ(E4M3(c.bits), c.text) << "E4M3 " << int{c.bits};
  }
  for (const Case& c : {
           Case{0x00, "0"},                   // S.00000.00
           Case{0x80, "-0"},                  //
           Case{0x7B, "57344"},               // max normal S.11110.11 = 2^15 * 1.75
           Case{0x04, "0.00006103515625"},    // min normal S.00001.00 = 2^-14
           Case{0x03, "0.0000457763671875"},  // max subnormal S.00000.11 = 2^-14 * 0.75
           Case{0x01, "0.0000152587890625"},  // min subnormal S.00000.01 = 2^-16
           Case{0x3C, "1"},                   //
           Case{0x7C, "INF"},                 // S.11111.00
           Case{0xFC, "-INF"},                //
           Case{0x7D, "NAN"},                 // S.11111.{01, 10, 11}
           Case{0xFF, "-NAN"},                //
       }) {
    EXPECT_EQ(E5M2(c.bits), c.text) << "E5M2 " << int{c.bits};
  }
  EXPECT_EQ(E4M3(0x87).size(), E4M3Text::kMost);
  EXPECT_EQ(E5M2(0x83).size(), E5M2Text::kMost);
}

}  // namespace
}  // namespace bitlens
