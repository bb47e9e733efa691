#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/main_window.h"

namespace bitlens {

// Runs the registered benchmarks with an application in the program's look, offscreen unless
// another platform is named.
inline int RunWindowBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  MainWindow::applyLook(MainWindow::Style::Classic);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bitlens
