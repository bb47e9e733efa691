// The window's cost per user action, through the real widgets, offscreen. Each action is timed
// up to the moment every widget holds its new state; the repaint that follows is timed apart,
// in the benchmarks named ...AndRepaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "bench/window_benchmark_main.h"
#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

// The window as a user has it: shown, active, focus in the bits text.
class ShownWindow {
 public:
  template <class Widget>
  Widget& control(const char* name) {
    return *shown_.window().findChild<Widget*>(QString::fromLatin1(name));
  }
  const ValueCore& core() const { return shown_.window().core(); }
  MainWindow& window() { return shown_.window(); }

 private:
  test_support::ShownWindow shown_;
};

// Times `action` alone, or with the repaint it causes. Whatever is left unpainted is painted
// before the next iteration, untimed, so every iteration starts from a settled window.
template <class Action>
void TimeAction(benchmark::State& state, bool with_repaint, Action action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  if (with_repaint) QCoreApplication::processEvents();
  const auto stop = std::chrono::steady_clock::now();
  QCoreApplication::processEvents();
  state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
}

// "Set" from zero with the value field focused: the field's refresh as the click takes its
// focus, then one refresh for each of the 32 bits.
void SetWithFocusedField(benchmark::State& state, bool with_repaint) {
  ShownWindow shown;
  auto& set = shown.control<QPushButton>("cmdSet");
  auto& clear = shown.control<QPushButton>("cmdClr");
  auto& field = shown.control<QLineEdit>("txtLong");
  for (auto _ : state) {
    QTest::mouseClick(&clear, Qt::LeftButton);
    QTest::mouseClick(&field, Qt::LeftButton);
    QCoreApplication::processEvents();
    TimeAction(state, with_repaint, [&] { QTest::mouseClick(&set, Qt::LeftButton); });
  }
  if (shown.core().Value() != 0xFFFFFFFF) state.SkipWithError("Set did not set every bit");
}

// One character typed into the value field: a 1 into the emptied field and a Backspace in turn,
// each changing bit 0, so every other field follows once.
void TypeInValue(benchmark::State& state, bool with_repaint) {
  ShownWindow shown;
  auto& field = shown.control<QLineEdit>("txtLong");
  QTest::mouseClick(&field, Qt::LeftButton);
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&field, Qt::Key_Backspace);
  bool typed = false;
  for (auto _ : state) {
    const Qt::Key key = typed ? Qt::Key_Backspace : Qt::Key_1;
    TimeAction(state, with_repaint, [&] { QTest::keyClick(&field, key); });
    typed = !typed;
  }
  if (shown.core().Value() > 1) state.SkipWithError("typing went astray");
}

// "Set" from zero with a layout of 32 one-bit fields, its Register Fields panel shown: every
// one of the 32 refreshes brings the panel up to the value.
void BM_WindowSetWithLayout(benchmark::State& state) {
  ShownWindow shown;
  std::vector<BitField> fields;
  for (int bit = kRegisterBits - 1; bit >= 0; --bit) {
    const std::string n = std::to_string(bit);
    fields.push_back(BitField{"F" + n, {bit, bit}, "Bit " + n + " of the\n  register", {}});
  }
  auto layout = RegisterLayout::Make("WIDE", std::move(fields));
  shown.window().setRegisterLayout(std::get<RegisterLayout>(std::move(layout)));
  QCoreApplication::processEvents();
  auto& set = shown.control<QPushButton>("cmdSet");
  auto& clear = shown.control<QPushButton>("cmdClr");
  for (auto _ : state) {
    QTest::mouseClick(&clear, Qt::LeftButton);
    QCoreApplication::processEvents();
    TimeAction(state, false, [&] { QTest::mouseClick(&set, Qt::LeftButton); });
  }
  if (shown.core().Value() != 0xFFFFFFFF) state.SkipWithError("Set did not set every bit");
}

void BM_WindowSetWithFocusedField(benchmark::State& state) { SetWithFocusedField(state, false); }
void BM_WindowSetWithFocusedFieldAndRepaint(benchmark::State& state) {
  SetWithFocusedField(state, true);
}
void BM_WindowTypeInValue(benchmark::State& state) { TypeInValue(state, false); }
void BM_WindowTypeInValueAndRepaint(benchmark::State& state) { TypeInValue(state, true); }
BENCHMARK(BM_WindowSetWithFocusedField)->UseManualTime();
BENCHMARK(BM_WindowSetWithFocusedFieldAndRepaint)->UseManualTime();
BENCHMARK(BM_WindowTypeInValue)->UseManualTime();
BENCHMARK(BM_WindowTypeInValueAndRepaint)->UseManualTime();
BENCHMARK(BM_WindowSetWithLayout)->UseManualTime();

}  // namespace
}  // namespace bitlens

int main(int argc, char** argv) { return bitlens::RunWindowBenchmarks(argc, argv); }
