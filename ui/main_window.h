#pragma once

#include <QAccessible>
#include <QButtonGroup>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/field.h"
#include "model/value_core.h"
#include "model/window.h"
#include "ui/bit_row.h"
#include "ui/explainer.h"
#include "ui/field_keys.h"
#include "ui/form_style.h"
#include "ui/register_fields_panel.h"
#include "ui/register_layout_loader.h"
#include "ui/value_menu.h"
#include "ui_main_window.h"

class QAction;
class QCheckBox;
class QContextMenuEvent;
class QLabel;
class QLineEdit;
class QMenu;

namespace bitlens {

// The program's window, frmMain. It builds the form, hands every user event to the value core
// and shows what the core asks it to show. It keeps no value of its own and never reads one
// control to set another. The bit row, the fields' keys and the explanations are its parts.
class MainWindow final : public QWidget, private Window {
  Q_OBJECT

 public:
  using Style = FormLook;

  // Gives the application the look the window was drawn for (form_style.h).
  static void applyLook(Style style) { applyFormLook(style); }

  // Builds the window and runs the first refresh; the focus waits in the bits text.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  const ValueCore& core() const { return core_; }
  ValueMenu& valueMenu() { return *valueMenu_; }
  QTimer& describePause() { return explainer_->describePause(); }
  // Keeps the window above others, or no longer: the window's own item of its menu.
  QAction& keepOnTopAction() { return *keepOnTop_; }

  // Shows `value` in `mode`, as if the user had chosen the mode and then set the bits: the
  // command line's way into the window.
  void showValue(std::uint32_t value, DisplayMode mode);

  // Names the register's bit fields: in the bit boxes' tool tips and in the Register Fields
  // panel beside the window. The layout is the core's (ValueCore::Layout).
  void setRegisterLayout(const RegisterLayout& layout) { core_.SetLayout(layout); }
  void clearRegisterLayout() { core_.ClearLayout(); }
  // Made when first wanted: most sessions never load a layout, and the panel's table is a
  // good part of the window's start-up.
  RegisterFieldsPanel& registerFieldsPanel();
  RegisterLayoutLoader& registerLayoutLoader() { return *loader_; }

 protected:
  // Watches the window system's window, only until its frame is known.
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
  void wireEvents();
  void wireExplanations();
  // Sets the float field's face size for its text: the other fields' size when the whole text
  // fits in it, otherwise the largest size, in half points, at which it does.
  void fitFloatText(const QString& text);
  void modeToggled(int mode, bool checked);
  // Keeps the window above others, or no longer; its place, size, focus and any edit stay.
  void setKeepOnTop(bool on);

  // The value's items for `target`, then, on the window's menu, the window's own.
  void addItems(QMenu& menu, MenuTarget target);
  // The register layout's items of the window's menu, `bit` the bit box it opened on.
  void addLayoutItems(QMenu& menu, std::optional<int> bit);
  // A field's menu: the line edit's own items, then the value's.
  void showFieldMenu(QLineEdit& fieldEdit, const QContextMenuEvent& event);
  // The bit box's tool tip: the bit field that holds it, when there is a layout, then the bit.
  std::string bitTooltip(int bit) const;

  // Window
  void ShowBit(int bit, bool set) override;
  void ShowText(Field field, std::u32string_view text) override;
  void ShowBackground(Field field, Colour colour) override;
  void ShowSelectionStart(Field field, std::size_t start) override;
  void ShowFocus(Field field) override;
  void RefreshDone() override;
  void ShowLayout(const RegisterLayout* layout) override;

  QLineEdit& edit(Field field) const { return *fields_[static_cast<std::size_t>(field)]; }

  Ui::frmMain ui_;
  FieldKeys::Fields fields_{};  // in the order of Field
  QButtonGroup modes_;          // ids are the DisplayMode values
  ValueCore core_{*this};
  ValueMenu* valueMenu_ = nullptr;
  QAction* keepOnTop_ = nullptr;
  RegisterFieldsPanel* panel_ = nullptr;
  RegisterLayoutLoader* loader_ = nullptr;
  // Declared after the core they feed, so they go first: no control's event reaches a core that
  // is gone.
  std::unique_ptr<BitRow> bitRow_;
  std::unique_ptr<FieldKeys> fieldKeys_;
  std::unique_ptr<Explainer> explainer_;
  bool framePlaced_ = false;  // placed again once its frame was known; never again
};

}  // namespace bitlens
