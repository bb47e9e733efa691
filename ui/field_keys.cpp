#include "ui/field_keys.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <optional>
#include <utility>

#include "model/key_filter.h"
#include "model/value_core.h"
#include "ui/value_menu.h"

namespace bitlens {
namespace {

// Whether a line edit would insert the event's text: the same test Qt's own line edit makes. A
// character typed with Ctrl alone is a shortcut (copy, paste, undo and the other edit commands
// among them); with Ctrl and Alt together it is AltGr.
bool insertsText(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  if (first.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
    return false;
  }
  return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
         (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// The core counts characters; Qt counts UTF-16 units, two for a character beyond U+FFFF.
std::size_t selectedCharacters(const QLineEdit& edit) {
  if (!edit.hasSelectedText()) return 0;
  const QString text = edit.text();
  const QStringView selection =
      QStringView(text).mid(edit.selectionStart(), edit.selectionLength());
  return static_cast<std::size_t>(std::count_if(selection.begin(), selection.end(),
                                                [](QChar c) { return !c.isLowSurrogate(); }));
}

// Leaving for a popup (a context menu) or for another window is a pause, not an end of the edit:
// the field keeps its edit state, and the focus comes back to it.
bool endsEdit(const QFocusEvent& event) {
  return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

FieldKeys::FieldKeys(ValueCore& core, ValueMenu& menu, const Fields& fields, ShowMenu showMenu,
                     QObject* parent)
    : QObject(parent), core_(core), menu_(menu), fields_(fields), showMenu_(std::move(showMenu)) {
  for (QLineEdit* field : fields_) field->installEventFilter(this);
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event) {
  const auto found = std::find(fields_.begin(), fields_.end(), watched);
  if (found == fields_.end()) return false;
  const auto field = static_cast<Field>(found - fields_.begin());
  switch (event->type()) {
    case QEvent::ContextMenu:
      showMenu_(edit(field), static_cast<const QContextMenuEvent&>(*event));
      return true;
    case QEvent::KeyPress:
      return keyPressed(field, static_cast<const QKeyEvent&>(*event));
    case QEvent::InputMethod:
      return inputMethod(field, static_cast<QInputMethodEvent&>(*event));
    case QEvent::FocusIn:
      core_.FocusGained(field);
      return false;
    case QEvent::FocusOut:
      if (endsEdit(static_cast<const QFocusEvent&>(*event))) core_.FocusLost(field);
      return false;
    default:
      return false;
  }
}

// Returns whether the key was taken here. Keys that insert no text (Delete, arrows, Tab) and the
// edit shortcuts pass on to the line edit, and reach the core only through the text they change.
bool FieldKeys::keyPressed(Field field, const QKeyEvent& event) {
  // Ctrl+Z undoes the field's own typing first, and the value once nothing of that is left.
  QLineEdit& fieldEdit = edit(field);
  if (event.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) &&
      !fieldEdit.isReadOnly() && !fieldEdit.isUndoAvailable()) {
    menu_.undo();
    return true;
  }
  if (event.keyCombination() ==
          QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) &&
      !fieldEdit.isReadOnly() && !fieldEdit.isRedoAvailable()) {
    menu_.redo();
    return true;
  }
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      typeCharacter(field, kEnter);
      return true;
    case Qt::Key_Backspace:
      if (event.modifiers() & Qt::ControlModifier) return false;  // deletes a word
      typeCharacter(field, kBackspace);
      return true;
    default:
      break;
  }
  if (!insertsText(event)) return false;
  for (char32_t key : event.text().toUcs4()) typeCharacter(field, key);
  return true;
}

// Text an input method commits is typed text. Its composition, if any, is left to the line edit.
bool FieldKeys::inputMethod(Field field, QInputMethodEvent& event) {
  if (event.commitString().isEmpty()) return false;
  QLineEdit& fieldEdit = edit(field);
  if (event.replacementLength() > 0) {
    fieldEdit.setSelection(fieldEdit.cursorPosition() + event.replacementStart(),
                           event.replacementLength());
  }
  for (char32_t key : event.commitString().toUcs4()) typeCharacter(field, key);
  QInputMethodEvent composition(event.preeditString(), event.attributes());
  QCoreApplication::sendEvent(&fieldEdit, &composition);
  return true;
}

void FieldKeys::typeCharacter(Field field, char32_t typed) {
  QLineEdit& fieldEdit = edit(field);
  const char32_t key = core_.KeyPress(field, typed, selectedCharacters(fieldEdit));
  if (key == 0) return;
  if (key == kBackspace) {
    fieldEdit.backspace();
  } else {
    fieldEdit.insert(QString::fromUcs4(&key, 1));
  }
}

}  // namespace bitlens
