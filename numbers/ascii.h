#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Blanks and letter case as the readers of names and values take them: ASCII only, so that
// no text reads differently under another locale.
namespace bitlens {

// Space, tab, CR, LF, VT and FF: the blanks a value or a name may have around it.
constexpr bool IsAsciiWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Space and tab only: the blanks that may stand within a line of numbers.
constexpr bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// `text` without the blanks (IsAsciiWhitespace) around it.
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsAsciiWhitespace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiWhitespace(text.back())) text.remove_suffix(1);
  return text;
}

// `c` with an ASCII capital made small; any other byte as it is.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// `text` with every ASCII capital made small.
inline std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

// Whether two texts are the same but for the case of ASCII letters: two names, either of which
// may have capitals.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Whether `text`, in any case, is `lower`, a word known to be lower case ("INF" and "Inf" are
// "inf"; nothing is "Inf"). Only `text` is folded.
constexpr bool MatchesLowerCase(std::string_view text, std::string_view lower) {
  return std::equal(text.begin(), text.end(), lower.begin(), lower.end(),
                    [](char c, char l) { return AsciiLower(c) == l; });
}

}  // namespace bitlens
