#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/bit_field.h"
#include "numbers/fixed_point.h"
#include "numbers/float_digits.h"
#include "numbers/text_out.h"

// Every reading of a value of 1 to 64 bits, one row each: its JSON key, its label, its writers,
// what speech says of it and the widths it is shown at. The printed block, the JSON line, the
// tooltips and the spoken descriptions loop over these rows, so a reading has one name and one text
// wherever it appears, and a new reading is one function and one row.
namespace bitlens {

// Where a reading appears. A row may appear in several.
enum class Output : unsigned {
  Print = 1U << 0,        // the --print block
  Json = 1U << 1,         // the --json object
  ValueTip = 1U << 2,     // the 32-bit value field's tooltip
  FloatTip = 1U << 3,     // the float field's tooltip
  ValueSpeech = 1U << 4,  // the 32-bit value field's spoken description
  FloatSpeech = 1U << 5,  // the float field's spoken description
};

constexpr Output operator|(Output a, Output b) {
  return static_cast<Output>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(Output set, Output output) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(output)) != 0;
}

// What a reading is written from: the value, and the choices that add optional readings.
class ReadingInput {
 public:
  // A value of the 32-bit register.
  explicit ReadingInput(std::uint32_t register_value,
                        std::optional<FixedFormat> format = std::nullopt,
                        const RegisterLayout* fields = nullptr)
      : ReadingInput(std::uint64_t{register_value}, 32, format, fields) {}
  // A value of `bit_count` bits, 1 to 64, in `low_bits` (those above it 0).
  ReadingInput(std::uint64_t low_bits, int bit_count,
               std::optional<FixedFormat> format = std::nullopt,
               const RegisterLayout* fields = nullptr)
      : value(low_bits),
        width(bit_count),
        bits(static_cast<std::uint32_t>(low_bits)),
        fixed_format(format),
        layout(fields) {}

  const std::uint64_t value;
  const int width;
  // The low 32 bits: at 32 bits the whole value, which the readings of a single read.
  const std::uint32_t bits;
  // One more fixed-point format to read the value in, besides the usual ones.
  const std::optional<FixedFormat> fixed_format;
  // Bit fields to decode the value into; not owned.
  const RegisterLayout* const layout;

  // Every exact digit of the bits as a float, found when a reading first asks: the float and
  // its exact text are both written from them, and finding them is most of either's work.
  const FloatDigits& ExactDigits() const {
    if (!exact_digits_) exact_digits_ = ExactFloatDigits(bits);
    return *exact_digits_;
  }

 private:
  mutable std::optional<FloatDigits> exact_digits_;
};

// The widths a reading is shown at, one bit each: bit N - 1 for N bits.
using Widths = std::uint64_t;

constexpr Widths WidthsOf(int width) { return Widths{1} << (width - 1); }

// Every multiple of `step` from `from` up to 64.
constexpr Widths MultiplesOf(int step, int from) {
  Widths widths = 0;
  for (int width = from; width <= 64; width += step) widths |= WidthsOf(width);
  return widths;
}

inline constexpr Widths kEveryWidth = ~Widths{0};
inline constexpr Widths k32Bits = WidthsOf(32);
inline constexpr Widths kBut32Bits = kEveryWidth & ~k32Bits;

// Writes a reading's text or JSON value at the end of `out`.
using ReadingWriter = void (*)(TextOut& out, const ReadingInput& input);

// How speech says a reading's text. The words are the spoken layer's; a row only names the kind
// of text, so that the readings need nothing of how a synthesizer is fed.
enum class Said : unsigned char {
  AsWritten,  // plain words: "Normal, sign plus"
  Number,     // a decimal number as the writers write it: "-1.5", "1e-45", "INF"
  Hex,        // hex digits, "0x" or not, each said after "hex"
  Digits,     // digits spelled one by one (octal, which would be read as decimal)
  HighLow,    // two numbers split by two blanks, the high word's first
  Power,      // a power of two as "2^-4", then plain words
};

// What a spoken description says of a reading: a sentence of its phrase and its text.
struct Spoken {
  // The sentence's start, before the text: "Octal". Empty for a text that is the sentence.
  std::string_view phrase;
  Said said = Said::AsWritten;
  // Where the sentence goes in its description, lowest first: speech leads with what matters
  // most, which is not the table's order.
  unsigned char place = 0;
  // Left out when an earlier sentence of the description said the same text.
  bool unless_said = false;
  // What is said when it is not the reading's text; a sentence it leaves empty is not said.
  ReadingWriter text = nullptr;
};

inline constexpr Output kAllOutputs = static_cast<Output>(~0U);

struct Reading {
  // The JSON key; empty for a reading JSON does not show.
  std::string_view key;
  // The label in the printed block and the tooltips. Empty for a block: a reading that writes
  // whole printed lines itself (a table of several values), each line labelled within it.
  std::string_view label;
  Output outputs;
  // The text a person reads: one line, or a block of whole lines when the label is empty.
  ReadingWriter text;
  // The JSON value. Without one, the JSON value is the text as a string, which must then need
  // no escape (digits, letters, signs, points, blanks).
  ReadingWriter json = nullptr;
  // Whether the reading applies to this input at all (a NaN's payload, an optional reading).
  // Without one it always does.
  bool (*applies)(const ReadingInput& input) = nullptr;
  // The outputs where `applies` decides; in the others the reading is always shown.
  Output applies_in = kAllOutputs;
  // What the spoken descriptions in `outputs` say of it.
  Spoken spoken = {};
  // The readings within, a table of their own at each width: a reading of several parts is one
  // JSON object of theirs, and their lines in the printed block and the tooltips.
  std::span<const Reading> (*parts)(int width) = nullptr;
  // The widths the reading is shown at: most readings of a single only at 32.
  Widths widths = k32Bits;

  bool AppliesTo(const ReadingInput& input, Output output) const {
    return applies == nullptr || !Has(applies_in, output) || applies(input);
  }
};

// A table's rows shown at each width, found once: each width's rows in the table's order.
class RowsByWidth {
 public:
  explicit RowsByWidth(std::span<const Reading> rows);
  ~RowsByWidth();

  std::span<const Reading> At(int width) const;

 private:
  std::vector<std::vector<Reading>> by_width_;
};

// Every row shown at `width` (1 to 64), in the order of the JSON object; the printed block keeps
// that order too.
std::span<const Reading> Readings(int width = 32);

// The JSON object of a table of readings: each one shown in JSON that applies to the input, by
// its key, its value as its JSON writer or its parts write it, or else its text as a string.
// Each key's start is made once, beforehand, and copied in one store of fixed size: a line
// has some fifty of them.
class JsonObject {
 public:
  // The readings of values of `width` bits.
  JsonObject(std::span<const Reading> readings, int width);
  ~JsonObject();
  JsonObject(JsonObject&&) noexcept;
  JsonObject& operator=(JsonObject&&) noexcept;

  void Write(TextOut& out, const ReadingInput& input) const;

 private:
  struct Row;
  std::vector<Row> rows_;
};

// The column where a printed line's reading starts; its label is indented by two blanks.
inline constexpr std::size_t kPrintLabelWidth = 24;

// A printed line's start: two blanks and the label, padded to the readings' column.
struct PrintedLabel {
  std::string_view label;

  void operator()(TextOut& out) const;
};

}  // namespace bitlens
