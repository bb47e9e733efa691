// The push buttons' commands. Each works bit by bit through the register, so every bit that
// changes is shown and refreshed on its own.

#include "input/field_readers.h"
#include "model/value_core.h"

namespace bitlens {

void ValueCore::Exchange(int bit_a, int bit_b) {
  const bool a = Bit(bit_a);
  const bool b = Bit(bit_b);
  WriteBit(bit_a, b);
  WriteBit(bit_b, a);
}

void ValueCore::LoadPattern(std::u32string_view hex_pattern) {
  // Read as hex whatever the display mode, so the pattern means the same in every mode.
  LongToBin(TextToLong(DisplayMode::Hex, hex_pattern));
}

bool ValueCore::ApplyCommand(Command command) {
  switch (command) {
    case Command::Clear:
      for (int n = 0; n < 32; ++n) WriteBit(n, false);
      return false;
    case Command::Set:
      for (int n = 0; n < 32; ++n) WriteBit(n, true);
      return false;
    case Command::Invert:
      for (int n = 0; n < 32; ++n) WriteBit(n, !Bit(n));
      return false;
    case Command::ShiftRight:
      // Upward from bit 0, so each source bit is read before it is overwritten.
      for (int n = 0; n <= 30; ++n) WriteBit(n, Bit(n + 1));
      WriteBit(31, false);
      return false;
    case Command::ShiftLeft:
      for (int n = 31; n >= 1; --n) WriteBit(n, Bit(n - 1));
      WriteBit(0, false);
      return false;
    case Command::SwapLowBytes:
      for (int i = 0; i <= 7; ++i) Exchange(i, i + 8);
      break;
    case Command::SwapHighBytes:
      for (int i = 16; i <= 23; ++i) Exchange(i, i + 8);
      break;
    case Command::SwapWords:
      for (int i = 0; i <= 15; ++i) Exchange(i, i + 16);
      break;
    case Command::ReverseEndian:
      for (int i = 0; i <= 7; ++i) Exchange(i, i + 24);
      for (int i = 8; i <= 15; ++i) Exchange(i, i + 8);
      break;
    case Command::LoadNan:
      LoadPattern(U"FFFFFFFF");
      break;
    case Command::LoadNegativeInfinity:
      LoadPattern(U"FF800000");
      break;
    case Command::LoadPositiveInfinity:
      LoadPattern(U"7F800000");
      break;
  }
  // The swaps and pattern loads leave the focus in the bits text, where no typing can land.
  return true;
}

void ValueCore::Run(Command command) {
  const std::uint32_t before = StartStep();
  const bool to_bits_text = ApplyCommand(command);
  EndStep(CommandName(command), before);
  if (to_bits_text) window_.ShowFocus(Field::Bits);
}

}  // namespace bitlens
