#pragma once

#include <QAccessible>
#include <QButtonGroup>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/field.h"
#include "model/value_core.h"
#include "model/window.h"
#include "ui/register_fields_panel.h"
#include "ui/register_layout_loader.h"
#include "ui/value_menu.h"
#include "ui_main_window.h"

class QCheckBox;
class QContextMenuEvent;
class QHelpEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace bitlens {

// The program's window, frmMain. It builds the form and the row of bit boxes, hands every user
// event to the value core and shows what the core asks it to show. It keeps no value of its own
// and never reads one control to set another.
class MainWindow final : public QWidget, private Window, private QAccessible::ActivationObserver {
  Q_OBJECT

 public:
  // Classic: the style in use, with check boxes the size the form was drawn for. Keep: the style
  // as the user named it. Either draws each caption in its control's direction.
  enum class Style { Classic, Keep };

  // Gives the application the look the window was drawn for: its font as everyone's default and
  // the given style. Call once the application exists, before any window.
  static void applyLook(Style style);

  // Builds the window and runs the first refresh; the focus waits in the bits text.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  const ValueCore& core() const { return core_; }
  ValueMenu& valueMenu() { return *valueMenu_; }
  QTimer& describePause() { return describePause_; }

  // Shows `value` in `mode`, as if the user had chosen the mode and then set the bits: the
  // command line's way into the window.
  void showValue(std::uint32_t value, DisplayMode mode);

  // Names the register's bit fields: in the bit boxes' tool tips and in the Register Fields
  // panel beside the window.
  void setRegisterLayout(const RegisterLayout& layout);
  void clearRegisterLayout();
  // Made when first wanted: most sessions never load a layout, and the panel's table is a
  // good part of the window's start-up.
  RegisterFieldsPanel& registerFieldsPanel();
  RegisterLayoutLoader& registerLayoutLoader() { return *loader_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The window's own menu, on the bit boxes and numbers, the labels, the buttons and the
  // groups' backgrounds.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Moves the window to its first place, or as near to it as lies within the screen.
  void placeOnScreen();
  // Once the window system has put its frame round the window: moves the window as far as the
  // frame needs to lie within the screen, and not at all when it does already. Runs once.
  void placeFrameOnScreen();
  void buildBitRow();
  void wireEvents();
  void wireExplanations();
  // Sets the float field's face size for its text: the other fields' size when the whole text
  // fits in it, otherwise the largest size, in half points, at which it does.
  void fitFloatText(const QString& text);

  void bitBoxToggled(int bit, bool checked);
  void modeToggled(int mode, bool checked);
  bool fieldKeyPressed(Field field, const QKeyEvent& event);
  bool fieldInputMethod(Field field, QInputMethodEvent& event);
  // One typed character: the core may keep, replace or drop it; what it leaves is inserted.
  void typeCharacter(Field field, char32_t typed);
  // Left, Right, Home and End on a bit box move the focus along the row.
  bool bitBoxKeyPressed(int bit, const QKeyEvent& event);
  // The register layout's items of the window's menu, `bit` the bit box it opened on.
  void addLayoutItems(QMenu& menu, std::optional<int> bit);
  // The bit box's tool tip: the bit field that holds it, when there is a layout, then the bit.
  std::string bitTooltip(int bit) const;
  // A field's menu: the line edit's own items, then the value's.
  void showFieldMenu(QLineEdit& fieldEdit, const QContextMenuEvent& event);

  // The explanations: made by the core from the value and mode it holds when they are asked
  // for. A tool tip is made as it is about to show; the accessible descriptions are kept
  // current only while an assistive client listens.
  bool showExplanation(QObject* control, const QHelpEvent& event);
  void showBitTooltip(int bit);
  void describe(QObject* control);
  void describeControls();
  void describeControlsLater();
  // QAccessible::ActivationObserver
  void accessibilityActiveChanged(bool active) override;

  // Window
  void ShowBit(int bit, bool set) override;
  void ShowText(Field field, std::u32string_view text) override;
  void ShowBackground(Field field, Colour colour) override;
  void ShowSelectionStart(Field field, std::size_t start) override;
  void ShowFocus(Field field) override;
  void RefreshDone() override;

  QLineEdit& edit(Field field) const { return *fields_[static_cast<std::size_t>(field)]; }
  std::optional<Field> fieldOf(const QObject* object) const;
  std::optional<int> bitOf(const QObject* object) const;
  // The layout the panel shows, or none.
  const RegisterLayout* registerLayout() const;

  Ui::frmMain ui_;
  std::array<QLineEdit*, kFieldCount> fields_{};  // in the order of Field
  std::array<QCheckBox*, 32> bitBoxes_{};         // bit 0 first
  std::array<QLabel*, 32> bitLabels_{};           // bit 0 first
  QButtonGroup modes_;                            // ids are the DisplayMode values
  ValueCore core_{*this};
  ValueMenu* valueMenu_ = nullptr;
  RegisterFieldsPanel* panel_ = nullptr;
  RegisterLayoutLoader* loader_ = nullptr;
  // Each explained control and the text it explains itself with.
  struct Explanation {
    std::function<std::string()> tooltip;  // none for a control that shows no tool tip
    std::function<std::string()> spoken;   // the accessible description, made to be heard
  };
  std::unordered_map<QObject*, Explanation> explanations_;
  // The focused control's description changes only once typing pauses for this long: a
  // screen reader speaks every change of it.
  QTimer describePause_;
  QObject* tipControl_ = nullptr;  // the control whose tool tip showed last, and where
  QPoint tipPlace_;
  bool framePlaced_ = false;  // placed again once its frame was known; never again
  bool tipRefreshDue_ = false;
  bool describing_ = false;       // an assistive client listens
  bool descriptionsDue_ = false;  // an update of the descriptions is queued
};

}  // namespace bitlens
