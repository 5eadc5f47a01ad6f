#include "app/Unit1.h"

#include "app/FreshKeys.h"
#include "app/LoadProgress.h"
#include "app/PictureFile.h"
#include "app/QtPrompts.h"
#include "app/VectorPicture.h"
#include "app/WindowSize.h"
#include "cuts/CutWindow.h"
#include "dialogs/ColorRangeDialog.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/okcancel2.h"
#include "dialogs/settings.h"
#include "grid/GridInference.h"
#include "plot/Theme.h"
#include "plot/ViewFit.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <utility>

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
  SetNatezenieSwiatlaOtoczenia(0.5f);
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
  move(216, 117);
  setFixedSize(kWindowWidth, kWindowHeight);
  setMouseTracking(true); // the value read-out follows the pointer

  const auto busy = [this] { return Progress != nullptr && Progress->Running(); };
  scene_ = std::make_unique<PlotScene>(*this, State, busy);
  map_ = std::make_unique<MapScreen>(*this, State);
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

void TForm1::DrawOverlay() {
  if (!map_->Shown) // the map draws its own colour bar
    scene_->DrawOverlay();
}

void TForm1::SetMapShown(bool on) {
  if (on != map_->Shown) {
    if (on) {
      RotationTimer->stop(); // no spin behind the map
      cameraBeforeMap_ = Camera;
      scene_->ClearReadout();
    } else {
      Camera = cameraBeforeMap_;
      map_->ClearReadout();
    }
    map_->Shown = on;
  }
  ShowMenuState();
  RenderFrame();
}

void TForm1::SetSmoothMap(bool on) {
  map_->Smooth = on;
  ShowMenuState();
  RenderFrame();
}

void TForm1::SetContours(bool on, const ContourRequest &request) {
  map_->ContoursShown = on;
  map_->Contours = request;
  ShowMenuState();
  RenderFrame();
}

void TForm1::Psi1Click() {
  SetShowPsi2(false);
  State.ColorCells();
}

void TForm1::Psi21Click() {
  SetShowPsi2(true);
  State.ColorCells();
}

void TForm1::Osie1Click() {
  // Qt has moved the check mark already; the state follows it.
  SetShowAxes(Osie1->isChecked());
  RenderFrame();
}

void TForm1::PaletteCommand(std::int16_t kind) {
  SetPaletteKind(kind);
  State.ColorCells();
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

void TForm1::mouseMoveEvent(QMouseEvent *event) {
  if (map_->Shown) {
    const QPoint at(static_cast<int>(std::floor(event->position().x())),
                    static_cast<int>(std::floor(event->position().y())));
    if (map_->Dragging()) {
      map_->Move(at.x(), at.y());
      RenderFrame();
    } else if (event->buttons() == Qt::NoButton && map_->PointerAt(at.x(), at.y())) {
      RenderFrame();
    }
    return;
  }
  TVistor::mouseMoveEvent(event);
  if (event->buttons() != Qt::NoButton || !ObslugaMyszy)
    return;
  const QPoint at(static_cast<int>(std::floor(event->position().x())),
                  static_cast<int>(std::floor(event->position().y())));
  if (FirstMoveOfBatch())
    RunCommand([&] { PointerAt(at.x(), at.y()); });
  else
    hoverAt_ = at; // read out once the queued moves are in
}

bool TForm1::SettleMergedMoves() {
  const bool drew = TVistor::SettleMergedMoves();
  const std::optional<QPoint> at = std::exchange(hoverAt_, std::nullopt);
  if (at)
    RunCommand([&] { PointerAt(at->x(), at->y()); });
  return drew || at.has_value();
}

void TForm1::leaveEvent(QEvent *event) {
  TVistor::leaveEvent(event);
  hoverAt_.reset();
  if (map_->Shown) {
    if (!map_->ReadoutText().empty()) {
      map_->ClearReadout();
      RenderFrame();
    }
    return;
  }
  scene_->ClearReadout();
}

void TForm1::wheelEvent(QWheelEvent *event) {
  if (!map_->Shown) {
    TVistor::wheelEvent(event);
    return;
  }
  // Zoom about the pointer; a notch (120) is one step.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) {
    map_->Wheel(static_cast<int>(std::floor(event->position().x())),
                static_cast<int>(std::floor(event->position().y())), steps);
    RenderFrame();
  }
  event->accept();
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

void TForm1::keyPressEvent(QKeyEvent *event) {
  // Handled here like the base window's keys, so F5 and Home need no shortcut map.
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
    if (Odswiez1->isEnabled())
      Odswiez1->trigger();
    return;
  }
  if (event->key() == Qt::Key_Home && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
    if (map_->Shown) {
      map_->Fit(); // the map back on its frame; the display window stays
      RenderFrame();
      return;
    }
    DopasujWidok1->trigger();
    return;
  }
  // An Esc that waited in the queue while a read, a colouring or the plot's arrays
  // held the window was meant for that work: it does not close the window.
  if (event->key() == Qt::Key_Escape && !freshKeys_->Fresh()) {
    event->accept();
    return;
  }
  TVistor::keyPressEvent(event);
}

