#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/float_anatomy.h"

namespace bitlens {
namespace {

constexpr std::size_t kCount = 1024;  // a power of two, so the index wraps with a mask
constexpr std::uint32_t kSeed = 20240607;

// Half arbitrary bit patterns (every exponent alike, so mostly long exact texts), half values
// of the size people type.
std::vector<std::uint32_t> VariedPatterns() {
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<float> typed(-100000.0f, 100000.0f);
  std::vector<std::uint32_t> patterns;
  patterns.reserve(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    patterns.push_back(i % 2 == 0 ? static_cast<std::uint32_t>(random())
                                  : std::bit_cast<std::uint32_t>(typed(random)));
  }
  return patterns;
}

template <std::string (*Write)(std::uint32_t)>
void BM_Write(benchmark::State& state) {
  const std::vector<std::uint32_t> patterns = VariedPatterns();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = Write(patterns[i++ & (kCount - 1)]);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Write<ExactFloatText>)->Name("BM_ExactFloatText");
BENCHMARK(BM_Write<ShortestFloatText>)->Name("BM_ShortestFloatText");
BENCHMARK(BM_Write<HexFloatText>)->Name("BM_HexFloatText");

// Into one string that keeps its room, as a report is written: no allocation once warm.
template <void (*Append)(std::string&, std::uint32_t)>
void BM_Append(benchmark::State& state) {
  const std::vector<std::uint32_t> patterns = VariedPatterns();
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    Append(out, patterns[i++ & (kCount - 1)]);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Append<AppendExactFloatText>)->Name("BM_AppendExactFloatText");
BENCHMARK(BM_Append<AppendShortestFloatText>)->Name("BM_AppendShortestFloatText");
BENCHMARK(BM_Append<AppendHexFloatText>)->Name("BM_AppendHexFloatText");

}  // namespace
}  // namespace bitlens
