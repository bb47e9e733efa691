#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_text.h"
#include "numbers/text_out.h"

namespace bitlens {
namespace {

constexpr std::size_t kCount = 1024;  // a power of two, so the index wraps with a mask
constexpr std::uint32_t kSeed = 20240607;

// Half arbitrary bit patterns (mostly scientific texts, some non-finite), half values of the
// size people type (mostly fixed texts).
std::vector<float> VariedSingles() {
  std::mt19937 random(kSeed);
  std::uniform_real_distribution<float> typed(-100000.0f, 100000.0f);
  std::vector<float> singles;
  singles.reserve(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    singles.push_back(i % 2 == 0 ? std::bit_cast<float>(static_cast<std::uint32_t>(random()))
                                 : typed(random));
  }
  return singles;
}

void BM_FloatWrite(benchmark::State& state) {
  const std::vector<float> singles = VariedSingles();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = TextOf(FloatText{singles[i++ & (kCount - 1)]});
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatWrite);

// Into one string that keeps its room, as a report is written: no allocation once warm.
void BM_FloatAppend(benchmark::State& state) {
  const std::vector<float> singles = VariedSingles();
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    Append(out, FloatText{singles[i++ & (kCount - 1)]});
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatAppend);

// The texts the float field shows, as Enter reads them back.
void BM_FloatRead(benchmark::State& state) {
  std::vector<std::string> texts;
  texts.reserve(kCount);
  for (const float single : VariedSingles()) texts.push_back(TextOf(FloatText{single}));
  std::size_t i = 0;
  for (auto _ : state) {
    std::optional<float> value = ReadFloat(texts[i++ & (kCount - 1)]);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatRead);

}  // namespace
}  // namespace bitlens
