#include "ui/fixed_point_dialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "input/fixed_point_entry.h"

namespace bitlens {
namespace {

// The note's room at first, in average characters and in lines: most notes fit in it, the
// longest ranges and exact values among them, and a title bar that wide holds the title whole.
constexpr int kNoteColumns = 60;
constexpr int kNoteLines = 2;

}  // namespace

FixedPointDialog::FixedPointDialog(const QString& format, QWidget* parent)
    : QDialog(parent),
      format_(new QLineEdit(format, this)),
      number_(new QLineEdit(this)),
      note_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Enter As Fixed Point"));
  format_->setObjectName(QStringLiteral("fixedFormat"));
  format_->setToolTip(
      QStringLiteral("M.N signed or uM.N unsigned, M + N = 32: 16.16, 1.31, u8.24"));
  number_->setObjectName(QStringLiteral("fixedNumber"));
  note_->setObjectName(QStringLiteral("fixedNote"));
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  note_->setWordWrap(true);
  const QFontMetrics metrics = note_->fontMetrics();
  note_->setMinimumSize(metrics.averageCharWidth() * kNoteColumns,
                        metrics.lineSpacing() * kNoteLines);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("&Format:"), format_);
  form->addRow(QStringLiteral("&Number:"), number_);
  form->addRow(note_);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(format_, &QLineEdit::textChanged, this, &FixedPointDialog::update);
  connect(number_, &QLineEdit::textChanged, this, &FixedPointDialog::update);
  number_->setFocus();
  update();
}

QString FixedPointDialog::format() const { return format_->text().trimmed(); }

void FixedPointDialog::update() {
  const QString number = number_->text().trimmed();
  if (number.isEmpty()) {
    bits_.reset();
    note_->clear();
  } else {
    const FixedPointEntry entry = ReadFixedPointEntry(format().toStdString(), number.toStdString());
    bits_.reset();
    if (entry.bits) bits_ = static_cast<std::uint32_t>(*entry.bits);  // read at 32 bits
    note_->setText(QString::fromStdString(entry.note));
  }
  ok_->setEnabled(bits_.has_value());
  fitNote();
}

// The layout widens the dialog for a word of the note wider than its room, but does not make it
// taller for more lines: it grows here to show every line, and never shrinks while one types.
// Before the dialog shows, its first size is made from the layout, lines and all.
void FixedPointDialog::fitNote() {
  if (!isVisible()) return;
  QLayout& form = *layout();
  form.activate();
  if (!form.hasHeightForWidth()) return;
  const int needed = form.totalHeightForWidth(width());
  if (needed > height()) resize(width(), needed);
}

}  // namespace bitlens
