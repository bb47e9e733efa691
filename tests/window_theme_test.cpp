// The window under a dark desktop theme: the fields keep their own cyan grounds, so they must
// bring their own ink too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include "model/colour.h"
#include "model/field.h"
#include "presentation/contrast.h"
#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

Colour ColourOf(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

// A dark theme's palette, as a GTK or KDE dark theme hands it to Qt: light text on dark grounds.
class DarkPalette {
 public:
  DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0xFF));
    dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    dark.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    QApplication::setPalette(dark);
  }
  ~DarkPalette() { QApplication::setPalette(saved_); }

 private:
  QPalette saved_ = QApplication::palette();
};

TEST(ContrastRatioTest, RanksInkOnGround) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({128, 255, 255}, {128, 255, 255}), 1.0, 1e-9);
  // The dark theme's white on the idle cyan, which hid the text.
  EXPECT_LT(ContrastRatio({255, 255, 255}, kIdleColour), 1.5);
}

TEST(WindowThemeTest, EveryFieldsInkAndSelectionStandOutInBothEditStates) {
  const DarkPalette dark;
  test_support::ShownWindow shown;
  const char* names[] = {"txtBits",  "txtByte0", "txtByte1", "txtByte2", "txtByte3",
                         "txtWord0", "txtWord1", "txtLong",  "txtAscii", "txtFloat"};
  for (const char* name : names) {
    auto& field = *shown.window().findChild<QLineEdit*>(QString::fromLatin1(name));
    for (const bool editing : {false, true}) {
      if (editing) QTest::mouseClick(&field, Qt::LeftButton);
      const QPalette palette = field.palette();
      const Colour ground = ColourOf(palette.color(QPalette::Base));
      EXPECT_GE(ContrastRatio(ColourOf(palette.color(QPalette::Text)), ground), 4.5)
          << name << (editing ? " editing" : "");
      EXPECT_GE(ContrastRatio(ColourOf(palette.color(QPalette::HighlightedText)),
                              ColourOf(palette.color(QPalette::Highlight))),
                4.5)
          << name;
      EXPECT_GE(ContrastRatio(ColourOf(palette.color(QPalette::Highlight)), ground), 4.5) << name;
    }
    EXPECT_EQ(ColourOf(field.palette().color(QPalette::Base)),
              std::string(name) == "txtBits" ? kIdleColour : kEditColour)
        << name;
  }
}

}  // namespace
}  // namespace bitlens
