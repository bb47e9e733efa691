// Writes the float text of every 32-bit pattern, reads it back and compares the bits.
//
//   float_text_check              all 4,294,967,296 patterns, on every core
//   float_text_check --stride N   every Nth pattern, plus both ends of every exponent
//   float_text_check --threads N
//   float_text_check --shortest   compares the shortest texts with std::to_chars's instead
//
// The only differences allowed are negative zero, which is written "0" and reads back as zero,
// and the NaNs other than the two quiet ones, whose texts ("NAN", "-NAN") carry no payload and
// read back as the quiet NaN of their sign. Both are counted.
// Exits 1 on any other difference, listing the first few.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "numbers/number_text.h"
#include "numbers/shortest_float.h"
#include "numbers/text_out.h"

namespace bitlens {
namespace {

constexpr std::uint64_t kPatternCount = std::uint64_t{1} << 32;
constexpr std::uint64_t kChunk = std::uint64_t{1} << 16;
constexpr std::size_t kMismatchesListed = 10;

struct Options {
  bool shortest = false;
  std::uint64_t stride = 1;
  unsigned threads = std::max(1U, std::thread::hardware_concurrency());
};

struct Mismatch {
  std::uint32_t pattern;
  std::string text;
  std::optional<std::uint32_t> read;
};

class Check {
 public:
  explicit Check(bool shortest) : shortest_(shortest) {}

  // Checks one pattern; gives false only for an unexpected difference.
  bool Pattern(std::uint32_t pattern) {
    const float value = std::bit_cast<float>(pattern);
    if (shortest_) {
      if (!std::isfinite(value)) return true;
      char written[32];
      char expected[32];
      const std::string_view text(written, PutShortestFloat(written, pattern));
      const std::string_view library(expected, std::to_chars(expected, expected + 32, value).ptr);
      if (text == library) return true;
      Record({pattern, std::string(text) + "\" where std::to_chars writes \"" + std::string(library),
              std::nullopt});
      return false;
    }
    const std::string text = TextOf(FloatText{value});
    const std::optional<float> back = ReadFloat(text);
    const std::optional<std::uint32_t> read =
        back ? std::optional(std::bit_cast<std::uint32_t>(*back)) : std::nullopt;
    bool expected = read == pattern;
    if (!std::isfinite(value)) {
      // Infinities read back exactly; a NaN's text has no payload, so it reads as the quiet NaN.
      const std::uint32_t quiet = (pattern & 0x80000000U) | 0x7FC00000U;
      expected = read == (std::isnan(value) ? quiet : pattern);
      non_finite_.fetch_add(1, std::memory_order_relaxed);
    } else if (pattern == 0x80000000U) {
      expected = read == 0U;
      negative_zero_.fetch_add(1, std::memory_order_relaxed);
    }
    if (!expected) Record({pattern, text, read});
    return expected;
  }

  void Record(Mismatch mismatch) {
    const std::lock_guard lock(mutex_);
    ++mismatch_count_;
    if (mismatches_.size() < kMismatchesListed) mismatches_.push_back(std::move(mismatch));
  }

  std::uint64_t non_finite() const { return non_finite_; }
  std::uint64_t negative_zero() const { return negative_zero_; }
  std::uint64_t mismatch_count() {
    const std::lock_guard lock(mutex_);
    return mismatch_count_;
  }
  std::vector<Mismatch> mismatches() {
    const std::lock_guard lock(mutex_);
    return mismatches_;
  }

 private:
  const bool shortest_;
  std::atomic<std::uint64_t> non_finite_{0};
  std::atomic<std::uint64_t> negative_zero_{0};
  std::mutex mutex_;
  std::uint64_t mismatch_count_ = 0;
  std::vector<Mismatch> mismatches_;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--shortest") == 0) {
      options.shortest = true;
    } else if (std::strcmp(argv[i], "--stride") == 0 && has_value) {
      options.stride = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--threads") == 0 && has_value) {
      options.threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      return std::nullopt;
    }
  }
  if (options.stride == 0 || options.threads == 0) return std::nullopt;
  return options;
}

