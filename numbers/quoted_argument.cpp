#include "numbers/quoted_argument.h"

#include "numbers/escaped_text.h"
#include "numbers/text_out.h"

namespace bitlens {

namespace {

struct Quoted {
  std::string_view text;
  std::size_t limit;

  void operator()(TextOut& out) const {
    out.Put('"');
    std::size_t shown = 0;
    std::size_t i = 0;
    for (; i < text.size() && shown < limit; ++shown) {
      if (text[i] == '"' || text[i] == '\\') {
        // Within the quotes, so that the text can be told from its escapes and its end.
        out.Put('\\');
        out.Put(text[i++]);
      } else {
        i += PutShownCharacter(out, text.substr(i));
      }
    }
    out.Put('"');
    if (i < text.size()) out.Put("...");
  }
};

}  // namespace

std::string QuotedArgument(std::string_view text, std::size_t limit) {
  return TextOf(Quoted{text, limit});
}

}  // namespace bitlens
