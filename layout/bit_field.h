#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "numbers/text_out.h"

// Bit fields: named runs of bits of the value, as a register's manual describes them, with
// their readings, their writers and their texts for the window and the command line. The
// window's value is 32 bits; the command line's may be 1 to 64. Every text here is locale-free
// UTF-8.
namespace bitlens {

inline constexpr int kRegisterBits = 32;     // the window's width, and the default one
inline constexpr int kMaxRegisterBits = 64;  // the widest value a layout describes

// Whether a refusal of a bit beyond the width may point to the command line's --width, which
// can widen it. The window's 32 bits are fixed, so its refusals do not.
enum class WidthHint : std::uint8_t { kNone, kOption };

// Why a bit field or a layout was refused, as one sentence without a trailing period.
struct BitFieldError {
  std::string message;
};

// Bits HI:LO, HI the most significant; 0 <= LO <= HI < the width once read.
struct BitRange {
  int high = 0;
  int low = 0;
};

// One value of a bit field that has a name of its own ("2 = alternate"): an enumerated value,
// shown as `enum` in JSON.
struct EnumValue {
  std::uint64_t value = 0;
  std::string name;
};

struct BitField {
  std::string name;
  BitRange bits;
  std::string description;        // empty when there is none
  std::vector<EnumValue> enums;   // the first name given to a value is its name
  std::string default_enum = {};  // the name of every value without one; empty for none
};

// Reads "HI:LO" or "N" in decimal digits (no sign, no blanks) for a value of `width` bits
// (1..64). Refuses, saying why, a bit beyond width - 1, HI below LO, and any other text. With
// kOption, a refused bit below 64 names the --width that takes it: "bit 40 does not exist at
// width 32: bits are 0 to 31; give --width 41 or more"; else "bit 40 does not exist: bits are
// 0 to 31".
std::variant<BitRange, BitFieldError> ReadBitRange(std::string_view text, int width = kRegisterBits,
                                                   WidthHint hint = WidthHint::kNone);

// What a refusal says to get a width of `needed` bits (1..64): "give --width 41 or more", or
// "give --width 64" where no wider one is.
std::string WidthOptionHint(int needed);

// "7:4", or "7" for a range of one bit.
std::string BitRangeText(BitRange bits);

// An unnamed bit field for the command line's --field: named for its bits ("7:4", "7").
BitField UnnamedBitField(BitRange bits);

int BitFieldWidth(const BitField& field);

// The field's bits in place within the value: 0x30 for 5:4.
std::uint64_t BitFieldMask(const BitField& field);

// --- Readings ---
// `bits` is the whole value, up to 64 bits; the window's 32-bit value widens to it.

std::uint64_t BitFieldUnsigned(const BitField& field, std::uint64_t bits);

// Two's complement over the field's width: 0xF in a 4-bit field is -1; one bit reads 0 or -1.
std::int64_t BitFieldSigned(const BitField& field, std::uint64_t bits);

// Upper-case hex digits, no prefix, as many as the width needs (one per four bits, rounded
// up): "2" for 2 in 2 bits, "002" in 9 bits, "FFFFFFFF" for all 32.
std::string BitFieldHex(const BitField& field, std::uint64_t bits);

// The name of the field's value: its enumerated value's name, else the field's default name;
// empty when it has neither.
std::string_view BitFieldEnum(const BitField& field, std::uint64_t bits);

// --- Writers ---

// `bits` with the field set to `value` and every other bit kept. A negative value is written
// as two's complement over the field's width. Refuses a value outside -2^(w-1) .. 2^w - 1
// (w the width), naming that range. A 64-bit field's values beyond 2^63 - 1 are written by
// WriteBitFieldText.
std::variant<std::uint64_t, BitFieldError> WriteBitField(std::uint64_t bits, const BitField& field,
                                                         std::int64_t value);

// The same for a text, blanks around it ignored: one of the field's value names, matched
// without regard to ASCII case and before any number (a label "1" means its own value), or a
// whole number as ReadValue reads one (hex, binary, octal or decimal, with an optional sign,
// "-0x1" being -1). Refuses any other text, floats and four bytes too, listing the names and
// the range. A field of the low 32 bits reads the number at 32 bits, one reaching higher at 64.
std::variant<std::uint64_t, BitFieldError> WriteBitFieldText(std::uint64_t bits,
                                                             const BitField& field,
                                                             std::string_view text);

// --- Layouts ---

// A register's bit fields: a name for the window's title, fields that never share a bit, and
// the value the register holds after a reset when it is known. Bits may belong to no field.
// A register narrower than the value lies in its low bits.
// Whether two fields of a layout may have one name. A vendor's register file repeats names
// such as RESERVED, and is kept as written; a layout written by hand may not.
enum class FieldNames : std::uint8_t { kUnique, kMayRepeat };

class RegisterLayout {
 public:
  // Builds a layout. Refuses, naming the fields concerned: an empty field name, two names
  // equal without regard to ASCII case unless `names` lets them repeat, bits out of order or
  // beyond bit `width - 1`, two fields sharing a bit, a labelled value beyond its field.
  // `width` is 1..64. The reset value is kept to the low `width` bits.
  static std::variant<RegisterLayout, BitFieldError> Make(
      std::string name, std::vector<BitField> fields,
      std::optional<std::uint64_t> reset_value = std::nullopt, int width = kRegisterBits,
      FieldNames names = FieldNames::kUnique);

