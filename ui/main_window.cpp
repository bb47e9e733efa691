#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "core/bit_field.h"
#include "core/command.h"
#include "core/explanations.h"
#include "core/key_filter.h"
#include "core/placement.h"
#include "core/spoken_text.h"
#include "ui/images/window_icon.h"
#include "ui/tooltip_text.h"
#include "ui/window_placement.h"

// The resources live in this static library; naming them here links them in.
static void initImages() { Q_INIT_RESOURCE(images); }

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

// One size of the window icon, from its 0xAARRGGBB pixels.
QPixmap iconPixmap(std::span<const std::uint32_t> pixels, int size) {
  return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.data()), size, size,
                                   QImage::Format_ARGB32));
}

// Leaving for a popup (a context menu) or for another window is a pause, not an end of the edit:
// the field keeps its edit state, and the focus comes back to it.
bool endsEdit(const QFocusEvent& event) {
  return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

// The colour of ink laid over ground with the ink's alpha, itself opaque.
QColor mixed(const QColor& ink, const QColor& ground) {
  const int alpha = ink.alpha();
  const auto channel = [alpha](int over, int under) {
    return (over * alpha + under * (255 - alpha) + 127) / 255;
  };
  return QColor(channel(ink.red(), ground.red()), channel(ink.green(), ground.green()),
                channel(ink.blue(), ground.blue()));
}

// Fusion's group box frame as its picture shows it, drawn rather than read: reading the picture
// asks every image format plugin whether it reads it, and each plugin asked stays loaded. A grey
// line, its corners left out, inset one pixel at the top and left, round a faint shade that is
// deeper along the line. The picture's translucent colours are mixed with the window's
// beforehand: an opaque fill is a plain copy, where a translucent one of this size is spread over
// a pool of threads that then stays.
void drawFusionGroupBoxFrame(QPainter& painter, const QRect& frame, const QColor& window) {
  const QRect line = frame.adjusted(1, 1, 0, 0);
  const QColor edge = mixed(QColor(0x75, 0x75, 0x75, 0x32), window);
  painter.fillRect(line.left() + 1, line.top(), line.width() - 2, 1, edge);
  painter.fillRect(line.left() + 1, line.bottom(), line.width() - 2, 1, edge);
  painter.fillRect(line.left(), line.top() + 1, 1, line.height() - 2, edge);
  painter.fillRect(line.right(), line.top() + 1, 1, line.height() - 2, edge);
  const QRect inside = line.adjusted(1, 1, -1, -1);
  const QColor deepShade = mixed(QColor(0, 0, 0, 7), window);
  painter.fillRect(inside.left(), inside.top(), inside.width(), 1, deepShade);
  painter.fillRect(inside.left(), inside.bottom(), inside.width(), 1, deepShade);
  painter.fillRect(inside.left(), inside.top() + 1, 1, inside.height() - 2, deepShade);
  painter.fillRect(inside.right(), inside.top() + 1, 1, inside.height() - 2, deepShade);
  painter.fillRect(inside.adjusted(1, 1, -1, -1), mixed(QColor(0, 0, 0, 3), window));
}

// Whether a line edit in this font shows the whole text within room pixels, by the line edit's
// own measure: the text, one pixel for the caret and the font's widest overhangs either side.
bool showsWhole(const QFont& font, const QString& text, int room) {
  const QFontMetrics metrics(font);
  const int overhangs =
      std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
  return metrics.horizontalAdvance(text) + 1 + overhangs <= room;
}

// The style in use, with every caption drawn in the direction of the control that shows it. Qt
// draws a button's, an option's or a group's caption in the application's direction instead, so
// on a right-to-left desktop the window's left-to-right buttons would read "INF -" for "- INF".
// Labels and line edits choose their own direction and are drawn as they were.
class CaptionDirectionStyle : public QProxyStyle {
 public:
  explicit CaptionDirectionStyle(QStyle* base) : QProxyStyle(base) {}

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text, QPalette::ColorRole role) const override {
    // Text drawn elsewhere (into an image, say) keeps the painter's direction.
    if (const auto* control = dynamic_cast<const QWidget*>(painter->device())) {
      flags |= control->layoutDirection() == Qt::LeftToRight ? Qt::TextForceLeftToRight
                                                             : Qt::TextForceRightToLeft;
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
  }

  // A menu item's text and keys are drawn in the painter's direction, which Qt takes from the
  // application rather than from the menu: "Enter As Fixed Point\u2026" would read
  // "\u2026Enter As Fixed Point" in a left-to-right menu.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element != CE_MenuItem) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const Qt::LayoutDirection direction = painter->layoutDirection();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->setLayoutDirection(direction);
  }
};

