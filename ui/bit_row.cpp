/*
 * Completes a row of 32 bit check boxes from the form's one box and label, copying their size and
 * look leftwards, then moves the focus along the row on arrow, Home and End keys. The constructor
 * fills boxes_ and labels_ by bit number and installs the row as event filter on every box.
 * eventFilter uses bitOf to find which box got a key and focuses its neighbour. Bit 0 stands
 * rightmost.
 */
#include "ui/bit_row.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace bitlens {

// Each new box stands one box width left of the previous one, with one more width between
// bytes, and takes its place in the focus order after the previous box.
BitRow::BitRow(QCheckBox& firstBox, QLabel& firstLabel, QObject* parent) : QObject(parent) {
  boxes_[0] = &firstBox;
  labels_[0] = &firstLabel;
  int left = firstBox.x();
  for (int bit = 1; bit < 32; ++bit) {
    left -= firstBox.width();
    // With boxes 20 wide and the first at x 700, bit 7 lands at 560 and bit 8 at 520, the extra
    // width marking a byte.
    if (bit % 8 == 0) left -= firstBox.width();

    auto* box = new QCheckBox(firstBox.parentWidget());
    box->setObjectName(QStringLiteral("chkBit%1").arg(bit));
    box->setGeometry(left, firstBox.y(), firstBox.width(), firstBox.height());
    box->setPalette(firstBox.palette());
    box->setAutoFillBackground(firstBox.autoFillBackground());
    box->setAccessibleName(QStringLiteral("Bit %1").arg(bit));
    QWidget::setTabOrder(boxes_[static_cast<std::size_t>(bit - 1)], box);
    boxes_[static_cast<std::size_t>(bit)] = box;

    auto* label = new QLabel(QString::number(bit), firstLabel.parentWidget());
    label->setObjectName(QStringLiteral("lblBit%1").arg(bit));
    label->setGeometry(left, firstLabel.y(), firstLabel.width(), firstLabel.height());
    label->setFont(firstLabel.font());
    label->setAlignment(firstLabel.alignment());
    labels_[static_cast<std::size_t>(bit)] = label;
  }
  // Index 0 is the form's own box, so keys on bit 0 are handled too.
  for (QCheckBox* box : boxes_) box->installEventFilter(this);
}

std::optional<int> BitRow::bitOf(const QObject* object) const {
  const auto found = std::find(boxes_.begin(), boxes_.end(), object);
  if (found == boxes_.end()) return std::nullopt;
  return static_cast<int>(found - boxes_.begin());
}

bool BitRow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const std::optional<int> bit = bitOf(watched);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // A key with any modifier but the keypad flag passes through to the box untouched.
  if (!bit || (key.modifiers() & ~Qt::KeypadModifier)) return false;
  int target = *bit;
  switch (key.key()) {
    // Left moves towards the higher bits because bit 0 is rightmost.
    case Qt::Key_Left:
      target = *bit + 1;
      break;
    case Qt::Key_Right:
      target = *bit - 1;
      break;
    case Qt::Key_Home:
      target = 31;
      break;
    case Qt::Key_End:
      target = 0;
      break;
    default:
      return false;
  }
  // Beyond either end of the row the key does nothing.
  if (target >= 0 && target < 32) box(target).setFocus(Qt::OtherFocusReason);
  // Even when no box takes the focus, the key is consumed so the box never sees it.
  return true;
}

}  // namespace bitlens
