// A megabyte pasted into each field of the real window, offscreen: the paste command, the text
// change it raises, the reading of the text into the bits, every refresh that follows and the
// repaint. The counter "keystroke_ms" is one more character typed at the end of the megabyte,
// with its repaint: the window must stay responsive while such a text stands in a field.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <string>

#include "bench/window_benchmark_main.h"
#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

constexpr qsizetype kMegabyte = qsizetype{1} << 20;
constexpr const char* kFields[] = {"txtBits",  "txtByte0", "txtByte1", "txtByte2", "txtByte3",
                                   "txtWord0", "txtWord1", "txtLong",  "txtAscii", "txtFloat"};

// Digits fit every field: a number far beyond any field's range, or a megabyte of characters.
QString MegabyteOfDigits() {
  QString text;
  text.reserve(kMegabyte);
  while (text.size() < kMegabyte) text += QStringLiteral("1234567890");
  text.truncate(kMegabyte);
  return text;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WindowPasteMegabyte(benchmark::State& state, const char* field_name) {
  test_support::ShownWindow shown;
  MainWindow& window = shown.window();
  auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(field_name));
  auto* elsewhere = window.findChild<QLineEdit*>(QStringLiteral("txtBits"));
  if (field == elsewhere) elsewhere = window.findChild<QLineEdit*>(QStringLiteral("txtLong"));
  QApplication::clipboard()->setText(MegabyteOfDigits());

  double keystroke_seconds = 0;
  for (auto _ : state) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    state.SetIterationTime(SecondsSince(start));

    if (!field->text().startsWith(QStringLiteral("1234567890"))) {
      state.SkipWithError("the paste did not arrive");
      break;
    }
    const auto keystroke_start = std::chrono::steady_clock::now();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_1);
    QCoreApplication::processEvents();
    keystroke_seconds += SecondsSince(keystroke_start);

    // Leaving rewrites the field from the bits, ready for the next paste.
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  if (state.iterations() > 0) {
    state.counters["keystroke_ms"] =
        keystroke_seconds * 1000.0 / static_cast<double>(state.iterations());
  }
}

}  // namespace
}  // namespace bitlens

int main(int argc, char** argv) {
  for (const char* field : bitlens::kFields) {
    benchmark::RegisterBenchmark((std::string("BM_WindowPasteMegabyte/") + field).c_str(),
                                 bitlens::BM_WindowPasteMegabyte, field)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return bitlens::RunWindowBenchmarks(argc, argv);
}
