#include "app/Unit1.h"

#include "app/FreshKeys.h"
#include "app/LoadProgress.h"
#include "app/QtPrompts.h"
#include "app/WindowSize.h"
#include "dialogs/ColorRangeDialog.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/okcancel2.h"
#include "dialogs/settings.h"
#include "glview/FloatFormat.h"
#include "grid/GridInference.h"

#include <QCloseEvent>
#include <QTimer>

namespace psiview {

TForm1::TForm1(QWidget *owner, Prompts *prompts, WatchClock *watchClock)
    : TVistor(owner), prompts_(prompts) {
  if (prompts_ == nullptr) {
    ownPrompts_ = std::make_unique<QtPrompts>(this);
    prompts_ = ownPrompts_.get();
  }
  Progress = new LoadProgress(this); // before anything draws
  freshKeys_ = new FreshKeys(this);
  StatusInCaption = true;
  SetNatezenieSwiatlaOtoczenia(kOpeningAmbient);
  OKRightDlg = new TOKRightDlg(State, this);
  // After the dialog and the load that may have opened it: the file read anew.
  OKRightDlg->MatrixChanged = [this] {
    QTimer::singleShot(0, this, [this] {
      if (!State.DataFile.empty())
        RunCommand([this] { LoadDataFile(QString::fromStdString(State.DataFile)); });
    });
  };
  FormSettings = new TFormSettings(State, this, this);
  ColorRangeDlg = new TColorRangeDlg(State, this, this);
  move(kWindowLeft, kWindowTop);
  setFixedSize(kWindowWidth, kWindowHeight);
  setMouseTracking(true); // the value read-out follows the pointer

  const auto busy = [this] { return Progress != nullptr && Progress->Running(); };
  scene_ = std::make_unique<PlotScene>(*this, State, busy);
  map_ = std::make_unique<MapScreen>(*this, State);
  mapInput_ = std::make_unique<MapInteraction>(*map_, [this] { RenderFrame(); });
  session_ =
      new DataFileSession({State, *prompts_, [this] { AskForGrid(); }, busy, watchClock}, this);
  menu_ = new MainMenu(*this, *this);
  connect(session_, &DataFileSession::DataGoing, this, [this] { scene_->ForgetArrays(); });
  connect(session_, &DataFileSession::DataShown, this, [this] {
    ShowMenuState(); // the new file's columns; a complex value's own quantities
    update();
  });
  connect(session_, &DataFileSession::Reloaded, this, &TForm1::DataReloaded);
  connect(session_, &DataFileSession::ListsChanged, this, [this] {
    menu_->ShowRecentFiles(session_->RecentList());
    ShowMenuState();
  });
  menu_->ShowRecentFiles(session_->RecentList());
  ShowMenuState();

  State.RunRead = [this](const std::string &file, const Form1State::ValueRead &read) {
    return Progress->Run(file, read);
  };
  State.RunColoring = [this](const Form1State::ColorWork &work) { Progress->RunColoring(work); };
  scene_->RunBuild = [this](const std::function<void(BuildProgress *)> &build) {
    Progress->RunPlotBuild(build);
  };
}

QString TForm1::OpeningCaption() {
  return QString::fromStdString(AmbientStatusText(kOpeningAmbient));
}

TForm1::~TForm1() {
  if (HasContext()) {
    makeCurrent();
    scene_->ReleaseGl();
    map_->ReleaseGl();
  }
}

void TForm1::RunCommand(const std::function<void()> &command) {
  try {
    command();
  } catch (...) {
    prompts_->ShowError(ExceptionText(std::current_exception()));
  }
}

void TForm1::ShowMenuState() {
  menu_->ShowState(State, session_->Watching(), session_->FileNamed());
  Mapa1->setChecked(map_->Shown);
  GladkaMapa1->setChecked(map_->Smooth);
  Izolinie1->setChecked(map_->ContoursShown);
}

void TForm1::DrawScene() {
  if (Progress->Running())
    return; // the cells are being written
  if (map_->Shown) {
    map_->Draw();
    return;
  }
  scene_->DrawScene(PlotRenderPath);
  if (State.HasData())
    map_->DrawSurfaceContours();
}

void TForm1::SplitStillSurfaces(unsigned contexts) {
  scene_->SplitAmong(contexts);
}

std::uint64_t TForm1::SharedSurfaceDraws() const {
  return scene_->SharedSurfaceDraws();
}

void TForm1::DrawOverlay() {
  if (!map_->Shown) // the map draws its own colour bar
    scene_->DrawOverlay();
}

void TForm1::Osie1Click() {
  // Qt has moved the check mark already; the state follows it.
  SetShowAxes(Osie1->isChecked());
  RenderFrame();
}

void TForm1::Wczytaj1Click() {
  const QString path = ChooseFile(this, FileDialogKind::DataFile);
  if (!path.isEmpty()) // cancelled: the previous plot stays
    LoadDataFile(path);
}

void TForm1::SetWatching(bool on) {
  session_->SetWatching(on);
  ShowMenuState();
}

void TForm1::FormClose() {
  session_->StopWatching();
  delete OKRightDlg;
  OKRightDlg = nullptr;
  delete FormSettings;
  FormSettings = nullptr;
  delete ColorRangeDlg;
  ColorRangeDlg = nullptr;
  scene_->ForgetArrays();
  State.ReleaseData();
}

void TForm1::closeEvent(QCloseEvent *event) {
  if (Progress->Running()) {
    // The read must end before its cells go: stop it and close once it has.
    Progress->Cancel();
    event->ignore();
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  RunCommand([this] { FormClose(); });
  TVistor::closeEvent(event);
}

void TForm1::AskForGrid() {
  if (OKRightDlg == nullptr)
    return;
  // The file's own x and y columns may describe the grid: offered in the boxes, still
  // for the user to confirm.
  if (const InferredGrid inferred = State.InferFileGrid(); inferred.Grid)
    OKRightDlg->ShowGridInBoxes(*inferred.Grid); // a y-fastest one: read so after a question
  OKRightDlg->exec();
}

void TForm1::Zakres1Click() {
  if (OKRightDlg != nullptr)
    OKRightDlg->exec();
  update();
}

void TForm1::Ustawienia1Click() {
  if (FormSettings != nullptr) {
    FormSettings->show();
    FormSettings->raise();
  }
}

} // namespace psiview
