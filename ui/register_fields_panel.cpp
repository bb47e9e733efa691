#include "ui/register_fields_panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <string>
#include <utility>
#include <variant>

#include "layout/bit_field.h"
#include "ui/window_placement.h"

namespace bitlens {
namespace {

constexpr int kRowOfField = Qt::UserRole;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The value cells' editor: an editable combo box whose list of value names opens on its arrow,
// on Up or Down (and F4, Alt+Down), and ends the edit only when a name in it is picked with
// Enter or a click. A plain combo box writes the next name at once on an arrow key, and takes
// its edit text for a pick when its list opens: in a cell either ended the edit.
class ValueEditor final : public QComboBox {
 public:
  using QComboBox::QComboBox;

  // While the list opens: what the combo box reports then is no pick.
  bool opening() const { return opening_; }

  void showPopup() override {
    opening_ = true;
    QComboBox::showPopup();
    opening_ = false;
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        if ((event->modifiers() & Qt::ControlModifier) != 0) break;  // the line edit's own
        if (count() > 0) showPopup();
        event->accept();
        return;
      default:
        break;
    }
    QComboBox::keyPressEvent(event);
  }

 private:
  bool opening_ = false;
};

// The value cells' delegate. What the editor holds goes to the panel, never into the table: the
// table only ever shows the register's value.
class ValueDelegate final : public QStyledItemDelegate {
 public:
  explicit ValueDelegate(RegisterFieldsPanel& panel) : QStyledItemDelegate(&panel), panel_(panel) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                        const QModelIndex& index) const override {
    panel_.editBegins(index.row(), index.column());
    auto* combo = new ValueEditor(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    const RegisterLayout* layout = panel_.model().Layout();
    const int field = index.data(kRowOfField).toInt();
    if (layout && field >= 0 && field < static_cast<int>(layout->fields().size())) {
      for (const EnumValue& label : layout->fields()[static_cast<std::size_t>(field)].enums) {
        combo->addItem(FromUtf8(label.name));
      }
    }
    combo->lineEdit()->setPlaceholderText(QObject::tr("number or name"));
    // Enter, or a name picked from the list, ends the edit at once; a combo box left by Tab or
    // a click elsewhere ends it as any editor does.
    auto finish = [this, combo] {
      if (combo->property("finished").toBool()) return;
      combo->setProperty("finished", true);
      auto* self = const_cast<ValueDelegate*>(this);
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    };
    QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, combo, finish);
    QObject::connect(combo, &QComboBox::activated, combo, [combo, finish] {
      if (!combo->opening()) finish();
    });
    return combo;
  }

  // The edit stays open while another window has the keys: the user may look something up
  // there, and the window system may hand the keys round once more as a menu closes (Edit Bit
  // Field...). Enter, Escape, Tab or a click elsewhere in the panel ends it. Enter is left to
  // the line edit, whose returnPressed ends the edit once: the delegate's own answer to it
  // would end it again later, on an editor gone by then.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::FocusOut &&
        static_cast<const QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
      return false;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<const QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

  // The edit text is the cell's; the list stands at the name of the field's value, so that the
  // arrows move on from it.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString name = index.siblingAtColumn(RegisterFieldsPanel::kEnum).data().toString();
    combo->setCurrentIndex(name.isEmpty() ? -1 : combo->findText(name, Qt::MatchExactly));
    combo->setEditText(index.data(Qt::DisplayRole).toString());
    combo->lineEdit()->selectAll();
  }

  void setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                    const QModelIndex& index) const override {
    const auto* combo = static_cast<QComboBox*>(editor);
    if (combo->currentText() == index.data(Qt::DisplayRole).toString()) return;  // unchanged
    panel_.chooseText(index.row(), index.column(), combo->currentText());
  }

 private:
  RegisterFieldsPanel& panel_;
};

}  // namespace

RegisterFieldsPanel::RegisterFieldsPanel(const ValueCore& model, QWidget* window)
    : QWidget(window, Qt::Tool), model_(model) {
  setObjectName(QStringLiteral("registerFieldsPanel"));
  // The panel opens beside the window as the value is worked on there.
  setAttribute(Qt::WA_ShowWithoutActivating);
  table_ = new QTableWidget(0, kColumnCount, this);
  table_->setHorizontalHeaderLabels(
      {tr("Field"), tr("Bits"), tr("Hex"), tr("Decimal"), tr("Value"), tr("Description")});
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->horizontalHeader()->setStretchLastSection(true);
  // The value's name changes with the value: its column keeps room for the name shown.
  table_->horizontalHeader()->setSectionResizeMode(kEnum, QHeaderView::ResizeToContents);
  auto* delegate = new ValueDelegate(*this);
  // Connected before the table's own closeEditor, which takes the focus from the editor: here
  // the editor still has it when the keys ended the edit.
  connect(delegate, &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
            const int bit = std::exchange(editedBit_, -1);
            const bool moved_on = hint == QAbstractItemDelegate::EditNextItem ||
                                  hint == QAbstractItemDelegate::EditPreviousItem;
            if (bit >= 0 && !moved_on && editor->hasFocus()) emit bitEditEnded(bit);
          });
  for (const int column : {kHex, kDecimal, kEnum})
    table_->setItemDelegateForColumn(column, delegate);

  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addWidget(table_);
  column->addWidget(status_);
  resize(560, 240);
  showLayout();
}

void RegisterFieldsPanel::showLayout() {
  forgetRefusal();
  table_->setRowCount(0);
  const RegisterLayout* layout = model_.Layout();
  if (layout == nullptr) {
    setWindowTitle(tr("Register Fields"));
    return;
  }
  setWindowTitle(FromUtf8(layout->name()));
  const int rows = static_cast<int>(layout->fields().size());
  table_->setRowCount(rows);
  for (int row = 0; row < rows; ++row) fillRow(row, true);
  table_->resizeColumnsToContents();
}

