#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "numbers/ascii.h"

namespace bitlens {

// How the numeric fields are written and read; the value is the option button's index.
enum class DisplayMode { Hex, DecimalUnsigned, DecimalSigned };

inline constexpr std::array<DisplayMode, 3> kAllDisplayModes = {
    DisplayMode::Hex, DisplayMode::DecimalUnsigned, DisplayMode::DecimalSigned};

// The mode's name on the command line and in printed readings: "hex", "unsigned", "signed".
constexpr std::string_view DisplayModeName(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Hex:
      return "hex";
    case DisplayMode::DecimalUnsigned:
      return "unsigned";
    case DisplayMode::DecimalSigned:
      return "signed";
  }
  return {};
}

// The mode named `name` in any case; nothing for any other text.
constexpr std::optional<DisplayMode> ParseDisplayMode(std::string_view name) {
  for (const DisplayMode mode : kAllDisplayModes) {
    if (MatchesLowerCase(name, DisplayModeName(mode))) return mode;
  }
  return std::nullopt;
}

}  // namespace bitlens
