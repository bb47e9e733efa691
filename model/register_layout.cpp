// The register's layout: held beside the value it names, shown through the window.

#include <cstdint>
#include <string>
#include <utility>

#include "model/value_core.h"
#include "numbers/number_text.h"

namespace bitlens {

void ValueCore::SetLayout(RegisterLayout layout) {
  layout_ = std::move(layout);
  window_.ShowLayout(&*layout_);
}

void ValueCore::ClearLayout() {
  layout_.reset();
  window_.ShowLayout(nullptr);
}

std::variant<FieldChoice, BitFieldError> ValueCore::ChooseFieldText(std::size_t field,
                                                                    std::string_view text) const {
  if (!layout_ || field >= layout_->fields().size()) {
    return BitFieldError{"the register has no bit field " +
                         DecimalText(static_cast<std::int64_t>(field))};
  }
  const BitField& chosen = layout_->fields()[field];
  auto written = WriteBitFieldText(bits_, chosen, text);
  if (auto* refused = std::get_if<BitFieldError>(&written)) return std::move(*refused);
  // The field lies within the window's 32 bits, so the value written stays within them.
  return FieldChoice{static_cast<std::uint32_t>(std::get<std::uint64_t>(written)),
                     "Set " + BitFieldShownName(*layout_, chosen)};
}

}  // namespace bitlens
