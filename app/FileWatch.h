#pragma once
// Watches one data file on disk and has it read again, by its owner's hooks, when
// WatchPolicy says the writer has finished. Watches the file and its folder, so a
// file replaced by a rename is followed (the toolkit's watcher drops such a path).
// Nothing runs while a modal window is open, a hook is running or the owner is busy
// reading, so at most one message box of the watch is ever open. Its time comes
// from the clock it is given.
#include "app/WatchClock.h"
#include "app/WatchPolicy.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>

namespace psiview {

class FileWatch : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    std::function<WatchPolicy::ReadKind()> Read; // reads the file into a candidate kept aside
    std::function<void()> Keep;                  // shows the candidate
    std::function<void()> Drop;                  // forgets it
    std::function<void()> Report;                // tells why the last read failed
    std::function<bool()> Busy;                  // a read of the owner's own is running
  };
  // clock must outlive the watch.
  FileWatch(Hooks hooks, WatchClock &clock, QObject *parent = nullptr);
  ~FileWatch() override;

  // Watches path; the data shown were read when the file had the stamp `shown`.
  void Start(const QString &path, const FileStamp &shown);
  void Stop();
  bool Active() const { return !path_.isEmpty(); }
  const QString &Path() const { return path_; }

  // How often the file is looked at while a change settles.
  static constexpr int kSampleMs = 50;

private:
  void Signal(bool content);
  void Tick();
  void Run(WatchPolicy::Step step);
  void ForgetHeld();
  void FollowRename();

  Hooks hooks_;
  WatchPolicy policy_;
  WatchClock &clock_;
  QFileSystemWatcher watcher_;
  QString path_;
  bool held_ = false;
  bool running_ = false;
};

} // namespace psiview
