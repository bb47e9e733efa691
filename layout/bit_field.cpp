/*
 * Reads, writes and shows the bit fields of a register value held in a std::uint64_t. ReadBitRange
 * turns "HI:LO" or "N" text into a BitRange. RegisterLayout::Make checks a field list and builds a
 * per-bit index of which field owns each bit, which FieldAt and the tooltip use. Writing goes
 * through WriteNumber: WriteBitField takes an integer, and WriteBitFieldText takes a value name or
 * any whole number that ReadValue reads. Both check the number against the field's
 * signed-or-unsigned range before splicing it in. BitFieldsText prints an aligned table and
 * BitFieldsJson prints a JSON array, both in layout order.
 */
#include "layout/bit_field.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <utility>

#include "input/value_reader.h"
#include "numbers/ascii.h"
#include "numbers/escaped_text.h"
#include "numbers/json_text.h"
#include "numbers/number_text.h"
#include "numbers/quoted_argument.h"
#include "numbers/text_out.h"
#include "numbers/utf8.h"

namespace bitlens {
namespace {

// Tooltips are cut to this many bytes; table descriptions are cut to kShortDescription characters.
constexpr std::size_t kTooltipLimit = 300;
constexpr std::size_t kShortDescription = 60;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::uint64_t LowMask(int width) {
  // At kMaxRegisterBits and above every bit is set, instead of shifting by the full width; below
  // it the result is 2^width - 1, so width 5 gives 0x1F.
  return width >= kMaxRegisterBits ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1U;
}

// Decimal digits of a value that may pass the signed 64 bits; locale-free as to_string's
// integers are.
std::string UnsignedText(std::uint64_t value) { return std::to_string(value); }

// A whole number to write into a field, held as sign and magnitude: a 64-bit field takes
// -2^63 .. 2^64 - 1, which neither 64-bit type holds alone.
struct WholeNumber {
  // For a negative number this holds the size of the value without its sign, so -8 is magnitude 8
  // with negative set.
  std::uint64_t magnitude = 0;
  bool negative = false;
};

std::string WholeNumberText(WholeNumber number) {
  // A negative zero, as from "-0", prints as "0".
  return (number.negative && number.magnitude != 0 ? "-" : "") + UnsignedText(number.magnitude);
}

// How many characters a UTF-8 text shows: its bytes but the continuation bytes.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // A byte counts unless its top two bits are 10, the mark of a UTF-8 continuation byte.
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  }));
}

// The text cut to at most `limit` bytes, never inside a character, "..." closing a cut text.
std::string CutBytes(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // Room is left for the three dots, and the cut then moves back to the start of a character. With
  // limit 10 and 15 ASCII bytes, 7 bytes are kept and the result is exactly 10 bytes.
  std::size_t end = limit >= 3 ? limit - 3 : 0;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) --end;
  return std::string(text.substr(0, end)) + "...";
}

// The same by characters.
std::string CutCharacters(std::string_view text, std::size_t limit) {
  if (CharacterCount(text) <= limit) return std::string(text);
  std::size_t kept = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    // The loop stops on the lead byte of character limit-2, so limit-3 whole characters are kept.
    // With limit 60, 57 characters plus "..." make 60.
    if ((static_cast<unsigned char>(text[end]) & 0xC0U) != 0x80U && ++kept > limit - 3) break;
    ++end;
  }
  return std::string(text.substr(0, end)) + "...";
}

// The text with each run of blanks (newlines too) made one space, and none at either end.
std::string CollapseBlanks(std::string_view text) {
  std::string collapsed;
  collapsed.reserve(text.size());
  // Trimming first means the text neither starts nor ends with a space. Inside the text, a blank
  // is added only when the last kept character is not already a space.
  for (const char c : TrimBlanks(text)) {
    if (IsAsciiWhitespace(c)) {
      if (collapsed.back() != ' ') collapsed += ' ';
    } else {
      collapsed += c;
    }
  }
  return collapsed;
}

