#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text a person gave, quoted in a one-line message.
namespace bitlens {

// How many characters of a refused text a message quotes.
inline constexpr std::size_t kMessageCut = 60;

// The text quoted for a one-line message: each character as AppendShownCharacter shows it
// (escaping what a terminal would not show as it is, as \u{200B} or \xFF), but a quote and a
// backslash with a backslash before them. At most `limit` characters of the text are shown, an
// escape counting as one, then "..." when more remain.
std::string QuotedArgument(std::string_view text, std::size_t limit);

}  // namespace bitlens
