#pragma once

#include <cstdint>

// The bytes and words of the 32-bit register: byte n is bits 8n..8n+7, word 0 (the low word)
// bits 0..15 and word 1 (the high word) bits 16..31.
namespace bitlens {

constexpr std::uint8_t ByteOf(std::uint32_t bits, int n) {
  return static_cast<std::uint8_t>(bits >> (8 * n));
}

constexpr std::uint16_t WordOf(std::uint32_t bits, int n) {
  return static_cast<std::uint16_t>(bits >> (16 * n));
}

}  // namespace bitlens
