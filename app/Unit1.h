#pragma once
// The main window: holds the plot state and the two secondary windows, and gives
// every command of its pop-up menu. Its parts do the work: the data-file session
// (load, reload, watch, recent files), the menu, the scene (drawing, texts over the
// plot, the read-out) and the prompts (questions and messages). Handlers of one job
// are defined in a file named after it (InputRouting, MapCommands, CutLauncher, ...).
#include "app/DataFileSession.h"
#include "app/MainMenu.h"
#include "app/MapInteraction.h"
#include "app/PlotScene.h"
#include "cuts/CutProfile.h"
#include "glview/Vistor.h"
#include "map/MapScreen.h"
#include "plot/Form1State.h"
#include "plot/PlotLights.h"

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace psiview {

class CutWindow;
class FreshKeys;
class LoadProgress;
class Prompts;
class TColorRangeDlg;
class TFormSettings;
class TOKRightDlg;
class TComplexDlg;
class WatchClock;

class TForm1 : public TVistor, public MenuItems {
  Q_OBJECT
public:
  // prompts: where questions and messages go (message boxes when none is given);
  // watchClock: the time the file watch goes by (the toolkit's when none is given).
  // Both must outlive the window.
  explicit TForm1(QWidget *owner = nullptr, Prompts *prompts = nullptr,
                  WatchClock *watchClock = nullptr);
  ~TForm1() override;

  // The ambient light the window opens with, and the caption that shows it.
  static constexpr float kOpeningAmbient = 0.5f;
  static QString OpeningCaption();

  Form1State State;
  TOKRightDlg *OKRightDlg = nullptr;
  TFormSettings *FormSettings = nullptr;
  TColorRangeDlg *ColorRangeDlg = nullptr;
  // Runs every value read of State (load, reload, the range dialog's) and every large
  // colouring with its progress panel; while one runs the plot is drawn empty.
  LoadProgress *Progress = nullptr;

  // The window of the 1-D cut (none before the first).
  CutWindow *Cut = nullptr;
  // Opens (or brings up) the cut window with the profile along axis through grid
  // point (ix, iy); Ctrl+click on a drawn grid point does this along x.
  void OpenCut(CutAxis axis, std::int64_t ix, std::int64_t iy);
  // The cut through the row (AlongX) or column nearest the coordinate (--cut-x Y,
  // --cut-y X); PsiError for one off the grid.
  void OpenCutThrough(CutAxis axis, double coordinate);

  // The flat map ("Mapa", --map): shown instead of the 3-D plot, which comes back as
  // it was when the map goes; turning is off meanwhile.
  void SetMapShown(bool on);
  void SetSmoothMap(bool on);
  // Contour lines ("Izolinie", --contours), in the map and over the 3-D plot.
  void SetContours(bool on, const ContourRequest &request);
  MapScreen &Map() { return *map_; }
  const MapScreen &Map() const { return *map_; }
  void Mapa1Click() { SetMapShown(Mapa1->isChecked()); }
  void GladkaMapa1Click() { SetSmoothMap(GladkaMapa1->isChecked()); }
  void Izolinie1Click() { SetContours(Izolinie1->isChecked(), map_->Contours); }

  // Commands of the pop-up menu.
  void Wczytaj1Click();
  void Odswiez1Click() { ReloadDataFile(); }
  void ObserwujPlik1Click() { SetWatching(ObserwujPlik1->isChecked()); }
  // A file of "Ostatnie pliki": loaded, or taken off the list with a message when
  // it no longer exists.
  void OpenRecentFile(const QString &path) { session_->OpenRecent(path); }
  void Zakres1Click();
  void Ustawienia1Click();
  // The whole grid as the display window (the range dialog shows it), extremes,
  // scale and colours recomputed, and the camera fitted; nothing without a grid.
  void DopasujWidok1Click();
  // The camera distance at which the frame box fills the window at its current
  // shape and the current angles, turning about the middle of the box's height,
  // with no shift; the angles are kept.
  void FitCamera();
  void ZapiszObraz1Click();
  // Writes the current frame, in the format its name's suffix gives (PNG without
  // one); throws PsiError naming the file on failure, leaving no part-written file.
  void SavePicture(const QString &path);
  // Which part of the picture frames draw (vector output's passes).
  void SetTextPass(TextPass pass) { scene_->SetTextPass(pass); }
  void Psi1Click();
  void Psi21Click();
  void Punkty1Click() { SetPlotKind(PlotKinds::Points); }
  void Linie1Click() { SetPlotKind(PlotKinds::Lines); }
  void Powierzchnia1Click() { SetPlotKind(PlotKinds::Surface); }
  void Impulsy1Click() { SetPlotKind(PlotKinds::Impulses); }
  void Skalszaroci1Click() { PaletteCommand(PaletteKinds::Grey); }
  void N51Click() { PaletteCommand(PaletteKinds::N5); }
  void N71Click() { PaletteCommand(PaletteKinds::N7); }
  void wlength1Click() { PaletteCommand(PaletteKinds::Wavelength); }
  void temp1Click() { PaletteCommand(PaletteKinds::Temperature); }
  void Jednolity1Click() { PaletteCommand(PaletteKinds::Uniform); }
  void viridis1Click() { PaletteCommand(PaletteKinds::Viridis); }
  void cividis1Click() { PaletteCommand(PaletteKinds::Cividis); }
  void magma1Click() { PaletteCommand(PaletteKinds::Magma); }
  void inferno1Click() { PaletteCommand(PaletteKinds::Inferno); }
  void rdbu1Click() { PaletteCommand(PaletteKinds::BlueWhiteRed); }
  void twilight1Click() { PaletteCommand(PaletteKinds::Twilight); }
  // The colour-range window; the decade scale switched (kept across loads).
  void ZakresKolorow1Click();
  void SkalaLogarytmiczna1Click();
  void JasneTlo1Click();
  // The light theme (white background, black frame, axes and texts, no room or fog)
  // or back to the look the window had before it.
  void SetLightTheme(bool on);
  // Still frames draw large surfaces on so many GL contexts at once (1: this one).
  void SplitStillSurfaces(unsigned contexts);
  std::uint64_t SharedSurfaceDraws() const; // how many frames took that way
  void Osie1Click();
  // The complex value's commands (app/ComplexCommands.cpp): the "Psi zespolone"
  // window (its OK reads the data again when the columns changed), what is shown of
  // the value, the phase colours and their darkening.
  void Zespolone1Click();
  void RePsi1Click() { QuantityCommand(ComplexQuantity::Re); }
  void ImPsi1Click() { QuantityCommand(ComplexQuantity::Im); }
  void ModPsi1Click() { QuantityCommand(ComplexQuantity::Abs); }
  void ModPsi21Click() { QuantityCommand(ComplexQuantity::Abs2); }
  void ArgPsi1Click() { QuantityCommand(ComplexQuantity::Arg); }
  void QuantityCommand(ComplexQuantity q);
  void KolorFaza1Click();
  void Przyciemnij1Click();
  TComplexDlg *ComplexDlg = nullptr; // made at its first opening
  // A column of the "Kolumna" submenu: shown as the range dialog's column box shows
  // one (the file read again, the display window kept), with the reload's messages.
  void ChooseColumn(int column) { session_->ChooseColumn(column); }
  // Runs a command; an exception leaving it is shown through the prompts.
  void RunCommand(const std::function<void()> &command);

  // Axes with their numbers and letters, and the file's name top left.
  void SetShowAxes(bool on) {
    State.ShowAxes = on;
    ShowMenuState();
  }
  bool ShowAxes() const { return State.ShowAxes; }
  // The value read-out under the pointer as shown in the lower left; empty when
  // no drawn grid point is near the pointer.
  const std::string &ReadoutText() const {
    return map_->Shown ? map_->ReadoutText() : scene_->ReadoutText();
  }
  // The read-out for the pointer at (x, y) (widget pixels, y down); see PlotScene.
  void PointerAt(int x, int y) { scene_->PointerAt(x, y); }
  // What the last frame drew: its scene transform and the texts laid flat over it.
  const SceneTransform &LastSceneTransform() const { return scene_->LastSceneTransform(); }
  const std::vector<PlacedText> &ScreenTexts() const { return scene_->ScreenTexts(); }
  void SetShowPsi2(bool flag) {
    State.SetShowPsi2(flag);
    ShowMenuState();
  }
  void SetPlotKind(std::int16_t kind) {
    State.PlotKind = kind;
    ShowMenuState();
  }
  void SetPaletteKind(std::int16_t kind) {
    State.PaletteKind = kind;
    ShowMenuState();
  }
  void PaletteCommand(std::int16_t kind);

  // Loads a chosen file, with its messages; also used for a file
  // named on the command line.
  void LoadDataFile(const QString &path) { session_->Load(path); }
  // Tells how a read of the current data file went, as a load does.
  void ReportLoad(const LoadReport &report) { session_->ReportLoad(report); }
  // Reads the current data file again with every other setting kept; when that
  // fails the plot shown stays and PsiError says why. Without data shown it is
  // an ordinary load.
  void ReloadDataFile() { session_->Reload(); }
  // Watching the data file (the check of "Obserwuj plik"), also for files loaded later.
  void SetWatching(bool on);

  // Which drawing path the plot takes; the immediate one is kept for comparison.
  RenderPath PlotRenderPath = RenderPath::Arrays;

  // The block the overlay texts were last drawn with (none before the first frame).
  const TextFont &OverlayTextFont() const { return scene_->OverlayTextFont(); }
  // What the window draws with (for tests of when its arrays are built).
  PlotScene &Scene() { return *scene_; }

signals:
  // A reload replaced the data shown.
  void DataReloaded();

public:
  void DrawScene() override;
  void DrawOverlay() override;
  void SetupLights() override { SetupPlotLights(); }

protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  bool SettleMergedMoves() override;

private:
  void ShowMenuState();
  void AskForGrid();
  void FormClose();

  std::unique_ptr<Prompts> ownPrompts_; // the message boxes, when no prompts were given
  Prompts *prompts_ = nullptr;
  std::unique_ptr<PlotScene> scene_;
  std::unique_ptr<MapScreen> map_;
  std::unique_ptr<MapInteraction> mapInput_; // the map's drags, wheel, Home, read-out
  CameraState cameraBeforeMap_;              // the 3-D view to come back to
  DataFileSession *session_ = nullptr;
  MainMenu *menu_ = nullptr;
  FreshKeys *freshKeys_ = nullptr; // Esc typed during work is not a close
  QPoint rightPressPos_;
  bool cutClick_ = false;         // the left button went down for a cut, not a drag
  std::optional<QPoint> hoverAt_; // the latest pointer position not yet read out
  struct DarkLook {
    std::uint32_t Background = 0;
    bool Room = false, Fog = false;
  } darkLook_; // what the light theme replaced
};

} // namespace psiview
