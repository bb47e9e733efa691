// The number text, reader, view and field input tests run again in this program, under the
// locale the environment names; ctest names a German one, whose decimal comma and point grouping
// must change no text the program writes or reads.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdio>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "input/field_readers.h"
#include "model/memory_window.h"
#include "numbers/number_text.h"
#include "numbers/text_out.h"
#include "tests/core_test_support.h"

namespace bitlens {
namespace {

bool GermanNumbers() {
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  return numeric != nullptr && std::string(numeric).starts_with("de_DE");
}

TEST(LocaleTest, TheLocaleIsGermanForTheCAndTheCppLibrary) {
  if (!GermanNumbers()) {
    GTEST_SKIP() << "the de_DE.UTF-8 locale is missing (tools/install-deps.sh makes it)";
  }
  // Proof that the locale is really in force, so that the tests here are not run in vain.
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  EXPECT_STREQ(printed, "1,5");
  std::ostringstream stream;
  stream << 1234567 << ' ' << 1.5;
  EXPECT_EQ(stream.str(), "1.234.567 1,5");
}

TEST(LocaleTest, TextsLookingGermanAreNotReadAsGerman) {
  if (!GermanNumbers()) GTEST_SKIP() << "the de_DE.UTF-8 locale is missing";
  // A comma is no decimal point and a point no group separator, whatever the locale says.
  EXPECT_EQ(ReadFloat("1,5"), std::nullopt);
  EXPECT_EQ(ReadFloat("1.234"), 1.234F);
  EXPECT_EQ(ReadDecimal("1,5"), 1.0);
  EXPECT_EQ(TextToLong(DisplayMode::DecimalUnsigned, U"1.234"), WideInt::FromTenThousandths(12340));
  EXPECT_EQ(TextOf(FloatText{1234567.0F}), "1234567");
  EXPECT_EQ(TextOf(FloatText{std::bit_cast<float>(0x3DCCCCCDU)}), "0.100000001490116");
  EXPECT_EQ(DecimalText(std::int64_t{-2147483648}), "-2147483648");
}

TEST(LocaleTest, TypedFloatKeepsItsPoint) {
  if (!GermanNumbers()) GTEST_SKIP() << "the de_DE.UTF-8 locale is missing";
  MemoryWindow window;
  window.FocusField(Field::Float);
  window.SelectAll();
  window.Type(U"-1.5");
  EXPECT_EQ(window.core().Value(), 0xBFC00000U);
  window.Leave();
  EXPECT_EQ(test_support::Utf8(window.Text(Field::Float)), "-1.5");
  window.ChooseMode(DisplayMode::DecimalUnsigned);
  EXPECT_EQ(test_support::Utf8(window.Text(Field::Long)), "3217031168");  // no group separators
}

}  // namespace
}  // namespace bitlens

int main(int argc, char** argv) {
  // Take the locale from the environment, as the window system does at start, for both
  // libraries.
  std::setlocale(LC_ALL, "");
  try {
    std::locale::global(std::locale(""));
  } catch (const std::runtime_error&) {
    // An unknown locale leaves the C++ library in "C"; the first test reports the skip.
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
