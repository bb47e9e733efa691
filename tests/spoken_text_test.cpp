/*
 * Tests the spoken descriptions of a 32-bit pattern: first the helpers that put numbers, powers of
 * two and hex into words, then whole descriptions of floats, values, bits, bytes, words, commands
 * and display modes. Fault holds the rules every description keeps: a length limit, a closing full
 * stop, no caret, 0x or e exponent, no digit run past 12, and hex spelled digit by digit. A test
 * of Fault itself guards those rules. ExpectAllSpeakable runs Fault over each text AllDescriptions
 * builds for a pattern, fed by named float categories and a strided sweep.
 */
#include "presentation/spoken_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "numbers/float_anatomy.h"
#include "numbers/text_out.h"
#include "readings/reading_table.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

// --- The building blocks ---

TEST(SpokenNumberTest, WritesSignsAndExponentsInWordsAndCutsLongRuns) {
  struct Row {
    std::string text;
    const char* spoken;
  };
  // A long number keeps its leading digits and counts the rest: "0.100000001490116" keeps
  // 100000001 and says the six left over, 490116, as "and 6 more digits". When a small number's
  // leading zeros would make the run too long, it moves into a power of ten instead.
  const Row rows[] = {
      {"1e-45", "1 times 10 to the power minus 45"},
      {"6e-08", "6 times 10 to the power minus 8"},
      {"3.4028235e+38", "3.4028235 times 10 to the power 38"},
      {"-1.5", "minus 1.5"},
      {"4294967295", "4294967295"},
      {"123456789.125", "123456789.125"},  // 12 digits: whole
      {"0.100000001490116", "0.100000001 and 6 more digits"},
      {"0.0001869", "0.0001869"},
      {"0.000123456789012", "0.000123456789 and 3 more digits"},
      {"0.0000123456789012", "1.23456789 and 3 more digits, times 10 to the power minus 5"},
      {"1.17549421069244E-38", "1.17549421 and 6 more digits, times 10 to the power minus 38"},
      {"-3.40282346638529E+38", "minus 3.40282346 and 6 more digits, times 10 to the power 38"},
      {TextOf(ExactFloatText{0x7F7FFFFF}),
       "3.40282346 and 30 more digits, times 10 to the power 38"},
      {TextOf(ExactFloatText{0x00000001}),
       "1.40129846 and 96 more digits, times 10 to the power minus 45"},
      {"123456789012345", "1.23456789 and 6 more digits, times 10 to the power 14"},
      {"INF", "infinity"},
      {"-INF", "minus infinity"},
      {"NAN", "not a number"},
      {"-NAN", "negative not a number"},
      {"-0", "minus 0"},
      {"12abc", "12abc"},  // not a number: as it is
  };
  // Streaming the input text makes a failing row name the number it was given.
  for (const Row& row : rows) EXPECT_EQ(SpokenNumber(row.text), row.spoken) << row.text;
}

TEST(SpokenPowerTest, SaysThePowerInWords) {
  EXPECT_EQ(SpokenPower(-4), "2 to the power minus 4");
  EXPECT_EQ(SpokenPower(4), "2 to the power 4");
  // Each hex digit becomes a word of its own, which is the form Fault's hex check demands.
  EXPECT_EQ(SpokenHex("3DCCCCCD"), "hex 3 D C C C C C D");
}

// --- Whole descriptions ---

// The readings a description says are the table's rows, each in a place of its own: two rows in
// one place would be said in the table's order, not the one meant.
TEST(SpokenTextTest, EachReadingSaidHasAPlaceOfItsOwn) {
  // Both speech outputs are checked on their own, since one reading may appear in one output and
  // not the other.
  for (const Output speech : {Output::ValueSpeech, Output::FloatSpeech}) {
    std::vector<int> places;
    for (const Reading& reading : Readings()) {
      if (!Has(reading.outputs, speech)) continue;
      EXPECT_TRUE(!reading.spoken.phrase.empty() || reading.spoken.text != nullptr)
          << reading.label << " is said with neither a phrase nor a text of its own";
      // Comparing against every place seen so far fails on any duplicate, including a duplicate of
      // a place already reported.
      for (const int place : places) EXPECT_NE(place, reading.spoken.place) << reading.label;
      places.push_back(reading.spoken.place);
    }
    // Without this the loop would pass trivially for an output that says no readings at all.
    EXPECT_FALSE(places.empty());
  }
}

