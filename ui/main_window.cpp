#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QWindow>
#include <array>
#include <type_traits>
#include <utility>

#include "layout/bit_field.h"
#include "model/command.h"
#include "presentation/explanations.h"
#include "presentation/placement.h"
#include "presentation/spoken_text.h"
#include "ui/text_fit.h"
#include "ui/window_icon.h"
#include "ui/window_placement.h"

// The resources live in this static library; naming them here links them in.
static void initImages() { Q_INIT_RESOURCE(images); }

namespace bitlens {
namespace {

qsizetype unitsBefore(const QString& text, std::size_t characters) {
  qsizetype units = 0;
  for (; characters > 0 && units < text.size(); --characters) {
    const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size() &&
                      text.at(units + 1).isLowSurrogate();
    units += pair ? 2 : 1;
  }
  return units;
}

// Reads one of the program's own images. Naming the format spares Qt loading every image plugin
// to guess it.
QPixmap readImage(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// The push buttons and the commands they run, one button for every command.
auto commandButtons(const Ui::frmMain& ui) {
  const std::pair<QPushButton*, Command> buttons[] = {
      {ui.cmdClr, Command::Clear},
      {ui.cmdSet, Command::Set},
      {ui.cmdInvert, Command::Invert},
      {ui.cmdRshift, Command::ShiftRight},
      {ui.cmdLshift, Command::ShiftLeft},
      {ui.cmdSwap0, Command::SwapLowBytes},
      {ui.cmdSwap1, Command::SwapHighBytes},
      {ui.cmdSwap2, Command::SwapWords},
      {ui.cmdSwap3, Command::ReverseEndian},
      {ui.cmdFloats0, Command::LoadNan},
      {ui.cmdFloats1, Command::LoadNegativeInfinity},
      {ui.cmdFloats2, Command::LoadPositiveInfinity},
  };
  static_assert(std::extent_v<decltype(buttons)> == kAllCommands.size(), "a button per command");
  return std::to_array(buttons);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  initImages();
  ui_.setupUi(this);
  // Bits are numbers, written left to right: on a right-to-left desktop the window keeps its
  // arrangement, and the style of applyLook keeps "<<" and "- INF" as they are.
  setLayoutDirection(Qt::LeftToRight);
  fields_ = {ui_.txtBits,  ui_.txtByte0, ui_.txtByte1, ui_.txtByte2, ui_.txtByte3,
             ui_.txtWord0, ui_.txtWord1, ui_.txtLong,  ui_.txtAscii, ui_.txtFloat};
  // The form caps each field at 4096 characters: a paste takes bounded time; no reader needs more.

  // The core starts from empty fields and writes only texts that change, so the form's sample
  // texts make way before it starts; nobody is listening yet.
  for (QLineEdit* fieldEdit : fields_) fieldEdit->clear();

  // The option buttons' boxes overlap their neighbours; condensed captions stay clear of them.
  // Naming the style keeps the bold face, condensed by Qt, rather than a condensed face that may
  // or may not be installed.
  for (QRadioButton* option : {ui_.optDec0, ui_.optDec1, ui_.optDec2}) {
    QFont font = option->font();
    font.setStyleName(QStringLiteral("Bold"));
    font.setStretch(80);
    option->setFont(font);
  }

  setWindowIcon(builtInWindowIcon());
  placeOnScreen();

  // The user's edits; the program's own texts are fitted as they are shown.
  connect(ui_.txtFloat, &QLineEdit::textChanged, this, &MainWindow::fitFloatText);

  bitRow_ = std::make_unique<BitRow>(*ui_.chkBit0, *ui_.lblBit0);
  for (const Field field : kAllFields) ShowBackground(field, core_.Background(field));
  valueMenu_ = new ValueMenu(*this, core_, *ui_.chkBit0->parentWidget());
  keepOnTop_ = new QAction(QStringLiteral("&Keep on Top"), this);
  keepOnTop_->setObjectName(QStringLiteral("actionKeepOnTop"));
  keepOnTop_->setCheckable(true);
  keepOnTop_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  keepOnTop_->setShortcutContext(Qt::WindowShortcut);
  if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
    keepOnTop_->setEnabled(false);
    keepOnTop_->setToolTip(
        QStringLiteral("Wayland lets no program keep its window above the others"));
  }
  addAction(keepOnTop_);
  connect(keepOnTop_, &QAction::toggled, this, &MainWindow::setKeepOnTop);
  loader_ = new RegisterLayoutLoader(*this);
  connect(loader_, &RegisterLayoutLoader::layoutLoaded, this, &MainWindow::setRegisterLayout);
  wireEvents();
  core_.RecalcFromBits();
  ui_.txtBits->setFocus();
}

// The window opens at the same place every time, as far as the screen allows: at a large scale
// factor that place would put part of it beyond the screen's edge. Before the window is shown
// its frame is known only where the platform says so at once; elsewhere the window's own size
// stands in for it, and placeFrameOnScreen corrects the place once the frame is known.
void MainWindow::placeOnScreen() {
  const QPoint first_place(kFirstPlace.x, kFirstPlace.y);
  const QRect frame(first_place, frameGeometry().size());
  const QScreen* screen = QGuiApplication::screenAt(first_place);
  if (screen == nullptr) screen = this->screen();
  move(placedWithin(frame, screen->availableGeometry()));
}

// The window system's frame is read from the window itself rather than from the widget, which
// keeps what it learnt before a window manager framed it. Both pos() and move() count the frame
// as the widget knows it, so moving by the difference moves the real frame where it belongs.
void MainWindow::placeFrameOnScreen() {
  framePlaced_ = true;
  const QRect frame = windowHandle()->frameGeometry();
  const QPoint placed = placedWithin(frame, screen()->availableGeometry());
  if (placed != frame.topLeft()) move(pos() + (placed - frame.topLeft()));
  // A layout given at start waited for this place, to open the panel beside it.
  if (core_.Layout() != nullptr) panel_->showBeside();
}

void MainWindow::wireEvents() {
  for (int bit = 0; bit < 32; ++bit) {
    connect(&bitRow_->box(bit), &QCheckBox::toggled, this,
            [this, bit](bool checked) { core_.BitBoxChanged(bit, checked); });
  }

  const std::array modeButtons = {ui_.optDec0, ui_.optDec1, ui_.optDec2};
  for (DisplayMode mode :
       {DisplayMode::Hex, DisplayMode::DecimalUnsigned, DisplayMode::DecimalSigned}) {
    modes_.addButton(modeButtons[static_cast<std::size_t>(mode)], static_cast<int>(mode));
  }
  // Toggled, not clicked: a mouse click, the arrow keys and a screen reader's action all end here.
  connect(&modes_, &QButtonGroup::idToggled, this, &MainWindow::modeToggled);

  fieldKeys_ = std::make_unique<FieldKeys>(
      core_, *valueMenu_, fields_, [this](QLineEdit& fieldEdit, const QContextMenuEvent& event) {
        showFieldMenu(fieldEdit, event);
      });
  for (Field field : kAllFields) {
    QLineEdit& fieldEdit = edit(field);
    connect(&fieldEdit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
      core_.TextChanged(field, text.toStdU32String());
    });
  }

