#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListView;
class QPushButton;
class QSortFilterProxyModel;
class QStringListModel;

namespace bitlens {

// The registers of a device file to choose one from, the list narrowed to the names that hold
// the filter's text (without regard to case) as one types. Enter chooses the register the list
// has current: the first match unless the arrow keys moved it.
class RegisterChooser final : public QDialog {
  Q_OBJECT

 public:
  // `names` in the file's order; `descriptions` alongside them, shown as their tool tips.
  RegisterChooser(const QStringList& names, const QStringList& descriptions, QWidget* parent);

  // The chosen register's name, once the dialog is accepted.
  QString chosen() const;

  QLineEdit& filter() { return *filter_; }
  QListView& list() { return *list_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void filterChanged(const QString& text);

  QLineEdit* filter_ = nullptr;
  QListView* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QStringListModel* model_ = nullptr;
  QSortFilterProxyModel* proxy_ = nullptr;
  QString chosen_;
};

}  // namespace bitlens
