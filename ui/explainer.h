#pragma once

#include <QAccessible>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <unordered_map>

class QHelpEvent;
class QWidget;

namespace bitlens {

// The controls' tool tips and accessible descriptions. Their texts are made only when asked
// for, from what the core then holds: a tool tip as it is about to show, the descriptions kept
// current only while an assistive client listens.
class Explainer final : public QObject, private QAccessible::ActivationObserver {
 public:
  using Text = std::function<std::string()>;  // UTF-8

  // `pasteNote` is the paste note while it shows, else empty: a tip that is the note stays as it
  // is when the value changes.
  explicit Explainer(const QString& pasteNote, QObject* parent = nullptr);
  ~Explainer() override;

  // `control` shows `tooltip` (none: no tool tip of its own) and is heard as `spoken`. With
  // `tipOnFocus` its tool tip shows too when the keys reach it: Qt shows tool tips for the mouse
  // only.
  void explain(QWidget& control, Text tooltip, Text spoken, bool tipOnFocus = false);
  // Begins listening for an assistive client, once every control is explained.
  void start();

  // One update of the descriptions after all the refreshes of a user's action, however many
  // bits it changed.
  void describeLater();
  // A tool tip left on screen would tell of a value that is gone: it is made again from the new
  // value, once the user's action is done.
  void refreshTip();

  // The focused control's description changes only once typing pauses for this long: a screen
  // reader speaks every change of it.
  QTimer& describePause() { return describePause_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Explanation {
    Text tooltip;  // none for a control that shows no tool tip
    Text spoken;   // the accessible description, made to be heard
    bool tipOnFocus = false;
  };

  bool showTip(QObject* control, const QHelpEvent& event);
  void showTipOnFocus(QWidget& control);
  bool tipStays() const;
  void describe(QObject* control);
  void describeControls();
  // QAccessible::ActivationObserver
  void accessibilityActiveChanged(bool active) override;

  const QString& pasteNote_;
  std::unordered_map<QObject*, Explanation> explanations_;
  QTimer describePause_;
  QObject* tipControl_ = nullptr;  // the control whose tool tip showed last, and where
  QPoint tipPlace_;
  bool tipRefreshDue_ = false;
  bool describing_ = false;       // an assistive client listens
  bool descriptionsDue_ = false;  // an update of the descriptions is queued
};

}  // namespace bitlens
