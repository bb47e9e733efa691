// Fuzzes the SVD reader with any text as a file, and checks:
// - every refusal names the file, with a place inside the text when it has one;
// - a refusal and each line of the list show every character of the file that text for people
//   escapes escaped, and each line of the list is one line of four items;
// - every register the list gives loads by its name, or is refused for a reason of its own,
//   never as unknown; a name the list does not give is refused as unknown;
// - a loaded layout carries the listed name and reset value, keeps its fields inside its width
//   without sharing a bit, and writes valid JSON and short tool tips.
// A crash, a leak, a hang (libFuzzer's -timeout) or one allocation of -malloc_limit_mb fails.
//
// Input: the text of the file, byte for byte.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "layout/bit_field.h"
#include "numbers/escaped_text.h"
#include "numbers/text_out.h"
#include "registers/svd_reader.h"
#include "tests/json_check.h"

namespace bitlens::fuzz {
namespace {

constexpr std::size_t kRegistersLoaded = 4;

struct Listed {
  std::string name;
  std::optional<std::uint64_t> reset_value;
  std::uint32_t size;
};

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

const Listed& FirstNamed(const std::vector<Listed>& listed, std::string_view name) {
  for (const Listed& entry : listed) {
    if (entry.name == name) return entry;
  }
  return listed.front();
}

void CheckError(const SvdError& error, std::size_t lines) {
  Require(StartsWith(error.message, "fuzz.svd:"), "a refusal does not name the file");
  Require(error.line <= lines, "a refusal is placed beyond the text's last line");
  Require((error.line == 0) == (error.column == 0), "a refusal has half a place");
  Require(TextOf(EscapedText{error.message}) == error.message, "a refusal shows a character raw");
}

// A line of the list is four items split by tabs, ending with '\n', and nothing else in it is
// a character that text for people escapes.
void CheckListLine(const SvdRegister& entry) {
  std::string line;
  AppendSvdRegisterLine(line, entry);
  Require(!line.empty() && line.back() == '\n', "a line of the list does not end its line");
  line.pop_back();
  Require(std::count(line.begin(), line.end(), '\t') == 3, "a line of the list has not 4 items");
  std::erase(line, '\t');
  Require(TextOf(EscapedText{line}) == line, "a line of the list shows a character raw");
}

void CheckLayout(const RegisterLayout& layout, const Listed& listed) {
  Require(layout.name() == listed.name, "a register loads under another name");
  Require(layout.width() == static_cast<int>(listed.size), "a register loads with another width");
  if (listed.reset_value) {
    Require(layout.reset_value() ==
                (*listed.reset_value &
                 (listed.size >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << listed.size) - 1U)),
            "a register loads with another reset value");
  } else {
    Require(!layout.reset_value(), "a register loads with a reset value the list lacks");
  }
  std::uint64_t covered = 0;
  for (const BitField& field : layout.fields()) {
    Require(field.bits.low >= 0 && field.bits.low <= field.bits.high &&
                field.bits.high < layout.width(),
            "a field lies outside its register");
    Require((covered & BitFieldMask(field)) == 0, "two fields share a bit");
    covered |= BitFieldMask(field);
    for (int bit = field.bits.low; bit <= field.bits.high; ++bit) {
      Require(layout.FieldAt(bit) == &field, "a bit is not held by its field");
    }
  }
  for (const std::uint64_t bits :
       {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{0xA5A5A5A5'5A5A5A5A}}) {
    std::string json;
    Append(json, BitFieldsJson{layout, bits});
    Require(json_check::IsJson(json), "the fields are not valid JSON");
    for (int bit = 0; bit < kMaxRegisterBits; ++bit) {
      Require(BitFieldTooltip(layout, bit, bits).size() <= 300, "a tool tip is too long");
    }
  }
}

}  // namespace
}  // namespace bitlens::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bitlens;
  using namespace bitlens::fuzz;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const SvdSource source = SvdSource::Text(xml, "fuzz.svd");
  // The refusal of an unknown name, told by how it starts: other messages quote the file's own
  // text, which may hold these words.
  const auto unknown_name = [](const SvdError& error) {
    return StartsWith(error.message, "fuzz.svd: no register is named ");
  };
  // Lines as XML counts them: LF, CR LF and a lone CR each end one.
  std::size_t lines = 1;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '\n' || (xml[i] == '\r' && (i + 1 == xml.size() || xml[i + 1] != '\n'))) ++lines;
  }

  std::vector<Listed> listed;
  const std::optional<SvdError> error = ListSvdRegisters(
      source,
      [&](const SvdRegister& entry) {
        CheckListLine(entry);
        if (listed.size() < kRegistersLoaded) {
          listed.push_back({std::string(entry.name), entry.reset_value, entry.size});
        }
        Require(entry.size >= 64 || !entry.reset_value || (*entry.reset_value >> entry.size) == 0,
                "a register is listed with a reset value beyond its size");
      },
      [&](const SvdRegister&, const SvdError& refused) { CheckError(refused, lines); });
  if (error) {
    CheckError(*error, lines);
    return 0;
  }
  for (const Listed& entry : listed) {
    // A name given twice loads its first register.
    if (&entry != &FirstNamed(listed, entry.name)) continue;
    // At the widest value every register of up to 64 bits loads; at 32 bits a wider one is
    // refused, naming the --width it needs.
    if (entry.size > 32 && entry.size <= 64) {
      const auto narrow = LoadSvdRegister(source, entry.name, 32, WidthHint::kOption);
      Require(std::holds_alternative<SvdError>(narrow) &&
                  std::get<SvdError>(narrow).message.find("--width") != std::string::npos,
              "a register wider than 32 bits is not refused at 32 with a --width hint");
    }
    const auto loaded = LoadSvdRegister(source, entry.name, kMaxRegisterBits);
    if (const auto* refused = std::get_if<SvdError>(&loaded)) {
      CheckError(*refused, lines);
      Require(!unknown_name(*refused), "a listed register is unknown by its name");
      continue;
    }
    CheckLayout(std::get<RegisterLayout>(loaded), entry);
  }
  const auto unknown = LoadSvdRegister(source, "no such register");
  Require(std::holds_alternative<SvdError>(unknown) && unknown_name(std::get<SvdError>(unknown)),
          "an unknown name was not refused as unknown");
  return 0;
}
