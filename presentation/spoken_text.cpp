/*
 * Builds the spoken accessible descriptions of the window's controls. Each public function gathers
 * a list of sentences and passes it to Sentences, which joins them and stops at the first that
 * would push the text past kMaxSpokenLength. Every number goes through SpokenFieldValue,
 * SpokenNumber, SpokenHex or SpokenPower so that it is said digit by digit or in words.
 * SpokenFloat and SpokenValue draw on the reading table: ReadingSentences collects the readings
 * marked for a speech output, expands those with parts, orders them by their spoken place and
 * turns each into a sentence with its phrase. Both SpokenBit overloads share the sentences made by
 * BitSentences.
 */
#include "presentation/spoken_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <initializer_list>
#include <span>
#include <vector>

#include "numbers/float_anatomy.h"
#include "numbers/number_text.h"
#include "numbers/readings.h"
#include "numbers/register_parts.h"
#include "numbers/text_out.h"
#include "numbers/utf8.h"
#include "numbers/view_texts.h"
#include "readings/reading_table.h"

namespace bitlens {
namespace {

// A number spoken whole up to this many digits; beyond, cut to kKeptDigits significant ones.
constexpr std::size_t kWholeDigits = 12;
constexpr std::size_t kKeptDigits = 9;

// Integers through SpokenNumber: at most 12 digits come back whole, with "minus" for a negative
// sign; bit numbers, weights up to 2^31, field values and counts all stay within that.
std::string Decimal(std::int64_t value) { return SpokenNumber(DecimalText(value)); }

// A `width`-bit field value in `mode`, as the field writes it, spoken.
std::string SpokenFieldValue(DisplayMode mode, std::uint32_t value, int width) {
  const std::string text = NumberText(mode, static_cast<std::int64_t>(value), width);
  // Hex texts are spelled digit by digit after "hex"; decimal texts of a 32-bit field have at most
  // 10 digits, so SpokenNumber keeps them whole.
  return mode == DisplayMode::Hex ? SpokenHex(text) : SpokenNumber(text);
}

std::string ModeLabel(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Hex:
      return "Hex";
    case DisplayMode::DecimalUnsigned:
      return "Decimal unsigned";
    case DisplayMode::DecimalSigned:
      return "Decimal signed";
  }
  // Reached only for a value outside the three named modes, which gets an empty label.
  return {};
}

// "hex 4 1, unsigned 65, signed 65": a field value in all three modes.
std::string ThreeModes(std::uint32_t value, int width) {
  return SpokenFieldValue(DisplayMode::Hex, value, width) + ", unsigned " +
         SpokenFieldValue(DisplayMode::DecimalUnsigned, value, width) + ", signed " +
         SpokenFieldValue(DisplayMode::DecimalSigned, value, width);
}

// Appends the sentences in order, each ended by ". ", while they fit in kMaxSpokenLength; the
// first that does not ends the text. A sentence that ends with its own full stop (a register's
// value name, say) gets no second one.
std::string Sentences(std::span<const std::string> sentences) {
  std::string text;
  for (const std::string& sentence : sentences) {
    if (sentence.empty()) continue;
    const bool stopped = sentence.ends_with('.');
    // The room a sentence takes: the joining blank when text is not empty, the sentence itself,
    // and its full stop unless it has one; "Bit 3 is 1." (11) followed by "Role" adds 1 + 4 + 1 =
    // 6.
    const std::size_t added = (text.empty() ? 0 : 1) + sentence.size() + (stopped ? 0 : 1);
    // break, not continue: once a sentence does not fit, every later one is dropped too, even a
    // shorter one, so the text stays a prefix of the list.
    if (text.size() + added > kMaxSpokenLength) break;
    if (!text.empty()) text += ' ';
    text += sentence;
    if (!stopped) text += '.';
  }
  return text;
}

std::string Sentences(std::initializer_list<std::string> sentences) {
  // Lets a brace list of sentences be passed to the span version.
  return Sentences(std::span(sentences.begin(), sentences.size()));
}

// A bit box's own sentences: its state, weight, role in the float, byte and word.
std::array<std::string, 4> BitSentences(int bit, std::uint32_t bits) {
  std::string role;
  // Bit 31 is the sign, bits 23..30 are exponent bits 0..7 (bit 25 is exponent bit 2), and bits
  // 0..22 are fraction bits with the same number.
  if (bit == 31) {
    role = "Float sign";
  } else if (bit >= 23) {
    role = "Float exponent bit " + Decimal(std::int64_t{bit - 23});
  } else {
    role = "Float fraction bit " + Decimal(std::int64_t{bit});
  }
  return {
      "Bit " + Decimal(std::int64_t{bit}) + " is " + ((((bits >> bit) & 1U) != 0) ? "1" : "0"),
      "Weight " + SpokenPower(bit) + ", which is " + Decimal(std::int64_t{1} << bit),
      role,
      "In byte " + Decimal(std::int64_t{bit / 8}) + " and the " +
          (bit >= 16 ? "high word" : "low word"),
  };
}

// Characters a synthesizer passes over in silence or reads as something else.
struct NamedCharacter {
  char32_t character;
  std::string_view name;
};
constexpr NamedCharacter kNamedCharacters[] = {
    {U' ', "space"},
    {U'!', "exclamation mark"},
    {U'"', "quote"},
    {U'#', "number sign"},
    {U'$', "dollar"},
    {U'%', "percent"},
    {U'&', "ampersand"},
    {U'\'', "apostrophe"},
    {U'(', "left parenthesis"},
    {U')', "right parenthesis"},
    {U'*', "asterisk"},
    {U'+', "plus"},
    {U',', "comma"},
    {U'-', "minus"},
    {U'.', "period"},
    {U'/', "slash"},
    {U':', "colon"},
    {U';', "semicolon"},
    {U'<', "less than"},
    {U'=', "equals"},
    {U'>', "greater than"},
    {U'?', "question mark"},
    {U'@', "at sign"},
    {U'[', "left bracket"},
    {U'\\', "backslash"},
    {U']', "right bracket"},
    {U'^', "circumflex"},
    {U'_', "underscore"},
    {U'`', "grave accent"},
    {U'{', "left brace"},
    {U'|', "vertical bar"},
    {U'}', "right brace"},
    {U'~', "tilde"},
    {U'\u00A0', "no-break space"},
    {U'\u00AD', "soft hyphen"},
};

// One character of the Ascii field or a byte, as it is to be spoken.
std::string SpokenCharacter(char32_t character) {
  // The named characters are checked first, so a blank or punctuation gets its name before the
  // control and capital tests run.
  for (const NamedCharacter& named : kNamedCharacters) {
    if (named.character == character) return std::string(named.name);
  }
  if (IsControlCharacter(character)) {
    // A control character is given by its code as two hex digits, spelled after "hex".
    return "control character " + SpokenHex(DecToHex(static_cast<std::int64_t>(character), 2));
  }
  // Only the ASCII letters A to Z get "capital"; any other character is appended as itself in
  // UTF-8.
  std::string text = character >= U'A' && character <= U'Z' ? "capital " : "";
  Append(text, Utf8Character{character});
  return text;
}

std::string SpokenHex8(std::uint32_t value) {
  return SpokenFieldValue(DisplayMode::Hex, value, 32);
}

// Digits spelled one by one, for octal and binary, which a synthesizer would read as decimal.
std::string SpelledDigits(std::string_view digits) {
  std::string text;
  for (const char digit : digits) {
    // Blanks that group the digits are dropped, so "101 0" becomes "1 0 1 0".
    if (digit == ' ') continue;
    if (!text.empty()) text += ' ';
    text += digit;
  }
  return text;
}

// A reading's text as speech says it.
std::string Say(std::string_view text, Said said) {
  switch (said) {
    case Said::AsWritten:
      break;
    case Said::Number:
      return SpokenNumber(text);
    case Said::Hex:
      // A leading "0x" is removed so that only the digits are spelled.
      if (text.starts_with("0x")) text.remove_prefix(2);
      return SpokenHex(text);
    case Said::Digits:
      return SpelledDigits(text);
    case Said::HighLow: {
      // The two numbers are split at the first double blank; a text without one falls through and
      // is said as written.
      const std::size_t blanks = text.find("  ");
      if (blanks == std::string_view::npos) break;
      return "high " + SpokenNumber(text.substr(0, blanks)) + ", low " +
             SpokenNumber(text.substr(blanks + 2));
    }
    case Said::Power: {
      // "2^-4" becomes "2 to the power minus 4", and whatever follows the number is kept
      // unchanged; a text without "2^" or without a number after it is said as written.
      if (!text.starts_with("2^")) break;
      text.remove_prefix(2);
      int power = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), power);
      if (error != std::errc()) break;
      return SpokenPower(power) + std::string(end, text.data() + text.size());
    }
  }
  return std::string(text);
}

