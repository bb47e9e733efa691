#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "model/value_core.h"
#include "numbers/byte_order.h"
#include "readings/copy_format.h"

class QMenu;
class QWidget;

namespace bitlens {

// Where a menu opened: the window's own menu (on the bit row, a label, a button or a
// background), a field's menu, or the 32-bit value field's menu.
enum class MenuTarget { Window, Field, ValueField };

// The ways a whole value comes in and goes out around the window's fields: undo and redo of the
// value, Paste Value in any form, Copy As a literal, Copy All Readings, the value in another
// byte order, and a fixed-point number. The window's context menu and each field's menu show
// these items; their keys work anywhere in the window.
class ValueMenu final : public QObject {
  Q_OBJECT

 public:
  // `window` takes the shortcuts; the paste note is shown over the row of check boxes in
  // `noteAnchor`, the bit row.
  ValueMenu(QWidget& window, ValueCore& core, QWidget& noteAnchor);

  // Appends the items for `target`: Undo and Redo (the window's menu only; a field's menu has
  // its own, of its text), Paste Value, Copy As with a preview of each format, Copy All
  // Readings, Byte Order with a preview of each order and Enter As Fixed Point (the window's and
  // the value field's menus).
  void addItems(QMenu& menu, MenuTarget target);

  void undo();
  void redo();
  void pasteValue();
  void copyAs(CopyFormat format);
  void copyAllReadings();
  void chooseByteOrder(ByteOrder order);
  // Opens the fixed-point dialog; the format is remembered until the program closes.
  void enterFixedPoint();

  // How long the paste note stays; tests drive it.
  QTimer& noteTimer() { return noteTimer_; }
  // The note of the last paste while it shows, else empty.
  const QString& note() const { return note_; }

 private:
  void showNote(const QString& note);
  void placeNote();
  void hideNote();

  QWidget& window_;
  ValueCore& core_;
  QWidget& noteAnchor_;
  QString anchorDescription_;  // the anchor's own description, back once the note goes
  QString note_;
  QTimer noteTimer_;
  QString fixedFormat_ = QStringLiteral("16.16");
};

}  // namespace bitlens