// The style in use, with check boxes of the 13 pixels the form's bit boxes have, where Fusion
// draws 14 and the box would be cut, and with Fusion's group box frames drawn without a picture.
class FormStyle final : public CaptionDirectionStyle {
 public:
  explicit FormStyle(QStyle* base)
      : CaptionDirectionStyle(base),
        fusion_(base != nullptr && base->name().compare(u"fusion", Qt::CaseInsensitive) == 0) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return 13;
    return CaptionDirectionStyle::pixelMetric(metric, option, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_FrameGroupBox || !fusion_) {
      CaptionDirectionStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    // Fusion leaves room above the frame for the title: the taller of a radio button and a line.
    constexpr int kTitleGap = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool untitled = box != nullptr && !box->isCheckable() && box->title().isEmpty();
    const int top = untitled ? kTitleGap
                             : std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                        option->fontMetrics.height()) +
                                   kTitleGap;
    drawFusionGroupBoxFrame(*painter, option->rect.adjusted(0, top, 0, 0),
                            option->palette.color(QPalette::Window));
  }

 private:
  bool fusion_;  // whether the style in use is Fusion
};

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

void MainWindow::applyLook(Style style) {
  // A proxy has no name of its own: a second call names the style under the first one's proxy.
  const QStyle* current = QApplication::style();
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(current)) current = proxy->baseStyle();
  QStyle* base = QStyleFactory::create(current->name());
  if (style == Style::Classic) {
    QApplication::setStyle(new FormStyle(base));
  } else {
    QApplication::setStyle(new CaptionDirectionStyle(base));
  }
  // The window's font serves the rest (context menus, tool tips) too, so no second family or
  // size is looked up and loaded for them. The window's texts are Latin, which needs no shaping
  // (Qt still shapes a pasted script that does): without it each face's kerning and substitution
  // tables are neither read nor copied and the shaper's code is never paged in, some 0.7 MiB at
  // start for a kerning pair or two. Every control's font inherits this.
  QFont font(QStringLiteral("DejaVu Sans"), 8);
  font.setStyleStrategy(QFont::PreferNoShaping);
  QApplication::setFont(font);
}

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

  // The icon is built in as pixels: shown at every start, it needs no image decoder (the XPM
  // reader brought in the C library's scanf, 64 KiB more of it resident).
  QIcon icon;
  icon.addPixmap(iconPixmap(kWindowIcon16, 16));
  icon.addPixmap(iconPixmap(kWindowIcon32, 32));
  setWindowIcon(icon);
  placeOnScreen();

  // The user's edits; the program's own texts are fitted as they are shown.
  connect(ui_.txtFloat, &QLineEdit::textChanged, this, &MainWindow::fitFloatText);

  buildBitRow();
  for (const Field field : kAllFields) ShowBackground(field, core_.Background(field));
  valueMenu_ = new ValueMenu(*this, core_, *ui_.chkBit0->parentWidget());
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
  if (registerLayout() != nullptr) panel_->showBeside();
}

