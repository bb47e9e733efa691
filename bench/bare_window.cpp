// The floor for bitlens's start-up: a bare Qt Widgets window of the same size holding one label,
// and nothing else. startup_compare.sh starts it beside bitlens.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare Qt window"));
  window.resize(494, 283);  // bitlens's first size
  QLabel label(QStringLiteral("One label"), &window);
  label.move(20, 20);
  window.show();
  return QApplication::exec();
}
