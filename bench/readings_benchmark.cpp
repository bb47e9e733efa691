/*
 * Times the octal and binary texts, written both into new strings and appended to one reused
 * string, plus the bare binary digits appended. Each benchmark draws the same seeded arbitrary
 * patterns.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/patterns.h"
#include "numbers/readings.h"

namespace bitlens {
namespace {

// Its own seed keeps the set its earlier figures were taken on.
constexpr std::uint32_t kSeed = 20240607;

template <std::string (*Write)(std::uint32_t)>
void BM_Write(benchmark::State& state) {
  WriteEach<Write>(state, RandomPatterns(kSeed));
  // Set after the loop because the loops leave items to their caller.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Write<TextOfPattern<OctalText>>)->Name("BM_OctalText");
BENCHMARK(BM_Write<TextOfPattern<BinaryText>>)->Name("BM_BinaryText");

template <void (*Append)(std::string&, std::uint32_t)>
void BM_Append(benchmark::State& state) {
  std::string out;
  AppendEach<Append>(state, RandomPatterns(kSeed), out);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Append<AppendPattern<OctalText>>)->Name("BM_AppendOctalText");
BENCHMARK(BM_Append<AppendPattern<BinaryText>>)->Name("BM_AppendBinaryText");
BENCHMARK(BM_Append<AppendPattern<BinaryDigits>>)->Name("BM_AppendBinaryDigits");

}  // namespace
}  // namespace bitlens
