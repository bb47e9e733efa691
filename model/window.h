#pragma once

#include <cstddef>
#include <string_view>

#include "model/colour.h"
#include "model/field.h"

namespace bitlens {

class RegisterLayout;

// The one seam between the value core and whatever shows it. The core calls these to have its
// state shown; a window applies each request at once and silently: what it shows here never
// comes back to the core as an event. Only what the user (or another program) does is an event.
class Window {
 public:
  // Bit box `bit` is to show `set`. Called after the register changed, before the refresh.
  virtual void ShowBit(int bit, bool set) = 0;
  // The field's text is now `text`. Called only when the text differs from what it was.
  virtual void ShowText(Field field, std::u32string_view text) = 0;
  virtual void ShowBackground(Field field, Colour colour) = 0;
  // Put the caret at character `start` of the field's text, with nothing selected.
  virtual void ShowSelectionStart(Field field, std::size_t start) = 0;
  // Move the keyboard focus to the field.
  virtual void ShowFocus(Field field) = 0;
  // A refresh has just ended; lets a window count refreshes or gather its repaints.
  virtual void RefreshDone() {}
  // The register's layout is now `layout` (the core's own), or none; the value it names is
  // the register's, shown by the refresh that follows each change.
  virtual void ShowLayout(const RegisterLayout* /*layout*/) {}

 protected:
  ~Window() = default;
};

}  // namespace bitlens
