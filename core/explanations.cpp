/*
 * Builds the multi-line explanation texts of the 32-bit register: the float anatomy, the value in
 * every reading, a single bit, byte or word, and a command's effect. Each function takes the bits
 * as a plain integer and returns a fresh string without reading or changing any other state, so
 * callers may use them in any order. The float texts rest on DissectFloat and the exact, shortest
 * and hex float writers. CommandResult computes a push button's result, and PreviewCommand pairs
 * it with the button's name. WrapLongLines is a separate pass that can follow any finished text.
 */
#include "core/explanations.h"

#include <bit>
#include <cstdint>

#include "core/float_anatomy.h"
#include "core/number_text.h"
#include "core/readings.h"
#include "core/utf8.h"
#include "core/view_texts.h"

namespace bitlens {
namespace {

// The value field's text of `bits` in `mode`.
std::string ValueText(std::uint32_t bits, DisplayMode mode) {
  // The bits are widened without sign extension, so 0xFFFFFFFF stays 4294967295 here; any signed
  // reading is left to NumberText with the width of 32.
  return NumberText(mode, static_cast<std::int64_t>(bits), 32);
}

// Byte 0 is the lowest: for 0x12345678, byte 3 is 0x12 and byte 0 is 0x78.
std::uint32_t ByteOf(std::uint32_t bits, int byte_number) {
  return (bits >> (8 * byte_number)) & 0xFFU;
}

// Word 1 is the high half: 0x12345678 gives 0x1234, and word 0 gives 0x5678.
std::uint32_t WordOf(std::uint32_t bits, int word_number) {
  return (bits >> (16 * word_number)) & 0xFFFFU;
}

std::string PowerText(int power) { return "2^" + DecimalText(std::int64_t{power}); }

// The single 2^power, for -149 <= power <= 127.
std::uint32_t PowerOfTwoBits(int power) {
  // A normal power sits in the exponent field alone, with a zero fraction: 2^0 is 127 << 23 =
  // 0x3F800000. Below -126 only a subnormal fraction bit can stand for it: 2^-149 is bit 0, and
  // 2^-130 is bit 19.
  if (power >= -126) return static_cast<std::uint32_t>(power + 127) << 23;
  return std::uint32_t{1} << (power + 149);
}

// "hex 12, unsigned 18, signed 18" for a `width`-bit field value.
void AppendThreeModes(std::string& text, std::uint32_t value, int width) {
  const auto field_value = static_cast<std::int64_t>(value);
  text += "\nhex: ";
  text += NumberText(DisplayMode::Hex, field_value, width);
  text += "\nunsigned decimal: ";
  text += NumberText(DisplayMode::DecimalUnsigned, field_value, width);
  text += "\nsigned decimal: ";
  text += NumberText(DisplayMode::DecimalSigned, field_value, width);
}

// Controls and the invisible C1 range have no glyph to show, only their code.
bool HasGlyph(char32_t character) {
  // Everything below U+0020, DEL and U+0080 to U+009F is written as a code only.
  return character >= 0x20 && !(character >= 0x7F && character <= 0x9F);
}

std::string CodePointText(char32_t character) {
  return "U+" + DecToHex(static_cast<std::int64_t>(character), 4);
}

}  // namespace

// The lines up to the fraction hold for every class. The second switch returns early for infinity
// and NaN, so only finite values reach the hex, exact and shortest readings.
std::string ExplainFloat(std::uint32_t bits) {
  const FloatAnatomy anatomy = DissectFloat(bits);
  const auto exponent = static_cast<std::int64_t>(anatomy.exponent_field);
  std::string text = "float: ";
  text.reserve(512);
  text += FloatClassName(anatomy.float_class);
  text += anatomy.negative ? "\nsign: 1 (negative)" : "\nsign: 0 (positive)";
  // The exponent is shown raw, then with the power it stands for. Zero and subnormals share power
  // -126 from DissectFloat, with no hidden 1.
  text += "\nexponent: 0x" + DecToHex(exponent, 2) + " = " + DecimalText(exponent);
  switch (anatomy.float_class) {
    case FloatClass::Zero:
    case FloatClass::Subnormal:
      text += ", standing for " + PowerText(anatomy.power) + " with no hidden 1";
      break;
    case FloatClass::Normal:
      text +=
          ", standing for " + PowerText(anatomy.power) + " (" + DecimalText(exponent) + " - 127)";
      break;
    case FloatClass::Infinity:
    case FloatClass::QuietNan:
    case FloatClass::SignallingNan:
      text += ", all ones: infinity or NaN";
      break;
  }
  text += "\nfraction: 0x" + DecToHex(static_cast<std::int64_t>(anatomy.fraction_field), 6);

  switch (anatomy.float_class) {
    case FloatClass::Infinity:
      text += "\nvalue: " + ExactFloatText(bits);
      return text;
    case FloatClass::QuietNan:
    case FloatClass::SignallingNan:
      text += anatomy.float_class == FloatClass::QuietNan
                  ? "\nquiet: fraction bit 22 is set"
                  : "\nsignalling: fraction bit 22 is clear";
      text += "\nNaN payload: 0x" + DecToHex(static_cast<std::int64_t>(anatomy.nan_payload), 6);
      return text;
    case FloatClass::Zero:
    case FloatClass::Subnormal:
    case FloatClass::Normal:
      break;
  }
  text += "\nhex float: " + HexFloatText(bits);
  text += "\nexact value: " + ExactFloatText(bits);
  text += "\nshortest text: " + ShortestFloatText(bits);
  // DissectFloat sets ulp_power for zero, subnormal and normal values. It leaves it empty for
  // infinity and NaN, which have already returned.
  if (anatomy.ulp_power) {
    text += "\nulp, the distance to the next float up: " + PowerText(*anatomy.ulp_power) + " = " +
            ExactFloatText(PowerOfTwoBits(*anatomy.ulp_power));
    // This is 0x7F7FFFFF, the largest finite float: one step up carries the exponent field to 0xFF
    // with a zero fraction.
    if (anatomy.exponent_field == 0xFE && anatomy.fraction_field == 0x7FFFFF && !anatomy.negative) {
      text += " (the next float up is INF)";
    }
  }
  return text;
}

std::string ExplainValue(std::uint32_t bits, DisplayMode mode) {
  // The first line is in the caller's mode; the lines after repeat the value in every mode.
  std::string text = "32-bit value " + ValueText(bits, mode);
  text.reserve(640);
  text += "\nhexadecimal: " + ValueText(bits, DisplayMode::Hex);
  text += "\nunsigned decimal: " + ValueText(bits, DisplayMode::DecimalUnsigned);
  text += "\nsigned decimal: " + ValueText(bits, DisplayMode::DecimalSigned);
  text += "\noctal: " + OctalText(bits);
  text += "\nbinary: " + BinaryText(bits);
  text += "\nfloat: " + ShortestFloatText(bits);
  text += "\nbytes in the other order: " + ValueText(ReverseBytes(bits), DisplayMode::Hex);
  // The high word and byte 3 come first. For 0x12345678 the words read 0x1234, then 0x5678.
  for (int word_number = 1; word_number >= 0; --word_number) {
    const auto word = static_cast<std::uint16_t>(WordOf(bits, word_number));
    text += word_number == 1 ? "\nhigh word (hex " : "\nlow word (hex ";
    text += DecToHex(word, 4);
    text += "): half ";
    text += HalfText(word);
    text += ", bfloat16 ";
    text += Bfloat16Text(word);
  }
  for (int byte_number = 3; byte_number >= 0; --byte_number) {
    const auto byte = static_cast<std::int64_t>(ByteOf(bits, byte_number));
    text += "\nbyte " + DecimalText(std::int64_t{byte_number}) + " (hex " + DecToHex(byte, 2);
    text += "): unsigned " + NumberText(DisplayMode::DecimalUnsigned, byte, 8);
    text += ", signed " + NumberText(DisplayMode::DecimalSigned, byte, 8);
  }
  return text;
}

std::string ExplainBit(int bit) {
  // The bit must lie in 0..31. A 64-bit weight keeps bit 31 positive: 2147483648 = 0x80000000.
  const std::int64_t weight = std::int64_t{1} << bit;
  std::string text = "Bit " + DecimalText(std::int64_t{bit});
  text +=
      "\nweight: " + PowerText(bit) + " = " + DecimalText(weight) + " = 0x" + DecToHex(weight, 8);
  text += "\nin byte " + DecimalText(std::int64_t{bit / 8}) + " and in the " +
          (bit >= 16 ? "high word (word 1)" : "low word (word 0)");
  // Bits 23 to 30 are exponent bits 0 to 7, and bits 0 to 22 keep their number as fraction bits.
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

std::string ExplainByte(std::uint32_t bits, int byte_number) {
  const std::uint32_t byte = ByteOf(bits, byte_number);
  std::string text = "Byte " + DecimalText(std::int64_t{byte_number}) + ", bits " +
                     DecimalText(std::int64_t{8 * byte_number + 7}) + " to " +
                     DecimalText(std::int64_t{8 * byte_number});
  AppendThreeModes(text, byte, 8);
  // The code point shown is the one CharacterOfByte maps the byte to. It is written as UTF-8
  // between quotes only when it has a glyph.
  const char32_t character = CharacterOfByte(static_cast<std::uint8_t>(byte));
  text += "\ncharacter: ";
  if (HasGlyph(character)) {
    text += '"';
    AppendUtf8(text, character);
    text += "\" ";
  } else {
    text += "control ";
  }
  text += CodePointText(character);
  return text;
}

std::string ExplainWord(std::uint32_t bits, int word_number) {
  const auto word = static_cast<std::uint16_t>(WordOf(bits, word_number));
  std::string text =
      word_number == 1 ? "High word (word 1), bits 31 to 16" : "Low word (word 0), bits 15 to 0";
  AppendThreeModes(text, word, 16);
  text += "\nhalf: ";
  text += HalfText(word);
  text += "\nbfloat16: ";
  text += Bfloat16Text(word);
  return text;
}

// Computes the result only and changes no state, so PreviewCommand can call it freely.
std::uint32_t CommandResult(Command command, std::uint32_t bits) {
  switch (command) {
    case Command::Clear:
      return 0;
    case Command::Set:
      return 0xFFFF'FFFF;
    case Command::Invert:
      return ~bits;
    case Command::ShiftRight:
      // Both shifts are logical and drop the bit shifted out. For 0x80000001, >> 1 gives
      // 0x40000000 and << 1 gives 0x00000002.
      return bits >> 1;
    case Command::ShiftLeft:
      return bits << 1;
    case Command::SwapLowBytes:
      return (bits & 0xFFFF'0000U) | ((bits & 0xFFU) << 8) | ((bits >> 8) & 0xFFU);
    case Command::SwapHighBytes:
      // Byte 2 moves up and byte 3 moves down, leaving the low word untouched: 0x12345678 becomes
      // 0x34125678.
      return (bits & 0x0000'FFFFU) | ((bits & 0x00FF'0000U) << 8) | ((bits >> 8) & 0x00FF'0000U);
    case Command::SwapWords:
      // Rotating by 16 exchanges the halves: 0x12345678 becomes 0x56781234.
      return std::rotl(bits, 16);
    case Command::ReverseEndian:
      return ReverseBytes(bits);
    case Command::LoadNan:
      // All ones has the sign set, an all-ones exponent field and fraction bit 22 set, so
      // ClassifyFloat names it a quiet NaN.
      return 0xFFFF'FFFF;
    case Command::LoadNegativeInfinity:
      // Both infinities have an all-ones exponent field and a zero fraction; only bit 31 tells
      // them apart.
      return 0xFF80'0000;
    case Command::LoadPositiveInfinity:
      return 0x7F80'0000;
  }
  // This is reached only for a value outside the enumerators, and the bits are then given back as
  // they are.
  return bits;
}

std::string_view CommandName(Command command) {
  switch (command) {
    case Command::Clear:
      return "Clear";
    case Command::Set:
      return "Set";
    case Command::Invert:
      return "Invert";
    case Command::ShiftRight:
      return "Shift right (>>)";
    case Command::ShiftLeft:
      return "Shift left (<<)";
    case Command::SwapLowBytes:
      return "Swap bytes 1 and 0";
    case Command::SwapHighBytes:
      return "Swap bytes 3 and 2";
    case Command::SwapWords:
      return "Swap words";
    case Command::ReverseEndian:
      return "Reverse Endian";
    case Command::LoadNan:
      return "NAN";
    case Command::LoadNegativeInfinity:
      return "- INF";
    case Command::LoadPositiveInfinity:
      return "+ INF";
  }
  return {};
}

std::string PreviewCommand(Command command, std::uint32_t bits, DisplayMode mode) {
  const std::uint32_t result = CommandResult(command, bits);
  std::string text(CommandName(command));
  text += ": " + ValueText(bits, mode);
  // The text says "stays" when the command leaves these bits as they are, such as Clear on 0 or
  // Swap words on 0x12341234.
  text += result == bits ? " stays " : " becomes ";
  text += ValueText(result, mode);
  return text;
}

// Breaks any line longer than width characters by inserting '\n'. It counts UTF-8 characters
// rather than bytes and breaks wherever the count runs out, not at spaces. An existing newline
// restarts the count.
std::string WrapLongLines(std::string_view text, std::size_t width) {
  std::string wrapped;
  wrapped.reserve(text.size() + text.size() / width);
  std::size_t column = 0;
  for (const char byte : text) {
    // Continuation bytes of the form 10xxxxxx never count and never break, so a multi-byte
    // character stays whole.
    const bool continues_character = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    if (byte == '\n') {
      column = 0;
    } else if (!continues_character && column++ == width) {
      wrapped += '\n';
      column = 1;
    }
    wrapped += byte;
  }
  return wrapped;
}

}  // namespace bitlens
