// The manual and the README say what the program does: every JSON key it writes, nested ones
// included, every form of value it reads and every copy format it writes.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "input/value_reader.h"
#include "layout/bit_field.h"
#include "numbers/fixed_point.h"
#include "numbers/text_out.h"
#include "readings/copy_format.h"
#include "readings/readings_report.h"

namespace bitlens {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The manual's roff source as it reads: "\-" is a minus, "\e" and "\\" a backslash, "\(aq" an
// apostrophe, "\(dq" a quote, and font changes and "\&" leave nothing.
std::string RoffAsText(std::string_view roff) {
  std::string text;
  for (std::size_t i = 0; i < roff.size(); ++i) {
    if (roff[i] != '\\' || i + 1 == roff.size()) {
      text += roff[i];
      continue;
    }
    const char escape = roff[++i];
    if (escape == '-') {
      text += '-';
    } else if (escape == 'e' || escape == '\\') {
      text += '\\';
    } else if (escape == '(' && roff.substr(i + 1, 2) == "aq") {
      text += '\'';
      i += 2;
    } else if (escape == '(' && roff.substr(i + 1, 2) == "dq") {
      text += '"';
      i += 2;
    } else if (escape == 'f') {
      ++i;  // one-letter font name
    } else if (escape != '&') {
      text += '\\';
      text += escape;
    }
  }
  return text;
}

struct Documents {
  std::string manual = RoffAsText(ReadFile(BITLENS_SOURCE_DIR "/data/bitlens.1"));
  std::string readme = ReadFile(BITLENS_SOURCE_DIR "/README.md");
};

void CollectKeys(const nlohmann::json& value, std::set<std::string>& keys) {
  if (value.is_object()) {
    for (const auto& item : value.items()) {
      keys.insert(item.key());
      CollectKeys(item.value(), keys);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) CollectKeys(element, keys);
  }
}

TEST(DocsTest, NameEveryJsonKey) {
  const Documents documents;
  ASSERT_FALSE(documents.manual.empty());
  ASSERT_FALSE(documents.readme.empty());
  std::set<std::string> keys;
  // The optional readings too: a fixed-point format and bit fields.
  const auto layout =
      RegisterLayout::Make("demo", {BitField{"MODE", {1, 0}, "Port mode", {{1, "output"}}}});
  ASSERT_TRUE(std::holds_alternative<RegisterLayout>(layout));
  // A number and a NaN, so that readings of either kind are there.
  for (const std::uint32_t bits : {0x3F800000U, 0xFFC00001U}) {
    for (const ReadingInput& input :
         {ReadingInput{bits}, ReadingInput{bits, kQ16_16, &std::get<RegisterLayout>(layout)}}) {
      std::string line;
      Append(line, ReadingsJson{input});
      CollectKeys(nlohmann::json::parse(line), keys);
    }
  }
  // The readings of the other widths: a double's, the 8-bit floats', a width's sign extension.
  // Their fixed-point keys are named for the width's formats, which the documents give by
  // their pattern.
  for (const int width : {8, 12, 16, 24, 64}) {
    std::string line;
    Append(line, ReadingsJson{ReadingInput(0x3F, width)});
    nlohmann::json readings = nlohmann::json::parse(line);
    readings.erase("fixed");
    CollectKeys(readings, keys);
  }
  for (const char* pattern : {"q{N-1}", "q{N/2}_{N/2}", "uq{N/2}_{N/2}"}) {
    EXPECT_NE(documents.manual.find(pattern), std::string::npos) << "the manual lacks " << pattern;
    EXPECT_NE(documents.readme.find("`" + std::string(pattern) + "`"), std::string::npos)
        << "the README lacks " << pattern;
  }
  for (const std::string& key : keys) {
    EXPECT_NE(documents.manual.find(key), std::string::npos) << "the manual lacks " << key;
    EXPECT_NE(documents.readme.find("`" + key + "`"), std::string::npos)
        << "the README lacks " << key;
  }
}

TEST(DocsTest, ShowEveryValueForm) {
  const Documents documents;
  for (const ValueForm form : kAllValueForms) {
    for (const std::string_view example : ValueFormExamples(form)) {
      EXPECT_NE(documents.manual.find(example), std::string::npos)
          << "the manual lacks " << example << " (" << ValueFormName(form) << ")";
      EXPECT_NE(documents.readme.find(example), std::string::npos)
          << "the README lacks " << example << " (" << ValueFormName(form) << ")";
    }
  }
}

// The manual names each format in bold within --format's entry (".B c-float" or ".BR unsigned ,");
// the README as code.
TEST(DocsTest, NameEveryCopyFormat) {
  const Documents documents;
  const std::size_t entry = documents.manual.find(".BI --format");
  ASSERT_NE(entry, std::string::npos) << "the manual lacks --format";
  const std::string_view formats =
      std::string_view(documents.manual).substr(entry, documents.manual.find("\n.TP", entry) - entry);
  for (const CopyFormatInfo& info : AllCopyFormats()) {
    const std::string name(info.name);
    EXPECT_TRUE(formats.find("\n.B " + name + "\n") != std::string_view::npos ||
                formats.find("\n.BR " + name + " ") != std::string_view::npos)
        << "the manual's --format lacks " << name;
    EXPECT_NE(documents.readme.find("`" + name + "`"), std::string::npos)
        << "the README lacks " << name;
  }
}

}  // namespace
}  // namespace bitlens
