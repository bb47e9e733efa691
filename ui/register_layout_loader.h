#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <variant>

#include "layout/bit_field.h"

class QMessageBox;
class QThread;
class QWidget;

namespace bitlens {

class RegisterChooser;

// Loads a register layout for the window: from a layout file at once, or from a device's SVD
// file after the user chose one of its registers. The files are read on a thread of their own,
// so the window stays responsive (a busy cursor shows meanwhile); a file refused shows its
// problem, with its place in the file, in a message box.
class RegisterLayoutLoader final : public QObject {
  Q_OBJECT

 public:
  // The file dialog's filters: register files (*.svd *.layout *.txt), then all files.
  static QString nameFilters();

  // `window` parents the dialogs.
  explicit RegisterLayoutLoader(QWidget& window);
  // Waits for a read in progress: its thread must not outlive the loader.
  ~RegisterLayoutLoader() override;

  // Asks for a file, then loads it; nothing when the user cancels.
  void open();

  // Loads the file at `path`: an .svd file (any case) as a device file, any other as a layout
  // file. An SVD file of one register gives it at once, else the list of its registers opens.
  // Returns at once; layoutLoaded or failed follows. Ignored while a read is in progress.
  void loadFile(const QString& path);

  // A file read or a register list open.
  bool busy() const;
  // The open list of registers, else nullptr.
  RegisterChooser* chooser() const;
  // The message box of the last refused file while it shows, else nullptr.
  QMessageBox* messageBox() const;

 signals:
  void layoutLoaded(const bitlens::RegisterLayout& layout);
  // The message shown for a refused file: "FILE:LINE:COLUMN: problem" where it has a place.
  void failed(const QString& message);

 private:
  // Runs `work` on a worker thread, then `done` on this object's thread.
  void runAway(std::function<void()> work, std::function<void()> done);
  void chooseRegister(const QString& path, const QStringList& names,
                      const QStringList& descriptions);
  void loadRegister(const QString& path, const QString& name);
  // What a worker hands back: a layout, or the message of the problem that refused the file.
  using Loaded = std::variant<RegisterLayout, QString>;
  void finish(const Loaded& loaded);
  void fail(const QString& message);

  QWidget& window_;
  QThread* worker_ = nullptr;
  QPointer<RegisterChooser> chooser_;
  QPointer<QMessageBox> messageBox_;
};

}  // namespace bitlens