// "MODE (bits 1:0)", "EN (bit 4)".
std::string FieldTitle(const BitField& field) {
  const bool one = field.bits.high == field.bits.low;
  return field.name + (one ? " (bit " : " (bits ") + BitRangeText(field.bits) + ")";
}

// The widest range of both readings: signed from -2^(w-1) and unsigned up to 2^w - 1. A 4-bit
// field gives "-8 to 15", and a 1-bit field gives "-1 to 1".
std::string WriteRange(const BitField& field) {
  const int width = BitFieldWidth(field);
  return "-" + UnsignedText(std::uint64_t{1} << (width - 1)) + " to " +
         UnsignedText(LowMask(width));
}

// The one place the writer reads a number: a whole number as ReadValue reads one, in hex,
// binary, octal or decimal, as the value it stands for with the sign it was written with.
// `beyond` tells a whole number too large for the reading's `width` (32 or 64), so that it is
// reported as beyond the field rather than unreadable.
std::optional<WholeNumber> ReadWholeNumber(std::string_view text, int width, bool& beyond) {
  ValueReadOptions options;
  options.width = width;
  const ValueRead read = ReadValue(text, options);
  // This is set before the refusal check, because a BeyondBits refusal must still reach the
  // caller.
  beyond = read.refusal == ValueRefusal::BeyondBits;
  if (!read) return std::nullopt;
  switch (read.form) {
    case ValueForm::Hex:
    case ValueForm::Binary:
    case ValueForm::Octal:
    case ValueForm::Decimal:
      break;
    default:
      return std::nullopt;  // a float or four bytes is no value of a field
  }
  // A negative number's bits are its two's complement at the reading's width.
  if (!read.negative) return WholeNumber{read.bits, false};
  // Negating and masking recovers the magnitude. "-1" at 32 bits reads as 0xFFFFFFFF, and 0 minus
  // that, masked to 32 bits, gives 1. For -2^31 the bits 0x80000000 stay 0x80000000.
  return WholeNumber{(std::uint64_t{0} - read.bits) & LowMask(width), true};
}

std::variant<std::uint64_t, BitFieldError> WriteNumber(std::uint64_t bits, const BitField& field,
                                                       WholeNumber number) {
  const int width = BitFieldWidth(field);
  // A negative number may reach -2^(w-1) and a positive one 2^w - 1, so in a 4-bit field -8 and 15
  // both fit, but -9 and 16 do not.
  const bool fits = number.negative ? number.magnitude <= std::uint64_t{1} << (width - 1)
                                    : number.magnitude <= LowMask(width);
  if (!fits) {
    return BitFieldError{WholeNumberText(number) + " is beyond " + FieldTitle(field) +
                         ", which takes " + WriteRange(field)};
  }
  // The number is put in its two's complement at the field's width: -8 in 4 bits is (0 - 8) & 0xF
  // = 0b1000.
  const std::uint64_t pattern =
      (number.negative ? std::uint64_t{0} - number.magnitude : number.magnitude) & LowMask(width);
  // Only the field's bits change. They are cleared with the field mask and the pattern is shifted
  // up to the field's low bit.
  return (bits & ~BitFieldMask(field)) | (pattern << field.bits.low);
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  const std::size_t shown = CharacterCount(text);
  // Padding is measured in characters, so a column of UTF-8 names still lines up.
  if (shown < width) out.append(width - shown, ' ');
}

}  // namespace