void TForm1::OpenCut(CutAxis axis, std::int64_t ix, std::int64_t iy) {
  if (!State.HasData())
    return;
  if (Cut == nullptr)
    Cut = new CutWindow(this);
  // The profile is made from the state each time, so that a switch after a change
  // of quantity or window shows what is shown now.
  Cut->ShowCut([this, ix, iy](CutAxis a) { return MakeCut(State.View(), a, ix, iy); }, axis);
  Cut->show();
  Cut->raise();
  Cut->activateWindow();
}

void TForm1::OpenCutThrough(CutAxis axis, double coordinate) {
  if (!State.HasData())
    return;
  const std::int64_t index = CutIndexOf(State.View(), axis, coordinate);
  const IndexWindow &w = State.Range.Index;
  // The other index lies in the window; a cut runs along its axis whatever it is.
  const std::int64_t ix = axis == CutAxis::AlongX ? std::max(0, w.IxFrom) : index;
  const std::int64_t iy = axis == CutAxis::AlongX ? index : std::max(0, w.IyFrom);
  OpenCut(axis, ix, iy);
}

void TForm1::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
    // Ctrl+click: the cut through the grid point under the pointer, no drag.
    const QPoint at = event->position().toPoint();
    cutClick_ = true;
    RunCommand([&] {
      const GridPick pick =
          map_->Shown ? map_->CellAt(at.x(), at.y()) : scene_->PickAt(at.x(), at.y());
      if (pick.Found)
        OpenCut(CutAxis::AlongX, pick.Ix, pick.Iy);
    });
    return;
  }
  if (map_->Shown) {
    // The map turns not: a left drag shifts it, a right click opens the menu.
    if (event->button() == Qt::LeftButton)
      map_->Press(static_cast<int>(std::floor(event->position().x())),
                  static_cast<int>(std::floor(event->position().y())));
    if (event->button() == Qt::RightButton)
      rightPressPos_ = event->position().toPoint();
    return;
  }
  scene_->DropReadout(); // a drag moves the plot from under the point read
  TVistor::mousePressEvent(event);
  if (event->button() == Qt::RightButton)
    rightPressPos_ = event->position().toPoint();
}

void TForm1::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && std::exchange(cutClick_, false))
    return; // its press started nothing
  if (map_->Shown) {
    if (event->button() == Qt::LeftButton)
      map_->Release();
    if (event->button() == Qt::RightButton && event->position().toPoint() == rightPressPos_)
      PopupMenu1->popup(event->globalPosition().toPoint());
    return;
  }
  TVistor::mouseReleaseEvent(event);
  // The menu opens on a right click, not on the press: a right drag shifts the plot.
  if (event->button() == Qt::RightButton && event->position().toPoint() == rightPressPos_)
    PopupMenu1->popup(event->globalPosition().toPoint());
}

