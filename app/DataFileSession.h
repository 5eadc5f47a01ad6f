#pragma once
// The data file of the main window: loading it with its messages, reading it again
// (F5, or the watch when it changes on disk), the stamps that say which version is
// shown, and the list of files opened lately. Works on the window's state; tells the
// window by signals when the data shown go, come back or the file list changes. It
// asks the state's load questions (a large grid, a thinned load) through the prompts.
#include "app/FileStamp.h"
#include "app/FileWatch.h"
#include "app/RecentFiles.h"
#include "grid/ValueLoader.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace psiview {

class Form1State;
class Prompts;
class ReloadCandidate;

class DataFileSession : public QObject {
  Q_OBJECT
public:
  struct Parts {
    Form1State &State;
    Prompts &Ask;
    std::function<void()> AskForGrid; // the file names no grid: the range dialog
    std::function<bool()> Busy;       // a read of the window's own is running
    WatchClock *Clock = nullptr;      // the watch's time; the toolkit's when null
  };
  DataFileSession(Parts parts, QObject *parent);
  ~DataFileSession() override;

  // Loads the file at path, with its messages (open failure, short read, no grid with
  // the reason the file's columns give none, a y-fastest file's question). Closing
  // the grid dialog without OK keeps the plot shown before.
  void Load(const QString &path);
  // Reads the current data file again with every other setting kept; when that
  // fails the plot shown stays and PsiError says why. Without data shown it is an
  // ordinary load.
  void Reload();
  // Tells how a read of the current data file went (as a load does).
  void ReportLoad(const LoadReport &report);
  // Another data column of the file shown, as the range dialog's column box gives
  // one: the file read again, the display window and step kept, with the reload's
  // messages. The menu is told either way (DataShown), to mark the column shown.
  void ChooseColumn(int column);
  // A file of the recent list: loaded, or taken off the list with a message when it
  // no longer exists or is no regular file.
  void OpenRecent(const QString &path);
  // Watching the data file, also the files loaded later.
  void SetWatching(bool on);
  bool Watching() const { return watching_; }
  void StopWatching() { watch_->Stop(); }
  // A data file was named (loaded or not): it can be read again.
  bool FileNamed() const { return fileNamed_; }
  const std::vector<std::string> &RecentList() const { return recent_.Files(); }

signals:
  // The data shown are about to be replaced: the memory built from them may go.
  void DataGoing();
  // New data (or none, after a failed load) are in the state: draw them.
  void DataShown();
  // A reload replaced the data shown.
  void Reloaded();
  // The recent list or whether a file is named changed.
  void ListsChanged();

private:
  // Who a load or reload answers: the user, with boxes, or the watch, which asks
  // nobody and says what went wrong in the window's status line.
  enum class Route { User, Watch };
  void Load(const QString &path, Route route);
  void Tell(Route route, const std::string &text, bool warning);
  void Named(const QString &path, const FileStamp &before);
  void NoteOpened(const QString &path);
  void KeepRecentFiles();
  void Apply(ReloadCandidate &next, Route route);
  FileWatch::Hooks WatchHooks();

  Parts parts_;
  std::unique_ptr<WatchClock> ownClock_;
  FileWatch *watch_ = nullptr;
  RecentFiles recent_;
  bool watching_ = false;
  bool fileNamed_ = false;
  std::unique_ptr<ReloadCandidate> heldReload_; // a watched read waiting to be shown
  std::exception_ptr reloadError_;              // why the last watched read failed
  FileStamp heldStamp_;                         // the file when heldReload_ was read
  FileStamp shownStamp_;                        // the file when the data shown were read
};

} // namespace psiview
