#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// What `command` leaves in the register when it holds `bits`.
std::uint32_t CommandResult(Command command, std::uint32_t bits);

// The command's name as its button stands for it: "Reverse Endian", "Swap words", "Shift
// left (<<)", "NAN", ...
std::string_view CommandName(Command command);

}  // namespace bitlens
