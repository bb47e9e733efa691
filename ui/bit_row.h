#pragma once

#include <QObject>
#include <array>
#include <cstddef>
#include <optional>

class QCheckBox;
class QLabel;

namespace bitlens {

// The row of 32 bit boxes and their numbers, completed from the one box and label the form
// holds. Left, Right, Home and End on a bit box move the focus along the row.
class BitRow final : public QObject {
 public:
  BitRow(QCheckBox& firstBox, QLabel& firstLabel, QObject* parent = nullptr);

  QCheckBox& box(int bit) const { return *boxes_[static_cast<std::size_t>(bit)]; }
  QLabel& label(int bit) const { return *labels_[static_cast<std::size_t>(bit)]; }
  // The bit whose box `object` is, if any.
  std::optional<int> bitOf(const QObject* object) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QCheckBox*, 32> boxes_{};  // bit 0 first
  std::array<QLabel*, 32> labels_{};    // bit 0 first
};

}  // namespace bitlens
