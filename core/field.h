#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bitlens {

// The text fields of the window. Every field but Bits carries an edit mark.
enum class Field { Bits, Byte0, Byte1, Byte2, Byte3, Word0, Word1, Long, Ascii, Float };

inline constexpr int kFieldCount = 10;

inline constexpr std::array<Field, kFieldCount> kAllFields = {
    Field::Bits,  Field::Byte0, Field::Byte1, Field::Byte2, Field::Byte3,
    Field::Word0, Field::Word1, Field::Long,  Field::Ascii, Field::Float};

// txtByte(n), n = 0..3.
constexpr Field ByteField(int n) { return static_cast<Field>(static_cast<int>(Field::Byte0) + n); }
// txtWord(n), n = 0 (low) or 1 (high).
constexpr Field WordField(int n) { return static_cast<Field>(static_cast<int>(Field::Word0) + n); }

constexpr int FieldIndex(Field field) { return static_cast<int>(field); }

constexpr bool IsByteField(Field field) { return field >= Field::Byte0 && field <= Field::Byte3; }
constexpr bool IsWordField(Field field) { return field == Field::Word0 || field == Field::Word1; }
constexpr int ByteNumber(Field field) { return FieldIndex(field) - FieldIndex(Field::Byte0); }
constexpr int WordNumber(Field field) { return FieldIndex(field) - FieldIndex(Field::Word0); }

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
    const std::string_view known = DisplayModeName(mode);
    if (name.size() != known.size()) continue;
    bool equal = true;
    for (std::size_t i = 0; i < name.size() && equal; ++i) {
      const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] + 32) : name[i];
      equal = c == known[i];
    }
    if (equal) return mode;
  }
  return std::nullopt;
}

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

// The contrast ratio of two colours as the accessibility guidelines define it, from 1 (the
// same) to 21 (black on white): (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
double ContrastRatio(Colour a, Colour b);

}  // namespace bitlens
