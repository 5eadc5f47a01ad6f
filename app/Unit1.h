#pragma once
// The main window: owns the plot state, the two secondary windows and the pop-up
// menu through which every command is given; draws the plot and the colour bar
// through the base window's hooks.
#include "app/FileWatch.h"
#include "app/RecentFiles.h"
#include "glview/TextFontBlock.h"
#include "glview/Vistor.h"
#include "plot/Form1State.h"
#include "plot/OverlayLayout.h"
#include "plot/PlotArrays.h"
#include "plot/PlotRenderer.h"
#include "plot/SceneTransform.h"

#include <QAction>
#include <QMenu>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace psiview {

class LoadProgress;
class TOKRightDlg;
class TFormSettings;
class ReloadCandidate;

class TForm1 : public TVistor {
  Q_OBJECT
public:
  explicit TForm1(QWidget *owner = nullptr);
  ~TForm1() override;

  Form1State State;
  TOKRightDlg *OKRightDlg = nullptr;
  TFormSettings *FormSettings = nullptr;
  // Runs every value read of State (load, reload, the range dialog's) and every large
  // colouring with its progress panel; while one runs the plot is drawn empty.
  LoadProgress *Progress = nullptr;

  QMenu *PopupMenu1 = nullptr;
  QAction *Wczytaj1 = nullptr;
  QAction *Odswiez1 = nullptr;      // reads the data file again, settings kept (F5)
  QAction *ObserwujPlik1 = nullptr; // checked: the data file is read again when it changes
  QMenu *OstatniePliki1 = nullptr;  // the data files opened lately, newest first
  QAction *Zakres1 = nullptr;
  QMenu *Wywietlaj1 = nullptr;
  QAction *Psi1 = nullptr;
  QAction *Psi21 = nullptr;
  QMenu *Typ1 = nullptr;
  QAction *Punkty1 = nullptr;
  QAction *Linie1 = nullptr;
  QAction *Powierzchnia1 = nullptr;
  QAction *Impulsy1 = nullptr;
  QMenu *Paleta1 = nullptr;
  QAction *Skalszaroci1 = nullptr;
  QAction *N51 = nullptr;
  QAction *N71 = nullptr;
  QAction *wlength1 = nullptr;
  QAction *temp1 = nullptr;
  QAction *Jednolity1 = nullptr;
  QAction *Osie1 = nullptr; // axes, the file's name (checked: shown)
  QAction *Ustawienia1 = nullptr;
  QAction *DopasujWidok1 = nullptr; // fits the view to the whole grid (also Home)
  QAction *ZapiszObraz1 = nullptr;  // saves the picture

  // Commands of the pop-up menu.
  void Wczytaj1Click();
  void Odswiez1Click();
  void ObserwujPlik1Click();
  // A file of "Ostatnie pliki": loaded, or taken off the list with a message when
  // it no longer exists.
  void OpenRecentFile(const QString &path);
  void Zakres1Click();
  void Ustawienia1Click();
  // The whole grid as the display window (the range dialog shows it), extremes,
  // scale and colours recomputed, and the camera fitted; nothing without a grid.
  void DopasujWidok1Click();
  // The camera distance at which the frame box fills the window at its current
  // shape and the current angles, with no shift; the angles are kept.
  void FitCamera();
  void ZapiszObraz1Click();
  // Writes the current frame, in the format its name's suffix gives (PNG without
  // one); throws PsiError naming the file on failure, leaving no part-written file.
  void SavePicture(const QString &path);
  void Psi1Click();
  void Psi21Click();
  void Punkty1Click();
  void Linie1Click();
  void Powierzchnia1Click();
  void Impulsy1Click();
  void Skalszaroci1Click();
  void N51Click();
  void N71Click();
  void wlength1Click();
  void temp1Click();
  void Jednolity1Click();
  void Osie1Click();
  // Axes with their numbers and letters, and the file's name top left.
  void SetShowAxes(bool on);
  bool ShowAxes() const { return showAxes_; }
  // The value read-out under the pointer as shown in the lower left; empty when
  // no drawn grid point is near the pointer.
  const std::string &ReadoutText() const { return readout_; }
  // The read-out for the pointer at (x, y) (widget pixels, y down): the grid point
  // drawn nearest within a few pixels, from the last frame's depth and transform.
  // Draws a frame only when the text changes.
  void PointerAt(int x, int y);
  // What the last frame drew: its scene transform and the texts laid flat over it.
  const SceneTransform &LastSceneTransform() const { return sceneTransform_; }
  const std::vector<PlacedText> &ScreenTexts() const { return screenTexts_; }
  void SetShowPsi2(bool flag);
  void SetPlotKind(std::int16_t kind);
  void SetPaletteKind(std::int16_t kind);
  void PaletteCommand(std::int16_t kind);

