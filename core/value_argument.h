#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text a person gave, quoted in a one-line message.
namespace bitlens {

// How many characters of a refused text a message quotes.
inline constexpr std::size_t kMessageCut = 60;

// The text quoted for a one-line message: printable ASCII and well-formed UTF-8 as they are,
// a quote and a backslash with a backslash before them, invisible and direction-changing
// characters (U+00AD, U+200B..U+200F, U+202A..U+202E, U+2060..U+2064, U+2066..U+2069, U+FEFF)
// as \uXXXX, any other byte as \xHH. At most `limit` characters of the text are shown, then
// "..." when more remain.
std::string QuotedArgument(std::string_view text, std::size_t limit);

}  // namespace bitlens
