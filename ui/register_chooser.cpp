/*
 * Lets the user pick one register name from a list that narrows as they type. The names sit in a
 * string list model, with each description as its tool tip. A case-insensitive proxy filters that
 * model by plain substring for the list view. Each change to the filter text re-filters the list,
 * makes the first match current and enables OK only while some row is current. Both OK and
 * activating a row go through accept, which stores the current row's name.
 */
#include "ui/register_chooser.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

namespace bitlens {

RegisterChooser::RegisterChooser(const QStringList& names, const QStringList& descriptions,
                                 QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("Choose a Register"));
  filter_ = new QLineEdit(this);
  filter_->setPlaceholderText(tr("Filter"));
  filter_->setClearButtonEnabled(true);
  model_ = new QStringListModel(names, this);
  // Extra descriptions beyond the names are dropped, and names with no description get no tool
  // tip.
  for (int row = 0; row < descriptions.size() && row < names.size(); ++row) {
    model_->setData(model_->index(row), descriptions[row], Qt::ToolTipRole);
  }
  proxy_ = new QSortFilterProxyModel(this);
  proxy_->setSourceModel(model_);
  proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  list_ = new QListView(this);
  list_->setModel(proxy_);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);  // thousands of registers lay out at once
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setDefault(true);

  auto* column = new QVBoxLayout(this);
  column->addWidget(filter_);
  column->addWidget(list_);
  column->addWidget(buttons);
  resize(360, 420);

  connect(filter_, &QLineEdit::textChanged, this, &RegisterChooser::filterChanged);
  connect(buttons, &QDialogButtonBox::accepted, this, &RegisterChooser::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &RegisterChooser::reject);
  // Double-clicking a row or pressing Enter on it takes the same path as OK.
  connect(list_, &QListView::activated, this, &RegisterChooser::accept);
  // The arrow keys move through the list while the typing stays in the filter.
  filter_->installEventFilter(this);
  // This makes the first name current from the start, so an empty list leaves OK disabled.
  filterChanged({});
  filter_->setFocus();
}

QString RegisterChooser::chosen() const { return chosen_; }

void RegisterChooser::filterChanged(const QString& text) {
  proxy_->setFilterFixedString(text);
  // Each new filter puts the first match first in line for Enter.
  if (proxy_->rowCount() > 0) list_->setCurrentIndex(proxy_->index(0, 0));
  ok_->setEnabled(list_->currentIndex().isValid());
}

void RegisterChooser::accept() {
  const QModelIndex current = list_->currentIndex();
  if (!current.isValid()) return;  // nothing matches: the dialog stays
  // This reads the display text through the proxy, which is the name and not its description.
  chosen_ = current.data().toString();
  QDialog::accept();
}

bool RegisterChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filter_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
        key == Qt::Key_PageDown) {
      QCoreApplication::sendEvent(list_, event);
      // The key is consumed here, so the line edit never acts on it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace bitlens
