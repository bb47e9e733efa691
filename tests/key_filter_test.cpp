/*
 * Tests FilterKey, which takes a typed character and a KeyClass and gives back the character to
 * admit, upper-cased where it is a letter, or 0 to refuse it. One test walks a table of single
 * keys per class; the other sweeps every control character below 0x20 through all four classes.
 */
#include "model/key_filter.h"

#include <gtest/gtest.h>

namespace bitlens {
namespace {

TEST(FilterKeyTest, AdmitsEachClassSetUpperCased) {
  struct Row {
    KeyClass key_class;
    char32_t key;
    char32_t expected;
  };
  // Each class admits only its own set: '-' passes DecimalSigned and FloatEntry but not Hex or
  // DecimalUnsigned, FloatEntry refuses 'e' and 'E' however written, and non-ASCII letters are
  // refused even where they look like hex digits.
  const Row rows[] = {
      {KeyClass::Hex, U'a', U'A'},
      {KeyClass::Hex, U'F', U'F'},
      {KeyClass::Hex, U'g', 0},
      {KeyClass::Hex, U'-', 0},
      {KeyClass::Hex, U'9', U'9'},
      {KeyClass::DecimalUnsigned, U'7', U'7'},
      {KeyClass::DecimalUnsigned, U'-', 0},
      {KeyClass::DecimalUnsigned, U'a', 0},
      {KeyClass::DecimalSigned, U'-', U'-'},
      {KeyClass::DecimalSigned, U'.', 0},
      {KeyClass::FloatEntry, U'.', U'.'},
      {KeyClass::FloatEntry, U'-', U'-'},
      {KeyClass::FloatEntry, U'e', 0},
      {KeyClass::FloatEntry, U'E', 0},
      {KeyClass::FloatEntry, U',', 0},
      {KeyClass::Hex, U'\u00E4', 0},
      {KeyClass::Hex, U'\uFF21', 0},  // full-width A is not a hex digit
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FilterKey(row.key, row.key_class), row.expected)
        << "class " << static_cast<int>(row.key_class) << " key " << static_cast<int>(row.key);
  }
}

TEST(FilterKeyTest, BackspaceIsTheOnlyControlCharacterAdmitted) {
  for (const KeyClass key_class :
       {KeyClass::Hex, KeyClass::DecimalUnsigned, KeyClass::DecimalSigned, KeyClass::FloatEntry}) {
    // Backspace must pass every class so that entry can be edited, while every other control code
    // gives 0.
    for (char32_t control = 0; control < 0x20; ++control) {
      EXPECT_EQ(FilterKey(control, key_class), control == kBackspace ? kBackspace : 0U)
          << static_cast<int>(control);
    }
  }
}

}  // namespace
}  // namespace bitlens
