#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 32-bit value as a person writes it on a command line or in a stream of values.
namespace bitlens {

// One example of each form ReadValueArgument takes, for a message that refuses a value.
inline constexpr std::string_view kValueForms =
    "0x3F800000, 0b1011, -1, 4294967295, 1.5, -0.0, 1e-3, 3.14159f, inf, -nan";

// Reads a value in one of these forms, with blanks (space, tab, CR, LF, VT, FF) around it:
// "0x" or "0X" and 1 to 8 hex digits of either case, the bit pattern; "0b" or "0B" and 1 to
// 32 binary digits, the bit pattern; decimal digits with an optional "-", a whole number from
// -2147483648 to 4294967295, negative ones as two's complement; decimal digits with at most one
// "." (a digit at least) and a point or an exponent ("e" or "E", an optional sign, digits),
// optionally "-" in front and "f" or "F" behind, correctly rounded to single precision (ties to
// even; too small for a nonzero single gives zero of the text's sign); "inf", "infinity" or
// "nan" in any case with an optional "-", the NaNs as the quiet NaN of that sign. Gives nothing
// for any other text and for a value beyond its form's range (nine hex digits, a whole number
// beyond the range, a float that rounds beyond the largest finite single).
std::optional<std::uint32_t> ReadValueArgument(std::string_view text);

// How many characters of a refused text a message quotes.
inline constexpr std::size_t kMessageCut = 60;

// The text quoted for a one-line message: printable ASCII and well-formed UTF-8 as they are,
// a quote and a backslash with a backslash before them, invisible and direction-changing
// characters (U+00AD, U+200B..U+200F, U+202A..U+202E, U+2060..U+2064, U+2066..U+2069, U+FEFF)
// as \uXXXX, any other byte as \xHH. At most `limit` characters of the text are shown, then
// "..." when more remain.
std::string QuotedArgument(std::string_view text, std::size_t limit);

}  // namespace bitlens
