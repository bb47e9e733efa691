#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/fixed_point.h"
#include "core/value_reader.h"

// Every allocation of the program is counted, so a benchmark can show that writing takes none.
namespace {
std::size_t allocations = 0;
}  // namespace

// GCC pairs the inlined replacements below with its built-in new and warns of a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace bitlens {
namespace {

constexpr std::size_t kCount = 1024;  // a power of two, so the index wraps with a mask
constexpr std::uint32_t kSeed = 20240613;

std::vector<std::uint32_t> Patterns() {
  std::mt19937 random(kSeed);
  std::vector<std::uint32_t> patterns(kCount);
  for (std::uint32_t& bits : patterns) bits = static_cast<std::uint32_t>(random());
  return patterns;
}

// The four readings every JSON line holds: Q31, Q16.16, UQ16.16 and both words in Q15.
void BM_AppendFixedReadings(benchmark::State& state) {
  const std::vector<std::uint32_t> patterns = Patterns();
  std::string out;
  out.reserve(256);
  std::size_t i = 0;
  const std::size_t allocations_before = allocations;
  for (auto _ : state) {
    const std::uint32_t bits = patterns[i++ & (kCount - 1)];
    out.clear();
    AppendFixedText(out, kQ31, bits);
    AppendFixedText(out, kQ16_16, bits);
    AppendFixedText(out, kUQ16_16, bits);
    AppendQ15Text(out, static_cast<std::uint16_t>(bits));
    AppendQ15Text(out, static_cast<std::uint16_t>(bits >> 16));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(allocations - allocations_before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendFixedReadings);

// Exact texts of Q16.16 steps and decimals between steps, read in Q16.16.
void BM_ReadFixedPoint(benchmark::State& state) {
  std::mt19937 random(kSeed);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kCount; ++i) {
    texts.push_back(i % 2 == 0 ? FixedText(kQ16_16, static_cast<std::uint32_t>(random()))
                               : std::to_string(random() % 100000) + "." +
                                     std::to_string(random() % 1000));
  }
  const ValueReadOptions options{.fixed_point = kQ16_16};
  std::size_t i = 0;
  const std::size_t allocations_before = allocations;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadValue(texts[i++ & (kCount - 1)], options));
  }
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(allocations - allocations_before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFixedPoint);

}  // namespace
}  // namespace bitlens
