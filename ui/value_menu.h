#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "core/copy_format.h"
#include "core/value_core.h"

class QMenu;
class QWidget;

namespace bitlens {

// The ways a whole value comes in and goes out around the window's fields: Paste Value reads
// the clipboard in any form, Copy As writes the value as a literal, Copy All Readings writes
// every reading. The window's context menu and each field's menu show these items; the keys
// Ctrl+Shift+V and Ctrl+Shift+C work anywhere in the window.
class ValueMenu final : public QObject {
  Q_OBJECT

 public:
  // `window` takes the shortcuts; the paste note is shown over `noteAnchor`, the bit row.
  ValueMenu(QWidget& window, ValueCore& core, QWidget& noteAnchor);

  // Appends the items: Paste Value, Copy As with a preview of each format, Copy All Readings.
  void addItems(QMenu& menu);

  void pasteValue();
  void copyAs(CopyFormat format);
  void copyAllReadings();

  // How long the paste note stays; tests drive it.
  QTimer& noteTimer() { return noteTimer_; }
  // The note of the last paste while it shows, else empty.
  const QString& note() const { return note_; }

 private:
  void showNote(const QString& note);
  void hideNote();

  QWidget& window_;
  ValueCore& core_;
  QWidget& noteAnchor_;
  QString anchorDescription_;  // the anchor's own description, back once the note goes
  QString note_;
  QTimer noteTimer_;
};

}  // namespace bitlens
