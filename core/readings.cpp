#include "core/readings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "core/float_bits.h"

namespace bitlens {
namespace {

// A small binary float format: the widths of its exponent and fraction fields.
struct SmallFloatFormat {
  int exponent_bits;
  int fraction_bits;
};

constexpr SmallFloatFormat kHalf{5, 10};
constexpr SmallFloatFormat kBfloat16{8, 7};

std::string WriteDouble(double value, std::chars_format format, int precision) {
  char buffer[64];  // enough for a 16-bit float in scientific form, or plain up to this size
  const auto written =
      std::to_chars(std::begin(buffer), std::end(buffer), value, format, precision);
  if (written.ec != std::errc{}) return {};  // a plain text too long to be the shorter one
  return std::string(buffer, written.ptr);
}

// The shortest text of the number with these bits that reads back to the same bits. A text
// is accepted when its double lies strictly between the midpoints to the two neighbours
// (exact in double): a text exactly on a midpoint would need the tie rule, so a longer one
// is taken instead. As std::to_chars does for a float, the shortest scientific text and the
// shortest plain one are compared and the shorter wins, the plain one on a tie.
std::string SmallFloatText(std::uint32_t bits, SmallFloatFormat format) {
  const std::uint32_t exponent_all_ones = (1U << format.exponent_bits) - 1;
  const std::uint32_t fraction_mask = (1U << format.fraction_bits) - 1;
  const bool negative = ((bits >> (format.exponent_bits + format.fraction_bits)) & 1) != 0;
  const std::uint32_t exponent = (bits >> format.fraction_bits) & exponent_all_ones;
  const std::uint32_t fraction = bits & fraction_mask;
  if (exponent == exponent_all_ones) return std::string(NonFiniteText(negative, fraction != 0));
  if (exponent == 0 && fraction == 0) return negative ? "-0" : "0";

  const int bias = static_cast<int>(exponent_all_ones / 2);
  const int step_power = std::max(static_cast<int>(exponent), 1) - bias - format.fraction_bits;
  const std::uint32_t significand =
      exponent == 0 ? fraction : fraction | (1U << format.fraction_bits);
  const double magnitude = std::ldexp(static_cast<double>(significand), step_power);
  const double step_up = std::ldexp(1.0, step_power);
  // Below a power of two the neighbour is half a step away, except next to the subnormals.
  const double step_down = exponent > 1 && fraction == 0 ? step_up / 2 : step_up;
  const double low = magnitude - step_down / 2;
  const double high = magnitude + step_up / 2;
  const double value = negative ? -magnitude : magnitude;

  auto reads_back = [&](std::string_view text) {
    double read = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    if (result.ec != std::errc{}) return false;
    const double read_magnitude = std::fabs(read);
    return low < read_magnitude && read_magnitude < high;
  };

  std::string scientific;
  for (int precision = 0; precision <= 17; ++precision) {
    scientific = WriteDouble(value, std::chars_format::scientific, precision);
    if (reads_back(scientific)) break;
  }
  for (int precision = 0;; ++precision) {
    const std::string plain = WriteDouble(value, std::chars_format::fixed, precision);
    if (plain.empty() || plain.size() > scientific.size()) break;
    if (reads_back(plain)) return plain;
  }
  return scientific;
}

}  // namespace

std::string OctalText(std::uint32_t bits) {
  char buffer[16];
  const auto written = std::to_chars(std::begin(buffer), std::end(buffer), bits, 8);
  return std::string(buffer, written.ptr);
}

std::string BinaryText(std::uint32_t bits) {
  std::string text;
  text.reserve(39);
  for (int bit = 31; bit >= 0; --bit) {
    text += ((bits >> bit) & 1) != 0 ? '1' : '0';
    if (bit % 4 == 0 && bit > 0) text += ' ';
  }
  return text;
}

std::string HalfText(std::uint16_t half) { return SmallFloatText(half, kHalf); }

std::string Bfloat16Text(std::uint16_t value) { return SmallFloatText(value, kBfloat16); }

std::uint32_t ReverseBytes(std::uint32_t bits) {
  return (bits >> 24) | ((bits >> 8) & 0x0000'FF00U) | ((bits << 8) & 0x00FF'0000U) | (bits << 24);
}

}  // namespace bitlens
