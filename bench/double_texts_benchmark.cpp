#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/patterns.h"
#include "numbers/double_texts.h"

namespace bitlens {
namespace {

// Arbitrary 64-bit patterns: every exponent alike, so mostly huge or tiny values whose exact
// texts run to hundreds of digits.
std::vector<std::uint64_t> RandomDoublePatterns() {
  std::mt19937_64 random(kPatternSeed);
  std::vector<std::uint64_t> patterns(kPatternCount);
  for (std::uint64_t& pattern : patterns) pattern = random();
  return patterns;
}

// Writes each pattern's text into one buffer, as a writer of many lines does.
template <typename Writer>
void BM_Put(benchmark::State& state) {
  const std::vector<std::uint64_t> patterns = RandomDoublePatterns();
  std::array<char, Writer::kMost> buffer;
  std::size_t i = 0;
  std::size_t characters = 0;
  for (auto _ : state) {
    char* const end = Writer{patterns[i++ & (kPatternCount - 1)]}(buffer.data());
    characters += static_cast<std::size_t>(end - buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["chars"] =
      benchmark::Counter(static_cast<double>(characters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Put<ExactDoubleText>)->Name("BM_ExactDoubleText");
BENCHMARK(BM_Put<ShortestDoubleText>)->Name("BM_ShortestDoubleText");
BENCHMARK(BM_Put<HexDoubleText>)->Name("BM_HexDoubleText");

}  // namespace
}  // namespace bitlens
