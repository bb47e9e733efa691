#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/readings_report.h"

namespace bitlens {
namespace {

constexpr std::size_t kCount = 1024;  // a power of two, so the index wraps with a mask
constexpr std::uint32_t kSeed = 20240613;

// What a filter is fed: arbitrary patterns, small whole numbers and floats people type, in turn.
std::vector<std::uint32_t> Patterns() {
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<float> typed(-1000.0f, 1000.0f);
  std::vector<std::uint32_t> patterns;
  patterns.reserve(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    switch (i % 3) {
      case 0:
        patterns.push_back(static_cast<std::uint32_t>(random()));
        break;
      case 1:
        patterns.push_back(static_cast<std::uint32_t>(random() % 100000));
        break;
      default:
        patterns.push_back(std::bit_cast<std::uint32_t>(typed(random)));
        break;
    }
  }
  return patterns;
}

// One JSON line per value, as --print --json writes it, into a buffer that is reused.
void BM_AppendReadingsJson(benchmark::State& state) {
  const std::vector<std::uint32_t> patterns = Patterns();
  std::string out;
  out.reserve(4096);
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    AppendReadingsJson(out, ReadingInput{patterns[i++ & (kCount - 1)]});
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendReadingsJson);

void BM_AppendReadingsText(benchmark::State& state) {
  const std::vector<std::uint32_t> patterns = Patterns();
  std::string out;
  out.reserve(4096);
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    AppendReadingsText(out, ReadingInput{patterns[i++ & (kCount - 1)]});
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendReadingsText);

}  // namespace
}  // namespace bitlens
