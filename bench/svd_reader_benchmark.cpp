// Reading a large CMSIS-SVD file: listing it, and loading one register from its start, its end
// and a derived peripheral; and refusing hostile files of the same size, and of 150 MB of one
// token. Each file is written into the temporary directory on first use, so the repository
// holds none.
//
// The reader must list or load a 30 MB file in under a second of CPU time, and refuse each
// hostile one within 5 s and 200 MiB. peak_rss_MiB is the process's high-water mark so far: run
// one benchmark alone (--benchmark_filter) to see its own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "registers/svd_reader.h"

namespace bitlens {
namespace {

constexpr int kPeripherals = 110;
constexpr int kRegistersPerPeripheral = 40;
constexpr int kFieldsPerRegister = 8;

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// About 30 MB: peripherals of 40 registers of 8 fields with descriptions and enumerated values,
// one register in eight an array, one peripheral in five derived from the one before it.
const std::string& LargeFile() {
  static const std::string path = [] {
    const std::string file_path = TempPath("bitlens-bench-large.svd");
    std::ofstream out(file_path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<device schemaVersion=\"1.3\">\n"
           "  <name>BENCH</name>\n  <size>32</size>\n  <resetValue>0</resetValue>\n"
           "  <peripherals>\n";
    for (int p = 0; p < kPeripherals; ++p) {
      const std::string name = "PERIPH" + std::to_string(p);
      const std::string base = std::to_string(0x40000000 + p * 0x1000);
      if (p % 5 == 4) {
        out << "    <peripheral derivedFrom=\"PERIPH" << p - 1 << "\">\n      <name>" << name
            << "</name>\n      <baseAddress>" << base << "</baseAddress>\n    </peripheral>\n";
        continue;
      }
      out << "    <peripheral>\n      <name>" << name << "</name>\n      <description>Peripheral "
          << p << " of the benchmark device</description>\n      <baseAddress>" << base
          << "</baseAddress>\n      <registers>\n";
      for (int r = 0; r < kRegistersPerPeripheral; ++r) {
        out << "        <register>\n";
        if (r % 8 == 7) out << "          <dim>4</dim>\n          <dimIncrement>4</dimIncrement>\n";
        out << "          <name>REG" << r << (r % 8 == 7 ? "_%s" : "") << "</name>\n"
            << "          <description>Register " << r
            << " controls a part of the peripheral,\n            described over two lines"
            << "</description>\n          <addressOffset>0x" << std::hex << r * 0x20 << std::dec
            << "</addressOffset>\n          <resetValue>0x" << std::hex << r * 0x01010101U
            << std::dec << "</resetValue>\n          <fields>\n";
        for (int f = 0; f < kFieldsPerRegister; ++f) {
          out << "            <field>\n              <name>FIELD" << f
              << "</name>\n              <description>Field " << f
              << " of the register, which sets how the part behaves when it runs</description>\n"
              << "              <bitOffset>" << f * 4 << "</bitOffset>\n"
              << "              <bitWidth>4</bitWidth>\n              <access>read-write</access>\n"
              << "              <enumeratedValues>\n";
          for (int v = 0; v < 3; ++v) {
            out << "                <enumeratedValue>\n                  <name>VALUE" << v
                << "</name>\n                  <description>The part works in mode " << v
                << "</description>\n                  <value>" << v
                << "</value>\n                </enumeratedValue>\n";
          }
          out << "              </enumeratedValues>\n            </field>\n";
        }
        out << "          </fields>\n        </register>\n";
      }
      out << "      </registers>\n    </peripheral>\n";
    }
    out << "  </peripherals>\n</device>\n";
    return file_path;
  }();
  return path;
}

void CountFile(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_ListSvdRegisters(benchmark::State& state) {
  const std::string& path = LargeFile();
  std::size_t registers = 0;
  for (auto _ : state) {
    registers = 0;
    std::string out;
    const auto error = ListSvdRegisters(
        SvdSource::File(path),
        [&](const SvdRegister& entry) {
          AppendSvdRegisterLine(out, entry);
          ++registers;
        },
        [&](const SvdRegister&, const SvdError& refused) {
          state.SkipWithError(refused.message.c_str());
        });
    if (error) state.SkipWithError(error->message.c_str());
    benchmark::DoNotOptimize(out);
  }
  state.counters["registers"] = static_cast<double>(registers);
  CountFile(state, path);
}
BENCHMARK(BM_ListSvdRegisters)->Unit(benchmark::kMillisecond);

void LoadRegister(benchmark::State& state, const char* name) {
  const std::string& path = LargeFile();
  for (auto _ : state) {
    auto layout = LoadSvdRegister(path, name);
    if (const auto* error = std::get_if<SvdError>(&layout)) {
      state.SkipWithError(error->message.c_str());
    }
    benchmark::DoNotOptimize(layout);
  }
  CountFile(state, path);
}

// The fields pass stops at the register, early in the file.
void BM_LoadSvdRegisterNearTheStart(benchmark::State& state) {
  LoadRegister(state, "PERIPH0.REG3");
}
BENCHMARK(BM_LoadSvdRegisterNearTheStart)->Unit(benchmark::kMillisecond);

// The fields pass reads the whole file again.
void BM_LoadSvdRegisterAtTheEnd(benchmark::State& state) {
  LoadRegister(state, "periph108.reg39_3");
}
BENCHMARK(BM_LoadSvdRegisterAtTheEnd)->Unit(benchmark::kMillisecond);

// A derived peripheral's register, whose fields are those of the peripheral before it.
void BM_LoadSvdRegisterOfADerivedPeripheral(benchmark::State& state) {
  LoadRegister(state, "PERIPH109.REG20");
}
BENCHMARK(BM_LoadSvdRegisterOfADerivedPeripheral)->Unit(benchmark::kMillisecond);

// An unknown name: the closest five of every register's name.
void BM_LoadSvdRegisterUnknown(benchmark::State& state) {
  const std::string& path = LargeFile();
  for (auto _ : state) {
    auto layout = LoadSvdRegister(path, "PERIPH17.REGISTER9");
    if (!std::holds_alternative<SvdError>(layout)) state.SkipWithError("the name was found");
    benchmark::DoNotOptimize(layout);
  }
  CountFile(state, path);
}
BENCHMARK(BM_LoadSvdRegisterUnknown)->Unit(benchmark::kMillisecond);

// --- Hostile files of about 30 MB, each of which must be refused ---

template <typename Write>
const std::string& HostileFile(const char* name, Write write) {
  static std::string path;  // one per instantiation, so one per lambda
  if (path.empty()) {
    path = TempPath(name);
    std::ofstream out(path, std::ios::binary);
    write(out);
  }
  return path;
}

// Lists the file and loads P.R0 from it; both must be refused, or only the load when the list
// does not read what is wrong.
void Refuse(benchmark::State& state, const std::string& path, bool list_refused = true) {
  for (auto _ : state) {
    std::size_t registers = 0;
    const auto error = ListSvdRegisters(
        SvdSource::File(path), [&](const SvdRegister&) { ++registers; },
        [&](const SvdRegister&, const SvdError&) { ++registers; });
    if (error.has_value() != list_refused) state.SkipWithError("the list was not as expected");
    auto layout = LoadSvdRegister(path, "P.R0");
    if (!std::holds_alternative<SvdError>(layout)) state.SkipWithError("a register was loaded");
    benchmark::DoNotOptimize(layout);
  }
  CountFile(state, path);
}

// 850,000 tiny registers: refused at the limit of elements.
void BM_RefuseFlatRegisters(benchmark::State& state) {
  Refuse(state, HostileFile("bitlens-bench-flat.svd", [](std::ofstream& out) {
           out << "<device><peripherals><peripheral><name>P</name><registers>";
           for (int i = 0; i < 850'000; ++i) out << "<register><name>R</name></register>";
           out << "</registers></peripheral></peripherals></device>";
         }));
}
BENCHMARK(BM_RefuseFlatRegisters)->Unit(benchmark::kMillisecond);

// 30 MB of one description: kept to 64 KiB, and the file is refused for its register without
// a name.
void BM_RefuseHugeDescription(benchmark::State& state) {
  Refuse(state, HostileFile("bitlens-bench-description.svd", [](std::ofstream& out) {
           out << "<device><peripherals><peripheral><name>P</name><registers><register>"
                  "<description>";
           const std::string line(1000, 'd');
           for (int i = 0; i < 30'000; ++i) out << line << '\n';
           out << "</description></register></registers></peripheral></peripherals></device>";
         }));
}
BENCHMARK(BM_RefuseHugeDescription)->Unit(benchmark::kMillisecond);

// Thousands of peripherals each deriving from the one before: refused where a chain grows
// beyond its limit.
void BM_RefuseLongDerivationChains(benchmark::State& state) {
  Refuse(state, HostileFile("bitlens-bench-chains.svd", [](std::ofstream& out) {
           out << "<device><peripherals><peripheral><name>P0</name><registers>";
           for (int r = 0; r < 1000; ++r) {
             out << "<register><name>R" << r << "</name><addressOffset>" << 4 * r
                 << "</addressOffset></register>";
           }
           out << "</registers></peripheral>";
           for (int p = 1; p < 200'000; ++p) {
             out << "<peripheral derivedFrom=\"P" << p - 1 << "\"><name>P" << p
                 << "</name></peripheral>";
           }
           out << "</peripherals></device>";
         }));
}
BENCHMARK(BM_RefuseLongDerivationChains)->Unit(benchmark::kMillisecond);

// Arrays of clusters of arrays, 1024 at each of eight levels: refused by their product.
void BM_RefuseNestedArrays(benchmark::State& state) {
  Refuse(state, HostileFile("bitlens-bench-arrays.svd", [](std::ofstream& out) {
           out << "<device><peripherals>";
           for (int p = 0; p < 20'000; ++p) {
             out << "<peripheral><name>P" << p << "</name><registers>";
             for (int level = 0; level < 8; ++level) {
               out << "<cluster><dim>1024</dim><dimIncrement>4</dimIncrement><name>C%s</name>";
             }
             out << "<register><dim>1024</dim><dimIncrement>4</dimIncrement><name>R%s</name>"
                    "</register>";
             for (int level = 0; level < 8; ++level) out << "</cluster>";
             out << "</registers></peripheral>";
           }
           out << "</peripherals></device>";
         }));
}
BENCHMARK(BM_RefuseNestedArrays)->Unit(benchmark::kMillisecond);

// A register whose one field has a huge list of enumerated values, each standing for 256.
void BM_RefuseEnumeratedValueFlood(benchmark::State& state) {
  Refuse(state,
         HostileFile(
             "bitlens-bench-values.svd",
             [](std::ofstream& out) {
               out << "<device><peripherals><peripheral><name>P</name><registers><register>"
                      "<name>R0</name><fields><field><name>F</name><bitRange>[31:0]</bitRange>"
                      "<enumeratedValues>";
               for (int v = 0; v < 500'000; ++v) {
                 out << "<enumeratedValue><name>V</name><value>#xxxxxxxx</value></enumeratedValue>";
               }
               out << "</enumeratedValues></field></fields></register></registers></peripheral>"
                      "</peripherals></device>";
             }),
         /*list_refused=*/false);
}
BENCHMARK(BM_RefuseEnumeratedValueFlood)->Unit(benchmark::kMillisecond);

// `megabytes` million bytes of `c`, a megabyte at a time so that the writer's memory stays small.
void WriteMegabytes(std::ofstream& out, int megabytes, char c) {
  const std::string megabyte(1'000'000, c);
  for (int i = 0; i < megabytes; ++i) out << megabyte;
}

// 150 MB of one comment, and of one attribute value: refused at 1 MiB, where the token starts.
// Before the bound, expat 2.5 scanned such a token again with every chunk: 55 s of CPU and a
// peak RSS of 259 and 297 MiB.
void BM_RefuseLongComment(benchmark::State& state) {
  Refuse(state, HostileFile("bitlens-bench-comment.svd", [](std::ofstream& out) {
           out << "<device><!--";
           WriteMegabytes(out, 150, 'c');
           out << "--></device>";
         }));
}
BENCHMARK(BM_RefuseLongComment)->Unit(benchmark::kMillisecond);

void BM_RefuseLongAttributeValue(benchmark::State& state) {
  Refuse(state, HostileFile("bitlens-bench-attribute.svd", [](std::ofstream& out) {
           out << "<device><peripherals a=\"";
           WriteMegabytes(out, 150, 'v');
           out << "\"/></device>";
         }));
}
BENCHMARK(BM_RefuseLongAttributeValue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bitlens
