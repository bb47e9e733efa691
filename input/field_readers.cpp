#include "input/field_readers.h"

#include <algorithm>
#include <string>

#include "numbers/number_text.h"

namespace bitlens {
namespace {

// The number readers see only ASCII; any other character stands for one that ends a number.
std::string Narrow(std::u32string_view text) {
  std::string narrow(text.size(), '\x7F');
  std::transform(text.begin(), text.end(), narrow.begin(), [](char32_t character) {
    return character < 0x80 ? static_cast<char>(character) : '\x7F';
  });
  return narrow;
}

// The text as a reader takes it: empty means "0", longer than `limit` means nothing to read.
std::optional<std::string> ReadableText(std::u32string_view text, std::size_t limit) {
  if (text.empty()) return std::string("0");
  if (text.size() > limit) return std::nullopt;
  return Narrow(text);
}

constexpr std::size_t Limit(DisplayMode mode, std::size_t hex, std::size_t unsigned_decimal,
                            std::size_t signed_decimal) {
  switch (mode) {
    case DisplayMode::Hex:
      return hex;
    case DisplayMode::DecimalUnsigned:
      return unsigned_decimal;
    case DisplayMode::DecimalSigned:
      return signed_decimal;
  }
  return hex;
}

// Reads a byte or word text: its hex pattern, or the rounded decimal number clamped to `high`
// (and, signed, to `signed_low`..`signed_high`). Bounds apply in that order, on the rounded value.
std::int64_t ReadInteger(DisplayMode mode, const std::string& text, std::int64_t high,
                         std::int64_t signed_high) {
  if (mode == DisplayMode::Hex) return ReadHex(text);
  std::int64_t value = RoundToInteger(ReadDecimal(text));
  if (mode == DisplayMode::DecimalUnsigned) return std::min(value, high);
  const std::int64_t signed_low = -signed_high - 1;
  if (value > signed_high) value = signed_high;
  if (value < signed_low) value = signed_low;
  return value;
}

}  // namespace

std::size_t ByteLimit(DisplayMode mode) { return Limit(mode, 2, 3, 4); }
std::size_t WordLimit(DisplayMode mode) { return Limit(mode, 4, 5, 6); }
std::size_t LongLimit(DisplayMode mode) { return Limit(mode, 8, 10, 11); }

std::int16_t TextToByte(DisplayMode mode, std::u32string_view text) {
  const std::optional<std::string> readable = ReadableText(text, ByteLimit(mode));
  if (!readable) return 0;
  // Unsigned has no lower bound: "-5" cannot be typed there, and pasted it gives the low bits.
  return static_cast<std::int16_t>(ReadInteger(mode, *readable, 255, 127));
}

std::int32_t TextToWord(DisplayMode mode, std::u32string_view text) {
  const std::optional<std::string> readable = ReadableText(text, WordLimit(mode));
  if (!readable) return 0;
  return static_cast<std::int32_t>(ReadInteger(mode, *readable, 65535, 32767));
}

WideInt TextToLong(DisplayMode mode, std::u32string_view text) {
  const std::optional<std::string> readable = ReadableText(text, LongLimit(mode));
  if (!readable) return {};
  if (mode == DisplayMode::Hex) return WideInt::FromWhole(ReadHex(*readable));
  WideInt value = RoundToWideInt(ReadDecimal(*readable));
  if (mode == DisplayMode::DecimalUnsigned) {
    return std::min(value, WideInt::FromWhole(4294967295));
  }
  value = std::min(value, WideInt::FromWhole(2147483647));
  return std::max(value, WideInt::FromWhole(-2147483648));
}

float TextToSingle(std::u32string_view text) { return ReadFloat(Narrow(text)).value_or(0.0F); }

}  // namespace bitlens
