#pragma once

#include <array>

#include "numbers/display_mode.h"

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

}  // namespace bitlens
