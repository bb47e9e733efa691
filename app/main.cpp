#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/command_line.h"
#include "ui/main_window.h"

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
  // Without arguments the window opens at once, with nothing read beforehand.
  std::optional<bitlens::CommandLine> line;
  if (argc > 1) {
    line = bitlens::parseCommandLine(argc, argv);
    if (line->print) return bitlens::printReadings(*line);
  }

  const bool userStyle = styleNamed(argc, argv);
  defaultHandler = qInstallMessageHandler(holdDisplayMessages);
  QApplication application(argc, argv);
  releaseDisplayMessages();
  bitlens::MainWindow::applyLook(userStyle ? bitlens::MainWindow::Style::Keep
                                           : bitlens::MainWindow::Style::Classic);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.bitlens"));

  bitlens::MainWindow window;
  if (line && !line->values.isEmpty())
    window.showValue(*bitlens::readValue(line->values.front()), line->mode);
  window.show();
  return QApplication::exec();
}