TEST(SpokenTextTest, PutsTheMostImportantReadingFirst) {
  struct Row {
    std::string spoken;
    const char* start;
  };
  // Only each description's start is compared, so readings said after it can change without
  // breaking these rows; the order of what comes first is what is pinned.
  const Row rows[] = {
      {SpokenFloat(0x3DCCCCCD),
       "Float 0.100000001 and 6 more digits. Shortest 0.1. Normal, "
       "sign plus. Exponent 2 to the power minus 4. Exactly "},
      {SpokenFloat(0x00000001),
       "Float 1.40129846 and 6 more digits, times 10 to the power "
       "minus 45. Shortest 1 times 10 to the power minus 45. Subnormal"},
      {SpokenFloat(0xFFC00001),
       "Float negative not a number. Quiet NaN, sign minus. Payload "
       "hex 0 0 0 0 0 1."},
      {SpokenValue(0x3DCCCCCD, DisplayMode::Hex),
       "32 bit value hex 3 D C C C C C D. Also unsigned 1036831949, signed 1036831949. Float "},
      {SpokenValue(0xFFFFFFFE, DisplayMode::DecimalSigned),
       "32 bit value minus 2. Also hex F F F F F F F E, unsigned 4294967294."},
      {SpokenBit(4, 0x10),
       "Bit 4 is 1. Weight 2 to the power 4, which is 16. Float fraction "
       "bit 4. In byte 0 and the low word."},
      {SpokenBit(30, 0),
       "Bit 30 is 0. Weight 2 to the power 30, which is 1073741824. Float "
       "exponent bit 7."},
      {SpokenByte(0x3DCCCCCD, 0), "Byte 0, hex C D, unsigned 205, signed minus 51. Character Í."},
      {SpokenByte(0x00000A00, 1),
       "Byte 1, hex 0 A, unsigned 10, signed 10. Control character "
       "hex 0 A. Bits 15 to 8."},
      {SpokenWord(0x3C000000, 1), "High word, hex 3 C 0 0, unsigned 15360, signed 15360. Half 1."},
      {SpokenCommand(Command::ReverseEndian, 0x12345678, DisplayMode::Hex),
       "Reverse Endian: hex 1 2 3 4 5 6 7 8 becomes hex 7 8 5 6 3 4 1 2."},
      {SpokenCommand(Command::ShiftLeft, 0, DisplayMode::DecimalSigned), "Shift left: 0 stays 0."},
      {SpokenCommand(Command::LoadNegativeInfinity, 1, DisplayMode::DecimalUnsigned),
       "Minus infinity: 1 becomes 4286578688."},
      {SpokenBitsText(0x80000001), "Bits, bit 31 first, byte 3: 1 0 0 0 0 0 0 0, byte 2: "},
      {SpokenAscii(0x2E612041), "Ascii, 4 characters, byte 0 first: capital A, space, a, period."},
      {SpokenAscii(0x41424300), "Ascii, no characters: byte 0 is zero."},
      {SpokenMode(DisplayMode::Hex, 0x3DCCCCCD),
       "Hex, the fields would show in hex. Value 3 D C C C C C D. Words, high first, 3 D C C, "
       "and C C C D. Bytes, byte 3 first, 3 D, C C, C C, C D."},
      {SpokenMode(DisplayMode::DecimalSigned, 0x3DCCCCCD),
       "Decimal signed, the fields would show. Value 1036831949. Words, high first, 15820, and "
       "minus 13107. Bytes, byte 3 first, 61, minus 52, minus 52, minus 51."},
  };
  for (const Row& row : rows) EXPECT_TRUE(row.spoken.starts_with(row.start)) << row.spoken;
}

// --- What every description keeps to ---

