/*
 * Carries the data file from its name to the plot, and again after a change. A whole load goes
 * through Load, straight into the state; a reload is read into a ReloadCandidate and committed by
 * Apply, so a read that throws leaves the plot alone. The watch uses the same two ways through its
 * hooks, and Route sends the messages to boxes or to the status line. Stamps are taken before the
 * read they belong to, so that a write during it still counts as a change.
 */
#include "app/DataFileSession.h"

#include "app/Prompts.h"
#include "app/QtWatchClock.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/RangeDialogModel.h"
#include "dialogs/SettingsStore.h"
#include "grid/ComplexColumns.h"
#include "grid/CoordinateCheck.h"
#include "grid/GridInference.h"
#include "grid/GridSources.h"
#include "plot/Form1State.h"
#include "plot/ReloadCandidate.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStringList>
#include <optional>
#include <utility>

namespace psiview {

namespace {

const char *const kRecentFilesKey = "recent/files";

std::vector<std::string> FromQt(const QStringList &list) {
  std::vector<std::string> out;
  for (const QString &s : list)
    out.push_back(s.toStdString());
  return out;
}

// The busy cursor that keeps the arrow, for as long as a load runs.
class BusyCursor {
public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor &) = delete;
  BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void DataFileSession::Tell(Route route, const std::string &text, bool warning) {
  if (route == Route::Watch) {
    parts_.State.StatusLine = text; // empty: the trouble is over
    return;
  }
  if (text.empty())
    return;
  if (warning)
    parts_.Ask.Warn(text);
  else
    parts_.Ask.Inform(text);
}

DataFileSession::DataFileSession(Parts parts, QObject *parent)
    : QObject(parent), parts_(std::move(parts)) {
  // A clock passed in stays its owner's; ownClock_ is filled only without one.
  if (parts_.Clock == nullptr) {
    ownClock_ = std::make_unique<QtWatchClock>();
    parts_.Clock = ownClock_.get();
  }
  watch_ = new FileWatch(WatchHooks(), *parts_.Clock, this);
  recent_ = RecentFiles(FromQt(QSettings().value(kRecentFilesKey).toStringList()));
  Form1State &state = parts_.State;
  Prompts &prompts = parts_.Ask;
  // These lambdas stay in the state after the constructor returns; their captures refer to the
  // prompts and the state themselves, not to the local names.
  state.ConfirmLargeGrid = [&prompts](const std::string &reason) {
    return prompts.Ask(reason + " Czy mimo to przydzielić tę pamięć?", "LargeGridQuestion", false);
  };
  state.ConfirmThinning = [&prompts](const std::string &question) {
    return prompts.Ask(question, "ThinningQuestion", true);
  };
  state.OfferComplex = [&prompts, &state](const ValueColumns &named) {
    const std::string question =
        ComplexOfferQuestion(BareFileName(state.DataFile), named, state.Header.ColumnNames);
    return prompts.Ask(question, "ComplexQuestion", false);
  };
}

DataFileSession::~DataFileSession() {
  // QObject would delete this child only after the members, ownClock_ among them, and the watch's
  // destructor still stops the clock.
  delete watch_; // before the clock it ticks on
}

void DataFileSession::Load(const QString &path) {
  Load(path, Route::User);
}

void DataFileSession::Load(const QString &path, Route route) {
  Form1State &state = parts_.State;
  const std::string file = path.toStdString();
  // Kept to go back to: Named below replaces the stamp and may move the watch before the load is
  // known to succeed.
  const std::string shownFile = state.DataFile;
  const FileStamp shownStamp = shownStamp_;
  Named(path, StampOf(file));
  NoteOpened(path);
  emit DataGoing(); // the old geometry's memory goes with the old data, also when the load fails
  state.StatusLine.clear();
  state.KeepDataWithoutGrid = route == Route::User;
  Form1State::LoadOutcome outcome;
  {
    BusyCursor busy;
    outcome = state.LoadFile(file, [this, &file, &state, route] {
      // Why the file's own columns give no grid, when they do not: the dialog's
      // boxes are filled when they do.
      const InferredGrid inferred = state.InferFileGrid();
      std::string why;
      if (!inferred.Grid)
        why.append("\n").append(NoInferenceSentence(inferred));
      if (route == Route::Watch) {
        state.StatusLine = MissingGridMessage(file); // nobody to ask
        return;
      }
      parts_.Ask.Inform(MissingGridMessage(file) + why);
      if (parts_.AskForGrid)
        parts_.Ask.OpenDialog("OKRightDlg", parts_.AskForGrid);
    });
    // A y-fastest file is read again transposed. The checks run left to right, so the user is
    // asked only after a load in the plain order, and the watch goes ahead unasked.
    if (outcome.Status == Form1State::LoadStatus::Loaded && outcome.Report.YFastest &&
        !state.ReadTransposed &&
        (route == Route::Watch ||
         parts_.Ask.Ask(YFastestQuestion(file), "YFastestQuestion", true))) {
      emit DataGoing();
      outcome.Report = state.ReadAgainTransposed();
    }
  }
  // With a.dat shown and b.dat given up without a grid, DataFile is still a.dat, so its name and
  // stamp go back. The same file opened again keeps its new stamp.
  if (outcome.Status == Form1State::LoadStatus::NoGrid && state.DataFile == shownFile &&
      shownFile != file) {
    Named(QString::fromStdString(shownFile), shownStamp); // the plot shown before stays
  } else if (outcome.Status == Form1State::LoadStatus::OpenFailed) {
    Tell(route, OpenFailedMessage(file), true);
  } else if (outcome.Status == Form1State::LoadStatus::Loaded) {
    const LoadReport &report = outcome.Report;
    Tell(route, LoadMessage(file, report), !report.Complete() || !report.GridMismatch.empty());
  }
  // Sent last, so that a status line set by Tell is there when the window draws.
  emit DataShown();
}

void DataFileSession::ReportLoad(const LoadReport &report) {
  Tell(Route::User, LoadMessage(parts_.State.DataFile, report),
       !report.Complete() || !report.GridMismatch.empty());
}

void DataFileSession::Named(const QString &path, const FileStamp &before) {
  // The stamp is kept also with the watch off: SetWatching hands it over later.
  shownStamp_ = before;
  if (!fileNamed_) {
    fileNamed_ = true;
    emit ListsChanged();
  }
  if (watching_)
    watch_->Start(path, before); // also when the load fails: its mended file is read
}

void DataFileSession::Reload() {
  Form1State &state = parts_.State;
  if (state.DataFile.empty())
    return;
  if (!state.HasData()) {
    Load(QString::fromStdString(state.DataFile));
    return;
  }
  const FileStamp before = StampOf(state.DataFile);
  std::optional<ReloadCandidate> next;
  {
    BusyCursor busy;
    // A throw here skips Named and Apply: stamp, watch and plot stay.
    next.emplace(ReloadCandidate::Read(state));
  }
  Named(QString::fromStdString(state.DataFile), before);
  Apply(*next, Route::User);
}

void DataFileSession::ChooseColumn(int column) {
  Form1State &state = parts_.State;
  if (!state.HasData() || column == state.Column.Value()) {
    emit DataShown(); // the menu's mark back on the column shown
    return;
  }
  // The plan below repeats the step and window in use, so only the column differs in the new read.
  state.Column.SetValue(column);
  RangeDialogPlan plan;
  plan.Step = state.Step;
  plan.Reload = true;
  plan.XFrom = state.Range.XFrom;
  plan.XTo = state.Range.XTo;
  plan.YFrom = state.Range.YFrom;
  plan.YTo = state.Range.YTo;
  const RangeDialogOutcome outcome = ApplyRangeDialogOk(state, plan);
  state.Column.ColumnChanged = false; // applied already: the dialog's OK has nothing to redo
  emit DataShown();
  if (outcome.Reload == RangeDialogOutcome::ReloadStatus::ScanFailed) {
    parts_.Ask.Warn(OpenFailedMessage(state.DataFile));
  } else if (outcome.Reload == RangeDialogOutcome::ReloadStatus::Reloaded) {
    ReportLoad(outcome.Report);
  }
}

void DataFileSession::NoteOpened(const QString &path) {
  const QFileInfo info(path);
  if (!info.isFile())
    return; // the load says why
  RememberFolder(FileDialogKind::DataFile, path);
  // Listed before the load has run, so a file that fails to load is listed too; absolute, so the
  // entry does not depend on the working folder.
  recent_.Add(info.absoluteFilePath().toStdString());
  KeepRecentFiles();
}

void DataFileSession::KeepRecentFiles() {
  QStringList files;
  for (const std::string &file : recent_.Files())
    files << QString::fromStdString(file);
  StoreSetting(kRecentFilesKey, files);
  emit ListsChanged();
}

void DataFileSession::OpenRecent(const QString &path) {
  // Load would leave a missing file's entry in the list, since NoteOpened passes over it.
  if (QFileInfo(path).isFile()) {
    Load(path);
    return;
  }
  recent_.Remove(path.toStdString());
  KeepRecentFiles();
  parts_.Ask.Warn(RecentFileGoneMessage(QDir::toNativeSeparators(path).toStdString()));
}

void DataFileSession::SetWatching(bool on) {
  // With no file yet, only the flag is set and Named starts the watch later. Start gets the stamp
  // of the data shown, not a new one, and so sees a change made while the watch was off.
  watching_ = on;
  if (!on)
    watch_->Stop();
  else if (!parts_.State.DataFile.empty())
    watch_->Start(QString::fromStdString(parts_.State.DataFile), shownStamp_);
}

FileWatch::Hooks DataFileSession::WatchHooks() {
  FileWatch::Hooks hooks;
  hooks.Read = [this] {
    Form1State &state = parts_.State;
    // A read starts with nothing held, so Keep and Report cannot act on an earlier result.
    heldReload_.reset();
    reloadError_ = nullptr;
    heldStamp_ = StampOf(state.DataFile);
    if (!state.HasData())
      return WatchPolicy::ReadKind::Complete; // Keep runs a whole load
    try {
      BusyCursor busy;
      heldReload_ = std::make_unique<ReloadCandidate>(ReloadCandidate::Read(state));
    } catch (...) {
      // Held rather than thrown on, so the policy can choose a retry before Report tells of it.
      reloadError_ = std::current_exception();
      return WatchPolicy::ReadKind::Failed;
    }
    return heldReload_->Report().Complete() ? WatchPolicy::ReadKind::Complete
                                            : WatchPolicy::ReadKind::Short;
  };
  hooks.Keep = [this] {
    if (!heldReload_) {
      Load(QString::fromStdString(parts_.State.DataFile), Route::Watch);
      return;
    }
    // Taken out of the member first, so nothing is held once Apply sends its signals.
    const std::unique_ptr<ReloadCandidate> next = std::move(heldReload_);
    shownStamp_ = heldStamp_;
    Apply(*next, Route::Watch);
  };
  hooks.Drop = [this] { heldReload_.reset(); };
  // A load's value read lets events run meanwhile; the state is not to be read then.
  hooks.Busy = [this] { return parts_.Busy && parts_.Busy(); };
  // No box over the plot for a file still being written, or gone: a line in the window.
  hooks.Report = [this] {
    // Emptied as it is taken: one failure is told once.
    const std::exception_ptr error = std::exchange(reloadError_, nullptr);
    if (!error)
      return;
    parts_.State.StatusLine = ExceptionText(error);
    emit DataShown();
  };
  return hooks;
}

void DataFileSession::Apply(ReloadCandidate &next, Route route) {
  // Sent while the old data are still in the state; the commit must not come first.
  emit DataGoing();
  next.CommitTo(parts_.State);
  parts_.State.StatusLine.clear();
  const std::string text =
      next.Report().Complete() ? "" : PartialLoadMessage(parts_.State.DataFile, next.Report());
  if (route == Route::Watch)
    Tell(route, text, true); // drawn with the new data
  emit DataShown();
  emit Reloaded();
  // After both signals, so an open box does not hold up the new data.
  if (route == Route::User)
    Tell(route, text, true);
}

} // namespace psiview
