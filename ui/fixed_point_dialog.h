#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bitlens {

// Asks for a fixed-point format and a decimal number and shows, as one types, the exact value
// the number becomes in that format, or why it cannot. OK is offered only for a number that
// reads.
class FixedPointDialog final : public QDialog {
  Q_OBJECT

 public:
  FixedPointDialog(const QString& format, QWidget* parent = nullptr);

  QString format() const;
  // The value to load, once a number reads in the format.
  std::optional<std::uint32_t> bits() const { return bits_; }

  QLineEdit& formatEdit() { return *format_; }
  QLineEdit& numberEdit() { return *number_; }
  const QLabel& note() const { return *note_; }

 private:
  void update();
  void fitNote();

  QLineEdit* format_;
  QLineEdit* number_;
  QLabel* note_;
  QPushButton* ok_;
  std::optional<std::uint32_t> bits_;
};

}  // namespace bitlens
