// bitlens's form and nothing else of bitlens: the Designer form's widgets in a plain window,
// with none of the program's own code. startup_compare.sh starts it beside the bare window and
// bitlens, to tell what the form's widgets cost Qt from what the program adds to them.
#include <QApplication>
#include <QWidget>

#include "ui_main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  Ui::frmMain form;
  form.setupUi(&window);
  window.setWindowTitle(QStringLiteral("Form window"));
  window.show();
  return QApplication::exec();
}