std::variant<BitRange, BitFieldError> ReadBitRange(std::string_view text, int width,
                                                   WidthHint hint) {
  // The width is clamped to 1..kMaxRegisterBits before any bit is checked against it.
  width = std::clamp(width, 1, kMaxRegisterBits);
  const auto unreadable = [&] {
    return BitFieldError{"cannot read " + QuotedArgument(text, kQuotedPartCut) +
                         " as bits: write N or HI:LO in decimal"};
  };
  const std::size_t colon = text.find(':');
  // Without a colon both parts are the whole text, so "5" reads as the one-bit range 5:5.
  const std::string_view parts[2] = {text.substr(0, colon), colon == std::string_view::npos
                                                                ? text.substr(0, colon)
                                                                : text.substr(colon + 1)};
  int numbers[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string_view part = parts[i];
    // Nine digits at most keep from_chars within int, so it cannot overflow and the digit check
    // makes it always succeed.
    if (part.empty() || part.size() > 9 || !std::all_of(part.begin(), part.end(), IsDigit)) {
      return unreadable();
    }
    std::from_chars(part.data(), part.data() + part.size(), numbers[i]);
    if (numbers[i] >= width) {
      const std::string bits = "bits are 0 to " + DecimalText(width - 1);
      // When the width came from an option and a wider register could hold the bit, the message
      // suggests a width that takes it: bit 40 at width 32 suggests "--width 41 or more".
      if (hint == WidthHint::kOption && numbers[i] < kMaxRegisterBits) {
        return BitFieldError{"bit " + DecimalText(numbers[i]) + " does not exist at width " +
                             DecimalText(width) + ": " + bits + "; " +
                             WidthOptionHint(numbers[i] + 1)};
      }
      return BitFieldError{"bit " + DecimalText(numbers[i]) + " does not exist: " + bits};
    }
  }
  // HI comes first, so "0:3" is refused rather than swapped.
  if (numbers[0] < numbers[1]) {
    return BitFieldError{"bits " + std::string(text) + " are out of order: HI " +
                         DecimalText(numbers[0]) + " is below LO " + DecimalText(numbers[1])};
  }
  return BitRange{numbers[0], numbers[1]};
}

std::string WidthOptionHint(int needed) {
  // At the largest width no wider one exists, so "or more" is left off.
  return "give --width " + DecimalText(needed) + (needed < kMaxRegisterBits ? " or more" : "");
}

std::string BitRangeText(BitRange bits) {
  if (bits.high == bits.low) return DecimalText(bits.high);
  return DecimalText(bits.high) + ":" + DecimalText(bits.low);
}

// The field's name is its range text, such as "7:4", and it has no value names and no description.
BitField UnnamedBitField(BitRange bits) { return BitField{BitRangeText(bits), bits, {}, {}}; }

int BitFieldWidth(const BitField& field) { return field.bits.high - field.bits.low + 1; }

std::uint64_t BitFieldMask(const BitField& field) {
  return LowMask(BitFieldWidth(field)) << field.bits.low;
}

std::uint64_t BitFieldUnsigned(const BitField& field, std::uint64_t bits) {
  return (bits >> field.bits.low) & LowMask(BitFieldWidth(field));
}

std::int64_t BitFieldSigned(const BitField& field, std::uint64_t bits) {
  const int width = BitFieldWidth(field);
  const std::uint64_t value = BitFieldUnsigned(field, bits);
  // The sign bit is the field's top bit. A 4-bit field holding 0b1010 (10) has it set and reads as
  // -6.
  const bool negative = ((value >> (width - 1)) & 1U) != 0;
  // The sign copied into the bits above the field; the cast is exact from C++20 on.
  return static_cast<std::int64_t>(negative ? value | ~LowMask(width) : value);
}

std::string BitFieldHex(const BitField& field, std::uint64_t bits) {
  const std::uint64_t value = BitFieldUnsigned(field, bits);
  std::string hex;
  // One hex digit is written per started group of four bits, leading zeros kept: a 5-bit field
  // holding 3 gives "03".
  for (int digit = (BitFieldWidth(field) + 3) / 4 - 1; digit >= 0; --digit) {
    hex += kHexDigits[(value >> (4 * digit)) & 0xFU];
  }
  return hex;
}

