#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text a person gave, quoted in a one-line message.
namespace bitlens {

// How many characters of a refused text a message quotes.
inline constexpr std::size_t kMessageCut = 60;

// How many characters a message quotes of a text that is one part among others (a file's item,
// a name, a bit range), before it goes on to say what was wanted: fewer than kMessageCut, so the
// line keeps room for that.
inline constexpr std::size_t kQuotedPartCut = 40;

// The text quoted for a one-line message: each character as PutShownCharacter shows it
// (escaping what a terminal would not show as it is, as \u{200B} or \xFF), but a quote and a
// backslash with a backslash before them. At most `limit` characters of the text are shown, an
// escape counting as one, then "..." when more remain.
std::string QuotedArgument(std::string_view text, std::size_t limit);

}  // namespace bitlens
