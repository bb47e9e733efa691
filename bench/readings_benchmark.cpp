#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/readings.h"

namespace bitlens {
namespace {

constexpr std::size_t kCount = 1024;  // a power of two, so the index wraps with a mask
constexpr std::uint32_t kSeed = 20240607;

std::vector<std::uint32_t> RandomPatterns() {
  std::mt19937 random(kSeed);
  std::vector<std::uint32_t> patterns(kCount);
  for (std::uint32_t& pattern : patterns) pattern = static_cast<std::uint32_t>(random());
  return patterns;
}

template <std::string (*Write)(std::uint32_t)>
void BM_Write(benchmark::State& state) {
  const std::vector<std::uint32_t> patterns = RandomPatterns();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = Write(patterns[i++ & (kCount - 1)]);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Write<OctalText>)->Name("BM_OctalText");
BENCHMARK(BM_Write<BinaryText>)->Name("BM_BinaryText");

// Into one string that keeps its room, as a report is written: no allocation once warm.
template <void (*Append)(std::string&, std::uint32_t)>
void BM_Append(benchmark::State& state) {
  const std::vector<std::uint32_t> patterns = RandomPatterns();
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    Append(out, patterns[i++ & (kCount - 1)]);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Append<AppendOctalText>)->Name("BM_AppendOctalText");
BENCHMARK(BM_Append<AppendBinaryText>)->Name("BM_AppendBinaryText");
BENCHMARK(BM_Append<AppendBinaryDigits>)->Name("BM_AppendBinaryDigits");

}  // namespace
}  // namespace bitlens
