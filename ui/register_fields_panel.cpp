#include "ui/register_fields_panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <string>
#include <variant>

#include "ui/window_placement.h"

namespace bitlens {
namespace {

constexpr int kRowOfField = Qt::UserRole;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The value cells' editor: a combo box that takes a typed number or offers the field's value
// names. What it holds goes to the panel, never into the table: the table only ever shows the
// register's value.
class ValueDelegate final : public QStyledItemDelegate {
 public:
  explicit ValueDelegate(RegisterFieldsPanel& panel) : QStyledItemDelegate(&panel), panel_(panel) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                        const QModelIndex& index) const override {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    const auto& layout = panel_.registerLayout();
    const int field = index.data(kRowOfField).toInt();
    if (layout && field >= 0 && field < static_cast<int>(layout->fields().size())) {
      for (const ValueLabel& label : layout->fields()[static_cast<std::size_t>(field)].labels) {
        combo->addItem(FromUtf8(label.label));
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
    QObject::connect(combo, &QComboBox::activated, combo, finish);
    return combo;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* combo = static_cast<QComboBox*>(editor);
    combo->setCurrentIndex(-1);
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

RegisterFieldsPanel::RegisterFieldsPanel(QWidget* window) : QWidget(window, Qt::Tool) {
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
  table_->horizontalHeader()->setSectionResizeMode(kLabel, QHeaderView::ResizeToContents);
  auto* delegate = new ValueDelegate(*this);
  for (const int column : {kHex, kDecimal, kLabel})
    table_->setItemDelegateForColumn(column, delegate);

  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addWidget(table_);
  column->addWidget(status_);
  resize(560, 240);
  clearLayout();
}

void RegisterFieldsPanel::setLayout(const RegisterLayout& layout) {
  layout_ = layout;
  setWindowTitle(FromUtf8(layout.name()));
  status_->clear();
  status_->hide();
  table_->setRowCount(0);
  const int rows = static_cast<int>(layout.fields().size());
  table_->setRowCount(rows);
  for (int row = 0; row < rows; ++row) fillRow(row, true);
  table_->resizeColumnsToContents();
}

void RegisterFieldsPanel::clearLayout() {
  layout_.reset();
  table_->setRowCount(0);
  status_->clear();
  status_->hide();
  setWindowTitle(tr("Register Fields"));
}

void RegisterFieldsPanel::showValue(std::uint32_t bits) {
  const std::uint32_t changed = bits ^ bits_;
  bits_ = bits;
  if (!layout_ || changed == 0) return;
  const auto& fields = layout_->fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if ((changed & BitFieldMask(fields[i])) != 0) fillRow(static_cast<int>(i), false);
  }
}

// Sets a row's cells from the field and the value; `all` for a new row, else only the cells
// whose value depends on the bits, and only where their text changes.
void RegisterFieldsPanel::fillRow(int row, bool all) {
  const BitField& field = layout_->fields()[static_cast<std::size_t>(row)];
  const BitFieldCells cells = BitFieldRowTexts(field, bits_);
  auto set = [&](int column, const std::string& text) {
    QTableWidgetItem* item = table_->item(row, column);
    if (item == nullptr) {
      item = new QTableWidgetItem;
      item->setData(kRowOfField, row);
      const bool editable = column == kHex || column == kDecimal || column == kLabel;
      item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                              : item->flags() & ~Qt::ItemIsEditable);
      table_->setItem(row, column, item);
    }
    const QString shown = FromUtf8(text);
    if (item->text() != shown) item->setText(shown);
  };
  if (all) {
    set(kName, BitFieldShownName(*layout_, field));
    set(kBits, cells.bits);
    set(kDescription, cells.description);
    table_->item(row, kDescription)->setToolTip(FromUtf8(field.description));
  }
  set(kHex, cells.hex);
  set(kDecimal, cells.decimal);
  set(kLabel, cells.label);
}

void RegisterFieldsPanel::chooseText(int row, int column, const QString& text) {
  if (!layout_ || row < 0 || row >= static_cast<int>(layout_->fields().size())) return;
  const BitField& field = layout_->fields()[static_cast<std::size_t>(row)];
  const QByteArray utf8 = text.toUtf8();
  const auto written = WriteBitFieldText(
      bits_, field, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  QTableWidgetItem* cell = table_->item(row, column);
  if (const auto* refused = std::get_if<BitFieldError>(&written)) {
    const QString reason = FromUtf8(field.name + ": " + refused->message);
    if (cell != nullptr) cell->setToolTip(reason);
    status_->setText(reason);
    status_->show();
    return;
  }
  if (cell != nullptr) cell->setToolTip({});
  status_->clear();
  status_->hide();
  emit valueChosen(std::get<std::uint32_t>(written),
                   tr("Set %1").arg(FromUtf8(BitFieldShownName(*layout_, field))));
}

QString RegisterFieldsPanel::status() const { return status_->text(); }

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
  if (!layout_ || bit < 0 || bit >= kRegisterBits) return;
  const BitField* field = layout_->FieldAt(bit);
  if (field == nullptr) return;
  const int row = static_cast<int>(field - layout_->fields().data());
  showBeside();
  activateWindow();
  QTableWidgetItem* cell = table_->item(row, kDecimal);
  table_->setCurrentItem(cell);
  table_->scrollToItem(cell);
  table_->setFocus();
  table_->editItem(cell);
}

}  // namespace bitlens
