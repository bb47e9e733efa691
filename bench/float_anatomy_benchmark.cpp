#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/patterns.h"
#include "numbers/float_anatomy.h"

namespace bitlens {
namespace {

// Half arbitrary bit patterns (every exponent alike, so mostly long exact texts), half values
// of the size people type. Its own seed keeps the set its earlier figures were taken on.
std::vector<std::uint32_t> VariedPatterns() {
  return Patterns(
      {.draws = {Draw::kBits, Draw::kTypedFloat}, .typed_limit = 100000.0f, .seed = 20240607});
}

template <std::string (*Write)(std::uint32_t)>
void BM_Write(benchmark::State& state) {
  WriteEach<Write>(state, VariedPatterns());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Write<TextOfPattern<ExactFloatText>>)->Name("BM_ExactFloatText");
BENCHMARK(BM_Write<TextOfPattern<ShortestFloatText>>)->Name("BM_ShortestFloatText");
BENCHMARK(BM_Write<TextOfPattern<HexFloatText>>)->Name("BM_HexFloatText");

template <void (*Append)(std::string&, std::uint32_t)>
void BM_Append(benchmark::State& state) {
  std::string out;
  AppendEach<Append>(state, VariedPatterns(), out);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Append<AppendPattern<ExactFloatText>>)->Name("BM_AppendExactFloatText");
BENCHMARK(BM_Append<AppendPattern<ShortestFloatText>>)->Name("BM_AppendShortestFloatText");
BENCHMARK(BM_Append<AppendPattern<HexFloatText>>)->Name("BM_AppendHexFloatText");

}  // namespace
}  // namespace bitlens
