#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "layout/bit_field.h"
#include "model/memory_window.h"
#include "numbers/utf8.h"

namespace bitlens::test_support {

// Field texts as UTF-8, so a failing comparison prints readably.
using bitlens::Utf8;

// ASCII test text as a field text.
inline std::u32string Text(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Puts `value` into the register, one bit at a time as every writer does.
inline void Load(MemoryWindow& window, std::uint32_t value) { window.core().Load(value); }

// The GPIO port's mode register: MODE 1:0 and PULL 5:4 with value names, ENABLE 31 without.
inline RegisterLayout PortLayout() {
  auto made = RegisterLayout::Make(
      "GPIOA.MODER",
      {BitField{"MODE", {1, 0}, "Port mode", {{0, "input"}, {1, "output"}, {2, "alternate"}}},
       BitField{"PULL", {5, 4}, "Pull\n  resistor", {{0, "none"}, {1, "up"}, {2, "down"}}},
       BitField{"ENABLE", {31, 31}, "", {}}});
  return std::get<RegisterLayout>(std::move(made));
}

// Names each case of a parameterised test after its row's `name`.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

}  // namespace bitlens::test_support

namespace bitlens {

// Rows of the tables print their mode by name.
inline std::ostream& operator<<(std::ostream& out, DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Hex:
      return out << "Hex";
    case DisplayMode::DecimalUnsigned:
      return out << "DecimalUnsigned";
    case DisplayMode::DecimalSigned:
      return out << "DecimalSigned";
  }
  return out << "DisplayMode(" << static_cast<int>(mode) << ")";
}

}  // namespace bitlens
