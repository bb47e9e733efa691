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
constexpr std::uint32_t kSeed = 20240607;

// Half arbitrary bit patterns, half values of the size people type, as the command line's
// filter meets them.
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

// One report a value, into one string that keeps its room, as the filter writes them.
void BM_Report(benchmark::State& state, ReportFormat format) {
  const std::vector<std::uint32_t> patterns = VariedPatterns();
  ReadingsReport report;
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    report.Append(out, patterns[i++ & (kCount - 1)], format);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Report, Json, ReportFormat::Json);
BENCHMARK_CAPTURE(BM_Report, Text, ReportFormat::Text);

}  // namespace
}  // namespace bitlens
