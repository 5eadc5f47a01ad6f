#include "app/FileWatch.h"

#include <QApplication>
#include <QFileInfo>

namespace psiview {

namespace {

// Marks a hook call in progress for as long as it runs, also when it throws.
class RunningFlag {
public:
  explicit RunningFlag(bool &flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag &) = delete;
  RunningFlag &operator=(const RunningFlag &) = delete;

private:
  bool &flag_;
};

} // namespace

FileWatch::FileWatch(Hooks hooks, WatchClock &clock, QObject *parent)
    : QObject(parent), hooks_(std::move(hooks)), clock_(clock) {
  clock_.OnTick = [this] { Tick(); };
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Signal(true); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Signal(false); });
}

FileWatch::~FileWatch() {
  clock_.StopTicks();
  clock_.OnTick = nullptr;
}

void FileWatch::Start(const QString &path, const FileStamp &shown) {
  const QString file = QFileInfo(path).absoluteFilePath();
  if (file != path_) {
    Stop();
    path_ = file;
    watcher_.addPath(QFileInfo(file).absolutePath());
  }
  FollowRename();
  ForgetHeld();
  policy_.Shown(shown);
  clock_.StopTicks();
  // Changed since it was read (the watch was off meanwhile): read it once it settles.
  if (StampOf(path_.toStdString()) != shown)
    Signal(false);
}

void FileWatch::Stop() {
  const QStringList watched = watcher_.files() + watcher_.directories();
  if (!watched.isEmpty())
    watcher_.removePaths(watched);
  clock_.StopTicks();
  ForgetHeld();
  path_.clear();
}

void FileWatch::FollowRename() {
  if (!watcher_.files().contains(path_) && QFileInfo::exists(path_))
    watcher_.addPath(path_);
}

void FileWatch::Signal(bool content) {
  if (!Active())
    return;
  FollowRename();
  policy_.Signalled(StampOf(path_.toStdString()), content, clock_.NowMs());
  if (!clock_.Ticking())
    clock_.StartTicks(kSampleMs);
}

void FileWatch::Tick() {
  if (running_ || (hooks_.Busy && hooks_.Busy()))
    return; // a hook or a read runs, perhaps showing a message: look again later
  if (QApplication::activeModalWidget() != nullptr) {
    // A dialog may change what a held read was made for (column, grid): read again
    // once it is closed.
    if (held_) {
      ForgetHeld();
      policy_.Signalled(StampOf(path_.toStdString()), true, clock_.NowMs());
    }
    return;
  }
  const WatchPolicy::Step step = policy_.Sample(StampOf(path_.toStdString()), clock_.NowMs());
  if (held_ && !policy_.Holding() && step != WatchPolicy::Step::KeepHeld)
    ForgetHeld();
  Run(step);
  if (!policy_.Pending())
    clock_.StopTicks();
}

void FileWatch::Run(WatchPolicy::Step step) {
  RunningFlag running(running_);
  if (step == WatchPolicy::Step::KeepHeld) {
    held_ = false;
    hooks_.Keep();
    return;
  }
  if (step != WatchPolicy::Step::Read)
    return;
  const std::string file = path_.toStdString();
  const FileStamp before = StampOf(file);
  const WatchPolicy::ReadKind kind = hooks_.Read();
  const FileStamp after = StampOf(file);
  switch (policy_.AfterRead(kind, before, after, clock_.NowMs())) {
  case WatchPolicy::Verdict::Keep:
    hooks_.Keep();
    break;
  case WatchPolicy::Verdict::Retry:
    hooks_.Drop();
    break;
  case WatchPolicy::Verdict::Hold:
    held_ = true;
    break;
  case WatchPolicy::Verdict::Report:
    hooks_.Report();
    break;
  }
}

void FileWatch::ForgetHeld() {
  if (held_ && hooks_.Drop)
    hooks_.Drop();
  held_ = false;
}

} // namespace psiview
