/*
 * Computes what each push-button command leaves in the 32-bit register in one step, and the name
 * its button shows. CommandResult needs only the command and the current value, so the shifts and
 * swaps here come out as whole-word arithmetic rather than the bit-by-bit exchanges of
 * ValueCore::ApplyCommand.
 */
#include "model/command.h"

#include <bit>

#include "numbers/readings.h"

namespace bitlens {

std::uint32_t CommandResult(Command command, std::uint32_t bits) {
  switch (command) {
    case Command::Clear:
      return 0;
    case Command::Set:
      return 0xFFFF'FFFF;
    case Command::Invert:
      return ~bits;
    case Command::ShiftRight:
      return bits >> 1;
    case Command::ShiftLeft:
      return bits << 1;
    case Command::SwapLowBytes:
      // The high word is kept and the two low bytes trade places: 0x1234ABCD becomes 0x1234CDAB.
      return (bits & 0xFFFF'0000U) | ((bits & 0xFFU) << 8) | ((bits >> 8) & 0xFFU);
    case Command::SwapHighBytes:
      // The low word is kept: 0x1234ABCD becomes 0x3412ABCD.
      return (bits & 0x0000'FFFFU) | ((bits & 0x00FF'0000U) << 8) | ((bits >> 8) & 0x00FF'0000U);
    case Command::SwapWords:
      // A 16-bit rotation exchanges the words: 0x1234ABCD becomes 0xABCD1234.
      return std::rotl(bits, 16);
    case Command::ReverseEndian:
      return Reversed(bits);
    case Command::LoadNan:
      return 0xFFFF'FFFF;
    case Command::LoadNegativeInfinity:
      return 0xFF80'0000;
    case Command::LoadPositiveInfinity:
      return 0x7F80'0000;
  }
  // A value outside the enumeration leaves the register unchanged.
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

}  // namespace bitlens
