#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "layout/bit_field.h"
#include "numbers/fixed_point.h"
#include "numbers/float_digits.h"
#include "numbers/text_out.h"

// Every reading of a 32-bit value, one row each: its JSON key, its label and its writers. The
// printed block, the JSON line and the tooltips loop over these rows, so a reading has one name
// and one text wherever it appears, and a new reading is one function and one row.
namespace bitlens {

// Where a reading appears. A row may appear in several.
enum class Output : unsigned {
  Print = 1U << 0,     // the --print block
  Json = 1U << 1,      // the --json object
  ValueTip = 1U << 2,  // the 32-bit value field's tooltip
  FloatTip = 1U << 3,  // the float field's tooltip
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
  explicit ReadingInput(std::uint32_t value, std::optional<FixedFormat> format = std::nullopt,
                        const RegisterLayout* fields = nullptr)
      : bits(value), q(format), layout(fields) {}

  const std::uint32_t bits;
  // One more fixed-point format to read the value in, besides the usual ones.
  const std::optional<FixedFormat> q;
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

// Writes a reading's text or JSON value at the end of `out`.
using ReadingWriter = void (*)(TextOut& out, const ReadingInput& input);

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

  bool AppliesTo(const ReadingInput& input) const { return applies == nullptr || applies(input); }
};

// Every row, in the order of the JSON object; the printed block keeps that order too.
std::span<const Reading> Readings();

// The column where a printed line's reading starts; its label is indented by two blanks.
inline constexpr std::size_t kPrintLabelWidth = 24;

// Appends a printed line's start: two blanks and the label, padded to the readings' column.
void AppendPrintedLabel(std::string& out, std::string_view label);

}  // namespace bitlens