  // Loads a chosen file, with its messages; also used for a file
  // named on the command line.
  void LoadDataFile(const QString &path);
  // Reads the current data file again with every other setting kept; when that
  // fails the plot shown stays and PsiError says why. Without data shown it is
  // an ordinary load.
  void ReloadDataFile();
  // Watching the data file (the check of "Obserwuj plik"), also for files loaded later.
  void SetWatching(bool on);
  const FileWatch &DataFileWatch() const { return *Watch; }

  // Which drawing path the plot takes; the immediate one is kept for comparison.
  RenderPath PlotRenderPath = RenderPath::Arrays;

  // The block the overlay texts were last drawn with (none before the first frame).
  const TextFont &OverlayTextFont() const { return overlayFont_.Current(); }

signals:
  // A reload replaced the data shown.
  void DataReloaded();

public:
  void DrawScene() override;
  void DrawOverlay() override;
  void SetupLights() override;

protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  bool SettleMergedMoves() override;

private:
  void SetReadout(const std::string &text);
  // The texts drawn flat over the plot: title, read-out, axes' numbers and letters.
  void DrawScreenAnnotations();
  void BuildMenu();
  void CreateSecondaryWindows();
  void DestroySecondaryWindows();
  void AskForGrid();
  bool AskThinning(const std::string &question); // yes: load every k-th point
  void ApplyReload(ReloadCandidate &next);
  // The question before cells are allocated for a grid the file cannot nearly fill.
  bool AskLargeGrid(const std::string &reason);
  // A modal Yes/No question named `name` (tests find it by that name).
  bool AskYesNo(const std::string &question, const char *name, bool yesByDefault);
  // The data file is the one at path, which had the stamp `before` when read.
  void DataFileNamed(const QString &path, const FileStamp &before);
  FileWatch::Hooks WatchHooks();
  // A data file was named for loading: its folder and the recent files remember it.
  void NoteOpened(const QString &path);
  void KeepRecentFiles(); // to the settings store and the menu
  void FormClose();
  QAction *AddCommand(QMenu *menu, const char *name, const char *caption,
                      void (TForm1::*handler)());
  std::array<QAction *, 2> QuantityItems() const { return {Psi1, Psi21}; }
  std::array<QAction *, 4> PlotItems() const { return {Punkty1, Linie1, Powierzchnia1, Impulsy1}; }
  std::array<QAction *, 6> PaletteItems() const {
    return {Skalszaroci1, N51, N71, wlength1, temp1, Jednolity1};
  }
  // The overlay texts' glyphs, at the size the window's shape asks for.
  const TextFont &OverlayFont();
  int PixelWidth() const;
  int PixelHeight() const;

  PlotArrays Arrays;
  PlotArrays MovingArrays; // the thinned lattice of moving frames
  FileWatch *Watch = nullptr;
  RecentFiles recent_;
  std::unique_ptr<ReloadCandidate> heldReload_; // a watched read waiting to be shown
  std::exception_ptr reloadError_;              // why the last watched read failed
  FileStamp heldStamp_;                         // the file when heldReload_ was read
  FileStamp shownStamp_;                        // the file when the data shown were read
  QPoint rightPressPos_;
  TextFontBlock overlayFont_;
  bool showAxes_ = true;
  std::string readout_;
  std::optional<QPoint> hoverAt_; // the latest pointer position not yet read out
  SceneTransform sceneTransform_; // of the last frame drawn
  std::vector<PlacedText> screenTexts_;
};

} // namespace psiview
