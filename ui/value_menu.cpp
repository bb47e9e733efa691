#include "ui/value_menu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <string>

#include "model/value_history.h"
#include "numbers/text_out.h"
#include "readings/readings_report.h"
#include "ui/fixed_point_dialog.h"
#include "ui/tooltip_text.h"

namespace bitlens {
namespace {

// A Copy As item shows at most this many characters of its text; the tool tip has it whole.
constexpr qsizetype kPreviewCharacters = 40;
constexpr int kNoteMilliseconds = 2000;

const QKeySequence kPasteValueKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
const QKeySequence kCopyCKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
const QKeySequence kUndoKeys(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedoKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

// A menu item's text shows an '&' as it is, rather than as a mnemonic.
QString menuText(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

// The same, its first character the item's mnemonic: a Byte Order item's "a", "b", "c", "d".
QString mnemonicText(const QString& text) { return u'&' + menuText(text); }

// Bits are numbers and previews are exact texts: a menu keeps the window's left-to-right
// arrangement on a right-to-left desktop, where Qt would put "\u2026" and the keys in front.
void keepLeftToRight(QMenu& menu) { menu.setLayoutDirection(Qt::LeftToRight); }

void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace

ValueMenu::ValueMenu(QWidget& window, ValueCore& core, QWidget& noteAnchor)
    : QObject(&window), window_(window), core_(core), noteAnchor_(noteAnchor) {
  // Ctrl+Y is left alone: on X11 a line edit does not claim it, so it would reach the value
  // while the user types.
  connect(new QShortcut(kUndoKeys, &window_), &QShortcut::activated, this, &ValueMenu::undo);
  connect(new QShortcut(kRedoKeys, &window_), &QShortcut::activated, this, &ValueMenu::redo);
  connect(new QShortcut(kPasteValueKeys, &window_), &QShortcut::activated, this,
          &ValueMenu::pasteValue);
  connect(new QShortcut(kCopyCKeys, &window_), &QShortcut::activated, this,
          [this] { copyAs(CopyFormat::C); });

  noteTimer_.setSingleShot(true);
  noteTimer_.setInterval(kNoteMilliseconds);
  connect(&noteTimer_, &QTimer::timeout, this, &ValueMenu::hideNote);
}

// The mnemonics leave alone the letters of a line edit's own items, which share a field's menu:
// U, R, T, C and P. Undo and Redo of the value stand only where those of a text do not.
void ValueMenu::addItems(QMenu& menu, MenuTarget target) {
  keepLeftToRight(menu);
  const DisplayMode mode = core_.Mode();
  if (target == MenuTarget::Window) {
    QAction* undoItem =
        menu.addAction(mnemonicText(QString::fromStdString(UndoItemText(core_.NextUndo(), mode))),
                       this, &ValueMenu::undo);
    undoItem->setObjectName(QStringLiteral("actionUndoValue"));
    undoItem->setShortcut(kUndoKeys);
    undoItem->setEnabled(core_.CanUndo());
    QAction* redoItem =
        menu.addAction(mnemonicText(QString::fromStdString(RedoItemText(core_.NextRedo(), mode))),
                       this, &ValueMenu::redo);
    redoItem->setObjectName(QStringLiteral("actionRedoValue"));
    redoItem->setShortcut(kRedoKeys);
    redoItem->setEnabled(core_.CanRedo());
    menu.addSeparator();
  }

  QAction* paste = menu.addAction(QStringLiteral("Paste &Value"), this, &ValueMenu::pasteValue);
  paste->setShortcut(kPasteValueKeys);
  paste->setObjectName(QStringLiteral("actionPasteValue"));

  QMenu* copyAsMenu = menu.addMenu(QStringLiteral("Copy &As"));
  copyAsMenu->setObjectName(QStringLiteral("menuCopyAs"));
  keepLeftToRight(*copyAsMenu);
  copyAsMenu->setToolTipsVisible(true);
  // A tip as wide as the JSON line would run off the screen.
  const QFontMetrics tipMetrics(QToolTip::font());
  const int tipRoom = tooltipRoom(window_);
  // The register is 32 bits: the double formats have no place here.
  for (const CopyFormatInfo& info : CopyFormatsAt(32)) {
    const QString text = QString::fromStdString(CopyText(info.format, core_.Value()));
    QString preview = text;
    if (preview.size() > kPreviewCharacters) {
      preview = preview.left(kPreviewCharacters - 1) + QChar(0x2026);
    }
    const QString name = QString::fromLatin1(info.name.data(), info.name.size());
    QAction* item = copyAsMenu->addAction(menuText(name + QStringLiteral(": ") + preview), this,
                                          [this, format = info.format] { copyAs(format); });
    item->setObjectName(QStringLiteral("actionCopyAs-") + name);
    item->setToolTip(tooltipTextWithin(text, tipMetrics, tipRoom));
    if (info.format == CopyFormat::C) item->setShortcut(kCopyCKeys);
  }

  QAction* all =
      menu.addAction(QStringLiteral("Copy A&ll Readings"), this, &ValueMenu::copyAllReadings);
  all->setObjectName(QStringLiteral("actionCopyAllReadings"));

  QMenu* orders = menu.addMenu(QStringLiteral("&Byte Order"));
  orders->setObjectName(QStringLiteral("menuByteOrder"));
  keepLeftToRight(*orders);
  for (const ByteOrder order : ByteOrdersAt(32)) {
    QAction* item = orders->addAction(
        mnemonicText(QString::fromStdString(ByteOrderItemText(order, core_.Value()))), this,
        [this, order] { chooseByteOrder(order); });
    const std::string_view name = ByteOrderName(order);
    item->setObjectName(QStringLiteral("actionByteOrder-") +
                        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }

  if (target != MenuTarget::Field) {
    QAction* fixed = menu.addAction(QStringLiteral("Enter As &Fixed Point\u2026"), this,
                                    &ValueMenu::enterFixedPoint);
    fixed->setObjectName(QStringLiteral("actionEnterFixedPoint"));
  }
}

void ValueMenu::undo() { core_.Undo(); }

void ValueMenu::redo() { core_.Redo(); }

void ValueMenu::chooseByteOrder(ByteOrder order) {
  core_.LoadFromOutside(Reorder(order, core_.Value()), "Byte Order");
}

void ValueMenu::enterFixedPoint() {
  auto* dialog = new FixedPointDialog(fixedFormat_, &window_);
  dialog->setObjectName(QStringLiteral("fixedPointDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    fixedFormat_ = dialog->format();
    if (const std::optional<std::uint32_t> bits = dialog->bits()) {
      core_.LoadFromOutside(*bits, "Enter As Fixed Point");
    }
  });
  dialog->open();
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
  Append(readings, ReadingsText{ReadingInput{core_.Value()}});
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
  placeNote();
  noteTimer_.start();
}

// Qt puts a tool tip below the point it is given, by the pointer's height: there the note would
// hide the fields under the bits for its two seconds. It goes over the row of bit boxes
// instead, centred on it, which the note only names and the value has just redrawn.
void ValueMenu::placeNote() {
  QRect boxes;
  for (const QCheckBox* box : noteAnchor_.findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
    boxes |= box->geometry();
  }
  const QPoint centre = noteAnchor_.mapToGlobal(boxes.center());
  for (QWidget* tip : QApplication::topLevelWidgets()) {
    if (!tip->inherits("QTipLabel") || !tip->isVisible()) continue;
    QRect place = tip->geometry();
    place.moveCenter(centre);
    const QRect screen = tip->screen()->availableGeometry();
    place.moveLeft(std::clamp(place.left(), screen.left(), screen.right() - place.width() + 1));
    tip->move(place.topLeft());
  }
}

void ValueMenu::hideNote() {
  if (note_.isEmpty()) return;
  if (QToolTip::isVisible() && QToolTip::text() == note_) QToolTip::hideText();
  noteAnchor_.setAccessibleDescription(anchorDescription_);
  note_.clear();
}

}  // namespace bitlens
