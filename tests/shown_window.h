#pragma once

#include <QCoreApplication>
#include <QList>
#include <QWidget>

#include "ui/main_window.h"

namespace bitlens::test_support {

// The window as a user finds it: in the program's look (or the user's style, with Keep), shown
// and active, the focus in the bits text. For the tests and benchmarks that drive the real form.
class ShownWindow {
 public:
  explicit ShownWindow(MainWindow::Style style = MainWindow::Style::Classic) : look_(style) {
    window_.show();
    window_.activateWindow();
    QCoreApplication::processEvents();  // delivers the activation, and the focus with it
  }

  MainWindow& window() { return window_; }
  const MainWindow& window() const { return window_; }

 private:
  // Set before the window is built, so every control takes it.
  struct ProgramLook {
    explicit ProgramLook(MainWindow::Style style) { MainWindow::applyLook(style); }
  };

  ProgramLook look_;
  MainWindow window_;
};

// The widgets that lie in `window` itself: its children, without the windows it owns (the
// Register Fields panel, dialogs) and what lies in them.
template <class Widget = QWidget>
QList<Widget*> WidgetsIn(const QWidget& window) {
  QList<Widget*> inside;
  for (Widget* widget : window.findChildren<Widget*>()) {
    if (widget->window() == &window) inside.append(widget);
  }
  return inside;
}

}  // namespace bitlens::test_support
