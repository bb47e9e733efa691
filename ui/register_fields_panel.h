#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "model/value_core.h"

class QLabel;
class QTableWidget;

namespace bitlens {

// The Register Fields panel: a small tool window beside the main one, a view of the model's
// register layout and value. Titled with the register's name, it has a row for each bit field of
// the layout, the highest first: its name, bits, value in hex and decimal, the value's name and
// the description. The value cells take a new value for their field, a number or one of the
// field's value names, read by the model; the panel does not change the value itself but offers
// the new one through valueChosen, so that it comes in as every change from outside the fields
// does. Closing the panel only hides it: the layout stays in the model.
class RegisterFieldsPanel final : public QWidget {
  Q_OBJECT

 public:
  enum Column { kName, kBits, kHex, kDecimal, kEnum, kDescription, kColumnCount };

  // Shows `model`'s layout at once; `model` outlives the panel.
  RegisterFieldsPanel(const ValueCore& model, QWidget* window);

  // The model's layout changed: a row for each of its fields at its value, titled with its
  // name, or no rows, titled with the panel's own name.
  void showLayout();
  // Bit `bit` of the model's value changed: the row of the field that holds it follows, only
  // the cells whose text changes touched.
  void showBit(int bit);

  // Shows the panel beside its window (if it was hidden) and starts editing the decimal value of
  // the field that holds `bit`; nothing when no field holds it. bitEditEnded follows the edit.
  void editFieldOfBit(int bit);

  // Shows the panel beside its window, on a side where the screen has room, without taking the
  // focus (presentation/placement.h, PlacedBeside); raises it when it is shown already.
  void showBeside();

  // Writes `text` into the field of row `row` of the model's value: emits valueChosen, or shows
  // why the text was refused in the cell's tool tip and the status line (in the model's words,
  // which name the field) and leaves the value. The value cells' editor ends here; tests call it
  // too.
  void chooseText(int row, int column, const QString& text);

  // An edit of the cell begins: a refusal of another cell's text is of no more use.
  void editBegins(int row, int column);

  QTableWidget& table() { return *table_; }
  const ValueCore& model() const { return model_; }
  // Why the last text was refused; empty once a text was taken, an edit of another cell began
  // or the value changed.
  QString status() const;

 signals:
  // The register's value with one field written, as one step of the history named `stepName`.
  void valueChosen(std::uint32_t bits, const QString& stepName);
  // The edit that editFieldOfBit(bit) began was ended by the keys (Enter, a name picked from the
  // list, Escape): the keys may go back where they came from. An edit left by Tab or a click
  // elsewhere reports nothing, the user having gone on.
  void bitEditEnded(int bit);

 protected:
  // Escape closes the panel, once no edit or list holds it.
  void keyPressEvent(QKeyEvent* event) override;
  // The panel's window gets the keys back, as it had them before the panel took them.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sets a row's cells from its field and the value: `all` for a new row, else only the cells
  // that follow the value, and only where their text changes. True when a text changed.
  bool fillRow(int row, bool all);
  // The row of the field that holds `bit`, or -1 when none does.
  int rowOfBit(int bit) const;
  // Where the panel's frame, of size `frame`, goes beside the window's.
  QPoint besideWindow(const QSize& frame) const;
  void forgetRefusal();

  const ValueCore& model_;
  QTableWidget* table_ = nullptr;
  QLabel* status_ = nullptr;
  int editedBit_ = -1;   // the bit whose field editFieldOfBit is editing, else -1
  int refusedRow_ = -1;  // the cell whose text was refused last, while the status tells why
  int refusedColumn_ = -1;
};

}  // namespace bitlens