void CollectSaid(std::span<const Reading> readings, const ReadingInput& input, Output speech,
                 std::vector<const Reading*>& said) {
  for (const Reading& reading : readings) {
    // Depth first: a reading counts only when its outputs include `speech` and it applies to the
    // input, and one with parts is replaced by those parts in its place.
    if (!Has(reading.outputs, speech) || !reading.AppliesTo(input, speech)) continue;
    if (reading.parts != nullptr) {
      CollectSaid(reading.parts(input.width), input, speech, said);
    } else {
      said.push_back(&reading);
    }
  }
}

// The sentences of every reading of the table said in `speech`, in their places, after
// `sentences`.
std::vector<std::string> ReadingSentences(std::uint32_t bits, Output speech,
                                          std::vector<std::string> sentences = {}) {
  const ReadingInput input{bits};
  std::vector<const Reading*> said;
  CollectSaid(Readings(), input, speech, said);
  // A stable sort keeps the table order among readings with the same place.
  std::stable_sort(said.begin(), said.end(), [](const Reading* a, const Reading* b) {
    return a->spoken.place < b->spoken.place;
  });
  std::vector<std::string> texts;  // the texts said so far, as written
  for (const Reading* reading : said) {
    const Spoken& spoken = reading->spoken;
    std::string text;
    {
      // The block ends out's life before text is read.
      TextOut out(text);
      (spoken.text != nullptr ? spoken.text : reading->text)(out, input);
    }
    if (text.empty()) continue;
    // unless_said drops a reading whose text, as written and before Say, equals that of an earlier
    // reading already given a sentence; only readings that got a sentence are recorded.
    if (spoken.unless_said && std::ranges::find(texts, text) != texts.end()) continue;
    // The phrase labels the reading: phrase "Octal" with text "17" said as digits gives "Octal 1
    // 7".
    std::string sentence(spoken.phrase);
    if (!sentence.empty()) sentence += ' ';
    sentence += Say(text, spoken.said);
    sentences.push_back(std::move(sentence));
    texts.push_back(std::move(text));
  }
  return sentences;
}

}  // namespace