// Completes the row from the one box and label the form holds: each new box stands one box width
// left of the previous one, with one more width between bytes, and takes its place in the focus
// order after the previous box.
void MainWindow::buildBitRow() {
  const QCheckBox& firstBox = *ui_.chkBit0;
  const QLabel& firstLabel = *ui_.lblBit0;
  bitBoxes_[0] = ui_.chkBit0;
  bitLabels_[0] = ui_.lblBit0;
  int left = firstBox.x();
  for (int bit = 1; bit < 32; ++bit) {
    left -= firstBox.width();
    if (bit % 8 == 0) left -= firstBox.width();

    auto* box = new QCheckBox(firstBox.parentWidget());
    box->setObjectName(QStringLiteral("chkBit%1").arg(bit));
    box->setGeometry(left, firstBox.y(), firstBox.width(), firstBox.height());
    box->setPalette(firstBox.palette());
    box->setAutoFillBackground(firstBox.autoFillBackground());
    box->setAccessibleName(QStringLiteral("Bit %1").arg(bit));
    QWidget::setTabOrder(bitBoxes_[static_cast<std::size_t>(bit - 1)], box);
    bitBoxes_[static_cast<std::size_t>(bit)] = box;

    auto* label = new QLabel(QString::number(bit), firstLabel.parentWidget());
    label->setObjectName(QStringLiteral("lblBit%1").arg(bit));
    label->setGeometry(left, firstLabel.y(), firstLabel.width(), firstLabel.height());
    label->setFont(firstLabel.font());
    label->setAlignment(firstLabel.alignment());
    bitLabels_[static_cast<std::size_t>(bit)] = label;
  }
}

void MainWindow::wireEvents() {
  for (std::size_t bit = 0; bit < bitBoxes_.size(); ++bit) {
    connect(bitBoxes_[bit], &QCheckBox::toggled, this,
            [this, bit](bool checked) { bitBoxToggled(static_cast<int>(bit), checked); });
  }

  const std::array modeButtons = {ui_.optDec0, ui_.optDec1, ui_.optDec2};
  for (DisplayMode mode :
       {DisplayMode::Hex, DisplayMode::DecimalUnsigned, DisplayMode::DecimalSigned}) {
    modes_.addButton(modeButtons[static_cast<std::size_t>(mode)], static_cast<int>(mode));
  }
  // Toggled, not clicked: a mouse click, the arrow keys and a screen reader's action all end here.
  connect(&modes_, &QButtonGroup::idToggled, this, &MainWindow::modeToggled);

  for (Field field : kAllFields) {
    QLineEdit& fieldEdit = edit(field);
    fieldEdit.installEventFilter(this);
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

// Every explaining control gets the event filter, which shows its tool tip and moves the focus
// along the bit row. The texts are made only when asked for, from what the core then holds: the
// tool tip to be read, the description to be heard.
void MainWindow::wireExplanations() {
  const auto explain = [this](QWidget* control, std::function<std::string()> tooltip,
                              std::function<std::string()> spoken) {
    control->installEventFilter(this);
    explanations_.emplace(control, Explanation{std::move(tooltip), std::move(spoken)});
  };
  explain(
      ui_.txtFloat, [this] { return ExplainFloat(core_.Value()); },
      [this] { return SpokenFloat(core_.Value()); });
  explain(
      ui_.txtLong, [this] { return ExplainValue(core_.Value(), core_.GetOption()); },
      [this] { return SpokenValue(core_.Value(), core_.GetOption()); });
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
      const RegisterLayout* layout = registerLayout();
      return layout ? SpokenBit(bit, core_.Value(), *layout) : SpokenBit(bit, core_.Value());
    };
    explain(bitBoxes_[static_cast<std::size_t>(bit)], tooltip, spoken);
    explain(bitLabels_[static_cast<std::size_t>(bit)], tooltip, spoken);
  }
  for (const auto& [button, command] : commandButtons(ui_)) {
    explain(
        button,
        [this, command = command] {
          return PreviewCommand(command, core_.Value(), core_.GetOption());
        },
        [this, command = command] {
          return SpokenCommand(command, core_.Value(), core_.GetOption());
        });
  }
  explain(ui_.txtBits, nullptr, [this] { return SpokenBitsText(core_.Value()); });
  explain(ui_.txtAscii, nullptr, [this] { return SpokenAscii(core_.Value()); });
  const std::array modeButtons = {ui_.optDec0, ui_.optDec1, ui_.optDec2};
  for (const DisplayMode mode : kAllDisplayModes) {
    explain(modeButtons[static_cast<std::size_t>(mode)], nullptr,
            [this, mode] { return SpokenMode(mode, core_.Value()); });
  }

  constexpr int kTypingPauseMilliseconds = 500;
  describePause_.setSingleShot(true);
  describePause_.setInterval(kTypingPauseMilliseconds);
  connect(&describePause_, &QTimer::timeout, this,
          [this] { describe(QApplication::focusWidget()); });
  describing_ = QAccessible::isActive();
  QAccessible::installActivationObserver(this);
  if (describing_) describeControls();
}