int Run(const Options& options) {
  Check check(options.shortest);
  // Both ends of every exponent, both signs: a stride alone may step over a whole one.
  std::uint64_t edge_patterns = 0;
  for (std::uint32_t sign = 0; sign <= 1 && options.stride > 1; ++sign) {
    for (std::uint32_t exponent = 0; exponent <= 0xFF; ++exponent) {
      for (const std::uint32_t fraction : {0x000000U, 0x000001U, 0x7FFFFFU}) {
        check.Pattern(sign << 31 | exponent << 23 | fraction);
        ++edge_patterns;
      }
    }
  }

  const std::uint64_t count = (kPatternCount + options.stride - 1) / options.stride;
  std::atomic<std::uint64_t> next_chunk{0};
  std::atomic<std::uint64_t> done{0};
  const auto worker = [&] {
    for (;;) {
      const std::uint64_t first = next_chunk.fetch_add(kChunk, std::memory_order_relaxed);
      if (first >= count) return;
      const std::uint64_t last = std::min(first + kChunk, count);
      for (std::uint64_t index = first; index < last; ++index) {
        check.Pattern(static_cast<std::uint32_t>(index * options.stride));
      }
      done.fetch_add(last - first, std::memory_order_relaxed);
    }
  };

  const auto start = std::chrono::steady_clock::now();
  const auto seconds_since_start = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::mutex finished_mutex;
  std::condition_variable finished_signal;
  unsigned running = options.threads;
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < options.threads; ++t) {
    threads.emplace_back([&] {
      worker();
      const std::lock_guard lock(finished_mutex);
      --running;
      finished_signal.notify_all();
    });
  }

  // The progress line: rewritten in place on a terminal, one line per ten seconds in a log.
  const bool terminal = isatty(STDERR_FILENO) != 0;
  const auto progress_period = terminal ? std::chrono::seconds(1) : std::chrono::seconds(10);
  {
    std::unique_lock lock(finished_mutex);
    while (!finished_signal.wait_for(lock, progress_period, [&] { return running == 0; })) {
      const double fraction = static_cast<double>(done) / static_cast<double>(count);
      const double elapsed = seconds_since_start();
      std::fprintf(stderr,
                   "%s%5.1f%%  %" PRIu64 " of %" PRIu64 " patterns  %" PRIu64
                   " unexpected  %.0f s, about %.0f s to go%s",
                   terminal ? "\r" : "", 100.0 * fraction, done.load(), count,
                   check.mismatch_count(), elapsed,
                   fraction > 0 ? elapsed / fraction - elapsed : 0.0, terminal ? "" : "\n");
    }
  }
  for (std::thread& thread : threads) thread.join();
  const double elapsed = seconds_since_start();
  if (terminal) std::fprintf(stderr, "\n");

  std::printf("checked %" PRIu64 " patterns (stride %" PRIu64 ") on %u threads in %.1f s\n", count,
              options.stride, options.threads, elapsed);
  if (edge_patterns > 0) {
    std::printf("and %" PRIu64 " more at both ends of every exponent\n", edge_patterns);
  }
  std::printf("expected differences: %" PRIu64 " non-finite, %" PRIu64 " negative zero\n",
              check.non_finite(), check.negative_zero());
  std::printf("unexpected differences: %" PRIu64 "\n", check.mismatch_count());
  for (const Mismatch& mismatch : check.mismatches()) {
    if (options.shortest) {
      std::printf("  0x%08" PRIX32 " \"%s\"\n", mismatch.pattern, mismatch.text.c_str());
      continue;
    }
    char read[16] = "nothing";
    if (mismatch.read) std::snprintf(read, sizeof read, "0x%08" PRIX32, *mismatch.read);
    std::printf("  0x%08" PRIX32 " \"%s\" read back as %s\n", mismatch.pattern,
                mismatch.text.c_str(), read);
  }
  return check.mismatch_count() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace bitlens

int main(int argc, char** argv) {
  const std::optional<bitlens::Options> options = bitlens::ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s [--stride N] [--threads N]\n", argv[0]);
    return 2;
  }
  return bitlens::Run(*options);
}
