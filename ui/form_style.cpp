#include "ui/form_style.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace bitlens {
namespace {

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

}  // namespace

void applyFormLook(FormLook look) {
  // A proxy has no name of its own: a second call names the style under the first one's proxy.
  const QStyle* current = QApplication::style();
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(current)) current = proxy->baseStyle();
  QStyle* base = QStyleFactory::create(current->name());
  if (look == FormLook::Classic) {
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

}  // namespace bitlens
