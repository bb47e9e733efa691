/*
 * Builds the tooltip texts of the register and its parts: a title line, then lines from the
 * reading table, the display modes, or a bit's float role. Float and value tips filter the shared
 * reading table by their tooltip output. Byte, word and bit tips compute their own lines. A bit
 * tip with a layout puts the layout's field text first and adds plain bit lines while they fit.
 * Every line after the title starts with a newline.
 */
#include "presentation/explanations.h"

#include <algorithm>
#include <cstdint>

#include "numbers/number_text.h"
#include "numbers/readings.h"
#include "numbers/register_parts.h"
#include "numbers/text_out.h"
#include "numbers/utf8.h"
#include "numbers/view_texts.h"
#include "readings/reading_table.h"

namespace bitlens {
namespace {

// The value field's text of `bits` in `mode`.
std::string ValueText(std::uint32_t bits, DisplayMode mode) {
  return NumberText(mode, static_cast<std::int64_t>(bits), 32);
}

// A line "label: reading" for every reading of `readings` shown in `tooltip`, a reading of parts
// as its parts' lines.
void PutReadingLines(TextOut& out, std::span<const Reading> readings, const ReadingInput& input,
                     Output tooltip) {
  for (const Reading& reading : readings) {
    // A reading is skipped unless it is marked for this tooltip and applies to the input; one with
    // parts gives its parts' lines, chosen by the input's width, instead of its own.
    if (!Has(reading.outputs, tooltip) || !reading.AppliesTo(input, tooltip)) continue;
    if (reading.parts != nullptr) {
      PutReadingLines(out, reading.parts(input.width), input, tooltip);
      continue;
    }
    out.Put('\n');
    out.Put(reading.label);
    out.Put(": ");
    reading.text(out, input);
  }
}

void AppendReadingLines(std::string& text, std::uint32_t bits, Output tooltip) {
  // The TextOut gathers the lines and appends them when it is destroyed at the end of this scope,
  // so `text` is complete only after the return.
  TextOut out(text);
  PutReadingLines(out, Readings(), ReadingInput{bits}, tooltip);
}

// A line "mode: text" for each display mode, of a `width`-bit field value.
void AppendThreeModes(std::string& text, std::uint32_t value, int width) {
  const auto field_value = static_cast<std::int64_t>(value);
  for (const DisplayMode mode : kAllDisplayModes) {
    text += '\n';
    text += DisplayModeName(mode);
    text += ": ";
    text += NumberText(mode, field_value, width);
  }
}

std::string CodePointText(char32_t character) {
  return "U+" + DecToHex(static_cast<std::int64_t>(character), 4);
}

}  // namespace

std::string ExplainFloat(std::uint32_t bits) {
  std::string text = "32-bit IEEE float";
  text.reserve(512);
  AppendReadingLines(text, bits, Output::FloatTip);
  return text;
}

std::string ExplainValue(std::uint32_t bits, DisplayMode mode) {
  std::string text = "32-bit value " + ValueText(bits, mode);
  text.reserve(512);
  AppendReadingLines(text, bits, Output::ValueTip);
  return text;
}

std::string ExplainBit(int bit) {
  const std::int64_t weight = std::int64_t{1} << bit;
  std::string text = "Bit " + DecimalText(std::int64_t{bit});
  text +=
      "\nweight: " + PowerText(bit) + " = " + DecimalText(weight) + " = 0x" + DecToHex(weight, 8);
  text += "\nin byte " + DecimalText(std::int64_t{bit / 8}) + " and in the " +
          (bit >= 16 ? "high word (word 1)" : "low word (word 0)");
  // Bit 31 is the sign, 23..30 the exponent (bit 25 is exponent bit 2), and 0..22 the fraction.
  if (bit == 31) {
    text += "\nfloat: sign";
  } else if (bit >= 23) {
    text += "\nfloat: exponent bit " + DecimalText(std::int64_t{bit - 23});
  } else {
    text += "\nfloat: fraction bit " + DecimalText(std::int64_t{bit});
  }
  return text;
}

std::string ExplainBit(int bit, std::uint32_t bits) {
  return ExplainBit(bit) + (((bits >> bit) & 1) != 0 ? "\nnow: 1" : "\nnow: 0");
}

std::string ExplainBit(int bit, std::uint32_t bits, const RegisterLayout& layout) {
  std::string text = BitFieldTooltip(layout, bit, bits);
  // Without a layout field at this bit, the plain explanation stands alone.
  if (text.empty()) return ExplainBit(bit, bits);
  const std::string own = ExplainBit(bit, bits);
  std::string_view rest = own;
  const char* separator = "\n\n";
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    // Only whole lines are copied: the first line that would pass kMaxBitExplanation ends the
    // copy, and later shorter lines are not tried; a blank line separates the field text from the
    // first added line.
    if (text.size() + std::string_view(separator).size() + line.size() > kMaxBitExplanation) break;
    text += separator;
    text += line;
    separator = "\n";
    // On the last line find gives npos, so end is the size and this empties rest.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return text;
}

std::string ExplainByte(std::uint32_t bits, int byte_number) {
  const std::uint32_t byte = ByteOf(bits, byte_number);
  // Byte 2 covers bits 23 to 16.
  std::string text = "Byte " + DecimalText(std::int64_t{byte_number}) + ", bits " +
                     DecimalText(std::int64_t{8 * byte_number + 7}) + " to " +
                     DecimalText(std::int64_t{8 * byte_number});
  AppendThreeModes(text, byte, 8);
  const char32_t character = CharacterOfByte(static_cast<std::uint8_t>(byte));
  text += "\ncharacter: ";
  // Control characters are named, not quoted; other characters are quoted as UTF-8 before the code
  // point.
  if (!IsControlCharacter(character)) {
    text += '"';
    Append(text, Utf8Character{character});
    text += "\" ";
  } else {
    text += "control ";
  }
  text += CodePointText(character);
  return text;
}

std::string ExplainWord(std::uint32_t bits, int word_number) {
  const std::uint16_t word = WordOf(bits, word_number);
  std::string text =
      word_number == 1 ? "High word (word 1), bits 31 to 16" : "Low word (word 0), bits 15 to 0";
  AppendThreeModes(text, word, 16);
  text += "\nhalf: ";
  text += HalfText(word);
  text += "\nbfloat16: ";
  text += Bfloat16Text(word);
  return text;
}

std::string PreviewCommand(Command command, std::uint32_t bits, DisplayMode mode) {
  const std::uint32_t result = CommandResult(command, bits);
  std::string text(CommandName(command));
  text += ": " + ValueText(bits, mode);
  // Says "stays" when the command leaves the bits unchanged.
  text += result == bits ? " stays " : " becomes ";
  text += ValueText(result, mode);
  return text;
}

}  // namespace bitlens
