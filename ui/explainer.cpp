#include "ui/explainer.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <utility>

#include "ui/tooltip_text.h"

namespace bitlens {

Explainer::Explainer(const QString& pasteNote, QObject* parent)
    : QObject(parent), pasteNote_(pasteNote) {}

Explainer::~Explainer() { QAccessible::removeActivationObserver(this); }

void Explainer::explain(QWidget& control, Text tooltip, Text spoken, bool tipOnFocus) {
  control.installEventFilter(this);
  explanations_.emplace(&control, Explanation{std::move(tooltip), std::move(spoken), tipOnFocus});
}

void Explainer::start() {
  constexpr int kTypingPauseMilliseconds = 500;
  describePause_.setSingleShot(true);
  describePause_.setInterval(kTypingPauseMilliseconds);
  connect(&describePause_, &QTimer::timeout, this,
          [this] { describe(QApplication::focusWidget()); });
  describing_ = QAccessible::isActive();
  QAccessible::installActivationObserver(this);
  if (describing_) describeControls();
}

bool Explainer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      return showTip(watched, static_cast<const QHelpEvent&>(*event));
    case QEvent::FocusOut:
      // Its description waited for a pause in the typing that may not have come.
      describe(watched);
      return false;
    case QEvent::FocusIn:
      describe(watched);  // a screen reader speaks the focused control's description next
      if (explanations_.at(watched).tipOnFocus) {
        // Once the focus has settled: its own events would take a tip shown now away again.
        QMetaObject::invokeMethod(
            this, [this, control = static_cast<QWidget*>(watched)] { showTipOnFocus(*control); },
            Qt::QueuedConnection);
      }
      return false;
    default:
      return false;
  }
}

bool Explainer::showTip(QObject* control, const QHelpEvent& event) {
  const auto found = explanations_.find(control);
  if (found == explanations_.end() || !found->second.tooltip) return false;
  auto& widget = static_cast<QWidget&>(*control);
  tipControl_ = control;
  tipPlace_ = event.globalPos();
  QToolTip::showText(event.globalPos(), tooltipText(found->second.tooltip()), &widget,
                     widget.rect());
  return true;
}

void Explainer::showTipOnFocus(QWidget& control) {
  tipControl_ = &control;
  tipPlace_ = control.mapToGlobal(control.rect().center());  // inside it, or Qt hides the tip
  QToolTip::showText(tipPlace_, tooltipText(explanations_.at(&control).tooltip()), &control,
                     control.rect());
}

// The paste note is left as it is.
bool Explainer::tipStays() const {
  return tipControl_ == nullptr || !QToolTip::isVisible() || QToolTip::text() == pasteNote_;
}

void Explainer::refreshTip() {
  if (tipRefreshDue_ || tipStays()) return;
  tipRefreshDue_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        tipRefreshDue_ = false;
        if (tipStays()) return;
        const auto found = explanations_.find(tipControl_);
        auto& widget = static_cast<QWidget&>(*tipControl_);
        QToolTip::showText(tipPlace_, tooltipText(found->second.tooltip()), &widget, widget.rect());
      },
      Qt::QueuedConnection);
}

// Descriptions are written only when they change: each write tells the assistive client.
void Explainer::describe(QObject* control) {
  if (!describing_) return;
  const auto found = explanations_.find(control);
  if (found == explanations_.end()) return;
  auto& widget = static_cast<QWidget&>(*control);
  const QString description = QString::fromStdString(found->second.spoken());
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

// Every control but the focused one, whose description waits for a pause in the typing.
void Explainer::describeControls() {
  descriptionsDue_ = false;
  const QWidget* focused = QApplication::focusWidget();
  for (const auto& [control, explanation] : explanations_) {
    if (control != focused) describe(control);
  }
  if (explanations_.contains(const_cast<QWidget*>(focused))) describePause_.start();
}

void Explainer::describeLater() {
  if (!describing_ || descriptionsDue_) return;
  descriptionsDue_ = true;
  QMetaObject::invokeMethod(this, &Explainer::describeControls, Qt::QueuedConnection);
}

// Without a listener the descriptions would only grow stale: they are dropped.
void Explainer::accessibilityActiveChanged(bool active) {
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

}  // namespace bitlens