std::string SpokenPower(int power) { return "2 to the power " + Decimal(std::int64_t{power}); }

std::string SpokenHex(std::string_view digits) {
  std::string text = "hex";
  // Room for "hex" plus a blank and a digit for each character.
  text.reserve(3 + 2 * digits.size());
  for (const char digit : digits) {
    text += ' ';
    text += digit;
  }
  return text;
}

std::string SpokenNumber(std::string_view text) {
  std::string_view rest = text;
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) rest.remove_prefix(1);
  const std::string sign = negative ? "minus " : "";
  if (rest == "INF" || rest == "inf") return sign + "infinity";
  // The sign is kept for NaN as "negative" rather than "minus".
  if (rest == "NAN" || rest == "nan") return negative ? "negative not a number" : "not a number";

  const std::size_t e = rest.find_first_of("eE");
  std::string_view mantissa = rest.substr(0, e);
  int exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view power = rest.substr(e + 1);
    if (power.starts_with('+')) power.remove_prefix(1);
    const auto [end, error] = std::from_chars(power.data(), power.data() + power.size(), exponent);
    // An exponent that does not parse, or has characters after its digits, leaves the whole text
    // as it was.
    if (error != std::errc() || end != power.data() + power.size()) return std::string(text);
  }
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  const std::string digits = std::string(whole) + std::string(fraction);
  // The whole and fraction digits together must be nonempty and all decimal, so "." or "1.5x" is
  // given back unchanged.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::string(text);
  }

  const std::string power_words = ", times 10 to the power ";
  // Up to 12 digits the mantissa is kept as written: "1e-45" becomes "1 times 10 to the power
  // minus 45".
  if (digits.size() <= kWholeDigits) {
    std::string spoken = sign + std::string(mantissa);
    if (e != std::string_view::npos) spoken += " times 10 to the power " + Decimal(exponent);
    return spoken;
  }
  const std::size_t first = digits.find_first_not_of('0');
  // More than 12 digits, all zeros: just the sign and "0".
  if (first == std::string::npos) return sign + "0";
  // The power of ten of the first significant digit.
  const int lead = static_cast<int>(whole.size()) - 1 - static_cast<int>(first) + exponent;
  // kept holds at most 9 digits from the first nonzero one, and more counts those left: 15 - 0 - 9
  // = 6 for the first example above.
  const std::string kept = digits.substr(first, kKeptDigits);
  const std::string more =
      " and " + DecimalText(static_cast<std::int64_t>(digits.size() - first - kept.size())) +
      " more digits";
  std::string spoken = sign;
  if (lead >= -4 && lead < static_cast<int>(kKeptDigits)) {
    // Plain, with at most three zeros after the point before the digits.
    if (lead >= 0) {
      // For "1234.567890123", lead 3 keeps four digits before the point: "1234.56789 and 4 more
      // digits".
      const auto whole_length = static_cast<std::size_t>(lead) + 1;
      spoken += kept.substr(0, whole_length);
      if (kept.size() > whole_length) spoken += "." + kept.substr(whole_length);
    } else {
      // For lead -1 to -4, -lead - 1 zeros go after "0.": lead -1 gives "0.100000001 and 6 more
      // digits".
      spoken += "0." + std::string(static_cast<std::size_t>(-lead - 1), '0') + kept;
    }
    return spoken + more;
  }
  // Outside that range, scientific form: "1.17549421 and 6 more digits, times 10 to the power
  // minus 38".
  spoken += kept.substr(0, 1) + "." + kept.substr(1);
  return spoken + more + power_words + Decimal(lead);
}

