#include "numbers/text_out.h"

#include <gtest/gtest.h>

#include <string>

namespace bitlens {
namespace {

// Every way of putting, many times over so that the room fills and flushes mid-piece: the
// string must read as if each piece had been appended to it in turn.
TEST(TextOutTest, ReadsAsThePiecesAppendedInTurn) {
  std::string written = "start:";
  std::string expected = written;
  {
    TextOut out(written);
    for (int n = 0; n < 500; ++n) {
      out.Put("ab");
      out.Put('c');
      out.Put(std::string_view("def"));
      out.PutNumber(-n);
      out.Write(3, [](TextCursor& to) {
        to.Put('x');
        to.Put("yz");
      });
      out.PutWith(2, [](char* at) {
        at[0] = '!';
        return at + 1;
      });
      out.String() += '|';  // a writer of its own, between the puts
      expected += "abcdef" + std::to_string(-n) + "xyz!|";
    }
  }
  EXPECT_EQ(written, expected);
}

TEST(TextOutTest, PutsATextLongerThanItsRoom) {
  const std::string long_text(3 * TextOut::kRoom + 5, 'q');
  std::string written;
  {
    TextOut out(written);
    out.Put('<');
    out.Put(long_text);
    out.Put('>');
  }
  EXPECT_EQ(written, "<" + long_text + ">");
}

}  // namespace
}  // namespace bitlens
