#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "model/field.h"

class QContextMenuEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace bitlens {

class ValueCore;
class ValueMenu;

// What the user does in a field, handed to the core: each typed character, the input method's
// committed text, the focus coming and going, and Ctrl+Z and Ctrl+Shift+Z once the field's own
// undo is spent. A field's menu is the window's to show.
class FieldKeys final : public QObject {
 public:
  using Fields = std::array<QLineEdit*, kFieldCount>;  // in the order of Field
  using ShowMenu = std::function<void(QLineEdit& field, const QContextMenuEvent& event)>;

  FieldKeys(ValueCore& core, ValueMenu& menu, const Fields& fields, ShowMenu showMenu,
            QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit& edit(Field field) const { return *fields_[static_cast<std::size_t>(field)]; }
  bool keyPressed(Field field, const QKeyEvent& event);
  bool inputMethod(Field field, QInputMethodEvent& event);
  // One typed character: the core may keep, replace or drop it; what it leaves is inserted.
  void typeCharacter(Field field, char32_t typed);

  ValueCore& core_;
  ValueMenu& menu_;
  Fields fields_;
  ShowMenu showMenu_;
};

}  // namespace bitlens