void TForm1::contextMenuEvent(QContextMenuEvent *event) {
  event->accept();
  if (event->reason() != QContextMenuEvent::Mouse)
    PopupMenu1->popup(event->globalPos());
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

void TForm1::ZakresKolorow1Click() {
  if (ColorRangeDlg != nullptr)
    ColorRangeDlg->exec();
  update();
}

void TForm1::SkalaLogarytmiczna1Click() {
  State.ColorRange.Log = !State.ColorRange.Log;
  State.ColorCells();
  ShowMenuState();
  RenderFrame();
}

void TForm1::JasneTlo1Click() {
  SetLightTheme(!State.LightTheme);
  RenderFrame();
}

void TForm1::SetLightTheme(bool on) {
  if (on != State.LightTheme) {
    State.LightTheme = on;
    if (on) {
      darkLook_ = {KolorTla(), NieruchomyPokoj, Mgla()};
      const Theme light = LightTheme();
      const ColorRGB &c = light.Background;
      SetKolorTla(std::uint32_t{c.R} | std::uint32_t{c.G} << 8 | std::uint32_t{c.B} << 16);
      NieruchomyPokoj = NieruchomyPokoj && light.Room;
      SetMgla(Mgla() && light.Fog);
    } else {
      SetKolorTla(darkLook_.Background);
      NieruchomyPokoj = darkLook_.Room;
      SetMgla(darkLook_.Fog);
    }
  }
  ShowMenuState();
}

void TForm1::Ustawienia1Click() {
  if (FormSettings != nullptr) {
    FormSettings->show();
    FormSettings->raise();
  }
}

void TForm1::DopasujWidok1Click() {
  if (!State.Grid)
    return;
  const GridParam &grid = *State.Grid;
  if (OKRightDlg != nullptr)
    OKRightDlg->ShowRange(grid.xmin, grid.xmax, grid.ymin, grid.ymax, State.Step);
  State.SetDisplayRange(grid.xmin, grid.xmax, grid.ymin, grid.ymax);
  State.FindValueRange();
  State.ColorCells();
  // A fitted view gives the box its fixed proportions (or keeps the grid's own).
  if (State.Proportions == SceneProportions::GridUnits)
    State.Proportions = SceneProportions::Box;
  map_->Fit();
  FitCamera();
  if (StatusInCaption)
    ShowCameraStatus();
  RenderFrame();
}

void TForm1::FitCamera() {
  // The axes' numbers stand outside the frame box: room for them too.
  const FitBox box = FrameBoxExtent(State.View());
  const CameraPlacement fit = FitCameraPlacement(
      ShowAxes() ? WithLabelRoom(box, kAxisLabelRoom) : box, Camera.CameraPhi + Camera.DragPhi,
      Camera.CameraTheta + Camera.DragTheta, ViewAspect(), Camera.Turntable);
  Camera.CameraR = fit.R;
  Camera.PivotX = fit.PivotX;
  Camera.PivotY = fit.PivotY;
  Camera.PivotZ = fit.PivotZ;
  Camera.CameraX = 0.0f;
  Camera.CameraY = 0.0f;
}

void TForm1::ZapiszObraz1Click() {
  QString path = ChooseFile(this, FileDialogKind::Picture);
  if (path.isEmpty())
    return;
  if (QFileInfo(path).suffix().isEmpty())
    path += ".png";
  SavePicture(path);
}

void TForm1::SavePicture(const QString &path) {
  scene_->PrepareArrays(); // the grab draws the plot in its frame
  if (const VectorFormat format = VectorFormatOf(path.toStdString());
      format != VectorFormat::None) {
    WriteVectorPicture(*this, path, format, scene_->PlotWantsImage());
    return;
  }
  WritePicture(GrabFrame(), path);
}

} // namespace psiview
