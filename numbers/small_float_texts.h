#pragma once

#include <cstdint>

// The texts of every half and bfloat16 pattern, written at build time by
// tools/make_small_float_texts into small_float_texts.cpp of the build tree. Read through
// HalfText and Bfloat16Text (numbers/readings.h).
namespace bitlens::detail {

// The pattern with the sign bit clear, p (0..32767), has its text at
// kSmallFloatChars[starts[p] + 1, starts[p + 1]); the same pattern with the sign bit set has
// its text one character earlier, from the '-' in front.
extern const char kSmallFloatChars[];
extern const std::uint32_t kHalfTextStarts[32769];
extern const std::uint32_t kBfloat16TextStarts[32769];

}  // namespace bitlens::detail
