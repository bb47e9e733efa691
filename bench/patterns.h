#pragma once

#include <benchmark/benchmark.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numbers/text_out.h"

// The values the core benchmarks feed their subject, and the loops that feed them one a turn.
// Every set is drawn with a fixed seed, so each run measures the same work.
namespace bitlens {

inline constexpr std::size_t kPatternCount = 1024;  // a power of two, so an index wraps with a mask
inline constexpr std::uint32_t kPatternSeed = 20240613;

// What one pattern of a set is.
enum class Draw {
  kBits,        // any 32 bits alike: as floats, every exponent as often, so mostly huge or tiny
  kSmallWhole,  // a whole number below 100000, as people count
  kTypedFloat,  // a float of the size people type, within plus or minus typed_limit
};

struct PatternMix {
  std::vector<Draw> draws;  // taken in turn, one a pattern
  float typed_limit = 1000.0f;
  std::uint32_t seed = kPatternSeed;
};

// kPatternCount patterns drawn as `mix` says.
inline std::vector<std::uint32_t> Patterns(const PatternMix& mix) {
  std::mt19937 random(mix.seed);
  std::uniform_real_distribution<float> typed(-mix.typed_limit, mix.typed_limit);
  std::vector<std::uint32_t> patterns;
  patterns.reserve(kPatternCount);
  for (std::size_t i = 0; i < kPatternCount; ++i) {
    switch (mix.draws[i % mix.draws.size()]) {
      case Draw::kBits:
        patterns.push_back(static_cast<std::uint32_t>(random()));
        break;
      case Draw::kSmallWhole:
        patterns.push_back(static_cast<std::uint32_t>(random() % 100000));
        break;
      case Draw::kTypedFloat:
        patterns.push_back(std::bit_cast<std::uint32_t>(typed(random)));
        break;
    }
  }
  return patterns;
}

// Arbitrary 32-bit patterns.
inline std::vector<std::uint32_t> RandomPatterns(std::uint32_t seed = kPatternSeed) {
  return Patterns({.draws = {Draw::kBits}, .seed = seed});
}

// The loops below leave the items processed to the caller: setting them takes an allocation,
// which a caller counting allocations over the loop would otherwise see.

// Writes each pattern's text into a new string, as a caller that keeps the text does.
template <std::string (*Write)(std::uint32_t)>
void WriteEach(benchmark::State& state, const std::vector<std::uint32_t>& patterns) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = Write(patterns[i++ & (kPatternCount - 1)]);
    benchmark::DoNotOptimize(text);
  }
}

// The text of a pattern's writer, as a string of its own and appended, for WriteEach and
// AppendEach.
template <typename Writer>
std::string TextOfPattern(std::uint32_t bits) {
  return TextOf(Writer{bits});
}
template <typename Writer>
void AppendPattern(std::string& out, std::uint32_t bits) {
  Append(out, Writer{bits});
}

// Appends each pattern's text to `out`, cleared each turn, as a report is written: once `out`
// has its room, no allocation is the writer's own.
template <void (*Append)(std::string&, std::uint32_t)>
void AppendEach(benchmark::State& state, const std::vector<std::uint32_t>& patterns,
                std::string& out) {
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    Append(out, patterns[i++ & (kPatternCount - 1)]);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace bitlens
