/*
 * Loads a register layout without blocking the window: each file read runs on a QThread started by
 * runAway, and that thread's finished signal hands the result back on the loader's thread. A
 * non-SVD file is read in one step, and its layout or error message goes through finish. An SVD
 * file is listed first; its one register is then read directly, or the user picks one from a
 * RegisterChooser when there are several. worker_ and chooser_ together make busy(), which turns
 * away a new loadFile until both are clear.
 */
#include "ui/register_layout_loader.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <QThread>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "registers/layout_file.h"
#include "registers/svd_reader.h"
#include "ui/register_chooser.h"

namespace bitlens {
namespace {

// The length is passed explicitly, so a view into a larger buffer is read only up to its size,
// with no terminating null needed.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QFile::encodeName gives the path in the local 8-bit file-system encoding, which the readers take
// as a std::string.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

QString RegisterLayoutLoader::nameFilters() {
  return tr("Register files (*.svd *.layout *.txt)") + QStringLiteral(";;") + tr("All files (*)");
}

RegisterLayoutLoader::RegisterLayoutLoader(QWidget& window) : QObject(&window), window_(window) {}

// Restores the busy cursor itself, because once the loader is destroyed the queued finished
// handler connected to it no longer runs.
RegisterLayoutLoader::~RegisterLayoutLoader() {
  if (worker_ != nullptr) {
    worker_->wait();
    delete worker_;
    QGuiApplication::restoreOverrideCursor();
  }
}

bool RegisterLayoutLoader::busy() const { return worker_ != nullptr || chooser_ != nullptr; }

RegisterChooser* RegisterLayoutLoader::chooser() const { return chooser_; }

QMessageBox* RegisterLayoutLoader::messageBox() const { return messageBox_; }

void RegisterLayoutLoader::open() {
  const QString path =
      QFileDialog::getOpenFileName(&window_, tr("Load Register Layout"), {}, nameFilters());
  if (!path.isEmpty()) loadFile(path);
}

// Only one worker exists at a time: loadFile checks busy() first, and the later reads start only
// after the previous worker_ was cleared.
void RegisterLayoutLoader::runAway(std::function<void()> work, std::function<void()> done) {
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  worker_ = QThread::create(std::move(work));
  // Queued: finished comes from the worker thread, and the work's results are complete by then.
  connect(
      worker_, &QThread::finished, this,
      [this, done = std::move(done)] {
        // worker_ is cleared before done() runs, so done may start the next read through runAway.
        worker_->deleteLater();
        worker_ = nullptr;
        QGuiApplication::restoreOverrideCursor();
        done();
      },
      Qt::QueuedConnection);
  worker_->start();
}

void RegisterLayoutLoader::loadFile(const QString& path) {
  if (busy()) return;
  const std::string local = LocalPath(path);
  // Any other suffix, including none, takes the layout-file path; board.SVD is read as a device
  // file, board.txt as a layout file.
  if (QFileInfo(path).suffix().compare(QStringLiteral("svd"), Qt::CaseInsensitive) != 0) {
    // Shared by both lambdas: the worker fills it, and the done callback reads it after the thread
    // has finished.
    auto loaded = std::make_shared<std::optional<Loaded>>();
    runAway(
        [local, loaded] {
          auto read = LoadLayoutFile(local);
          if (auto* error = std::get_if<LayoutFileError>(&read)) {
            loaded->emplace(FromUtf8(error->message));
          } else {
            loaded->emplace(std::get<RegisterLayout>(std::move(read)));
          }
        },
        [this, loaded] { finish(**loaded); });
    return;
  }

  struct Listed {
    QStringList names;
    QStringList descriptions;
    std::optional<SvdError> error;
  };
  auto listed = std::make_shared<Listed>();
  runAway(
      [local, listed] {
        const auto add = [&](const SvdRegister& entry) {
          listed->names.append(FromUtf8(entry.name));
          listed->descriptions.append(FromUtf8(entry.description));
        };
        // A register refused on its own is listed too: choosing it shows why it is refused.
        listed->error =
            ListSvdRegisters(SvdSource::File(local), add,
                             [&](const SvdRegister& entry, const SvdError&) { add(entry); });
      },
      [this, path, listed] {
        // An error is checked first; then zero registers fails, exactly one is loaded without
        // asking, and two or more open the chooser.
        if (listed->error) {
          fail(FromUtf8(listed->error->message));
        } else if (listed->names.isEmpty()) {
          fail(tr("%1: no registers").arg(path));
        } else if (listed->names.size() == 1) {
          loadRegister(path, listed->names.front());
        } else {
          chooseRegister(path, listed->names, listed->descriptions);
        }
      });
}

void RegisterLayoutLoader::chooseRegister(const QString& path, const QStringList& names,
                                          const QStringList& descriptions) {
  chooser_ = new RegisterChooser(names, descriptions, &window_);
  chooser_->setAttribute(Qt::WA_DeleteOnClose);
  chooser_->setWindowTitle(tr("Choose a Register of %1").arg(QFileInfo(path).fileName()));
  // The dialog is deleted later; once finished it no longer counts as a read in progress.
  connect(chooser_, &QDialog::finished, this, [this, path, chooser = chooser_.data()](int result) {
    chooser_ = nullptr;
    if (result == QDialog::Accepted) loadRegister(path, chooser->chosen());
  });
  chooser_->open();
}

void RegisterLayoutLoader::loadRegister(const QString& path, const QString& name) {
  auto loaded = std::make_shared<std::optional<Loaded>>();
  runAway(
      [local = LocalPath(path), register_name = name.toStdString(), loaded] {
        auto read = LoadSvdRegister(local, register_name);
        if (auto* error = std::get_if<SvdError>(&read)) {
          loaded->emplace(FromUtf8(error->message));
        } else {
          loaded->emplace(std::get<RegisterLayout>(std::move(read)));
        }
      },
      [this, loaded] { finish(**loaded); });
}

void RegisterLayoutLoader::finish(const Loaded& loaded) {
  if (const auto* message = std::get_if<QString>(&loaded)) {
    fail(*message);
  } else {
    emit layoutLoaded(std::get<RegisterLayout>(loaded));
  }
}

void RegisterLayoutLoader::fail(const QString& message) {
  emit failed(message);
  // Only the latest refusal stays on screen; closing the earlier box deletes it through
  // WA_DeleteOnClose.
  if (messageBox_ != nullptr) messageBox_->close();
  messageBox_ = new QMessageBox(QMessageBox::Warning, tr("Load Register Layout"), message,
                                QMessageBox::Ok, &window_);
  messageBox_->setAttribute(Qt::WA_DeleteOnClose);
  messageBox_->open();
}

}  // namespace bitlens