void RegisterFieldsPanel::showBit(int bit) {
  const int row = rowOfBit(bit);
  // A refusal spoke of the value it was refused on.
  if (row >= 0 && fillRow(row, false)) forgetRefusal();
}

int RegisterFieldsPanel::rowOfBit(int bit) const {
  const RegisterLayout* layout = model_.Layout();
  const BitField* field = layout != nullptr ? layout->FieldAt(bit) : nullptr;
  return field != nullptr ? static_cast<int>(field - layout->fields().data()) : -1;
}

bool RegisterFieldsPanel::fillRow(int row, bool all) {
  const RegisterLayout& layout = *model_.Layout();
  const BitField& field = layout.fields()[static_cast<std::size_t>(row)];
  const BitFieldCells cells = BitFieldRowTexts(field, model_.Value());
  bool changed = false;
  auto set = [&](int column, const std::string& text) {
    QTableWidgetItem* item = table_->item(row, column);
    if (item == nullptr) {
      item = new QTableWidgetItem;
      item->setData(kRowOfField, row);
      const bool editable = column == kHex || column == kDecimal || column == kEnum;
      item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                              : item->flags() & ~Qt::ItemIsEditable);
      table_->setItem(row, column, item);
    }
    const QString shown = FromUtf8(text);
    if (item->text() == shown) return;
    item->setText(shown);
    changed = true;
  };
  if (all) {
    set(kName, BitFieldShownName(layout, field));
    set(kBits, cells.bits);
    set(kDescription, cells.description);
    table_->item(row, kDescription)->setToolTip(FromUtf8(field.description));
  }
  set(kHex, cells.hex);
  set(kDecimal, cells.decimal);
  set(kEnum, cells.enum_name);
  return changed;
}

void RegisterFieldsPanel::chooseText(int row, int column, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  auto chosen = model_.ChooseFieldText(
      static_cast<std::size_t>(row),
      std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  forgetRefusal();
  if (const auto* refused = std::get_if<BitFieldError>(&chosen)) {
    const QString reason = FromUtf8(refused->message);  // it names the field
    if (QTableWidgetItem* cell = table_->item(row, column)) {
      cell->setToolTip(reason);
      refusedRow_ = row;
      refusedColumn_ = column;
    }
    status_->setText(reason);
    status_->show();
    return;
  }
  const FieldChoice& choice = std::get<FieldChoice>(chosen);
  emit valueChosen(choice.bits, FromUtf8(choice.step_name));
}

QString RegisterFieldsPanel::status() const { return status_->text(); }

void RegisterFieldsPanel::editBegins(int row, int column) {
  if (row != refusedRow_ || column != refusedColumn_) forgetRefusal();
}

void RegisterFieldsPanel::forgetRefusal() {
  if (QTableWidgetItem* cell = table_->item(refusedRow_, refusedColumn_)) cell->setToolTip({});
  refusedRow_ = -1;
  refusedColumn_ = -1;
  status_->clear();
  status_->hide();
}

void RegisterFieldsPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void RegisterFieldsPanel::closeEvent(QCloseEvent* event) {
  QWidget* window = parentWidget();
  if (isActiveWindow() && window != nullptr) window->activateWindow();
  QWidget::closeEvent(event);
}

// The panel's frame is known only once a window manager has framed the shown panel: until then
// it is taken to be as thick as its window's, which the same manager drew, and the first expose
// places the panel again with its real frame.
void RegisterFieldsPanel::showBeside() {
  if (isVisible()) {
    raise();
    return;
  }
  QWidget* window = parentWidget();
  if (window != nullptr) {
    const QWindow* framed = windowHandle() != nullptr && !windowHandle()->frameMargins().isNull()
                                ? windowHandle()
                                : window->windowHandle();
    const QMargins frame = framed != nullptr ? framed->frameMargins() : QMargins();
    move(besideWindow(size().grownBy(frame)));
  }
  const bool active = window != nullptr && window->isActiveWindow();
  show();
  windowHandle()->installEventFilter(this);
  // Where the platform activates a shown tool window all the same, the window takes the focus back.
  if (active) window->activateWindow();
}

QPoint RegisterFieldsPanel::besideWindow(const QSize& frame) const {
  const QWidget& window = *parentWidget();
  // The window's own frame as it was last placed, which may not have reached the screen yet.
  const QRect beside = window.windowHandle() != nullptr ? window.windowHandle()->frameGeometry()
                                                        : window.frameGeometry();
  return placedBeside(beside, frame, window.screen()->availableGeometry());
}

bool RegisterFieldsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    if (parentWidget() == nullptr) return false;
    // Both pos() and move() count the frame as the widget knows it: moving by the difference
    // moves the real frame where it belongs.
    const QRect frame = windowHandle()->frameGeometry();
    const QPoint placed = besideWindow(frame.size());
    if (placed != frame.topLeft()) move(pos() + (placed - frame.topLeft()));
  }
  return false;
}

void RegisterFieldsPanel::editFieldOfBit(int bit) {
  const int row = rowOfBit(bit);
  if (row < 0) return;
  editedBit_ = -1;  // an edit in progress, which this one ends, goes on from here
  showBeside();
  activateWindow();
  QTableWidgetItem* cell = table_->item(row, kDecimal);
  table_->setCurrentItem(cell);
  table_->scrollToItem(cell);
  table_->setFocus();
  table_->editItem(cell);
  editedBit_ = bit;
}

}  // namespace bitlens