// Why the text would be spoken badly or be too long; empty when it is fine.
std::string Fault(std::string_view text) {
  // Empty is checked first, so the later checks never run on a text with nothing in it.
  if (text.empty()) return "empty";
  // A text of exactly kMaxSpokenLength characters passes; one more fails, as the checker test does
  // with 300 letters and a stop.
  if (text.size() > kMaxSpokenLength) return "longer than " + std::to_string(kMaxSpokenLength);
  if (!text.ends_with('.')) return "no full stop at the end";
  if (text.find("..") != std::string_view::npos) return "two full stops";
  if (text.find('^') != std::string_view::npos) return "a caret";
  if (text.find("0x") != std::string_view::npos) return "a 0x prefix";
  // run counts consecutive digits and resets on any other character, so "123456789012" passes and
  // a thirteenth digit fails.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    run = digit ? run + 1 : 0;
    if (run > 12) return "a run of more than 12 digits";
    // An e or E counts only after a digit and before a digit or sign, so "1e-45" fails while words
    // such as "the" pass; i + 2 < size keeps the read inside the text.
    if (digit && i + 2 < text.size() && (text[i + 1] == 'e' || text[i + 1] == 'E')) {
      const char after = text[i + 2];
      if ((after >= '0' && after <= '9') || after == '-' || after == '+') return "an e exponent";
    }
  }
  // Hex digits are spelled one by one: no word mixes digits with A-F, nor holds two of A-F.
  std::size_t start = 0;
  // Words are split on space, comma, full stop and colon, the separators the descriptions put
  // between spelled hex digits.
  while (start < text.size()) {
    std::size_t end = text.find_first_of(" ,.:", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    bool has_digit = false;
    int hex_letters = 0;
    // An empty word, from two separators in a row, starts as not hex, so it never counts as a
    // fault.
    bool only_hex = !word.empty();
    for (const char c : word) {
      has_digit = has_digit || (c >= '0' && c <= '9');
      if (c >= 'A' && c <= 'F') ++hex_letters;
      only_hex = only_hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    }
    // "C D" passes as two single letters and "capital A" passes, but "CD", "0A" and "3DCCCCCD"
    // fail.
    if (only_hex && (hex_letters > 1 || (has_digit && hex_letters > 0))) {
      return "hex not spelled out: " + std::string(word);
    }
    // On the last word end equals the size, so start passes the size and the loop ends.
    start = end + 1;
  }
  return {};
}

// The checks below are only as good as Fault: it must find each fault it looks for.
TEST(SpokenTextTest, TheCheckerFindsEachFault) {
  // Each string trips a different check: "Exactly 0.1000000014901." has a 13-digit run, "Byte hex
  // 0A." mixes a digit with A, "In the low word.." has two stops.
  for (const char* bad :
       {"Weight 2^4.", "Float 1e-45.", "Float 1.5E+38.", "Value 3DCCCCCD.", "Byte hex 0A.",
        "Exactly 0.1000000014901.", "Value 0x41.", "No stop", "In the low word..", ""}) {
    EXPECT_NE(Fault(bad), "") << bad;
  }
  EXPECT_EQ(Fault(std::string(kMaxSpokenLength, 'a') + "."), "longer than 300");
  // The longest allowed digit run, single hex letters and a lone capital A must all pass, so the
  // checks do not overreach.
  EXPECT_EQ(Fault("Value hex 3 D C C, a capital A, 123456789012."), "");
}

// Every description of `bits`, named for the failure report.
std::vector<std::pair<std::string, std::string>> AllDescriptions(std::uint32_t bits) {
  std::vector<std::pair<std::string, std::string>> all = {
      {"float", SpokenFloat(bits)},
      {"bits text", SpokenBitsText(bits)},
      {"ascii", SpokenAscii(bits)},
  };
  for (const DisplayMode mode : kAllDisplayModes) {
    const std::string name(DisplayModeName(mode));
    all.emplace_back("value " + name, SpokenValue(bits, mode));
    all.emplace_back("mode " + name, SpokenMode(mode, bits));
    // One command per pattern, chosen by bits modulo the command count, so a sweep over many
    // patterns cycles through every command without saying each one for each pattern.
    const Command command = kAllCommands[bits % kAllCommands.size()];
    all.emplace_back("command " + std::string(CommandName(command)) + " " + name,
                     SpokenCommand(command, bits, mode));
  }
  for (int n = 0; n < 4; ++n) all.emplace_back("byte", SpokenByte(bits, n));
  for (int n = 0; n < 2; ++n) all.emplace_back("word", SpokenWord(bits, n));
  // bits % 32 picks which bit is described, so the sweep varies the bit as well as the pattern.
  all.emplace_back("bit", SpokenBit(static_cast<int>(bits % 32), bits));
  return all;
}

