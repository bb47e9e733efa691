#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/allocations.h"
#include "bench/patterns.h"
#include "input/value_reader.h"
#include "readings/copy_format.h"

namespace bitlens {
namespace {

// Texts of arbitrary patterns in `format`.
std::vector<std::string> Texts(CopyFormat format) {
  std::vector<std::string> texts;
  texts.reserve(kPatternCount);
  for (const std::uint32_t bits : RandomPatterns()) texts.push_back(CopyText(format, bits));
  return texts;
}

// What a filter reads most: hex, decimal and float texts in turn, the floats as people type
// them (short) and as programs print them (shortest round trip).
std::vector<std::string> CommonTexts() {
  std::mt19937 random(kPatternSeed);
  std::uniform_real_distribution<float> typed(-1000.0f, 1000.0f);
  std::vector<std::string> texts;
  texts.reserve(kPatternCount);
  for (std::size_t i = 0; i < kPatternCount; ++i) {
    const auto bits = static_cast<std::uint32_t>(random());
    char text[32];
    switch (i % 4) {
      case 0:
        std::snprintf(text, sizeof text, "0x%08X", bits);
        break;
      case 1:
        std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(bits));
        break;
      case 2:
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(typed(random)));
        break;
      default:
        std::snprintf(
            text, sizeof text, "%s",
            CopyText(CopyFormat::CFloat, std::bit_cast<std::uint32_t>(typed(random))).c_str());
        break;
    }
    texts.emplace_back(text);
  }
  return texts;
}

void Run(benchmark::State& state, const std::vector<std::string>& texts,
         const ValueReadOptions& options = {}) {
  std::size_t i = 0;
  std::size_t reader_allocations = 0;  // around the call alone, not the framework's own
  for (auto _ : state) {
    const std::size_t before = AllocationCount();
    ValueRead read = ReadValue(texts[i++ & (kPatternCount - 1)], options);
    reader_allocations += AllocationCount() - before;
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations());
  ReportAllocations(state, reader_allocations);
}

void BM_ReadValueCommon(benchmark::State& state) { Run(state, CommonTexts()); }
BENCHMARK(BM_ReadValueCommon);

// Each form alone.
void BM_ReadValueForm(benchmark::State& state, CopyFormat format) { Run(state, Texts(format)); }
BENCHMARK_CAPTURE(BM_ReadValueForm, c, CopyFormat::C);
BENCHMARK_CAPTURE(BM_ReadValueForm, signed, CopyFormat::Signed);
BENCHMARK_CAPTURE(BM_ReadValueForm, c_binary, CopyFormat::CBinary);
BENCHMARK_CAPTURE(BM_ReadValueForm, c_float, CopyFormat::CFloat);
BENCHMARK_CAPTURE(BM_ReadValueForm, c_float_hex, CopyFormat::CFloatHex);
BENCHMARK_CAPTURE(BM_ReadValueForm, c_bytes, CopyFormat::CBytes);
BENCHMARK_CAPTURE(BM_ReadValueForm, c_string, CopyFormat::CString);

void BM_ReadValueBareHex(benchmark::State& state) {
  Run(state, Texts(CopyFormat::Hex), {.bare_digits = BareDigits::Hex});
}
BENCHMARK(BM_ReadValueBareHex);

// Texts pasted from a page: no-break spaces around, a zero-width space inside; these take the
// cleaning copy.
void BM_ReadValueCleaned(benchmark::State& state) {
  std::vector<std::string> texts = CommonTexts();
  for (std::string& text : texts) {
    text = "\xC2\xA0" + text.substr(0, 2) + "\xE2\x80\x8B" + text.substr(2) + "\xE2\x80\xAF";
  }
  Run(state, texts);
}
BENCHMARK(BM_ReadValueCleaned);

}  // namespace
}  // namespace bitlens
