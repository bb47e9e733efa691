#pragma once

#include "core/field.h"

namespace bitlens {

// The character classes a typed character is checked against.
enum class KeyClass { Hex, DecimalUnsigned, DecimalSigned, FloatEntry };

// The class of the numeric fields in `mode`.
constexpr KeyClass KeyClassOf(DisplayMode mode) { return static_cast<KeyClass>(mode); }

inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kEnter = 13;

// Upper-cases `key` (the caller's key takes the new code), then gives it if the class admits it
// and 0 if not. Backspace is admitted in every class; no other control character is.
char32_t FilterKey(char32_t& key, KeyClass key_class);

}  // namespace bitlens
