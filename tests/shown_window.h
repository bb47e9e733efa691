#pragma once

#include <QCoreApplication>

#include "ui/main_window.h"

namespace bitlens::test_support {

// The window as a user finds it: in the program's look, shown and active, the focus in the bits
// text. For the tests and benchmarks that drive the real form.
class ShownWindow {
 public:
  ShownWindow() {
    window_.show();
    window_.activateWindow();
    QCoreApplication::processEvents();  // delivers the activation, and the focus with it
  }

  MainWindow& window() { return window_; }
  const MainWindow& window() const { return window_; }

 private:
  // Set before the window is built, so every control takes it.
  struct ProgramLook {
    ProgramLook() { MainWindow::applyLook(MainWindow::Style::Classic); }
  };

  ProgramLook look_;
  MainWindow window_;
};

}  // namespace bitlens::test_support
