// Fuzzes the field readers and the float writer against their contracts: every reader result
// lies inside its mode's bounds, texts a user can type read as the C library reads them, every
// float text reads back to its bits, and every canonical field text reads back to its field.
//
// Input: one selector byte (which reader or writer, and the display mode), then the text as
// characters (see fuzz_support.h), or for the writers the four bytes of the pattern.

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "input/field_readers.h"
#include "numbers/number_text.h"
#include "numbers/text_out.h"

namespace bitlens::fuzz {
namespace {

// --- Independent readings, through the C library in the "C" locale ---

bool OnlyOf(const std::string& text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string::npos;
}

// Texts of digits, minus signs and points, which is all typing and most pastes bring to a
// decimal field: strtod takes the same longest prefix ("1-2" is 1, "--3" and "." are 0).
std::optional<double> LibraryDecimal(const std::string& text) {
  if (!OnlyOf(text, "0123456789-.")) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// Texts of hex digits only: their plain value, at most eight digits by the length limits.
std::optional<std::uint32_t> LibraryHex(const std::string& text) {
  if (text.empty() || !OnlyOf(text, "0123456789ABCDEFabcdef") || text.size() > 8) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

// A float text as the reader accepts it: blanks around it, "-", digits with at most one point
// (a digit at least), then "E" or "e", an optional sign and digits. An exponent without digits
// is cut off. Gives the text strtof is to read, or nothing when it is not such a number.
std::optional<std::string> FloatGrammar(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t") + 1;
  std::string number = text.substr(first, last - first);
  std::size_t i = 0;
  if (i < number.size() && number[i] == '-') ++i;
  int digits = 0;
  int points = 0;
  for (; i < number.size(); ++i) {
    if (number[i] >= '0' && number[i] <= '9') {
      ++digits;
    } else if (number[i] == '.' && points == 0) {
      ++points;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i == number.size()) return number;
  if (number[i] != 'E' && number[i] != 'e') return std::nullopt;
  const std::size_t e = i++;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  const std::size_t exponent_digits = i;
  while (i < number.size() && number[i] >= '0' && number[i] <= '9') ++i;
  if (i != number.size()) return std::nullopt;
  if (i == exponent_digits) number.resize(e);
  return number;
}

// --- Readers ---

struct Bounds {
  std::int64_t low;
  std::int64_t high;
};

// Where a reader's result must lie. Unsigned mode has no lower bound, but its length limit
// allows no more than a minus sign and limit - 1 nines.
Bounds ReaderBounds(DisplayMode mode, std::size_t limit, std::int64_t unsigned_high,
                    std::int64_t signed_high) {
  switch (mode) {
    case DisplayMode::Hex:
      return {0, unsigned_high};
    case DisplayMode::DecimalUnsigned: {
      std::int64_t nines = 0;
      for (std::size_t i = 1; i < limit; ++i) nines = nines * 10 + 9;
      return {-nines, unsigned_high};
    }
    case DisplayMode::DecimalSigned:
      return {-signed_high - 1, signed_high};
  }
  Fail("unknown mode");
}

std::int64_t Clamp(DisplayMode mode, std::int64_t value, std::int64_t unsigned_high,
                   std::int64_t signed_high) {
  if (mode == DisplayMode::DecimalUnsigned) return std::min(value, unsigned_high);
  return std::max(std::min(value, signed_high), -signed_high - 1);
}

// Byte and word readers: bounds, the over-long rule, and agreement with the library.
void CheckIntegerReader(DisplayMode mode, const std::u32string& text, std::int64_t result,
                        std::size_t limit, std::int64_t unsigned_high, std::int64_t signed_high) {
  const Bounds bounds = ReaderBounds(mode, limit, unsigned_high, signed_high);
  Require(result >= bounds.low && result <= bounds.high, "reader result out of bounds", text);
  if (text.size() > limit) {
    Require(result == 0, "an over-long text must read as 0", text);
    return;
  }
  const std::optional<std::string> ascii = Ascii(text.empty() ? U"0" : text);
  if (!ascii) return;
  if (mode == DisplayMode::Hex) {
    if (const auto library = LibraryHex(*ascii)) {
      Require(result == *library, "hex reading differs from strtoul", text);
    }
    return;
  }
  if (const auto library = LibraryDecimal(*ascii)) {
    // nearbyint rounds ties to even in the default rounding mode.
    const auto rounded = static_cast<std::int64_t>(std::nearbyint(*library));
    Require(result == Clamp(mode, rounded, unsigned_high, signed_high),
            "decimal reading differs from strtod", text);
  }
}

void CheckLongReader(DisplayMode mode, const std::u32string& text) {
  const WideInt result = TextToLong(mode, text);
  const std::int64_t count = result.TenThousandths();
  const std::size_t limit = LongLimit(mode);
  if (mode == DisplayMode::Hex) {
    Require(count % WideInt::kScale == 0, "a hex value has no fraction", text);
  }
  // Hex covers the signed range of the pattern; unsigned has no lower bound but its length.
  const Bounds bounds = mode == DisplayMode::DecimalUnsigned
                            ? ReaderBounds(mode, limit, 4294967295, 2147483647)
                            : Bounds{-2147483648LL, 2147483647};
  Require(count >= bounds.low * WideInt::kScale && count <= bounds.high * WideInt::kScale,
          "value reader result out of bounds", text);
  if (text.size() > limit) {
    Require(count == 0, "an over-long value text must read as 0", text);
    return;
  }
  const std::optional<std::string> ascii = Ascii(text.empty() ? U"0" : text);
  if (!ascii) return;
  if (mode == DisplayMode::Hex) {
    if (const auto library = LibraryHex(*ascii)) {
      Require(count == std::int64_t{std::bit_cast<std::int32_t>(*library)} * WideInt::kScale,
              "hex value reading differs from strtoul", text);
    }
    return;
  }
  const auto library = LibraryDecimal(*ascii);
  if (!library) return;
  const double clamped = mode == DisplayMode::DecimalUnsigned
                             ? std::min(*library, 4294967295.0)
                             : std::max(std::min(*library, 2147483647.0), -2147483648.0);
  // Rounding to four places goes by the double's exact value, which the library does not
  // give; it must still be the nearest ten-thousandth to within a hair.
  const double difference = std::fabs(static_cast<double>(count) - clamped * 10000.0);
  Require(difference <= 0.5 + 1e-11 * std::fabs(clamped), "value reading is not to four places",
          text);
}

// The bits of the infinity or quiet NaN a text names ("inf", "infinity", "nan" in any case after
// an optional sign, blanks around), if it names one.
std::optional<std::uint32_t> NamedNonFinite(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  std::uint32_t sign = 0;
  if (text[0] == '-' || text[0] == '+') {
    sign = text[0] == '-' ? 0x80000000U : 0U;
    text.erase(0, 1);
  }
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "inf" || text == "infinity") return sign | 0x7F800000U;
  if (text == "nan") return sign | 0x7FC00000U;
  return std::nullopt;
}

void CheckFloatReader(const std::u32string& text) {
  const float result = TextToSingle(text);
  const std::optional<std::string> ascii = Ascii(text);
  const std::optional<float> read = ascii ? ReadFloat(*ascii) : std::nullopt;
  if (!ascii) {
    Require(result == 0.0F, "a text with other characters is not a number", text);
    return;
  }
  if (const std::optional<std::uint32_t> named = NamedNonFinite(*ascii)) {
    Require(read.has_value() && std::bit_cast<std::uint32_t>(*read) == *named,
            "a named infinity or NaN read wrong", text);
    return;
  }
  Require(std::isfinite(result), "the float reader gave a non-finite value", text);
  const std::optional<std::string> number = FloatGrammar(*ascii);
  if (!number) {
    Require(!read.has_value(), "a text that is not a number was read", text);
    return;
  }
  errno = 0;
  const float library = std::strtof(number->c_str(), nullptr);
  if (std::isinf(library)) {
    Require(!read.has_value(), "a float beyond the largest single was read", text);
    return;
  }
  Require(read.has_value(), "a float number was not read", text);
  Require(std::bit_cast<std::uint32_t>(*read) == std::bit_cast<std::uint32_t>(library),
          "float reading differs from strtof", text);
}

// --- Writers ---

// The float text against printf's "%.15G", which writes the same general format, and back.
void CheckFloatWriter(std::uint32_t bits) {
  const float value = std::bit_cast<float>(bits);
  const std::string text = TextOf(FloatText{value});
  const std::u32string wide(text.begin(), text.end());
  const std::optional<float> back = ReadFloat(text);
  if (!std::isfinite(value)) {
    const bool negative = (bits >> 31) != 0;
    const char* expected =
        std::isnan(value) ? (negative ? "-NAN" : "NAN") : (negative ? "-INF" : "INF");
    Require(text == expected, "wrong non-finite text", wide);
    // A NaN's text carries its sign but not its payload: it reads back as the quiet NaN.
    const std::uint32_t expected_back =
        std::isnan(value) ? (bits & 0x80000000U) | 0x7FC00000U : bits;
    Require(back.has_value() && std::bit_cast<std::uint32_t>(*back) == expected_back,
            "a non-finite text did not read back", wide);
    return;
  }
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.15G", static_cast<double>(value));
  const std::string expected = value == 0.0F ? "0" : printed;  // both zeros are "0"
  Require(text == expected, "float text differs from printf", wide);
  Require(back.has_value(), "a float text did not read back", wide);
  const std::uint32_t expected_bits = value == 0.0F ? 0U : bits;
  Require(std::bit_cast<std::uint32_t>(*back) == expected_bits, "float text read back wrong", wide);
}

// Every numeric field written from a value reads back to that value's part in every mode.
void CheckViewsReadBack(std::uint32_t value) {
  for (const DisplayMode mode :
       {DisplayMode::Hex, DisplayMode::DecimalUnsigned, DisplayMode::DecimalSigned}) {
    for (int n = 0; n < 4; ++n) {
      const std::uint32_t byte = (value >> (8 * n)) & 0xFFU;
      const std::u32string text = CanonicalText(ByteField(n), mode, value);
      const auto read = static_cast<std::uint32_t>(TextToByte(mode, text)) & 0xFFU;
      Require(read == byte, "a byte text did not read back", text);
    }
    for (int n = 0; n < 2; ++n) {
      const std::uint32_t word = (value >> (16 * n)) & 0xFFFFU;
      const std::u32string text = CanonicalText(WordField(n), mode, value);
      const auto read = static_cast<std::uint32_t>(TextToWord(mode, text)) & 0xFFFFU;
      Require(read == word, "a word text did not read back", text);
    }
    const std::u32string text = CanonicalText(Field::Long, mode, value);
    Require(LongPattern(TextToLong(mode, text)) == value, "a value text did not read back", text);
  }
  for (int n = 0; n < 4; ++n) {
    const auto byte = static_cast<std::uint8_t>(value >> (8 * n));
    Require(ByteOfCharacter(CharacterOfByte(byte)) == byte, "a character did not read back", U"");
  }
}

}  // namespace
}  // namespace bitlens::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bitlens;
  using namespace bitlens::fuzz;
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const auto mode = static_cast<DisplayMode>((selector / 5) % 3);
  const std::u32string text = DecodeText(data + 1, size - 1);
  switch (selector % 5) {
    case 0:
      CheckIntegerReader(mode, text, TextToByte(mode, text), ByteLimit(mode), 255, 127);
      break;
    case 1:
      CheckIntegerReader(mode, text, TextToWord(mode, text), WordLimit(mode), 65535, 32767);
      break;
    case 2:
      CheckLongReader(mode, text);
      break;
    case 3:
      CheckFloatReader(text);
      break;
    case 4: {
      std::uint32_t bits = 0;
      std::memcpy(&bits, data + 1, std::min<std::size_t>(size - 1, 4));
      CheckFloatWriter(bits);
      CheckViewsReadBack(bits);
      break;
    }
  }
  return 0;
}
