#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/main_window.h"

namespace bitlens {

// Runs the registered benchmarks with an application, offscreen unless another platform is
// named. Each benchmark's window sets the program's look as it is built.
inline int RunWindowBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bitlens
