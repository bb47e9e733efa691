/*
 * Loads values from outside the fields into the register, pasted text included.
 */
#include <optional>

#include "core/value_core.h"
#include "core/value_reader.h"

namespace bitlens {

void ValueCore::LoadFromOutside(std::uint32_t pattern) {
  std::optional<Field> edited;
  for (const Field field : kAllFields) {
    // The last marked field in field order is the one whose focus is dropped before Load and
    // regained after.
    if (EditMark(field)) edited = field;
  }
  if (edited) FocusLost(*edited);
  Load(pattern);
  if (edited) FocusGained(*edited);
}

std::string ValueCore::PasteValue(std::string_view text) {
  ValueReadOptions options;
  // A value field copied in Hex mode pastes back as it was.
  if (mode_ == DisplayMode::Hex) options.bare_digits = BareDigits::Hex;
  const ValueRead read = ReadValue(text, options);
  // Refused text leaves the register as it was, and the reason is returned instead of a form name.
  if (!read) return "cannot read: " + std::string(RefusalReason(*read.refusal));
  LoadFromOutside(read.bits);
  return std::string(ValueFormName(read.form));
}

}  // namespace bitlens
