#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/memory_window.h"
#include "core/utf8.h"
#include "core/wide_int.h"

namespace bitlens::testing {

// Field texts as UTF-8, so a failing comparison prints readably.
using bitlens::Utf8;

// ASCII test text as a field text.
inline std::u32string Text(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Puts `value` into the register through the 32-bit writer, as a typed value would.
inline void Load(MemoryWindow& window, std::uint32_t value) {
  window.core().LongToBin(WideInt::FromWhole(value));
}

// Names each case of a parameterised test after its row's `name`.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

}  // namespace bitlens::testing
