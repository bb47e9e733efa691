/*
 * Tests RegisterLayoutLoader, which reads a layout or SVD file on a worker thread and reports
 * through its layoutLoaded and failed signals. The fixture spies on both signals and records each
 * loaded layout as a one-line description through Describe. Tests wait on the spies, with kWaitMs
 * as the bound. For an SVD file the loader first offers a RegisterChooser, whose filter and list
 * pick the register; chooserOf starts loadFile and waits for that chooser. A named pipe shows that
 * loadFile returns before the file is read, and refused files show the path and place of the error
 * in a message box.
 */
#include "ui/register_layout_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/register_chooser.h"

namespace bitlens {
namespace {

constexpr int kWaitMs = 10000;  // a bound for the worker, never a pause

// BITLENS_TEST_DATA is pasted as a string literal in front of "/", so it must be defined at build
// time as a quoted path.
QString Fixture(const char* name) { return QStringLiteral(BITLENS_TEST_DATA "/") + name; }

// "NAME: FIELD HI:LO, ..." for comparing layouts in one line.
std::string Describe(const RegisterLayout& layout) {
  // A one-bit field is written as its bit alone, as in "gpio.layout: ENABLE 31 PULL 5:4".
  std::string text = layout.name() + ":";
  for (const BitField& field : layout.fields()) {
    text += " " + field.name + " " + BitRangeText(field.bits);
  }
  return text;
}

class RegisterLayoutLoaderTest : public ::testing::Test {
 protected:
  // The members are built in declaration order, so window_ exists before it is passed to loader_,
  // and the spies are built after the loader they watch.
  RegisterLayoutLoaderTest()
      : loader_(window_),
        loaded_(&loader_, &RegisterLayoutLoader::layoutLoaded),
        failed_(&loader_, &RegisterLayoutLoader::failed) {
    window_.show();
    // The connection is made in the constructor, so every layout loaded by any test is recorded in
    // layouts_.
    QObject::connect(
        &loader_, &RegisterLayoutLoader::layoutLoaded,
        [this](const RegisterLayout& layout) { layouts_.push_back(Describe(layout)); });
  }

  // The register list of `file`, once the worker has read it.
  RegisterChooser* chooserOf(const char* file) {
    loader_.loadFile(Fixture(file));
    // busy holds as soon as loadFile returns, because the read goes on in the worker. The chooser
    // appears only after the worker has parsed the file.
    EXPECT_TRUE(loader_.busy());
    EXPECT_TRUE(QTest::qWaitFor([&] { return loader_.chooser() != nullptr; }, kWaitMs));
    return loader_.chooser();
  }