  for (const auto& [button, command] : commandButtons(ui_)) {
    connect(button, &QPushButton::clicked, this, [this, command = command] { core_.Run(command); });
  }
  // Shift+F10 opens the focused control's menu, where the Menu key would, as Qt places it.
  connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this), &QShortcut::activated, this,
          [this] {
            QWidget* control = focusWidget() != nullptr ? focusWidget() : this;
            const QPoint place = control->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, place,
                                    control->mapToGlobal(place));
            QApplication::sendEvent(control, &event);
          });
  wireExplanations();
}

// What each control explains: the tool tip to be read, the description to be heard, both made
// from what the core holds when they are asked for.
void MainWindow::wireExplanations() {
  explainer_ = std::make_unique<Explainer>(valueMenu_->note());
  const auto explain = [this](QWidget* control, Explainer::Text tooltip, Explainer::Text spoken,
                              bool tipOnFocus = false) {
    explainer_->explain(*control, std::move(tooltip), std::move(spoken), tipOnFocus);
  };
  explain(
      ui_.txtFloat, [this] { return ExplainFloat(core_.Value()); },
      [this] { return SpokenFloat(core_.Value()); });
  explain(
      ui_.txtLong, [this] { return ExplainValue(core_.Value(), core_.Mode()); },
      [this] { return SpokenValue(core_.Value(), core_.Mode()); });
  for (int n = 0; n < 4; ++n) {
    explain(
        &edit(ByteField(n)), [this, n] { return ExplainByte(core_.Value(), n); },
        [this, n] { return SpokenByte(core_.Value(), n); });
  }
  for (int n = 0; n < 2; ++n) {
    explain(
        &edit(WordField(n)), [this, n] { return ExplainWord(core_.Value(), n); },
        [this, n] { return SpokenWord(core_.Value(), n); });
  }
  for (int bit = 0; bit < 32; ++bit) {
    const auto tooltip = [this, bit] { return bitTooltip(bit); };
    const auto spoken = [this, bit] {
      const RegisterLayout* layout = core_.Layout();
      return layout ? SpokenBit(bit, core_.Value(), *layout) : SpokenBit(bit, core_.Value());
    };
    explain(&bitRow_->box(bit), tooltip, spoken, true);
    explain(&bitRow_->label(bit), tooltip, spoken);
  }
  for (const auto& [button, command] : commandButtons(ui_)) {
    explain(
        button,
        [this, command = command] {
          return PreviewCommand(command, core_.Value(), core_.Mode());
        },
        [this, command = command] {
          return SpokenCommand(command, core_.Value(), core_.Mode());
        });
  }
  explain(ui_.txtBits, nullptr, [this] { return SpokenBitsText(core_.Value()); });
  explain(ui_.txtAscii, nullptr, [this] { return SpokenAscii(core_.Value()); });
  const std::array modeButtons = {ui_.optDec0, ui_.optDec1, ui_.optDec2};
  for (const DisplayMode mode : kAllDisplayModes) {
    explain(modeButtons[static_cast<std::size_t>(mode)], nullptr,
            [this, mode] { return SpokenMode(mode, core_.Value()); });
  }
  explainer_->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::fitFloatText(const QString& text) {
  fitTextSize(*ui_.txtFloat, ui_.txtLong->font().pointSizeF(), text);
}

// The picture lies beyond the window's first size: it is read only when the window grows to
// show it.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QLabel& picture = *ui_.Picture2;
  if (picture.pixmap().isNull() && rect().intersects(picture.geometry())) {
    picture.setPixmap(readImage(QStringLiteral(":/images/picture.png"), "png"));
  }
}

