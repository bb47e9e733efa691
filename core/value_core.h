#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/command.h"
#include "core/field.h"
#include "core/wide_int.h"
#include "core/window.h"

namespace bitlens {

// The whole state of the program and all its logic: the 32-bit register, the display mode and
// the fields with their texts, edit marks and colours. It knows its window only through the
// Window interface; the window forwards each user event to the matching handler below.
//
// Every change of a bit is shown at once: the window is told the bit, then RecalcFromBits
// rewrites every field whose edit mark is clear, before the write returns. A field being
// edited keeps its text until it is left or Enter is pressed in it.
class ValueCore {
 public:
  // Does not touch the window; call RecalcFromBits once the window is ready to show the fields.
  explicit ValueCore(Window& window);
  ValueCore(const ValueCore&) = delete;
  ValueCore& operator=(const ValueCore&) = delete;

  // The register. Bits are numbered 0 (least significant) to 31.
  bool Bit(int bit) const { return (bits_ >> bit) & 1U; }
  std::uint32_t Value() const { return bits_; }
  // Stores `set` in the bit; if that changed it, shows the bit and runs a refresh.
  void WriteBit(int bit, bool set);
  void FlipBit(int bit) { WriteBit(bit, !Bit(bit)); }

  // The chosen option's index; of several chosen the highest, of none 0.
  DisplayMode GetOption() const;

  // Field state as the core holds it; the window shows the same.
  const std::u32string& Text(Field field) const { return fields_[Index(field)].text; }
  bool EditMark(Field field) const { return fields_[Index(field)].edit_mark; }
  Colour Background(Field field) const { return fields_[Index(field)].background; }
  bool Recalculating() const { return recalculating_; }

  // Events from the window.

  // Bit box `bit` now shows `checked` (clicked, or set by the program).
  void BitBoxChanged(int bit, bool checked);
  // The user chose a display mode: every unmarked field is rewritten in it; no bit changes.
  void ChooseMode(DisplayMode mode);
  // The field's text is now `text`, by typing, pasting or the program's own write.
  void TextChanged(Field field, std::u32string_view text);
  void FocusGained(Field field);
  void FocusLost(Field field);
  // A character is about to be inserted into the field, whose selection holds
  // `selection_length` characters. Leaves `key` as it is, replaces it, or sets it to 0 to drop
  // the keystroke. Backspace is 8 and Enter 13; Enter commits the field and is always dropped.
  void KeyPress(Field field, char32_t& key, std::size_t selection_length);
  // A push button was clicked (after the focus moved to it).
  void Run(Command command);

  // The refresh: rewrites every field whose edit mark is clear from the register.
  void RecalcFromBits();
  void BitsToText();
  void BinToBytes(DisplayMode mode);
  void BinToWords(DisplayMode mode);
  void BinToLong(DisplayMode mode);
  void BinToAscii();
  void BinToFloat();

  // Bit writers: each writes its bits one at a time, lowest first, so every bit that changes
  // runs a whole refresh before the next is written. Negative numbers give their two's
  // complement bits.
  void ByteToBin(std::int16_t byte, int byte_number);
  void WordToBin(std::int32_t word, int word_number);
  // Any value from -2147483648 to 4294967295 leaves its 32-bit pattern in the register.
  void LongToBin(WideInt value);
  void FloatToBin(float value);

 private:
  struct FieldState {
    std::u32string text;
    bool edit_mark = false;
    Colour background = kIdleColour;
  };

  static constexpr std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

  void WriteText(Field field, std::string_view ascii_text);
  void WriteText(Field field, std::u32string_view text);
  void SetBackground(Field field, Colour colour);
  void ReadBack(Field field);
  void ReadBackAscii();
  void Commit(Field field, char32_t& key);
  void NumericKey(Field field, char32_t& key, std::size_t selection_length);
  void Exchange(int bit_a, int bit_b);
  void LoadPattern(std::u32string_view hex_pattern);

  Window& window_;
  std::uint32_t bits_ = 0;
  std::array<bool, 3> options_ = {true, false, false};
  std::array<FieldState, kFieldCount> fields_;
  bool recalculating_ = false;
};

}  // namespace bitlens