std::string_view BitFieldEnum(const BitField& field, std::uint64_t bits) {
  const std::uint64_t value = BitFieldUnsigned(field, bits);
  for (const EnumValue& label : field.enums) {
    // The first label with the field's value wins; with no match the field's default_enum is
    // returned, which may be empty.
    if (label.value == value) return label.name;
  }
  return field.default_enum;
}

std::variant<std::uint64_t, BitFieldError> WriteBitField(std::uint64_t bits, const BitField& field,
                                                         std::int64_t value) {
  const std::uint64_t pattern = static_cast<std::uint64_t>(value);
  // Negating in unsigned arithmetic gives the magnitude for every int64_t, including the lowest,
  // whose magnitude 2^63 no int64_t holds.
  return WriteNumber(
      bits, field,
      value < 0 ? WholeNumber{std::uint64_t{0} - pattern, true} : WholeNumber{pattern, false});
}

std::variant<std::uint64_t, BitFieldError> WriteBitFieldText(std::uint64_t bits,
                                                             const BitField& field,
                                                             std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  // Value names are tried before numbers and without regard to case, so a label whose name reads
  // as a number takes precedence over that number.
  for (const EnumValue& label : field.enums) {
    if (EqualsIgnoringCase(trimmed, label.name)) {
      return WriteNumber(bits, field, WholeNumber{label.value, false});
    }
  }
  bool beyond = false;
  // A field of the low 32 bits reads as the window always has, so that a number beyond 32 bits
  // is quoted as typed; one reaching higher reads every 64-bit number.
  const int reading_width = field.bits.high < kRegisterBits ? kRegisterBits : kMaxRegisterBits;
  if (const std::optional<WholeNumber> number = ReadWholeNumber(trimmed, reading_width, beyond)) {
    return WriteNumber(bits, field, *number);
  }
  // A whole number too large even for the reading width is reported against the field's range, not
  // as unreadable text.
  if (beyond) {
    // Quoted only when it holds more than plain characters, invisible ones among them.
    const bool plain =
        std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= ' ' && c < '\x7F'; });
    return BitFieldError{(plain ? std::string(trimmed) : QuotedArgument(trimmed, kQuotedPartCut)) +
                         " is beyond " + FieldTitle(field) + ", which takes " + WriteRange(field)};
  }
  // Anything else, including floats and byte forms, gets this message. It lists the field's value
  // names in layout order, then the numeric range.
  std::string message = "cannot write " + QuotedArgument(trimmed, kQuotedPartCut) + " into " +
                        FieldTitle(field) + ": give ";
  if (!field.enums.empty()) {
    message += "one of its value names (";
    for (std::size_t i = 0; i < field.enums.size(); ++i) {
      if (i > 0) message += ", ";
      message += field.enums[i].name;
    }
    message += ") or ";
  }
  message += "a whole number from " + WriteRange(field);
  return BitFieldError{message};
}

