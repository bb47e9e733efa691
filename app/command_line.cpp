#include "app/command_line.h"

#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/value_argument.h"
#include "core/value_filter.h"

namespace bitlens {
namespace {

// Exit statuses: a line of the input or the output failed, and a refused command line.
constexpr int kFailure = 1;
constexpr int kRefused = 2;

// Options of Qt's own that take a value. The parser must know them, or it would take their
// value for ours ("-platform offscreen"); QApplication then reads them from the command line.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",   "qmljsdebugger",
    "style",        "stylesheet",         "display",       "geometry", "qwindowgeometry",
    "qwindowtitle", "qwindowicon",        "title",         "name",     "session",
    "widgetcount"};
constexpr const char* kQtFlags[] = {"reverse", "nograb", "dograb", "sync"};

// A negative number ("-1", "-.5", "-inf") given before "--", which the parser would take for
// an option. A blank in front makes it an argument; the value reader skips blanks.
bool isNegativeValue(const QString& argument) {
  if (argument.size() < 2 || argument[0] != u'-') return false;
  const QChar next = argument[1];
  if (next.isDigit() || next == u'.') return true;
  const QString rest = argument.mid(1).toLower();
  return rest == u"inf" || rest == u"infinity" || rest == u"nan";
}

[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "bitlens: %s\nTry 'bitlens --help' for more.\n", message.c_str());
  std::exit(kRefused);
}

std::string quoted(const QString& text) {
  return QuotedArgument(text.trimmed().toStdString(), kMessageCut);
}

[[noreturn]] void refuseValue(const QString& text) {
  std::fprintf(stderr, "bitlens: cannot read %s as a value; its forms are like %.*s\n",
               quoted(text).c_str(), static_cast<int>(kValueForms.size()), kValueForms.data());
  std::exit(kRefused);
}

}  // namespace

std::optional<std::uint32_t> readValue(const QString& text) {
  return ReadValueArgument(text.toStdString());
}

// Reads the command line; answers --help and --version, and refuses a wrong one, itself.
CommandLine parseCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument == u"--") optionsEnded = true;
    if (!optionsEnded && i > 0 && isNegativeValue(argument)) argument.prepend(u' ');
    arguments.append(argument);
  }

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Shows one 32-bit value in every representation at once: bits, bytes, words, the whole "
      "value, characters and the single-precision float, in hexadecimal, unsigned or signed "
      "decimal.\n\nA value is 0x and 1 to 8 hex digits, 0b and 1 to 32 binary digits, a whole "
      "number from -2147483648 to 4294967295, a decimal float (1.5, -0.0, 1e-3, 3.14159f), inf "
      "or nan."));
  // "-platform" and the like are Qt's single-dash long options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption mode(
      QStringLiteral("mode"),
      QStringLiteral("Open the window in this display mode: hex (the default), unsigned or "
                     "signed."),
      QStringLiteral("mode"), QStringLiteral("hex"));
  const QCommandLineOption print(
      QStringLiteral("print"),
      QStringLiteral("Print every reading of each value, without a window. Without a value, or "
                     "for the value -, read values from standard input, one a line."));
  const QCommandLineOption json(QStringLiteral("json"),
                                QStringLiteral("Print the readings as one JSON object a line."));
  parser.addOption(mode);
  parser.addOption(print);
  parser.addOption(json);
  for (const char* name : kQtOptionsWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  parser.addPositionalArgument(
      QStringLiteral("value"),
      QStringLiteral("The value to open the window with, or with --print the values to print."),
      QStringLiteral("[value...]"));

  if (!parser.parse(arguments)) refuse(parser.errorText().toStdString());
  if (parser.isSet(help)) {
    // The application gives the help its program name; it needs no display.
    QCoreApplication application(argc, argv);
    std::fputs(qPrintable(parser.helpText()), stdout);
    std::exit(EXIT_SUCCESS);
  }
  if (parser.isSet(version)) {
    std::printf("bitlens %s\n", BITLENS_VERSION);
    std::exit(EXIT_SUCCESS);
  }

  CommandLine line;
  line.json = parser.isSet(json);
  line.print = parser.isSet(print) || line.json;
  line.values = parser.positionalArguments();
  if (const auto named = ParseDisplayMode(parser.value(mode).trimmed().toStdString())) {
    line.mode = *named;
  } else {
    refuse("unknown display mode " + quoted(parser.value(mode)) +
           "; the modes are hex, unsigned and signed");
  }

  // Every value is read before anything is printed or shown, so a refused one leaves nothing.
  for (const QString& value : line.values) {
    if (line.print && value == u"-") continue;
    if (!readValue(value)) refuseValue(value);
  }
  if (!line.print && line.values.size() > 1) {
    refuse("the window shows one value; to see several, use --print");
  }
  return line;
}

// --print: the readings of the values, or of the lines of standard input, on standard output.
int printReadings(const CommandLine& line) {
  // A closed output pipe makes a write fail with EPIPE, which ends the program quietly,
  // rather than a signal that ends it at once.
  std::signal(SIGPIPE, SIG_IGN);
  ReadingsWriter writer(STDOUT_FILENO, line.json ? ReportFormat::Json : ReportFormat::Text);
  std::size_t refused = 0;
  const QStringList values = line.values.isEmpty() ? QStringList{QStringLiteral("-")} : line.values;
  for (const QString& value : values) {
    if (value == u"-") {
      refused += FilterValues(STDIN_FILENO, writer, stderr);
    } else {
      writer.Add(*readValue(value));
    }
    if (writer.Error() != 0) break;
  }
  writer.Flush();
  if (writer.Error() != 0 && writer.Error() != EPIPE) {
    std::fprintf(stderr, "bitlens: cannot write the output: %s\n", std::strerror(writer.Error()));
    return kFailure;
  }
  return refused > 0 ? kFailure : EXIT_SUCCESS;
}

}  // namespace bitlens