void ExpectAllSpeakable(std::uint32_t bits) {
  for (const auto& [name, text] : AllDescriptions(bits)) {
    const std::string fault = Fault(text);
    // The pattern is printed in hex so a failure can be reproduced from the report.
    EXPECT_EQ(fault, "") << std::hex << bits << " " << name << ": " << text;
  }
}

TEST(SpokenTextTest, EveryFloatCategoryIsSpeakable) {
  struct Row {
    const char* name;
    std::uint32_t bits;
  };
  // Besides the float categories, the last two patterns fill the bytes with punctuation, controls
  // and Latin-1 characters for the byte and Ascii descriptions.
  const Row rows[] = {
      {"zero", 0x00000000},
      {"negative zero", 0x80000000},
      {"smallest subnormal", 0x00000001},
      {"largest subnormal", 0x007FFFFF},
      {"negative subnormal", 0x80000A20},
      {"smallest normal", 0x00800000},
      {"tenth", 0x3DCCCCCD},
      {"one", 0x3F800000},
      {"minus pi", 0xC0490FDB},
      {"largest finite", 0x7F7FFFFF},
      {"negative largest", 0xFF7FFFFF},
      {"infinity", 0x7F800000},
      {"negative infinity", 0xFF800000},
      {"quiet NaN", 0x7FC00000},
      {"negative NaN payload", 0xFFFFFFFF},
      {"signalling NaN", 0x7F800001},
      {"punctuation", 0x5E7E2C22},
      {"controls and Latin-1", 0xA0AD7F81},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectAllSpeakable(row.bits);
  }
  // With all bits set, every bit is said as 1, reaching the sign, exponent and fraction wording
  // for each position.
  for (int bit = 0; bit < 32; ++bit) EXPECT_EQ(Fault(SpokenBit(bit, 0xFFFFFFFF)), "") << bit;
  for (const Command command : kAllCommands) {
    // The smallest normal float is run through every command, not only the one the modulo would
    // pick.
    EXPECT_EQ(Fault(SpokenCommand(command, 0x00800000, DisplayMode::DecimalSigned)), "");
  }
}

// A bit in a register's field: the field first, its bits said as a reader says them, and one
// full stop after each sentence, a value name's own included.
TEST(SpokenTextTest, ABitOfANamedFieldIsSpeakable) {
  // Make returns either a layout or an error; the assertion stops the test before std::get could
  // throw.
  const auto made = RegisterLayout::Make(
      "CTRL", {BitField{"EN", {7, 7}, "", {{1, "enabled."}}}, BitField{"DIV", {15, 8}, "", {}}});
  ASSERT_TRUE(std::holds_alternative<RegisterLayout>(made));
  const auto& layout = std::get<RegisterLayout>(made);
  struct Row {
    int bit;
    std::uint32_t bits;
    const char* spoken;
  };
  // The EN label "enabled." ends with its own full stop and the expected text shows only one,
  // which Fault would otherwise catch as two stops; 0x0200 reads as value 2 in DIV's bits 15 to 8.
  const Row rows[] = {
      {7, 0x80,
       "Field EN, bit 7, value 1, enabled. Bit 7 is 1. Weight 2 to the power 7, which is 128. "
       "Float fraction bit 7. In byte 0 and the low word."},
      {7, 0, "Field EN, bit 7, value 0. Bit 7 is 0. "},
      {9, 0x0200, "Field DIV, bits 15 to 8, value 2. Bit 9 is 1. "},
      {3, 0, "Bit 3 is 0. "},  // in no field
  };
  for (const Row& row : rows) {
    const std::string spoken = SpokenBit(row.bit, row.bits, layout);
    EXPECT_TRUE(spoken.starts_with(row.spoken)) << spoken;
    EXPECT_EQ(Fault(spoken), "") << spoken;
  }
}

TEST(SpokenTextTest, ASweepOfPatternsIsSpeakable) {
  // A stride prime to 2^32 walks every exponent, sign and byte over the patterns.
  constexpr std::uint32_t kStride = 0x0010'0F01;
  std::uint32_t bits = 0x1234;
  // 4096 steps of an odd stride from 0x1234, each pattern checked in every description.
  for (int i = 0; i < 4096; ++i, bits += kStride) ExpectAllSpeakable(bits);
}

}  // namespace
}  // namespace bitlens
