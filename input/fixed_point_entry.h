#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A value entered as a fixed-point number: a format and a decimal number, as the window's
// fixed-point dialog takes them.
namespace bitlens {

struct FixedPointEntry {
  // The width's bits, those above it 0; nothing when the format or the number is refused.
  std::optional<std::uint64_t> bits;
  // What the number becomes, or why it cannot: "1.5 in Q16.16 exactly", "0.1 is
  // 0.100006103515625 in Q16.16, the nearest step", "beyond the fixed-point format's range:
  // -32768 to 32767.9999847412109375", ...
  std::string note;
};

// Reads `number` (an optional sign, digits, an optional point with digits) in the format
// named `format` ("16.16", "u8.24", "Q1.31" at 32 bits; its M + N is `width`, clamped to 1 to
// 64), to the nearest step, ties to the even one.
FixedPointEntry ReadFixedPointEntry(std::string_view format, std::string_view number,
                                    int width = 32);

}  // namespace bitlens