std::string SpokenFloat(std::uint32_t bits) {
  return Sentences(ReadingSentences(bits, Output::FloatSpeech));
}

std::string SpokenValue(std::uint32_t bits, DisplayMode mode) {
  std::string others;
  // The other modes in kAllDisplayModes order; hex gets no label since SpokenHex already begins
  // with "hex".
  for (const DisplayMode other : kAllDisplayModes) {
    if (other == mode) continue;
    if (!others.empty()) others += ", ";
    if (other != DisplayMode::Hex)
      others += other == DisplayMode::DecimalUnsigned ? "unsigned " : "signed ";
    others += SpokenFieldValue(other, bits, 32);
  }
  // The value in its own mode and in the others come first, then the readings of the table said
  // for the value.
  return Sentences(
      ReadingSentences(bits, Output::ValueSpeech,
                       {"32 bit value " + SpokenFieldValue(mode, bits, 32), "Also " + others}));
}

std::string SpokenBit(int bit, std::uint32_t bits) { return Sentences(BitSentences(bit, bits)); }

std::string SpokenByte(std::uint32_t bits, int byte_number) {
  const std::uint8_t byte = ByteOf(bits, byte_number);
  // A control byte is said as "Control character hex ..."; any other byte goes through
  // SpokenCharacter.
  return Sentences({
      "Byte " + Decimal(std::int64_t{byte_number}) + ", " + ThreeModes(byte, 8),
      IsControlCharacter(CharacterOfByte(byte))
          ? "Control character " + SpokenHex(DecToHex(byte, 2))
          : "Character " + SpokenCharacter(CharacterOfByte(byte)),
      "Bits " + Decimal(std::int64_t{8 * byte_number + 7}) + " to " +
          Decimal(std::int64_t{8 * byte_number}),
  });
}

std::string SpokenWord(std::uint32_t bits, int word_number) {
  const std::uint16_t word = WordOf(bits, word_number);
  return Sentences({
      std::string(word_number == 1 ? "High word, " : "Low word, ") + ThreeModes(word, 16),
      "Half " + SpokenNumber(HalfText(word)),
      "bfloat16 " + SpokenNumber(Bfloat16Text(word)),
      word_number == 1 ? "Bits 31 to 16" : "Bits 15 to 0",
  });
}

std::string SpokenCommand(Command command, std::uint32_t bits, DisplayMode mode) {
  std::string name;
  switch (command) {
    case Command::ShiftRight:
      name = "Shift right";
      break;
    case Command::ShiftLeft:
      name = "Shift left";
      break;
    case Command::LoadNan:
      name = "Not a number";
      break;
    case Command::LoadNegativeInfinity:
      name = "Minus infinity";
      break;
    case Command::LoadPositiveInfinity:
      name = "Plus infinity";
      break;
    default:
      // Commands without a name of their own for speech use CommandName.
      name = CommandName(command);
      break;
  }
  const std::uint32_t result = CommandResult(command, bits);
  return Sentences({
      name + ": " + SpokenFieldValue(mode, bits, 32) + (result == bits ? " stays " : " becomes ") +
          SpokenFieldValue(mode, result, 32),
  });
}

