/*
 * Measures the fixed-point readings two ways: appending the texts each JSON line holds into one
 * reused string, and reading decimal texts back in Q16.16. Inputs come from seeded draws and are
 * built before timing, so each run does the same work. Allocations are counted around each timed
 * loop.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/allocations.h"
#include "bench/patterns.h"
#include "input/value_reader.h"
#include "numbers/fixed_point.h"
#include "numbers/text_out.h"

namespace bitlens {
namespace {

// The four readings every JSON line holds: Q31, Q16.16, UQ16.16 and both words in Q15.
void AppendFixedReadings(std::string& out, std::uint32_t bits) {
  Append(out, FixedText{kQ31, bits});
  Append(out, FixedText{kQ16_16, bits});
  Append(out, FixedText{kUQ16_16, bits});
  // The cast keeps the low 16 bits, so 0x12345678 gives 0x5678 here and 0x1234 on the next line.
  Append(out, Q15Text{static_cast<std::uint16_t>(bits)});
  Append(out, Q15Text{static_cast<std::uint16_t>(bits >> 16)});
}

void BM_AppendFixedReadings(benchmark::State& state) {
  const std::vector<std::uint32_t> patterns = RandomPatterns();
  std::string out;
  // Room is reserved before counting starts, so the first turns need not grow the string inside
  // the count.
  out.reserve(256);
  const std::size_t allocations_before = AllocationCount();
  AppendEach<AppendFixedReadings>(state, patterns, out);
  ReportAllocations(state, AllocationCount() - allocations_before);
  // Set after the count is taken, since setting it allocates.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendFixedReadings);

// Exact texts of Q16.16 steps and decimals between steps, read in Q16.16.
void BM_ReadFixedPoint(benchmark::State& state) {
  std::mt19937 random(kPatternSeed);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kPatternCount; ++i) {
    // Even turns give an exact Q16.16 step; odd turns give a decimal of up to three fraction
    // digits, such as "417.5", which mostly falls between steps.
    texts.push_back(i % 2 == 0 ? TextOf(FixedText{kQ16_16, static_cast<std::uint32_t>(random())})
                               : std::to_string(random() % 100000) + "." +
                                     std::to_string(random() % 1000));
  }
  const ValueReadOptions options{.fixed_format = kQ16_16};
  std::size_t i = 0;
  const std::size_t allocations_before = AllocationCount();
  for (auto _ : state) {
    // kPatternCount is a power of two, so the mask wraps the index.
    benchmark::DoNotOptimize(ReadValue(texts[i++ & (kPatternCount - 1)], options));
  }
  ReportAllocations(state, AllocationCount() - allocations_before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFixedPoint);

}  // namespace
}  // namespace bitlens
