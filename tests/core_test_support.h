#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "core/memory_window.h"

namespace bitlens::test_support {

// Field texts as UTF-8, so a failing comparison prints readably.
inline std::string Utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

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
