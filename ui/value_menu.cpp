#include "ui/value_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QToolTip>
#include <QWidget>
#include <string>

#include "core/readings_report.h"

namespace bitlens {
namespace {

// A Copy As item shows at most this many characters of its text; the tool tip has it whole.
constexpr qsizetype kPreviewCharacters = 40;
constexpr int kNoteMilliseconds = 2000;

const QKeySequence kPasteValueKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
const QKeySequence kCopyCKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

// A menu item's text shows an '&' as it is, rather than as a mnemonic.
QString menuText(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace

ValueMenu::ValueMenu(QWidget& window, ValueCore& core, QWidget& noteAnchor)
    : QObject(&window), window_(window), core_(core), noteAnchor_(noteAnchor) {
  auto* paste = new QShortcut(kPasteValueKeys, &window_);
  connect(paste, &QShortcut::activated, this, &ValueMenu::pasteValue);
  auto* copy = new QShortcut(kCopyCKeys, &window_);
  connect(copy, &QShortcut::activated, this, [this] { copyAs(CopyFormat::C); });
  noteTimer_.setSingleShot(true);
  noteTimer_.setInterval(kNoteMilliseconds);
  connect(&noteTimer_, &QTimer::timeout, this, &ValueMenu::hideNote);
}

void ValueMenu::addItems(QMenu& menu) {
  QAction* paste = menu.addAction(QStringLiteral("Paste Value"), this, &ValueMenu::pasteValue);
  paste->setShortcut(kPasteValueKeys);
  paste->setObjectName(QStringLiteral("actionPasteValue"));

  QMenu* copyAsMenu = menu.addMenu(QStringLiteral("Copy As"));
  copyAsMenu->setObjectName(QStringLiteral("menuCopyAs"));
  copyAsMenu->setToolTipsVisible(true);
  for (const CopyFormatInfo& info : AllCopyFormats()) {
    const QString text = QString::fromStdString(CopyText(info.format, core_.Value()));
    QString preview = text;
    if (preview.size() > kPreviewCharacters) {
      preview = preview.left(kPreviewCharacters - 1) + QChar(0x2026);
    }
    const QString name = QString::fromLatin1(info.name.data(), info.name.size());
    QAction* item = copyAsMenu->addAction(menuText(name + QStringLiteral(": ") + preview), this,
                                          [this, format = info.format] { copyAs(format); });
    item->setObjectName(QStringLiteral("actionCopyAs-") + name);
    item->setToolTip(text);
    if (info.format == CopyFormat::C) item->setShortcut(kCopyCKeys);
  }

  QAction* all =
      menu.addAction(QStringLiteral("Copy All Readings"), this, &ValueMenu::copyAllReadings);
  all->setObjectName(QStringLiteral("actionCopyAllReadings"));
}

void ValueMenu::pasteValue() {
  const QString text = QGuiApplication::clipboard()->text();
  showNote(QString::fromStdString(core_.PasteValue(text.toStdString())));
}

void ValueMenu::copyAs(CopyFormat format) {
  setClipboardText(QString::fromStdString(CopyText(format, core_.Value())));
}

void ValueMenu::copyAllReadings() {
  std::string readings;
  AppendReadingsText(readings, ReadingInput{core_.Value()});
  readings.pop_back();  // the clipboard gets the lines, not a newline after them
  setClipboardText(QString::fromStdString(readings));
}

// The note is the one tool tip that stays while the value changes; a screen reader hears it as
// the bit row's description.
void ValueMenu::showNote(const QString& note) {
  if (note_.isEmpty()) anchorDescription_ = noteAnchor_.accessibleDescription();
  note_ = note;
  noteAnchor_.setAccessibleDescription(note);
  const QRect row = noteAnchor_.rect();
  QToolTip::showText(noteAnchor_.mapToGlobal(QPoint(row.center().x(), row.bottom())), note,
                     &noteAnchor_, row, kNoteMilliseconds);
  noteTimer_.start();
}

void ValueMenu::hideNote() {
  if (note_.isEmpty()) return;
  if (QToolTip::isVisible() && QToolTip::text() == note_) QToolTip::hideText();
  noteAnchor_.setAccessibleDescription(anchorDescription_);
  note_.clear();
}

}  // namespace bitlens