std::variant<RegisterLayout, BitFieldError> RegisterLayout::Make(
    std::string name, std::vector<BitField> fields, std::optional<std::uint64_t> reset_value,
    int width, FieldNames names) {
  width = std::clamp(width, 1, kMaxRegisterBits);
  // Fields are put in order from the highest low bit down, so the layout and its table run from
  // the top bits to the bottom. Fields with the same low bit keep their given order.
  std::stable_sort(fields.begin(), fields.end(),
                   [](const BitField& a, const BitField& b) { return a.bits.low > b.bits.low; });
  RegisterLayout layout;
  // -1 marks a bit that no field owns. FieldAt reads it as nullptr, and that includes bits at or
  // above the layout's width.
  layout.field_of_bit_.fill(-1);
  // The first problem found ends the build with its error. Fields are checked in sorted order, so
  // an error names a field and the one above it.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const BitField& field = fields[i];
    if (field.name.empty()) return BitFieldError{"a bit field has no name"};
    if (field.bits.low < 0 || field.bits.high < field.bits.low) {
      return BitFieldError{"the bits of " + field.name + " are out of order"};
    }
    if (field.bits.high >= width) {
      return BitFieldError{FieldTitle(field) + " lies beyond the " + DecimalText(width) +
                           "-bit register"};
    }
    // Duplicate names are refused only with FieldNames::kUnique. The name compare ignores case, so
    // "En" and "EN" clash.
    for (std::size_t j = 0; j < i && names == FieldNames::kUnique; ++j) {
      if (EqualsIgnoringCase(fields[j].name, field.name)) {
        return BitFieldError{"bit fields " + FieldTitle(fields[j]) + " and " + FieldTitle(field) +
                             " have the same name"};
      }
    }
    // Each field has at least one bit and no two fields overlap, so at most `width` fields pass.
    // That keeps every stored index within std::int8_t.
    for (int bit = field.bits.low; bit <= field.bits.high; ++bit) {
      const std::int8_t other = layout.field_of_bit_[static_cast<std::size_t>(bit)];
      if (other >= 0) {
        return BitFieldError{"bit fields " + FieldTitle(fields[static_cast<std::size_t>(other)]) +
                             " and " + FieldTitle(field) + " overlap"};
      }
      layout.field_of_bit_[static_cast<std::size_t>(bit)] = static_cast<std::int8_t>(i);
    }
    for (const EnumValue& label : field.enums) {
      // A label's value must fit the field unsigned: a 2-bit field takes labels 0 to 3.
      if (label.value > LowMask(BitFieldWidth(field))) {
        return BitFieldError{"value " + UnsignedText(label.value) + " (" + label.name + ") of " +
                             FieldTitle(field) + " is beyond its " +
                             DecimalText(BitFieldWidth(field)) + " bits"};
      }
    }
  }
  layout.name_ = std::move(name);
  layout.fields_ = std::move(fields);
  // Bits of the reset value above the register's width are dropped.
  if (reset_value) layout.reset_value_ = *reset_value & LowMask(width);
  layout.width_ = width;
  layout.names_ = names;
  return layout;
}

const BitField* RegisterLayout::FieldAt(int bit) const {
  if (bit < 0 || bit >= kMaxRegisterBits) return nullptr;
  const std::int8_t index = field_of_bit_[static_cast<std::size_t>(bit)];
  return index < 0 ? nullptr : &fields_[static_cast<std::size_t>(index)];
}

std::string BitFieldShownName(const RegisterLayout& layout, const BitField& field) {
  for (const BitField& other : layout.fields()) {
    // The match is by address, so `field` must be an element of layout.fields(). When another
    // field shares its name, ignoring case, the range is added, as in "EN (4)".
    if (&other != &field && EqualsIgnoringCase(other.name, field.name)) {
      return field.name + " (" + BitRangeText(field.bits) + ")";
    }
  }
  return field.name;
}

std::string BitFieldTooltip(const RegisterLayout& layout, int bit, std::uint64_t bits) {
  const BitField* field = layout.FieldAt(bit);
  if (field == nullptr) return {};
  const bool one = field->bits.high == field->bits.low;
  std::string text = field->name + (one ? ", bit " : ", bits ") + BitRangeText(field->bits);
  text += "\nvalue: 0x" + BitFieldHex(*field, bits) + " = " +
          UnsignedText(BitFieldUnsigned(*field, bits));
  if (const std::string_view label = BitFieldEnum(*field, bits); !label.empty()) {
    text += " (" + std::string(label) + ")";
  }
  const std::string description = CollapseBlanks(field->description);
  // The description is added only while one byte for the newline and some text still fit. It is
  // then cut to the bytes left, so name, value and description stay within kTooltipLimit.
  if (!description.empty() && text.size() + 1 < kTooltipLimit) {
    text += '\n' + CutBytes(description, kTooltipLimit - text.size() - 1);
  }
  return CutBytes(text, kTooltipLimit);  // a long name or label alone may pass the limit
}

