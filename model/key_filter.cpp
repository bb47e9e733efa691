#include "model/key_filter.h"

#include <string_view>

#include "numbers/number_text.h"

namespace bitlens {
namespace {

std::u32string_view Admitted(KeyClass key_class) {
  switch (key_class) {
    case KeyClass::Hex:
      return U"0123456789ABCDEF";
    case KeyClass::DecimalUnsigned:
      return U"0123456789";
    case KeyClass::DecimalSigned:
      return U"-0123456789";
    case KeyClass::FloatEntry:
      return U".-0123456789";
  }
  return {};
}

}  // namespace

char32_t FilterKey(char32_t key, KeyClass key_class) {
  key = UpperCase(key);
  if (key == kBackspace) return key;
  // The sets hold only upper-case letters, so the upper-cased key is tested as it is.
  return Admitted(key_class).find(key) != std::u32string_view::npos ? key : 0;
}

}  // namespace bitlens