MainWindow::~MainWindow() { QAccessible::removeActivationObserver(this); }

void MainWindow::fitFloatText(const QString& text) {
  QLineEdit& field = *ui_.txtFloat;
  // The room a line edit gives its text: inside its frame and text margins, two pixels either side.
  QStyleOptionFrame panel;
  panel.initFrom(&field);
  panel.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &field);
  const QMargins margins = field.textMargins();
  constexpr int kLineEditMargin = 2;
  const int room =
      field.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &field).width() -
      margins.left() - margins.right() - 2 * kLineEditMargin;

  QFont font = field.font();
  const qreal full = ui_.txtLong->font().pointSizeF();
  font.setPointSizeF(full);
  if (!showsWhole(font, text, room)) {
    // The text's width follows the size: start at the size that scales it into the room, then
    // step down while hinting still leaves it too wide. Few sizes are measured, and each one
    // measured loads a face size of its own.
    constexpr qreal kStep = 0.5;
    constexpr qreal kSmallest = 1;
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    qreal size = std::max(kSmallest, std::floor(full * room / width / kStep) * kStep);
    font.setPointSizeF(size);
    while (size > kSmallest && !showsWhole(font, text, room)) {
      size -= kStep;
      font.setPointSizeF(size);
    }
  }
  if (font != field.font()) field.setFont(font);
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

void MainWindow::bitBoxToggled(int bit, bool checked) { core_.BitBoxChanged(bit, checked); }

void MainWindow::modeToggled(int mode, bool checked) {
  if (!checked) return;
  core_.ChooseMode(static_cast<DisplayMode>(mode));
  // The previews write values as the value field does; they may change with no text changing.
  describeControlsLater();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle()) {
    if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
      windowHandle()->removeEventFilter(this);
      placeFrameOnScreen();
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::ToolTip:
      return showExplanation(watched, static_cast<const QHelpEvent&>(*event));
    case QEvent::FocusOut:
      // Its description waited for a pause in the typing that may not have come.
      describe(watched);
      break;
    case QEvent::FocusIn:
      describe(watched);  // a screen reader speaks the focused control's description next
      if (const std::optional<int> bit = bitOf(watched)) {
        // Once the focus has settled: its own events would take a tip shown now away again.
        QMetaObject::invokeMethod(
            this, [this, bit = *bit] { showBitTooltip(bit); }, Qt::QueuedConnection);
      }
      break;
    case QEvent::KeyPress:
      if (const std::optional<int> bit = bitOf(watched)) {
        return bitBoxKeyPressed(*bit, static_cast<const QKeyEvent&>(*event));
      }
      break;
    default:
      break;
  }
  const std::optional<Field> field = fieldOf(watched);
  if (!field) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ContextMenu:
      showFieldMenu(edit(*field), static_cast<const QContextMenuEvent&>(*event));
      return true;
    case QEvent::KeyPress:
      return fieldKeyPressed(*field, static_cast<const QKeyEvent&>(*event));
    case QEvent::InputMethod:
      return fieldInputMethod(*field, static_cast<QInputMethodEvent&>(*event));
    case QEvent::FocusIn:
      core_.FocusGained(*field);
      return false;
    case QEvent::FocusOut:
      if (endsEdit(static_cast<const QFocusEvent&>(*event))) core_.FocusLost(*field);
      return false;
    default:
      return false;
  }
}

// The menus pop up and go on their own, as the line edit's own menu does: nothing waits in a
// nested event loop for them.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  valueMenu_->addItems(*menu, MenuTarget::Window);
  addLayoutItems(*menu, bitOf(childAt(event->pos())));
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
  valueMenu_->addItems(*menu, target);
  menu->popup(event.globalPos());
}

