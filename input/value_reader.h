#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numbers/fixed_point.h"

// A value of 1 to 64 bits (32 unless told) in any of the ways people write one: pasted into the
// window, given on the command line, or a line of a stream of values.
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
  BeyondFloatRange,
  TwoGroups,
  WrongByteCount,
  ByteBeyondRange,
  BeyondFixedRange,
  NoBytesOfWidth,
  NoFloatOfWidth,
  NoFixedPointOfWidth,
};

// The widths a value may have, in bits.
inline constexpr int kMinValueWidth = 1;
inline constexpr int kMaxValueWidth = 64;

// One short sentence without a full stop, for a value of `width` bits: "empty", "longer than
// 4096 bytes", "not UTF-8", "more than one line", "not a number", "no such digit", "a digit
// separator out of place", "no such suffix", "beyond 32 bits", "beyond a single's range" ("a
// half's" at 16 bits, "a double's" at 64), "two groups: write 0xDEADBEEF, or four bytes" (at
// other widths "two groups: write one number, or eight bytes", without the bytes where the
// width is no whole bytes), "not four bytes" ("not one byte", "not two bytes" .. "not eight
// bytes"), "a byte beyond 255", "beyond the fixed-point format's range" (RefusalText adds the
// range itself), "12 bits are no whole bytes", "no float of 8 bits: give the bits", "no
// fixed-point format of 48 bits".
std::string RefusalReason(ValueRefusal refusal, int width = 32);

// Where RefusalText puts the range of a fixed-point format.
enum class RangeAfter {
  kParentheses,  // in a message whose reason already follows a colon: "cannot read "x": ..."
  kColon,        // where the reason stands alone, as a note
};

// RefusalReason(refusal, width), and for BeyondFixedRange the range of `format`
// (FixedRangeText) after it: "beyond the fixed-point format's range (0 to
// 255.999999940395355224609375)", or with kColon "beyond the fixed-point format's range: 0 to
// 255.999999940395355224609375".
std::string RefusalText(ValueRefusal refusal, const std::optional<FixedFormat>& format,
                        RangeAfter after = RangeAfter::kParentheses, int width = 32);

// The longest text ReadValue takes, in bytes.
inline constexpr std::size_t kMaxValueTextBytes = 4096;

// How a string of digits alone (no prefix, suffix, point or sign) reads.
enum class BareDigits { Decimal, Hex };

struct ValueReadOptions {
  BareDigits bare_digits = BareDigits::Decimal;
  // The value's width in bits, kMinValueWidth to kMaxValueWidth (clamped to them).
  int width = 32;
  // A fixed-point format in which a plain decimal number (an optional sign, digits, an
  // optional point with digits; no exponent, no suffix) is read, as the step nearest to it.
  // The format is of the width: of another, such a number is refused.
  std::optional<FixedFormat> fixed_format = std::nullopt;
};

struct ValueRead {
  std::uint64_t bits = 0;               // the width's bits, those above it 0; 0 when refused
  ValueForm form = ValueForm::Decimal;  // meaningful when read
  std::optional<ValueRefusal> refusal;  // set when refused
  // Read in a fixed-point format and between two of its steps: the bits are the nearer step.
  bool rounded = false;
  // Read with a "-" before the number: its bits are then a whole number's two's complement,
  // or a float's with the sign set.
  bool negative = false;
  // Refused as BeyondBits: the fewest bits that hold the whole number, or 0 when it is beyond
  // kMaxValueWidth bits too.
  int needed_width = 0;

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
// the digit count, must fit the width N: 0..2^N-1, or for a negative one of any base a
// magnitude up to 2^(N-1), stored as two's complement in N bits (at 32 bits 0..FFFFFFFF and
// down to -2^31); beyond, BeyondBits gives the width that would hold it in `needed_width`.
// Floats, at 16, 32 and 64 bits only (IEEE half, single and double): decimal floats (a point
// or an exponent, optional "f"/"F"), C hex floats ("0x1.8p+0", "p" required, optional "f"),
// "inf", "infinity" and "nan" in any case; correctly rounded to the width's precision (ties to
// even, a half straight from the decimal digits), a nonzero too small giving zero of its sign,
// one that rounds beyond the largest finite float refused; NaNs are the quiet NaN of their
// sign. At other widths a float is refused (NoFloatOfWidth).
//
// N/8 bytes, byte 0 first, at a width that is whole bytes (NoBytesOfWidth at others): two-digit
// hex tokens separated by one blank, ":" or "-" each (two or more of them: one byte alone is a
// number, and two joined by a hyphen are one first where they read as one, as "1e-10");
// numbers (0x hex or decimal, 0..255) in "{}" or "[]", separated by commas with optional
// blanks (and an optional trailing comma); "\xHH" escapes, optionally in double quotes.
//
// With a fixed-point format, a plain decimal number ("1.5", "-1", "0.1", "+.5", "2.") is read
// in it, as ValueForm::FixedPoint: the step nearest to the number, ties to the even step,
// exactly for digits of any length, `rounded` set when the number lies between two steps; a
// number beyond the format's range is refused (BeyondFixedRange), even when its nearest step
// lies in it. A format of another width than the value's refuses such a number
// (NoFixedPointOfWidth). Every other form keeps its meaning: "1e3", "1.5f", "10u", "0x10", "inf".
//
// With BareDigits::Hex, a text of hex digits alone (separators allowed) is hex even where it
// could start a prefix ("0B01" is B01). Never allocates; the refused text gives bits 0.
ValueRead ReadValue(std::string_view text, const ValueReadOptions& options = {});

}  // namespace bitlens
