#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "cli/command_line.h"
#include "cli/run_without_window.h"
#include "ui/main_window.h"

// The window program, which bitlens starts with its own arguments when a window is wanted. It
// reads them as bitlens does, so it needs no arguments of its own, and started by itself it
// behaves as bitlens.

namespace {

// What the platform plugin says while it connects to the display is held back: without a display
// Qt would print several lines and abort, and a one-line message says it better. Once connected,
// the held messages go out as usual.
struct HeldMessage {
  QtMsgType type;
  const char* category;  // a logging category's name, which lives as long as the program
  QString text;
};

QtMessageHandler defaultHandler = nullptr;
QList<HeldMessage> heldMessages;

void holdDisplayMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const bool noDisplay =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QString reason = noDisplay                ? QStringLiteral("no display is set (DISPLAY)")
                           : heldMessages.isEmpty() ? text.section(u'\n', 0, 0)
                                                    : heldMessages.front().text;
    std::fprintf(stderr, "bitlens: cannot open the window: %s\n", qPrintable(reason));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) {
    heldMessages.append({type, context.category, text});
  } else {
    defaultHandler(type, context, text);
  }
}

// Whether the user named a style, on the command line or in the environment.
bool styleNamed(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) return true;
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument == "-style" || argument == "--style" || argument.startsWith("-style=") ||
        argument.startsWith("--style=")) {
      return true;
    }
  }
  return false;
}

void releaseDisplayMessages() {
  qInstallMessageHandler(defaultHandler);
  for (const HeldMessage& message : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category);
    defaultHandler(message.type, context, message.text);
  }
  heldMessages.clear();
}

}  // namespace

int main(int argc, char* argv[]) {
  const bitlens::CommandLine line =
      bitlens::ParseCommandLine(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  if (line.action != bitlens::Action::Window) return bitlens::RunWithoutWindow(line);
  std::fputs(line.notes.c_str(), stderr);

  const bool userStyle = styleNamed(argc, argv);
  defaultHandler = qInstallMessageHandler(holdDisplayMessages);
  QApplication application(argc, argv);
  releaseDisplayMessages();
  bitlens::MainWindow::applyLook(userStyle ? bitlens::MainWindow::Style::Keep
                                           : bitlens::MainWindow::Style::Classic);
  QGuiApplication::setDesktopFileName(QStringLiteral(BITLENS_APP_ID));

  bitlens::MainWindow window;
  if (!line.values.empty()) window.showValue(line.values.front().bits, line.mode);
  window.show();
  // The panel of the register's fields opens beside the window, once the window has its place.
  if (line.layout) window.setRegisterLayout(*line.layout);
  return QApplication::exec();
}
