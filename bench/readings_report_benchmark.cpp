#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/patterns.h"
#include "numbers/text_out.h"
#include "readings/readings_report.h"

namespace bitlens {
namespace {

// What a filter is fed: arbitrary patterns, small whole numbers and floats people type, in turn.
std::vector<std::uint32_t> FilterPatterns() {
  return Patterns({.draws = {Draw::kBits, Draw::kSmallWhole, Draw::kTypedFloat}});
}

// A report of one value, into a buffer that is reused.
template <void (*Append)(std::string&, std::uint32_t)>
void BM_Report(benchmark::State& state) {
  std::string out;
  out.reserve(4096);
  AppendEach<Append>(state, FilterPatterns(), out);
  state.SetItemsProcessed(state.iterations());
}

// One JSON line per value, as --print --json writes it.
void AppendJson(std::string& out, std::uint32_t bits) {
  Append(out, ReadingsJson{ReadingInput{bits}});
}
BENCHMARK(BM_Report<AppendJson>)->Name("BM_AppendReadingsJson");

void AppendText(std::string& out, std::uint32_t bits) {
  Append(out, ReadingsText{ReadingInput{bits}});
}
BENCHMARK(BM_Report<AppendText>)->Name("BM_AppendReadingsText");

}  // namespace
}  // namespace bitlens
