#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "model/memory_window.h"
#include "numbers/utf8.h"

namespace bitlens::test_support {

// Field texts as UTF-8, so a failing comparison prints readably.
using bitlens::Utf8;

// ASCII test text as a field text.
inline std::u32string Text(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Puts `value` into the register, one bit at a time as every writer does.
inline void Load(MemoryWindow& window, std::uint32_t value) { window.core().Load(value); }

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
