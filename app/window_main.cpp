#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <variant>

#include "cli/window_form.h"
#include "ui/main_window.h"

// The window program, which bitlens starts when a window is wanted, with what it has read of the
// command line in a private form (cli/window_form.h) and the user's arguments for QApplication.
// It alone reads the layout's files, and says what bitlens would have refused had it read them.
// It has no option parser of its own: started by itself, it says so and ends.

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
  const std::optional<bitlens::WindowForm> form =
      bitlens::ReadWindowForm(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  if (!form) {
    std::fputs("bitlens-window: this program is started by bitlens; run bitlens instead\n", stderr);
    return 2;
  }
  auto started = bitlens::StartWindow(*form);
  if (const auto* refused = std::get_if<bitlens::LayoutRefusal>(&started)) {
    std::fputs(refused->message.c_str(), stderr);
    return 2;
  }
  auto [layout, value] = std::move(std::get<bitlens::WindowStart>(started));
  std::fputs(form->notes.c_str(), stderr);

  // QApplication gets the user's arguments, under the program's own name.
  const int skipped = static_cast<int>(form->qt_arguments);
  argv[skipped] = argv[0];
  int qtArgc = argc - skipped;
  char** qtArgv = argv + skipped;

  const bool userStyle = styleNamed(qtArgc, qtArgv);
  defaultHandler = qInstallMessageHandler(holdDisplayMessages);
  QApplication application(qtArgc, qtArgv);
  releaseDisplayMessages();
  bitlens::MainWindow::applyLook(userStyle ? bitlens::MainWindow::Style::Keep
                                           : bitlens::MainWindow::Style::Classic);
  QGuiApplication::setDesktopFileName(QStringLiteral(BITLENS_APP_ID));

  bitlens::MainWindow window;
  if (value) window.showValue(*value, form->mode);
  window.show();
  // The panel of the register's fields opens beside the window, once the window has its place.
  if (layout) window.setRegisterLayout(*layout);
  return QApplication::exec();
}
