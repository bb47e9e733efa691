#include "numbers/quoted_argument.h"

#include "numbers/escaped_text.h"

namespace bitlens {

std::string QuotedArgument(std::string_view text, std::size_t limit) {
  std::string quoted = "\"";
  std::size_t shown = 0;
  std::size_t i = 0;
  for (; i < text.size() && shown < limit; ++shown) {
    if (text[i] == '"' || text[i] == '\\') {
      // Within the quotes, so that the text can be told from its escapes and its end.
      quoted += '\\';
      quoted += text[i++];
    } else {
      i += AppendShownCharacter(quoted, text.substr(i));
    }
  }
  quoted += '"';
  if (i < text.size()) quoted += "...";
  return quoted;
}

}  // namespace bitlens
