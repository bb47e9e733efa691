// The window under the locale the environment names, which the application takes on at start;
// ctest names a German one. Its decimal comma and point grouping must not reach any field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <clocale>
#include <string>

#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

TEST(WindowLocaleTest, FloatAndDecimalTextsIgnoreAGermanLocale) {
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  if (numeric == nullptr || !std::string(numeric).starts_with("de_DE")) {
    GTEST_SKIP() << "the de_DE.UTF-8 locale is missing (tools/install-deps.sh makes it)";
  }
  // The application really runs German: Qt's own number text has the comma.
  ASSERT_EQ(QLocale().toString(1.5), "1,5");

  test_support::ShownWindow shown;
  MainWindow& window = shown.window();
  const auto field = [&](const char* name) {
    return window.findChild<QLineEdit*>(QString::fromLatin1(name));
  };

  QTest::mouseClick(field("txtFloat"), Qt::LeftButton);
  QTest::keyClick(field("txtFloat"), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field("txtFloat"), QStringLiteral("-1234.5"));
  QTest::keyClick(field("txtFloat"), Qt::Key_Return);
  EXPECT_EQ(window.core().Value(), 0xC49A5000u);
  EXPECT_EQ(field("txtFloat")->text(), "-1234.5");

  window.findChild<QRadioButton*>(QStringLiteral("optDec1"))->click();
  EXPECT_EQ(field("txtLong")->text(), "3298447360");  // no group separators
  EXPECT_EQ(field("txtWord1")->text(), "50330");

  // A German decimal text pasted into the float field is not a number here.
  QApplication::clipboard()->setText(QStringLiteral("1,5"));
  QTest::mouseClick(field("txtFloat"), Qt::LeftButton);
  QTest::keyClick(field("txtFloat"), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field("txtFloat"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window.core().Value(), 0u);
  QTest::mouseClick(field("txtLong"), Qt::LeftButton);
  EXPECT_EQ(field("txtFloat")->text(), "0");
}

}  // namespace
}  // namespace bitlens