  // Writes `text` to a file of the temporary directory and gives its path.
  QString write(const char* name, const QByteArray& text) {
    const QString path = dir_.filePath(name);
    // The QFile closes when it goes out of scope, which flushes the text before the loader opens
    // the path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }

  QWidget window_;
  QTemporaryDir dir_;
  RegisterLayoutLoader loader_;
  QSignalSpy loaded_;
  QSignalSpy failed_;
  std::vector<std::string> layouts_;  // each layout loaded, described
};

TEST_F(RegisterLayoutLoaderTest, LoadsALayoutFileAwayFromTheWindow) {
  loader_.loadFile(Fixture("gpio.layout"));
  EXPECT_TRUE(loader_.busy());
  EXPECT_EQ(loaded_.size(), 0);  // the file is read on the worker, the result comes later
  ASSERT_TRUE(loaded_.wait(kWaitMs));
  EXPECT_EQ(layouts_,
            std::vector<std::string>{"gpio.layout: ENABLE 31 PULL 5:4 SPEED 3:2 MODE 1:0"});
  EXPECT_FALSE(loader_.busy());
  EXPECT_EQ(failed_.size(), 0);
}

TEST_F(RegisterLayoutLoaderTest, TheWindowGoesOnWhileTheFileIsRead) {
  // A pipe without a writer holds its reader: loadFile returns and the cursor shows the wait
  // while the worker waits. Read on the window's thread, loadFile would return only once the
  // writer gave up waiting for it.
  const QString path = dir_.filePath("slow.layout");
  // A reader that opens a FIFO blocks until a writer opens it, which holds the worker's read.
  ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  std::mutex mutex;
  std::condition_variable returned_changed;
  bool returned = false;
  bool writer_gave_up = false;
  // The writer waits, for at most kWaitMs, until loadFile has returned. Only then does it open the
  // pipe, which releases the worker, and write one field.
  std::thread writer([&] {
    std::unique_lock lock(mutex);
    // wait_for returns false only if the wait timed out with `returned` still false, which means
    // loadFile did not return while the pipe was unopened.
    writer_gave_up = !returned_changed.wait_for(lock, std::chrono::milliseconds(kWaitMs),
                                                [&] { return returned; });
    lock.unlock();
    std::ofstream(QFile::encodeName(path).toStdString()) << "MODE 1:0\n";
  });
  loader_.loadFile(path);
  {
    // The flag is set under the mutex and the notify comes after, so the writer cannot miss the
    // change between its check and its wait.
    const std::lock_guard lock(mutex);
    returned = true;
  }
  returned_changed.notify_one();
  // The override cursor is set while the worker reads.
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  const bool loaded = loaded_.wait(kWaitMs);
  // The join comes before any ASSERT, because a std::thread destroyed unjoined ends the program.
  writer.join();
  EXPECT_FALSE(writer_gave_up);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(layouts_, std::vector<std::string>{"slow.layout: MODE 1:0"});
  // The cursor is restored once the layout has arrived.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(RegisterLayoutLoaderTest, ChoosesARegisterOfAnSvdFileFromTheFilteredList) {
  struct Row {
    const char* typed;
    int downs;  // presses of the down arrow after typing
    const char* layout;
  };
  const Row rows[] = {
      {"byte", 0, "GPIOA.BYTE: HIGH 7:4 LOW 3:0"},
      {"MODER", 0, "GPIOA.MODER: LOCK 31 SPEED 6:4 MODE1 3:2 MODE0 1:0"},
      {"R", 2, "RCC.CR:"},  // GPIOA.MODER, GPIOA.IDR, RCC.CR hold an R
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    // Both spies' records and the descriptions are cleared for each row, so each row checks only
    // its own load.
    loaded_.clear();
    layouts_.clear();
    RegisterChooser* chooser = chooserOf("svd/basic.svd");
    ASSERT_NE(chooser, nullptr);
    // basic.svd offers four registers before any filter is applied.
    EXPECT_EQ(chooser->list().model()->rowCount(), 4);
    QTest::keyClicks(&chooser->filter(), row.typed);
    // Down moves through the filtered list. With "R", two presses reach the third match.
    for (int i = 0; i < row.downs; ++i) QTest::keyClick(&chooser->filter(), Qt::Key_Down);
    QTest::keyClick(&chooser->filter(), Qt::Key_Return);
    ASSERT_TRUE(loaded_.wait(kWaitMs));
    EXPECT_EQ(layouts_, std::vector<std::string>{row.layout});
    EXPECT_FALSE(loader_.busy());
  }
  EXPECT_EQ(failed_.size(), 0);
}

TEST_F(RegisterLayoutLoaderTest, AFilterMatchingNothingOrCancelChoosesNothing) {
  RegisterChooser* chooser = chooserOf("svd/basic.svd");
  ASSERT_NE(chooser, nullptr);
  QTest::keyClicks(&chooser->filter(), "nothing");
  EXPECT_EQ(chooser->list().model()->rowCount(), 0);
  QTest::keyClick(&chooser->filter(), Qt::Key_Return);
  EXPECT_TRUE(chooser->isVisible());  // Enter with no match keeps the list open
  QTest::keyClick(&chooser->filter(), Qt::Key_Escape);
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_FALSE(loader_.busy());
  EXPECT_EQ(loaded_.size(), 0);
  EXPECT_EQ(failed_.size(), 0);
}

TEST_F(RegisterLayoutLoaderTest, ARefusedFileShowsItsPlaceAndLoadsNothing) {
  struct Row {
    const char* file;
    QByteArray text;
    const char* message;  // after the path
  };
  // `message` is what follows the path: line and column for SVD, line alone for a layout, and no
  // place for a file that parses but holds no register.
  const Row rows[] = {
      {"broken.svd", "<device>\n  <peripherals>\n</device>\n", ":3:3: "},
      {"bad.layout", "MODE 1:0\nPULL 40:39\n", ":2: "},
      {"empty.svd", "", ":1:1: "},
      {"none.svd", "<device><peripherals/></device>", ": "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    failed_.clear();
    const QString path = write(row.file, row.text);
    loader_.loadFile(path);
    ASSERT_TRUE(failed_.wait(kWaitMs));
    const QString message = failed_[0][0].toString();
    EXPECT_TRUE(message.startsWith(path + row.message)) << message.toStdString();
    ASSERT_NE(loader_.messageBox(), nullptr);
    EXPECT_TRUE(loader_.messageBox()->isVisible());
    // The message box shows the same text that the failed signal carries.
    EXPECT_EQ(loader_.messageBox()->text(), message);
    EXPECT_EQ(loader_.chooser(), nullptr);
  }
  // A path that does not exist also reports through failed rather than loading.
  loader_.loadFile(dir_.filePath("missing.layout"));
  ASSERT_TRUE(failed_.wait(kWaitMs));
  EXPECT_EQ(loaded_.size(), 0);
}

TEST(RegisterLayoutLoaderFilters, OffersRegisterFilesThenAllFiles) {
  // ";;" separates the filters in Qt's file-dialog filter syntax.
  EXPECT_EQ(RegisterLayoutLoader::nameFilters(),
            "Register files (*.svd *.layout *.txt);;All files (*)");
}

}  // namespace
}  // namespace bitlens