void MainWindow::addLayoutItems(QMenu& menu, std::optional<int> bit) {
  menu.addSeparator();
  menu.addAction(QStringLiteral("Load Register La&yout\u2026"), loader_,
                 &RegisterLayoutLoader::open)
      ->setObjectName(QStringLiteral("actionLoadRegisterLayout"));
  const RegisterLayout* layout = registerLayout();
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
    panel_ = new RegisterFieldsPanel(this);
    connect(panel_, &RegisterFieldsPanel::valueChosen, this,
            [this](std::uint32_t bits, const QString& step) {
              core_.LoadFromOutside(bits, step.toStdString());
            });
    // Edit Bit Field... over, the keys go back to the bit box its menu was opened on.
    connect(panel_, &RegisterFieldsPanel::bitEditEnded, this, [this](int bit) {
      activateWindow();
      bitBoxes_[static_cast<std::size_t>(bit)]->setFocus(Qt::OtherFocusReason);
    });
  }
  return *panel_;
}

const RegisterLayout* MainWindow::registerLayout() const {
  if (panel_ == nullptr || !panel_->registerLayout()) return nullptr;
  return &*panel_->registerLayout();
}

void MainWindow::setRegisterLayout(const RegisterLayout& layout) {
  RegisterFieldsPanel& panel = registerFieldsPanel();
  panel.setLayout(layout);
  panel.showValue(core_.Value());
  // The panel opens beside the window, once the window has its place on the screen.
  if (framePlaced_ || !isVisible()) panel.showBeside();
  describeControlsLater();
}

void MainWindow::clearRegisterLayout() {
  if (panel_ != nullptr) {
    panel_->clearLayout();
    panel_->hide();
  }
  describeControlsLater();
}

std::string MainWindow::bitTooltip(int bit) const {
  const RegisterLayout* layout = registerLayout();
  return layout ? ExplainBit(bit, core_.Value(), *layout) : ExplainBit(bit, core_.Value());
}