// A window manager frames the window as it maps it, before the window is exposed: by the first
// expose the frame is known. The xcb platform tells of no later change of the frame's margins.
void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!framePlaced_) windowHandle()->installEventFilter(this);
}

void MainWindow::showValue(std::uint32_t value, DisplayMode mode) {
  // Checking the button runs modeToggled, which chooses the mode in the core.
  modes_.button(static_cast<int>(mode))->setChecked(true);
  core_.Load(value);
}

void MainWindow::modeToggled(int mode, bool checked) {
  if (!checked) return;
  core_.ChooseMode(static_cast<DisplayMode>(mode));
  // The previews write values as the value field does; they may change with no text changing.
  explainer_->describeLater();
}

void MainWindow::setKeepOnTop(bool on) {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  // Changing the flags makes the window anew; what the user sees and where the focus was stay.
  const QRect place = geometry();
  QWidget* const focus = focusWidget();
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  setGeometry(place);
  if (visible) {
    show();
    activateWindow();
  }
  if (focus != nullptr) focus->setFocus(Qt::ActiveWindowFocusReason);
}

// The only object the window watches itself: its window in the window system, until the first
// expose.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    placeFrameOnScreen();
  }
  return false;
}

// The menus pop up and go on their own, as the line edit's own menu does: nothing waits in a
// nested event loop for them.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  addItems(*menu, MenuTarget::Window);
  addLayoutItems(*menu, bitRow_->bitOf(childAt(event->pos())));
  menu->popup(event->globalPos());
}

void MainWindow::showFieldMenu(QLineEdit& fieldEdit, const QContextMenuEvent& event) {
  QMenu* menu = fieldEdit.createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  // The bits text takes no typing: its menu is the window's, after its own Copy and Select All.
  const MenuTarget target = &fieldEdit == ui_.txtBits   ? MenuTarget::Window
                            : &fieldEdit == ui_.txtLong ? MenuTarget::ValueField
                                                        : MenuTarget::Field;
  addItems(*menu, target);
  menu->popup(event.globalPos());
}

void MainWindow::addItems(QMenu& menu, MenuTarget target) {
  valueMenu_->addItems(menu, target);
  if (target == MenuTarget::Window) {
    menu.addSeparator();
    menu.addAction(keepOnTop_);
  }
}

