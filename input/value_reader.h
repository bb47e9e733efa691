#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numbers/fixed_point.h"

// A 32-bit value in any of the ways people write one: pasted into the window, given on the
// command line, or a line of a stream of values.
namespace bitlens {

// How a text was read.
enum class ValueForm {
  Hex,             // 0x1F, -0x1, 1Fh
  HexDisplayMode,  // bare hex digits, read in the window's Hex mode
  Binary,          // 0b101
  Octal,           // 0o17
  Decimal,         // 42, -1, 4294967295
  Float,           // 0.1, 1e-3, 3.14159f
  HexFloat,        // 0x1.8p+0
  Infinity,        // inf, -Infinity
  NaN,             // nan, -NaN
  HexBytes,        // CD CC CC 3D
  ByteArray,       // {0xCD, 0xCC, 0xCC, 0x3D} or [205, 204, 204, 61]
  EscapedString,   // "\xCD\xCC\xCC\x3D"
  FixedPoint,      // 1.5 read in a fixed-point format
};

inline constexpr ValueForm kAllValueForms[] = {
    ValueForm::Hex,        ValueForm::HexDisplayMode, ValueForm::Binary,
    ValueForm::Octal,      ValueForm::Decimal,        ValueForm::Float,
    ValueForm::HexFloat,   ValueForm::Infinity,       ValueForm::NaN,
    ValueForm::HexBytes,   ValueForm::ByteArray,      ValueForm::EscapedString,
    ValueForm::FixedPoint,
};

// Texts of the form, for help and messages; the manual and the README show each of them.
std::span<const std::string_view> ValueFormExamples(ValueForm form);

// A short fixed text for a person: "hex", "hex, as the display mode", "binary", "octal",
// "decimal", "float", "hex float", "infinity", "NaN", "four bytes, byte 0 first",
// "byte array, byte 0 first", "escaped string, byte 0 first", "fixed point".
std::string_view ValueFormName(ValueForm form);

// Why a text was refused.
enum class ValueRefusal {
  Empty,
  TooLong,
  NotUtf8,
  MoreThanOneLine,
  NotANumber,
  NoSuchDigit,
  SeparatorOutOfPlace,
  NoSuchSuffix,
  BeyondBits,
  BeyondSingle,
  TwoGroups,
  NotFourBytes,
  ByteBeyondRange,
  BeyondFixedRange,
};

// One short sentence without a full stop: "empty", "longer than 4096 bytes", "not UTF-8",
// "more than one line", "not a number", "no such digit", "a digit separator out of place",
// "no such suffix", "beyond 32 bits", "beyond a single's range", "two groups: write
// 0xDEADBEEF, or four bytes", "not four bytes", "a byte beyond 255", "beyond the fixed-point
// format's range" (RefusalText adds the range itself).
std::string_view RefusalReason(ValueRefusal refusal);

// Where RefusalText puts the range of a fixed-point format.
enum class RangeAfter {
  kParentheses,  // in a message whose reason already follows a colon: "cannot read "x": ..."
  kColon,        // where the reason stands alone, as a note
};

// RefusalReason(refusal), and for BeyondFixedRange the range of `format` (FixedRangeText)
// after it: "beyond the fixed-point format's range (0 to 255.999999940395355224609375)", or
// with kColon "beyond the fixed-point format's range: 0 to 255.999999940395355224609375".
std::string RefusalText(ValueRefusal refusal, const std::optional<FixedFormat>& format,
                        RangeAfter after = RangeAfter::kParentheses);

// The longest text ReadValue takes, in bytes.
inline constexpr std::size_t kMaxValueTextBytes = 4096;

// How a string of digits alone (no prefix, suffix, point or sign) reads.
enum class BareDigits { Decimal, Hex };

struct ValueReadOptions {
  BareDigits bare_digits = BareDigits::Decimal;
  // A fixed-point format in which a plain decimal number (an optional sign, digits, an
  // optional point with digits; no exponent, no suffix) is read, as the step nearest to it.
  std::optional<FixedFormat> fixed_format = std::nullopt;
};

struct ValueRead {
  std::uint32_t bits = 0;               // 0 when refused
  ValueForm form = ValueForm::Decimal;  // meaningful when read
  std::optional<ValueRefusal> refusal;  // set when refused
  // Read in a fixed-point format and between two of its steps: the bits are the nearer step.
  bool rounded = false;
  // Read with a "-" before the number: its bits are then a whole number's two's complement,
  // or a float's with the sign set.
  bool negative = false;

  explicit operator bool() const { return !refusal.has_value(); }
};

// Reads one value from UTF-8 text.
//
// Cleaning: blanks around the text are ignored (space, tab, CR, LF, VT, FF, U+00A0, U+2007,
// U+202F), and invisible format characters are dropped wherever they stand (U+00AD,
// U+200B..U+200F, U+202A..U+202E, U+2060..U+2064, U+2066..U+2069, U+FEFF). A text longer than
// kMaxValueTextBytes, ill-formed UTF-8, or a line break left inside (CR, LF, VT, FF, U+0085,
// U+2028, U+2029) is refused.
//
// Numbers take an optional "+" or "-". Whole numbers: "0x"/"0X" hex, "0b"/"0B" binary,
// "0o"/"0O" octal, or decimal (a leading 0 is no octal); or hex digits starting with a decimal
// digit and ending in "h"/"H" ("0FFh"). A single "_" or "'" may stand between two digits. A C
// suffix may follow: u, l, ul, lu, ll, ull, llu in either case, ll never mixed. The value, not
// the digit count, must fit: 0..FFFFFFFF, or for a negative one of any base a magnitude up to
// 2^31, stored as two's complement. Floats: decimal floats (a point or an exponent, optional
// "f"/"F"), C hex floats ("0x1.8p+0", "p" required, optional "f"), "inf", "infinity" and
// "nan" in any case; correctly rounded to single precision (ties to even), a nonzero too small
// giving zero of its sign, one that rounds beyond the largest finite single refused; NaNs are
// the quiet NaN of their sign.
//
// Four bytes, byte 0 first: four two-digit hex tokens separated by one blank, ":" or "-" each;
// four numbers (0x hex or decimal, 0..255) in "{}" or "[]", separated by commas with optional
// blanks (and an optional trailing comma); four "\xHH" escapes, optionally in double quotes.
//
// With a fixed-point format, a plain decimal number ("1.5", "-1", "0.1", "+.5", "2.") is read
// in it, as ValueForm::FixedPoint: the step nearest to the number, ties to the even step,
// exactly for digits of any length, `rounded` set when the number lies between two steps; a
// number beyond the format's range is refused (BeyondFixedRange), even when its nearest step
// lies in it. Every other form keeps its meaning: "1e3", "1.5f", "10u", "0x10", "inf".
//
// With BareDigits::Hex, a text of hex digits alone (separators allowed) is hex even where it
// could start a prefix ("0B01" is B01). Never allocates; the refused text gives bits 0.
ValueRead ReadValue(std::string_view text, const ValueReadOptions& options = {});

}  // namespace bitlens
