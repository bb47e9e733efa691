#pragma once

#include <cstdint>

namespace bitlens {

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend constexpr bool operator==(Colour, Colour) = default;
};

// Background of a field without the focus, and with it.
inline constexpr Colour kIdleColour{128, 255, 255};
inline constexpr Colour kEditColour{192, 255, 255};
// The ink on those backgrounds, whatever the desktop's theme: a dark theme's light text would
// all but vanish on them. The selection is dark with light text on it.
inline constexpr Colour kFieldTextColour{0, 0, 0};
inline constexpr Colour kSelectionColour{0, 0, 128};
inline constexpr Colour kSelectedTextColour{255, 255, 255};

}  // namespace bitlens
