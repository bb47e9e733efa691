#pragma once

#include "model/field.h"

namespace bitlens {

// The keys the key handler (ValueCore::KeyPress) takes as commands rather than characters.
inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kEnter = 13;

// The character classes a typed character is checked against.
enum class KeyClass { Hex, DecimalUnsigned, DecimalSigned, FloatEntry };

// The class of the numeric fields in `mode`.
constexpr KeyClass KeyClassOf(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Hex:
      return KeyClass::Hex;
    case DisplayMode::DecimalUnsigned:
      return KeyClass::DecimalUnsigned;
    case DisplayMode::DecimalSigned:
      return KeyClass::DecimalSigned;
  }
  return KeyClass::Hex;
}

// The key upper-cased if the class admits it, else 0. Backspace is admitted in every class; no
// other control character is.
[[nodiscard]] char32_t FilterKey(char32_t key, KeyClass key_class);

}  // namespace bitlens