void MainWindow::addLayoutItems(QMenu& menu, std::optional<int> bit) {
  menu.addSeparator();
  menu.addAction(QStringLiteral("Load Register La&yout\u2026"), loader_,
                 &RegisterLayoutLoader::open)
      ->setObjectName(QStringLiteral("actionLoadRegisterLayout"));
  const RegisterLayout* layout = core_.Layout();
  if (!layout) return;
  menu.addAction(QStringLiteral("Register F&ields"), panel_, &RegisterFieldsPanel::showBeside)
      ->setObjectName(QStringLiteral("actionRegisterFields"));
  if (bit && layout->FieldAt(*bit) != nullptr) {
    menu.addAction(QStringLiteral("&Edit Bit Field\u2026"), this,
                   [this, bit = *bit] { panel_->editFieldOfBit(bit); })
        ->setObjectName(QStringLiteral("actionEditBitField"));
  }
  menu.addAction(QStringLiteral("Clear Lay&out"), this, &MainWindow::clearRegisterLayout)
      ->setObjectName(QStringLiteral("actionClearLayout"));
}

RegisterFieldsPanel& MainWindow::registerFieldsPanel() {
  if (panel_ == nullptr) {
    panel_ = new RegisterFieldsPanel(core_, this);
    connect(panel_, &RegisterFieldsPanel::valueChosen, this,
            [this](std::uint32_t bits, const QString& step) {
              core_.LoadFromOutside(bits, step.toStdString());
            });
    // Edit Bit Field... over, the keys go back to the bit box its menu was opened on.
    connect(panel_, &RegisterFieldsPanel::bitEditEnded, this, [this](int bit) {
      activateWindow();
      bitRow_->box(bit).setFocus(Qt::OtherFocusReason);
    });
  }
  return *panel_;
}

// The panel is made with the first layout, and hidden, not destroyed, as the layout goes.
void MainWindow::ShowLayout(const RegisterLayout* layout) {
  if (layout != nullptr) {
    if (panel_ != nullptr) panel_->showLayout();
    RegisterFieldsPanel& panel = registerFieldsPanel();  // a panel made now shows it already
    // The panel opens beside the window, once the window has its place on the screen.
    if (framePlaced_ || !isVisible()) panel.showBeside();
  } else if (panel_ != nullptr) {
    panel_->showLayout();
    panel_->hide();
  }
  explainer_->describeLater();
}

std::string MainWindow::bitTooltip(int bit) const {
  const RegisterLayout* layout = core_.Layout();
  return layout ? ExplainBit(bit, core_.Value(), *layout) : ExplainBit(bit, core_.Value());
}

// What the core shows is written silently: only the user's own changes are events for the core.
void MainWindow::ShowBit(int bit, bool set) {
  QCheckBox& box = bitRow_->box(bit);
  const QSignalBlocker silent(box);
  box.setChecked(set);
  if (panel_ != nullptr) panel_->showBit(bit);
}

void MainWindow::ShowText(Field field, std::u32string_view text) {
  QLineEdit& fieldEdit = edit(field);
  {
    const QSignalBlocker silent(fieldEdit);
    fieldEdit.setText(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())));
  }
  // The silent write bypasses the fitting that follows the user's own edits.
  if (field == Field::Float) fitFloatText(fieldEdit.text());
  explainer_->describeLater();  // every change of the value changes the bits text
}

void MainWindow::ShowBackground(Field field, Colour colour) {
  // The ink goes with the ground: a theme's own text colour may not show on it.
  const auto qt = [](Colour c) { return QColor(c.red, c.green, c.blue); };
  QLineEdit& fieldEdit = edit(field);
  QPalette palette = fieldEdit.palette();
  palette.setColor(QPalette::Base, qt(colour));
  palette.setColor(QPalette::Text, qt(kFieldTextColour));
  palette.setColor(QPalette::Highlight, qt(kSelectionColour));
  palette.setColor(QPalette::HighlightedText, qt(kSelectedTextColour));
  fieldEdit.setPalette(palette);
}

void MainWindow::ShowSelectionStart(Field field, std::size_t start) {
  QLineEdit& fieldEdit = edit(field);
  fieldEdit.setCursorPosition(static_cast<int>(unitsBefore(fieldEdit.text(), start)));
}

void MainWindow::ShowFocus(Field field) { edit(field).setFocus(Qt::OtherFocusReason); }

void MainWindow::RefreshDone() { explainer_->refreshTip(); }

}  // namespace bitlens