BitFieldCells BitFieldRowTexts(const BitField& field, std::uint64_t bits) {
  // The cells are range, hex, unsigned decimal, value name and description on one line. Here the
  // description is not cut, unlike in the text table.
  return {BitRangeText(field.bits), "0x" + BitFieldHex(field, bits),
          UnsignedText(BitFieldUnsigned(field, bits)), std::string(BitFieldEnum(field, bits)),
          CollapseBlanks(field.description)};
}

void BitFieldsText::operator()(TextOut& to) const {
  std::string& out = to.String();
  struct Row {
    std::string name;
    std::string bits_text;
    std::string hex;
    std::string decimal;
    std::string label;
    std::string description;
  };
  std::vector<Row> rows;
  std::size_t widths[5] = {0, 0, 0, 0, 0};
  // The first pass builds every row and measures each column; the second pass writes them, so
  // every column is as wide as its widest cell plus two spaces.
  for (const BitField& field : layout.fields()) {
    // Names, labels and descriptions are the file's text: escaped, and measured so.
    Row row{
        TextOf(EscapedText{field.name}),
        BitRangeText(field.bits),
        "0x" + BitFieldHex(field, bits),
        UnsignedText(BitFieldUnsigned(field, bits)),
        TextOf(EscapedText{BitFieldEnum(field, bits)}),
        TextOf(EscapedText{CutCharacters(CollapseBlanks(field.description), kShortDescription)})};
    // Name and label may hold UTF-8 and are measured in characters. Range, hex and decimal are
    // plain ASCII, so their byte size is their width.
    widths[0] = std::max(widths[0], CharacterCount(row.name));
    widths[1] = std::max(widths[1], row.bits_text.size());
    widths[2] = std::max(widths[2], row.hex.size());
    widths[3] = std::max(widths[3], row.decimal.size());
    widths[4] = std::max(widths[4], CharacterCount(row.label));
    rows.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const std::size_t start = out.size();
    out += "  ";
    AppendPadded(out, row.name, widths[0] + 2);
    AppendPadded(out, row.bits_text, widths[1] + 2);
    AppendPadded(out, row.hex, widths[2] + 2);
    out.append(widths[3] - row.decimal.size(), ' ');  // numbers line up on the right
    out += row.decimal;
    out += "  ";
    if (widths[4] > 0) AppendPadded(out, row.label, widths[4] + 2);  // no column without names
    // The description is the last column and is not padded. Spaces left by empty cells are
    // stripped before the newline.
    out += row.description;
    while (out.size() > start && out.back() == ' ') out.pop_back();
    out += '\n';
  }
}

void BitFieldsJson::operator()(TextOut& to) const {
  std::string& out = to.String();
  out += '[';
  bool first = true;
  for (const BitField& field : layout.fields()) {
    if (!first) out += ',';
    first = false;
    out += "{\"name\":";
    Append(out, JsonString{field.name});
    // The bits are always written as "HI:LO", even for one bit, unlike BitRangeText's single
    // number.
    out += ",\"bits\":\"" + DecimalText(field.bits.high) + ":" + DecimalText(field.bits.low) + "\"";
    out += ",\"unsigned\":" + UnsignedText(BitFieldUnsigned(field, bits));
    // Both readings are given. A 4-bit field holding 0b1010 has "unsigned":10 and "signed":-6.
    out += ",\"signed\":" + DecimalText(BitFieldSigned(field, bits));
    out += ",\"hex\":\"" + BitFieldHex(field, bits) + "\"";
    out += ",\"enum\":";
    if (const std::string_view label = BitFieldEnum(field, bits); !label.empty()) {
      Append(out, JsonString{label});
    } else {
      // An empty value name is written as JSON null, not as an empty string; an empty description
      // below is treated the same way.
      out += "null";
    }
    out += ",\"description\":";
    if (const std::string description = CollapseBlanks(field.description); !description.empty()) {
      Append(out, JsonString{description});
    } else {
      out += "null";
    }
    out += '}';
  }
  out += ']';
}

}  // namespace bitlens
