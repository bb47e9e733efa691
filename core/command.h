#pragma once

#include <array>

namespace bitlens {

// The commands of the window's push buttons.
enum class Command {
  Clear,                 // "Clear"
  Set,                   // "Set"
  Invert,                // "Invert"
  ShiftRight,            // ">>"
  ShiftLeft,             // "<<"
  SwapLowBytes,          // "Swap" between byte 1 and byte 0
  SwapHighBytes,         // "Swap" between byte 3 and byte 2
  SwapWords,             // "Swap" between the high and the low word
  ReverseEndian,         // "Reverse Endian"
  LoadNan,               // "NAN"
  LoadNegativeInfinity,  // "- INF"
  LoadPositiveInfinity,  // "+ INF"
};

inline constexpr std::array kAllCommands = {
    Command::Clear,
    Command::Set,
    Command::Invert,
    Command::ShiftRight,
    Command::ShiftLeft,
    Command::SwapLowBytes,
    Command::SwapHighBytes,
    Command::SwapWords,
    Command::ReverseEndian,
    Command::LoadNan,
    Command::LoadNegativeInfinity,
    Command::LoadPositiveInfinity,
};

}  // namespace bitlens
