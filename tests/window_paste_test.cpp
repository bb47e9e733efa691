// Hostile pastes through the real window: characters the single-byte set lacks, and texts far
// longer than any field holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <cstdint>

#include "tests/shown_window.h"
#include "ui/main_window.h"

namespace bitlens {
namespace {

class WindowPasteTest : public ::testing::Test {
 protected:
  QLineEdit& field(const char* name) {
    return *window_.findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  // Clicks into the field, selects its text and pastes `text` over it with Ctrl+V.
  void paste(const char* name, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(&field(name), Qt::LeftButton);
    QTest::keyClick(&field(name), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field(name), Qt::Key_V, Qt::ControlModifier);
  }
  void leave() { QTest::mouseClick(&field("txtBits"), Qt::LeftButton); }
  std::uint32_t value() const { return window_.core().Value(); }

  test_support::ShownWindow shown_;
  MainWindow& window_ = shown_.window();
};

TEST_F(WindowPasteTest, CharactersOutsideTheSetBecomeQuestionMarks) {
  // A CJK character, the euro (0x80 in the set), a letter the set lacks and an emoji, which
  // Qt holds as two UTF-16 units but is one character.
  paste("txtAscii", QString::fromUtf8("\u4E2D\u20AC\u0100\U0001F600"));
  EXPECT_EQ(value(), 0x3F3F803Fu);
  EXPECT_EQ(field("txtByte1").text(), "80");
  leave();
  EXPECT_EQ(field("txtAscii").text(), QString::fromUtf8("?\u20AC??"));
}

// However much of it the field keeps, it is far beyond every field's limit and reads as such.
TEST_F(WindowPasteTest, AMegabyteIsReadByTheFieldsRules) {
  QString megabyte;
  while (megabyte.size() < (1 << 20)) megabyte += QStringLiteral("1234567890");
  struct Case {
    const char* field;
    std::uint32_t before;
    std::uint32_t after;
  };
  const Case cases[] = {
      {"txtByte2", 0xFFFFFFFF, 0xFF00FFFF},  // longer than a byte takes: the byte is 0
      {"txtWord1", 0xFFFFFFFF, 0x0000FFFF}, {"txtLong", 0x12345678, 0},
      {"txtFloat", 0x3F800000, 0},           // beyond the largest single: not a number
      {"txtAscii", 0xFFFFFFFF, 0x34333231},  // the first four characters
  };
  for (const Case& c : cases) {
    paste("txtLong", QString::number(c.before, 16));
    paste(c.field, megabyte);
    const QString kept = field(c.field).text();
    EXPECT_TRUE(kept.size() > 11 && megabyte.startsWith(kept)) << c.field;
    EXPECT_EQ(value(), c.after) << c.field;
    leave();
  }
}

}  // namespace
}  // namespace bitlens