// Returns whether the key was taken here. Keys that insert no text (Delete, arrows, Tab) and the
// edit shortcuts pass on to the line edit, and reach the core only through the text they change.
bool MainWindow::fieldKeyPressed(Field field, const QKeyEvent& event) {
  // Ctrl+Z undoes the field's own typing first, and the value once nothing of that is left.
  QLineEdit& fieldEdit = edit(field);
  if (event.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) &&
      !fieldEdit.isReadOnly() && !fieldEdit.isUndoAvailable()) {
    valueMenu_->undo();
    return true;
  }
  if (event.keyCombination() ==
          QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) &&
      !fieldEdit.isReadOnly() && !fieldEdit.isRedoAvailable()) {
    valueMenu_->redo();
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
bool MainWindow::fieldInputMethod(Field field, QInputMethodEvent& event) {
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

bool MainWindow::bitBoxKeyPressed(int bit, const QKeyEvent& event) {
  if (event.modifiers() & ~Qt::KeypadModifier) return false;
  int target = bit;
  switch (event.key()) {
    case Qt::Key_Left:
      target = bit + 1;
      break;
    case Qt::Key_Right:
      target = bit - 1;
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
  if (target >= 0 && target < 32) {
    bitBoxes_[static_cast<std::size_t>(target)]->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

// Qt shows tool tips for the mouse only; a bit box reached with the keys shows its own too.
void MainWindow::showBitTooltip(int bit) {
  QCheckBox& box = *bitBoxes_[static_cast<std::size_t>(bit)];
  tipControl_ = &box;
  tipPlace_ = box.mapToGlobal(box.rect().center());  // inside the box, or Qt hides the tip
  QToolTip::showText(tipPlace_, tooltipText(bitTooltip(bit)), &box, box.rect());
}

bool MainWindow::showExplanation(QObject* control, const QHelpEvent& event) {
  const auto found = explanations_.find(control);
  if (found == explanations_.end() || !found->second.tooltip) return false;
  auto& widget = static_cast<QWidget&>(*control);
  tipControl_ = control;
  tipPlace_ = event.globalPos();
  QToolTip::showText(event.globalPos(), tooltipText(found->second.tooltip()), &widget,
                     widget.rect());
  return true;
}

// Descriptions are written only when they change: each write tells the assistive client.
void MainWindow::describe(QObject* control) {
  if (!describing_) return;
  const auto found = explanations_.find(control);
  if (found == explanations_.end()) return;
  auto& widget = static_cast<QWidget&>(*control);
  const QString description = QString::fromStdString(found->second.spoken());
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

// Every control but the focused one, whose description waits for a pause in the typing.
void MainWindow::describeControls() {
  descriptionsDue_ = false;
  const QWidget* focused = QApplication::focusWidget();
  for (const auto& [control, explanation] : explanations_) {
    if (control != focused) describe(control);
  }
  if (explanations_.contains(const_cast<QWidget*>(focused))) describePause_.start();
}

// One update after all the refreshes of a user's action, however many bits it changed.
void MainWindow::describeControlsLater() {
  if (!describing_ || descriptionsDue_) return;
  descriptionsDue_ = true;
  QMetaObject::invokeMethod(this, &MainWindow::describeControls, Qt::QueuedConnection);
}

// Without a listener the descriptions would only grow stale: they are dropped.
void MainWindow::accessibilityActiveChanged(bool active) {
  describing_ = active;
  if (active) {
    describeControls();
    describe(QApplication::focusWidget());  // as if the focus had just arrived
  } else {
    for (const auto& [control, explanation] : explanations_) {
      static_cast<QWidget*>(control)->setAccessibleDescription(QString());
    }
  }
}

void MainWindow::typeCharacter(Field field, char32_t typed) {
  QLineEdit& fieldEdit = edit(field);
  const char32_t key = core_.KeyPress(field, typed, selectedCharacters(fieldEdit));
  if (key == 0) return;
  if (key == kBackspace) {
    fieldEdit.backspace();
  } else {
    fieldEdit.insert(QString::fromUcs4(&key, 1));
  }
}

// What the core shows is written silently: only the user's own changes are events for the core.
void MainWindow::ShowBit(int bit, bool set) {
  QCheckBox& box = *bitBoxes_[static_cast<std::size_t>(bit)];
  const QSignalBlocker silent(box);
  box.setChecked(set);
}

void MainWindow::ShowText(Field field, std::u32string_view text) {
  QLineEdit& fieldEdit = edit(field);
  {
    const QSignalBlocker silent(fieldEdit);
    fieldEdit.setText(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())));
  }
  // The silent write bypasses the fitting that follows the user's own edits.
  if (field == Field::Float) fitFloatText(fieldEdit.text());
  describeControlsLater();  // every change of the value changes the bits text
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

// A tool tip left on screen would tell of a value that is gone: it is made again from the new
// value, once the user's action is done. The paste note is left as it is.
void MainWindow::RefreshDone() {
  if (registerLayout() != nullptr) panel_->showValue(core_.Value());
  if (tipRefreshDue_ || tipControl_ == nullptr || !QToolTip::isVisible() ||
      QToolTip::text() == valueMenu_->note()) {
    return;
  }
  tipRefreshDue_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        tipRefreshDue_ = false;
        if (tipControl_ == nullptr || !QToolTip::isVisible() ||
            QToolTip::text() == valueMenu_->note()) {
          return;
        }
        const auto found = explanations_.find(tipControl_);
        auto& widget = static_cast<QWidget&>(*tipControl_);
        QToolTip::showText(tipPlace_, tooltipText(found->second.tooltip()), &widget, widget.rect());
      },
      Qt::QueuedConnection);
}

std::optional<Field> MainWindow::fieldOf(const QObject* object) const {
  const auto found = std::find(fields_.begin(), fields_.end(), object);
  if (found == fields_.end()) return std::nullopt;
  return static_cast<Field>(found - fields_.begin());
}

std::optional<int> MainWindow::bitOf(const QObject* object) const {
  const auto found = std::find(bitBoxes_.begin(), bitBoxes_.end(), object);
  if (found == bitBoxes_.end()) return std::nullopt;
  return static_cast<int>(found - bitBoxes_.begin());
}

}  // namespace bitlens