std::string SpokenBit(int bit, std::uint32_t bits, const RegisterLayout& layout) {
  const BitField* field = layout.FieldAt(bit);
  // A bit that no field of the layout holds gets only its own sentences.
  if (field == nullptr) return SpokenBit(bit, bits);
  const BitRange range = field->bits;
  std::string named = "Field " + field->name;
  // A one-bit field says "bit 5", a wider one "bits 7 to 4".
  named += range.high == range.low ? ", bit " + Decimal(std::int64_t{range.high})
                                   : ", bits " + Decimal(std::int64_t{range.high}) + " to " +
                                         Decimal(std::int64_t{range.low});
  // A field of the window's 32 bits: its value is exact as a signed 64-bit number.
  named += ", value " + Decimal(static_cast<std::int64_t>(BitFieldUnsigned(*field, bits)));
  const std::string_view label = BitFieldEnum(*field, bits);
  // An empty name means the value has none, and nothing is added.
  if (!label.empty()) named += ", " + std::string(label);
  // One run of sentences, so that the bit's own are cut by the same length as the field's.
  const std::array<std::string, 4> own = BitSentences(bit, bits);
  // The field's sentence comes first, so when the length runs out the bit's own last sentences are
  // the ones dropped.
  const std::string sentences[] = {named, own[0], own[1], own[2], own[3]};
  return Sentences(sentences);
}

std::string SpokenBitsText(std::uint32_t bits) {
  std::string bytes = "Bits, bit 31 first";
  for (int n = 3; n >= 0; --n) {
    bytes += ", byte " + Decimal(std::int64_t{n}) + ": ";
    for (int bit = 8 * n + 7; bit >= 8 * n; --bit) {
      bytes += ((bits >> bit) & 1U) != 0 ? '1' : '0';
      // Bits of a byte are split by blanks, bytes by ", byte n: ", as in "byte 3: 0 1 0 0 0 0 0
      // 1".
      if (bit > 8 * n) bytes += ' ';
    }
  }
  const int set = std::popcount(bits);
  return Sentences({
      bytes,
      Decimal(std::int64_t{set}) + (set == 1 ? " bit set" : " bits set"),
      "Value " + SpokenHex8(bits),
  });
}

std::string SpokenAscii(std::uint32_t bits) {
  const std::u32string characters = CharactersText(bits);
  if (characters.empty()) return Sentences({"Ascii, no characters: byte 0 is zero"});
  std::string text = "Ascii, ";
  // "1 character" in the singular, otherwise the count with "characters".
  text += characters.size() == 1
              ? "1 character"
              : Decimal(static_cast<std::int64_t>(characters.size())) + " characters";
  text += ", byte 0 first: ";
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (i > 0) text += ", ";
    text += SpokenCharacter(characters[i]);
  }
  return Sentences({text});
}

std::string SpokenMode(DisplayMode mode, std::uint32_t bits) {
  // In hex, one "hex" before all the values keeps the text short.
  const auto spoken = [mode](std::uint32_t value, int width) {
    const std::string text = SpokenFieldValue(mode, value, width);
    // In hex the "hex " that SpokenHex puts first is cut off, as the first sentence says "in hex"
    // once: "hex 4 1" becomes "4 1".
    return mode == DisplayMode::Hex ? text.substr(4) : text;
  };
  return Sentences({
      ModeLabel(mode) + ", the fields would show" + (mode == DisplayMode::Hex ? " in hex" : ""),
      "Value " + spoken(bits, 32),
      "Words, high first, " + spoken(WordOf(bits, 1), 16) + ", and " + spoken(WordOf(bits, 0), 16),
      "Bytes, byte 3 first, " + spoken(ByteOf(bits, 3), 8) + ", " + spoken(ByteOf(bits, 2), 8) +
          ", " + spoken(ByteOf(bits, 1), 8) + ", " + spoken(ByteOf(bits, 0), 8),
  });
}

}  // namespace bitlens
