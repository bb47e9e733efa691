#include "numbers/json_text.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/text_out.h"
#include "tests/json_check.h"

namespace bitlens {
namespace {

std::string Json(std::string_view text) {
  std::string out;
  Append(out, JsonString{text});
  return out;
}

TEST(JsonStringTest, EscapesWhatJsonForbidsAndKeepsUtf8) {
  struct Row {
    std::string text;
    const char* json;
  };
  const Row rows[] = {
      {"", R"("")"},
      {"plain 1.5E-05", R"("plain 1.5E-05")"},
      {"a\"b\\c/", R"("a\"b\\c/")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001f\x7F\""},
      // Windows-1252's high half as UTF-8: the euro sign, a C1 control, y with diaeresis
      {"\xE2\x82\xAC\xC2\x81\xC3\xBF", "\"\xE2\x82\xAC\xC2\x81\xC3\xBF\""},
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      // Ill-formed UTF-8, byte by byte: a stray continuation, a cut sequence, a surrogate,
      // an overlong slash
      {"\x80", R"("\ufffd")"},
      {"a\xE2\x82", R"("a\ufffd\ufffd")"},
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"\xC0\xAF", R"("\ufffd\ufffd")"},
  };
  for (const Row& row : rows) {
    const std::string json = Json(row.text);
    EXPECT_EQ(json, row.json);
    EXPECT_TRUE(json_check::IsJson(json)) << json;
  }
}

TEST(JsonStringTest, EveryByteAloneAndInPairsGivesValidJson) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string text = {static_cast<char>(first), static_cast<char>(second)};
      const std::string json = Json(text);
      ASSERT_TRUE(json_check::IsJson(json)) << first << " " << second << ": " << json;
    }
  }
}

TEST(JsonStringTest, OfBytesWritesAnIllFormedByteAsItsValue) {
  struct Row {
    std::string text;
    const char* json;
  };
  const Row rows[] = {
      {"1\x80\xFF", R"("1\u0080\u00ff")"},
      {"a\xE2\x82", R"("a\u00e2\u0082")"},
      // Well-formed UTF-8 and the escapes by name are as JsonString writes them.
      {"\xE2\x82\xAC\t\"", "\"\xE2\x82\xAC\\t\\\"\""},
  };
  for (const Row& row : rows) {
    std::string json;
    Append(json, JsonStringOfBytes{row.text});
    EXPECT_EQ(json, row.json);
    EXPECT_TRUE(json_check::IsJson(json)) << json;
  }
}

}  // namespace
}  // namespace bitlens
