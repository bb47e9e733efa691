#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A value of 1 to 64 bits read as a fixed-point number: a signed or unsigned integer over a
// power of two. Every function here is exact (integer arithmetic only) and locale-free.
namespace bitlens {

// A format of 1 to 64 bits, its width integer_bits + fraction_bits. A signed one counts its
// sign among the integer bits (Q16.16 holds -32768 to 32767.99998...), so it has at least one.
struct FixedFormat {
  bool is_signed = true;
  int integer_bits = 16;
  int fraction_bits = 16;

  constexpr int Width() const { return integer_bits + fraction_bits; }

  friend bool operator==(const FixedFormat&, const FixedFormat&) = default;
};

inline constexpr FixedFormat kQ31{true, 1, 31};
inline constexpr FixedFormat kQ16_16{true, 16, 16};
inline constexpr FixedFormat kUQ16_16{false, 16, 16};

// "M.N" (signed, M >= 1) or "uM.N" (unsigned, M >= 0), M + N == width, each one or two
// decimal digits: at 32 bits "16.16", "1.31", "u8.24", "u0.32", "32.0"; at 64 "32.32", "1.63".
// A "q" or "uq" in front ("Q16.16", "UQ8.24") and either case are taken too, so a label reads
// back. Nothing for any other text, nor for a width beyond 1 to 64.
std::optional<FixedFormat> ParseFixedFormat(std::string_view text, int width = 32);

// The format as ParseFixedFormat takes it and JSON names it: "16.16", "u8.24".
struct FixedFormatName {
  FixedFormat format;

  static constexpr std::size_t kMost = 11;  // a prefix of two, a point and four for each number
  char* operator()(char* at) const;
};

// The format as a person reads it in labels and notes: "Q16.16", "UQ8.24".
struct FixedFormatLabel {
  FixedFormat format;

  static constexpr std::size_t kMost = FixedFormatName::kMost;
  char* operator()(char* at) const;
};

// The exact decimal value of the low format.Width() bits of `bits` in `format` (those above
// are ignored): every digit, no trailing zeros after the point and no point for a whole number,
// "-" before a negative one, "0" for zero. 0x00018000 gives "1.5" in Q16.16, 0x80000000 gives
// "-1" in Q31 and "32768" in UQ16.16, 0x8000000000000000 gives "-1" in Q63.
struct FixedText {
  FixedFormat format;
  std::uint64_t bits;

  // "-", twenty whole digits, ".", and the fraction's digits written in fours: 64 at most
  static constexpr std::size_t kMost = 86;
  char* operator()(char* at) const;
};

// The same for a 16-bit word in Q15: its signed value over 2^15. 0xC000 gives "-0.5".
struct Q15Text {
  std::uint16_t word;

  static constexpr std::size_t kMost = FixedText::kMost;
  char* operator()(char* at) const;
};

// The values the format holds, for a message refusing one beyond them:
// "-32768 to 32767.9999847412109375" for Q16.16, "0 to 255.999999940395355224609375" for UQ8.24,
// "-1 to 0" for Q1.0.
std::string FixedRangeText(FixedFormat format);

// A decimal number read in a fixed-point format.
struct FixedRounding {
  std::uint64_t bits = 0;  // the format's width of them, those above it 0
  bool rounded = false;    // the number lies between two steps of the format
};

// The step of `format` nearest to the decimal number with the digits `whole` and `fraction`
// (either may be empty; any character that is no digit, a digit separator, is skipped) and a
// minus sign when `negative`; ties go to the even step. Exact for digits of any length. Nothing
// when the number is beyond the format's range, even by less than half a step. Never allocates.
std::optional<FixedRounding> RoundToFixed(std::string_view whole, std::string_view fraction,
                                          bool negative, FixedFormat format);

// The note that a text was rounded to a step: "0.1 is 0.100006103515625 in Q16.16", the text
// as it is given, escaped as text for people (EscapedText).
std::string FixedRoundingNote(std::string_view text, FixedFormat format, std::uint64_t bits);

}  // namespace bitlens
