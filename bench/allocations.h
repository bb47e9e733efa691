#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

// A benchmark linked with allocations.cpp counts every allocation of the program, so it can show
// that what it measures takes none.
namespace bitlens {

extern std::size_t allocation_count;  // the replaced operator new's, so far

// Read inline, so counting around a call inside the timed loop costs no call of its own.
inline std::size_t AllocationCount() { return allocation_count; }

// Sets the "allocations" counter of `state` to `count`, shown as a mean per iteration.
inline void ReportAllocations(benchmark::State& state, std::size_t count) {
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
}

}  // namespace bitlens
