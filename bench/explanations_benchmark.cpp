#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "presentation/explanations.h"

namespace bitlens {
namespace {

// One pattern of each kind the float field shows; the smallest subnormal has the longest
// exact value (149 digits after the point) and the longest ulp.
constexpr std::array<std::uint32_t, 8> kPatterns = {
    0x00000001,  // smallest subnormal
    0x3DCCCCCD,  // 0.1
    0x3FC00000,  // 1.5
    0x7F7FFFFF,  // largest finite
    0x80000000,  // negative zero
    0x12345678,
    0xFF800000,  // -INF
    0x7FC01234,  // quiet NaN with a payload
};

// All texts of the float field, as a tooltip asks for them.
void BM_ExplainFloat(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = ExplainFloat(kPatterns[i++ % kPatterns.size()]);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExplainFloat);

// The worst case alone: two 149-digit texts.
void BM_ExplainFloatSmallestSubnormal(benchmark::State& state) {
  for (auto _ : state) {
    std::string text = ExplainFloat(0x00000001);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ExplainFloatSmallestSubnormal);

// Every reading of the value field, halves and bfloat16s included.
void BM_ExplainValue(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = ExplainValue(kPatterns[i++ % kPatterns.size()], DisplayMode::Hex);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExplainValue);

}  // namespace
}  // namespace bitlens
