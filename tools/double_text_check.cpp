// Writes the texts of many 64-bit patterns and checks each against a second opinion:
//
//   the shortest text   against std::to_chars without a format;
//   the exact text      against the digits of m * 2^e worked out apart, in base 10^9;
//   the hex text        read back with std::from_chars, which must give the bits again;
//   the class           against std::fpclassify and the quiet bit;
//   every text of an infinity or NaN against "INF", "-INF", "NAN", "-NAN".
//
//   double_text_check               100,000,000 random patterns and the edges, on every core
//   double_text_check --count N     N random patterns and the edges
//   double_text_check --seed S      another set of random patterns
//   double_text_check --threads N
//
// The edges are both signs of every exponent with several fractions, whole numbers about 2^53
// and the powers of ten up to 10^22 with their neighbours. Exits 1 on any difference, listing
// the first few.

#include <unistd.h>

#include <algorithm>
#include <array>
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

#include "numbers/double_texts.h"

namespace bitlens {
namespace {

// Each worker claims this many patterns, 16,384, with one atomic step; the last claim is cut short
// at the count.
constexpr std::uint64_t kChunk = std::uint64_t{1} << 14;
// Every difference is counted, but only the first ten keep their text for the report.
constexpr std::size_t kMismatchesListed = 10;
constexpr std::uint64_t kSign = 0x8000'0000'0000'0000;
constexpr std::uint64_t kExponent = 0x7FF0'0000'0000'0000;
constexpr std::uint64_t kFraction = 0x000F'FFFF'FFFF'FFFF;
// The top bit of the fraction; in a NaN, ClassOf takes it as the quiet bit.
constexpr std::uint64_t kQuiet = 0x0008'0000'0000'0000;

struct Options {
  std::uint64_t count = 100'000'000;
  std::uint64_t seed = 20261215;
  // std::thread::hardware_concurrency may give 0, so at least one thread is kept.
  unsigned threads = std::max(1U, std::thread::hardware_concurrency());
};

// The n-th random pattern of a seed (SplitMix64), the same on any number of threads.
std::uint64_t RandomPattern(std::uint64_t seed, std::uint64_t n) {
  // SplitMix64's state after n + 1 steps is seed + (n + 1) times its constant, so pattern n is
  // worked out directly, without the ones before it; unsigned overflow wraps as the generator
  // needs.
  std::uint64_t z = seed + (n + 1) * 0x9E37'79B9'7F4A'7C15;
  z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9;
  z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EB;
  return z ^ (z >> 31);
}

// 2048 exponent fields times 9 fractions, 17 whole numbers and 23 powers of ten times 4 make
// 18,541 patterns; with both signs, 37,082.
std::vector<std::uint64_t> EdgePatterns() {
  std::vector<std::uint64_t> patterns;
  // Field 0 gives zero and subnormals; field 0x7FF gives infinity with fraction 0 and NaNs, quiet
  // and signalling, with the rest.
  for (std::uint64_t field = 0; field <= 0x7FF; ++field) {
    for (const std::uint64_t fraction :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, kQuiet - 1, kQuiet, kQuiet + 1,
          std::uint64_t{0x5'5555'5555'5555}, kFraction - 1, kFraction}) {
      // The field is at most 0x7FF, so the shift leaves the sign bit clear; the sign is added at
      // the end.
      patterns.push_back(field << 52 | fraction);
    }
  }
  // Above 2^53 an odd whole number converts to a neighbouring double, so some of these 17 give the
  // same pattern twice.
  for (std::int64_t whole = (std::int64_t{1} << 53) - 8; whole <= (std::int64_t{1} << 53) + 8;
       ++whole) {
    patterns.push_back(std::bit_cast<std::uint64_t>(static_cast<double>(whole)));
  }
  double ten = 1.0;
  // Every power of ten up to 10^22 is exact in a double, so ten stays exact as it is multiplied;
  // bits - 1 and bits + 1 are its neighbours.
  for (int power = 0; power <= 22; ++power, ten *= 10.0) {
    const auto bits = std::bit_cast<std::uint64_t>(ten);
    patterns.insert(patterns.end(), {bits - 1, bits, bits + 1});
    patterns.push_back(std::bit_cast<std::uint64_t>(1.0 / ten));
  }
  const std::size_t count = patterns.size();
  // The size is taken first, so the loop signs only the positive patterns and stops.
  for (std::size_t n = 0; n < count; ++n) patterns.push_back(patterns[n] | kSign);
  return patterns;
}

// A whole number in base 10^9, low limb first: enough for 2^53 * 5^1074 (767 digits).
class Decimal {
 public:
  // Splits the value into nine-digit limbs; the do-while gives 0 one limb. 2^53 = 9007199254740992
  // becomes 254740992, then 9007199.
  explicit Decimal(std::uint64_t value) {
    do {
      limb_[size_++] = static_cast<std::uint32_t>(value % kBase);
      value /= kBase;
    } while (value != 0);
  }

  // A limb is below 10^9 and the factor below 2^32, so product and carry fit in 64 bits; a carry
  // left at the top becomes new limbs.
  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t n = 0; n < size_; ++n) {
      const std::uint64_t product = std::uint64_t{limb_[n]} * factor + carry;
      limb_[n] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limb_[size_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  // The top limb is written without leading zeros, each lower one padded to nine digits; nine
  // holds nine digits and the terminator.
  std::string Digits() const {
    std::string text = std::to_string(limb_[size_ - 1]);
    for (std::size_t n = size_ - 1; n-- > 0;) {
      char nine[10];
      std::snprintf(nine, sizeof nine, "%09" PRIu32, limb_[n]);
      text += nine;
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1'000'000'000;
  std::array<std::uint32_t, 90> limb_{};
  std::size_t size_ = 0;
};

// The exact text of a finite double, from m * 2^e as a whole number or m * 5^-e / 10^-e.
std::string ReferenceExact(std::uint64_t bits) {
  const int field = static_cast<int>((bits & kExponent) >> 52);
  std::uint64_t significand = bits & kFraction;
  // A normal double has the hidden bit 2^52 added; a subnormal has none.
  if (field != 0) significand |= kFraction + 1;
  // Subnormals use field 1's exponent. For 1.0, field 1023 and significand 2^52 give power -52,
  // and 2^52 * 2^-52 = 1.
  const int power = (field == 0 ? 1 : field) - 1075;
  Decimal number(significand);
  std::string text;
  if (power >= 0) {
    // At most 2^31 per step keeps the factor in 32 bits; field 2046 gives power 971, which takes
    // 32 steps.
    for (int left = power; left > 0; left -= 31) number.Multiply(1U << std::min(left, 31));
    text = number.Digits();
  } else {
    // 5^0 to 5^13; 5^13 = 1,220,703,125 is the largest power of five below 2^32.
    constexpr std::uint32_t kFivePowers[] = {1,       5,        25,        125,       625,
                                             3125,    15625,    78125,     390625,    1953125,
                                             9765625, 48828125, 244140625, 1220703125};
    // m * 2^-k equals m * 5^k / 10^k, so the digits of m * 5^k are placed with the point k digits
    // from the right.
    for (int left = -power; left > 0; left -= 13) number.Multiply(kFivePowers[std::min(left, 13)]);
    text = number.Digits();
    const auto point = static_cast<std::size_t>(-power);
    // Pads so that one digit stands before the point. For 0.5, power -53 gives 5 and 52 zeros, 53
    // digits; one zero in front makes "0.5" after trimming.
    if (text.size() <= point) text.insert(0, point + 1 - text.size(), '0');
    text.insert(text.size() - point, ".");
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // The sign goes on any pattern with it set, so negative zero's exact text is "-0".
  return ((bits & kSign) != 0 ? "-" : "") + text;
}

std::string_view ClassOf(double value, std::uint64_t bits) {
  switch (std::fpclassify(value)) {
    case FP_ZERO:
      return "zero";
    case FP_SUBNORMAL:
      return "subnormal";
    case FP_NORMAL:
      return "normal";
    case FP_INFINITE:
      return "infinity";
    default:
      return (bits & kQuiet) != 0 ? "quiet NaN" : "signalling NaN";
  }
}

struct Mismatch {
  std::uint64_t pattern;
  std::string what;
};

class Check {
 public:
  // Every text is written into the same buffer, so each view is compared before the next write;
  // Record copies what it keeps.
  void Pattern(std::uint64_t bits) {
    const double value = std::bit_cast<double>(bits);
    std::array<char, ExactDoubleText::kMost> buffer;
    const auto text = [&buffer](char* end) { return std::string_view(buffer.data(), end); };

    const std::string_view class_name = text(DoubleClassName{bits}(buffer.data()));
    if (class_name != ClassOf(value, bits)) Record(bits, "class", class_name, ClassOf(value, bits));

    if (!std::isfinite(value)) {
      const bool negative = (bits & kSign) != 0;
      const std::string_view expected =
          std::isnan(value) ? (negative ? "-NAN" : "NAN") : (negative ? "-INF" : "INF");
      for (char* const end :
           {ShortestDoubleText{bits}(buffer.data()), ExactDoubleText{bits}(buffer.data()),
            HexDoubleText{bits}(buffer.data())}) {
        const std::string_view written = text(end);
        if (written != expected) Record(bits, "non-finite", written, expected);
      }
      return;
    }

    const std::string_view shortest = text(ShortestDoubleText{bits}(buffer.data()));
    char library[64];
    // std::to_chars without a format writes the shortest text that reads back as the same double.
    const std::string_view expected(library, std::to_chars(library, library + 64, value).ptr);
    if (shortest != expected) Record(bits, "shortest", shortest, expected);

    std::string_view hex = text(HexDoubleText{bits}(buffer.data()));
    const bool negative = hex.front() == '-';
    // The hex text starts with "0x" or "-0x"; the sign is put back below by negating the value
    // read.
    hex.remove_prefix(negative ? 3 : 2);  // std::from_chars takes neither sign nor "0x"
    double read = 0;
    const auto [end, error] =
        std::from_chars(hex.data(), hex.data() + hex.size(), read, std::chars_format::hex);
    const std::uint64_t back = std::bit_cast<std::uint64_t>(negative ? -read : read);
    // Fails if the text is not read, not read to its end, or gives other bits; negating 0 gives
    // negative zero's bits.
    if (error != std::errc() || end != hex.data() + hex.size() || back != bits) {
      Record(bits, "hex", hex, "a text that reads back");
    }

    const std::string_view exact = text(ExactDoubleText{bits}(buffer.data()));
    const std::string reference = ReferenceExact(bits);
    if (exact != reference) Record(bits, "exact", exact, reference);
  }

  // Workers change the count through Record while the progress line reads it, so both go under the
  // lock.
  std::uint64_t mismatch_count() {
    const std::lock_guard lock(mutex_);
    return mismatch_count_;
  }
  std::vector<Mismatch> mismatches() {
    const std::lock_guard lock(mutex_);
    return mismatches_;
  }

 private:
  void Record(std::uint64_t bits, std::string_view what, std::string_view written,
              std::string_view expected) {
    const std::lock_guard lock(mutex_);
    ++mismatch_count_;
    if (mismatches_.size() < kMismatchesListed) {
      mismatches_.push_back({bits, std::string(what) + ": \"" + std::string(written) +
                                       "\" where \"" + std::string(expected) + "\" was expected"});
    }
  }

  std::mutex mutex_;
  std::uint64_t mismatch_count_ = 0;
  std::vector<Mismatch> mismatches_;
};

// Options come in pairs; an unknown flag or one without a value gives nothing, and main prints the
// usage. A value that is not a number reads as 0, and --count 0 checks only the edges.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  // Each option is followed by its value.
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return std::nullopt;
    const char* const value = argv[i + 1];
    if (std::strcmp(argv[i], "--count") == 0) {
      options.count = std::strtoull(value, nullptr, 10);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      options.seed = std::strtoull(value, nullptr, 10);
    } else if (std::strcmp(argv[i], "--threads") == 0) {
      options.threads = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else {
      return std::nullopt;
    }
  }
  // No threads would check nothing, and the progress wait would never end.
  if (options.threads == 0) return std::nullopt;
  return options;
}

int Run(const Options& options) {
  Check check;
  const auto start = std::chrono::steady_clock::now();
  const auto seconds_since_start = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const std::vector<std::uint64_t> edges = EdgePatterns();
  // The edges are checked on this thread before any worker starts.
  for (const std::uint64_t bits : edges) check.Pattern(bits);

  std::atomic<std::uint64_t> next_chunk{0};
  std::atomic<std::uint64_t> done{0};
  const auto worker = [&] {
    for (;;) {
      // Claims can go past the count; a worker stops at its first claim that does.
      const std::uint64_t first = next_chunk.fetch_add(kChunk, std::memory_order_relaxed);
      if (first >= options.count) return;
      const std::uint64_t last = std::min(first + kChunk, options.count);
      for (std::uint64_t n = first; n < last; ++n) check.Pattern(RandomPattern(options.seed, n));
      // Feeds only the progress line; results reach the main thread through the Check's lock and
      // the joins.
      done.fetch_add(last - first, std::memory_order_relaxed);
    }
  };

  std::mutex finished_mutex;
  std::condition_variable finished_signal;
  // Guarded by finished_mutex; each thread lowers it after its worker returns and wakes the
  // waiting loop.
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
    // The wait gives false when a period passes with threads still running, which prints one
    // progress line.
    while (!finished_signal.wait_for(lock, progress_period, [&] { return running == 0; })) {
      const double fraction = static_cast<double>(done) /
                              static_cast<double>(std::max<std::uint64_t>(options.count, 1));
      const double elapsed = seconds_since_start();
      std::fprintf(stderr,
                   "%s%5.1f%%  %" PRIu64 " of %" PRIu64 " patterns  %" PRIu64
                   " differences  %.0f s, about %.0f s to go%s",
                   terminal ? "\r" : "", 100.0 * fraction, done.load(), options.count,
                   check.mismatch_count(), elapsed,
                   fraction > 0 ? elapsed / fraction - elapsed : 0.0, terminal ? "" : "\n");
    }
  }
  // Every thread has lowered running, so the joins only wait for threads to exit.
  for (std::thread& thread : threads) thread.join();
  const double elapsed = seconds_since_start();
  if (terminal) std::fprintf(stderr, "\n");

  std::printf("checked %" PRIu64 " random patterns (seed %" PRIu64
              ") and %zu edge patterns on %u "
              "threads in %.1f s\n",
              options.count, options.seed, edges.size(), options.threads, elapsed);
  std::printf("differences: %" PRIu64 "\n", check.mismatch_count());
  for (const Mismatch& mismatch : check.mismatches()) {
    std::printf("  0x%016" PRIX64 " %s\n", mismatch.pattern, mismatch.what.c_str());
  }
  // Exit 1 on any difference, edges and random patterns alike.
  return check.mismatch_count() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace bitlens

int main(int argc, char** argv) {
  const std::optional<bitlens::Options> options = bitlens::ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s [--count N] [--seed S] [--threads N]\n", argv[0]);
    return 2;
  }
  return bitlens::Run(*options);
}
