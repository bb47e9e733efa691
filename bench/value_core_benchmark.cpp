#include <benchmark/benchmark.h>

#include <chrono>

#include "model/memory_window.h"

namespace bitlens {
namespace {

// One whole refresh. Each iteration flips the sign bit, which runs exactly one refresh in which
// the bits text, a byte, a word, the value, the characters and the float all change.
void BM_RecalcFromBits(benchmark::State& state) {
  MemoryWindow window;
  window.core().LongToBin(WideInt::FromWhole(0x40490FDB));
  window.ChooseMode(static_cast<DisplayMode>(state.range(0)));
  for (auto _ : state) {
    window.core().FlipBit(31);
    benchmark::DoNotOptimize(window.Text(Field::Float).data());
  }
}
BENCHMARK(BM_RecalcFromBits)->Arg(0)->Arg(1)->Arg(2);

// The worst command: "Set" from zero while a field has the focus, so the click's focus loss
// and the 32 changed bits each run a refresh. Timed by hand around the click alone: pausing the
// benchmark's own timer costs more than the resetting it would leave out.
void BM_SetWithFocusedField(benchmark::State& state) {
  MemoryWindow window;
  for (auto _ : state) {
    window.Click(Command::Clear);
    window.FocusField(Field::Long);
    const auto start = std::chrono::steady_clock::now();
    window.Click(Command::Set);
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    benchmark::DoNotOptimize(window.core().Value());
  }
}
BENCHMARK(BM_SetWithFocusedField)->UseManualTime();

}  // namespace
}  // namespace bitlens
