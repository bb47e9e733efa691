// The command line's way into the window: MainWindow::showValue on the real form, offscreen.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QString>

#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

// Controls are found by object name, so each name passed here must match a control of the form.
class ShowValueTest : public ::testing::Test {
 protected:
  QString text(const char* name) {
    return window_.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
  }
  bool chosen(const char* name) {
    return window_.findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked();
  }

  // shown_ is declared first, so window_ refers to a window that is already built, shown and
  // active.
  test_support::ShownWindow shown_;
  MainWindow& window_ = shown_.window();
};

TEST_F(ShowValueTest, ShowsTheValueInTheChosenMode) {
  // Read as signed, all ones is -1 in the long, word and byte fields. As a float it is a NaN
  // pattern with the sign bit set, written "-NAN".
  window_.showValue(0xFFFFFFFF, DisplayMode::DecimalSigned);
  EXPECT_EQ(window_.core().Value(), 0xFFFFFFFFU);
  EXPECT_TRUE(chosen("optDec2"));
  EXPECT_EQ(text("txtLong"), QStringLiteral("-1"));
  EXPECT_EQ(text("txtWord1"), QStringLiteral("-1"));
  EXPECT_EQ(text("txtByte0"), QStringLiteral("-1"));
  EXPECT_EQ(text("txtFloat"), QStringLiteral("-NAN"));
}

TEST_F(ShowValueTest, ReplacesTheValueAndTheModeShownBefore) {
  window_.showValue(0xFFFFFFFF, DisplayMode::DecimalUnsigned);
  // The second call must replace the first call's mode: Hex checks optDec0 and clears optDec1.
  // 0x3F800000 is the float pattern of 1.0.
  window_.showValue(0x3F800000, DisplayMode::Hex);
  EXPECT_EQ(window_.core().Value(), 0x3F800000U);
  EXPECT_TRUE(chosen("optDec0"));
  EXPECT_FALSE(chosen("optDec1"));
  EXPECT_EQ(text("txtLong"), QStringLiteral("3F800000"));
  EXPECT_EQ(text("txtByte3"), QStringLiteral("3F"));
  EXPECT_EQ(text("txtFloat"), QStringLiteral("1"));
}

}  // namespace
}  // namespace bitlens