  const std::string& name() const { return name_; }
  // The fields, the highest first.
  const std::vector<BitField>& fields() const { return fields_; }
  const std::optional<std::uint64_t>& reset_value() const { return reset_value_; }
  int width() const { return width_; }
  FieldNames names() const { return names_; }

  // The field that holds bit `bit` (0..63), or nullptr when none does.
  const BitField* FieldAt(int bit) const;

 private:
  RegisterLayout() = default;

  std::string name_;
  std::vector<BitField> fields_;
  std::optional<std::uint64_t> reset_value_;
  int width_ = kRegisterBits;
  FieldNames names_ = FieldNames::kUnique;
  std::array<std::int8_t, kMaxRegisterBits> field_of_bit_{};  // index into fields_, -1 for none
};

// --- Texts ---

// The field's name where a message or a row names it: its name, with its bits after it when
// another field of the layout has that name too ("RESERVED (7:4)", "RESERVED (3)").
std::string BitFieldShownName(const RegisterLayout& layout, const BitField& field);

// The tool tip of bit box `bit`: the field that holds it, its bits, its value in hex and
// decimal with the value's name, then its description on one line; at most 300 bytes, the
// description cut first. Empty when no field holds the bit. "MODE, bits 1:0\nvalue: 0x2 = 2
// (alternate)\nPort mode".
std::string BitFieldTooltip(const RegisterLayout& layout, int bit, std::uint64_t bits);

// One field's cells in a table of the register's fields: its bits ("7:4"), its value as 0x and
// hex ("0x2") and in decimal ("2"), the value's name (empty when it has none) and the whole
// description on one line, blanks collapsed.
struct BitFieldCells {
  std::string bits;
  std::string hex;
  std::string decimal;
  std::string enum_name;
  std::string description;
};
BitFieldCells BitFieldRowTexts(const BitField& field, std::uint64_t bits);

// One line for each field, the highest first, in aligned columns: two blanks, the
// name, its bits, its value as 0x and hex, the value in decimal, the value's name and its
// description on one line (blanks collapsed) cut to 60 characters. Names and descriptions are
// escaped as text for people (EscapedText). Blanks at line ends are dropped; each line ends
// with '\n'. Nothing for a layout without fields.
struct BitFieldsText {
  const RegisterLayout& layout;
  std::uint64_t bits;

  void operator()(TextOut& out) const;
};

// The fields as a JSON array on one line (no '\n'), the highest first: objects with
// name, bits ("HI:LO", also for one bit), unsigned and signed (numbers), hex (BitFieldHex),
// enum (the value's name or null) and description (on one line, blanks collapsed, or null).
struct BitFieldsJson {
  const RegisterLayout& layout;
  std::uint64_t bits;

  void operator()(TextOut& out) const;
};

}  // namespace bitlens
