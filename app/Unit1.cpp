#include "app/Unit1.h"

#include "app/LoadProgress.h"
#include "app/PictureFile.h"
#include "app/WindowSize.h"

#include "dialogs/ErrorBox.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/LoadMessageBox.h"
#include "dialogs/okcancel2.h"
#include "dialogs/settings.h"
#include "glview/AnsiWestern.h"
#include "grid/GridInference.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"
#include "plot/Axes.h"
#include "plot/AxisTicks.h"
#include "plot/ColorBar.h"
#include "plot/PlotLattice.h"
#include "plot/PlotRenderer.h"
#include "plot/PointPick.h"
#include "plot/ReloadCandidate.h"
#include "plot/ScreenText.h"
#include "plot/ViewFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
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

void SetChecked(QAction *item, bool on) {
  if (item != nullptr)
    item->setChecked(on);
}

template <std::size_t N> QAction *ItemOf(const std::array<QAction *, N> &items, int kind) {
  return (kind >= 0 && kind < static_cast<int>(N)) ? items[kind] : nullptr;
}

} // namespace

TForm1::TForm1(QWidget *owner) : TVistor(owner) {
  Progress = new LoadProgress(this); // before anything draws
  StatusInCaption = true;
  SetNatezenieSwiatlaOtoczenia(0.5f);
  CreateSecondaryWindows();

  Watch = new FileWatch(WatchHooks(), this);
  move(216, 117);
  setFixedSize(kWindowWidth, kWindowHeight);
  BuildMenu();
  State.RunRead = [this](const std::string &file, const Form1State::ValueRead &read) {
    return Progress->Run(file, read);
  };
  State.RunColoring = [this](const Form1State::ColorWork &work) { Progress->RunColoring(work); };
  setMouseTracking(true); // the value read-out follows the pointer
  recent_ = RecentFiles(FromQt(QSettings().value(kRecentFilesKey).toStringList()));
  KeepRecentFiles();
  State.ConfirmLargeGrid = [this](const std::string &reason) { return AskLargeGrid(reason); };
  State.ConfirmThinning = [this](const std::string &question) { return AskThinning(question); };
}

bool TForm1::AskThinning(const std::string &question) {
  return AskYesNo(question, "ThinningQuestion", true);
}

bool TForm1::AskLargeGrid(const std::string &reason) {
  return AskYesNo(reason + " Czy mimo to przydzielić tę pamięć?", "LargeGridQuestion", false);
}

bool TForm1::AskYesNo(const std::string &question, const char *name, bool yesByDefault) {
  // The question shows the plain arrow, even in the middle of a load.
  const bool busy = QGuiApplication::overrideCursor() != nullptr;
  if (busy)
    QGuiApplication::restoreOverrideCursor();
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                  QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(name);
  box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
  const bool yes = box.exec() == QMessageBox::Yes;
  if (busy)
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  return yes;
}

TForm1::~TForm1() {
  if (HasContext()) {
    makeCurrent();
    overlayFont_.Release();
  }
}

QAction *TForm1::AddCommand(QMenu *menu, const char *name, const char *caption,
                            void (TForm1::*handler)()) {
  QAction *item = menu->addAction(QString::fromUtf8(caption));
  item->setObjectName(QString::fromLatin1(name));
  connect(item, &QAction::triggered, this,
          [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
  return item;
}

void TForm1::BuildMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  Wczytaj1 = AddCommand(PopupMenu1, "Wczytaj1", "Wczytaj", &TForm1::Wczytaj1Click);
  Odswiez1 = AddCommand(PopupMenu1, "Odswiez1", "Odśwież", &TForm1::Odswiez1Click);
  Odswiez1->setShortcut(QKeySequence(Qt::Key_F5)); // shown in the menu; the key: keyPressEvent
  Odswiez1->setEnabled(false);                     // until a data file is named
  ObserwujPlik1 =
      AddCommand(PopupMenu1, "ObserwujPlik1", "Obserwuj plik", &TForm1::ObserwujPlik1Click);
  ObserwujPlik1->setCheckable(true);
  OstatniePliki1 = PopupMenu1->addMenu(QString::fromUtf8("Ostatnie pliki"));
  OstatniePliki1->setObjectName("OstatniePliki1");
  Zakres1 = AddCommand(PopupMenu1, "Zakres1", "Zakres", &TForm1::Zakres1Click);

  Wywietlaj1 = PopupMenu1->addMenu(QString::fromUtf8("Wyświetlaj"));
  Wywietlaj1->setObjectName("Wywietlaj1");
  Psi1 = AddCommand(Wywietlaj1, "Psi1", "Psi", &TForm1::Psi1Click);
  Psi21 = AddCommand(Wywietlaj1, "Psi21", "|Psi|^2", &TForm1::Psi21Click);

  Typ1 = PopupMenu1->addMenu(QString::fromUtf8("Typ"));
  Typ1->setObjectName("Typ1");
  Punkty1 = AddCommand(Typ1, "Punkty1", "Punkty", &TForm1::Punkty1Click);
  Linie1 = AddCommand(Typ1, "Linie1", "Linie", &TForm1::Linie1Click);
  Powierzchnia1 = AddCommand(Typ1, "Powierzchnia1", "Powierzchnia", &TForm1::Powierzchnia1Click);
  Impulsy1 = AddCommand(Typ1, "Impulsy1", "Impulsy", &TForm1::Impulsy1Click);

  Paleta1 = PopupMenu1->addMenu(QString::fromUtf8("Paleta"));
  Paleta1->setObjectName("Paleta1");
  Skalszaroci1 = AddCommand(Paleta1, "Skalszaroci1", "Skal szarości", &TForm1::Skalszaroci1Click);
  N51 = AddCommand(Paleta1, "N51", "N5", &TForm1::N51Click);
  N71 = AddCommand(Paleta1, "N71", "N7", &TForm1::N71Click);
  wlength1 = AddCommand(Paleta1, "wlength1", "w. length", &TForm1::wlength1Click);
  temp1 = AddCommand(Paleta1, "temp1", "temp.", &TForm1::temp1Click);
  Jednolity1 = AddCommand(Paleta1, "Jednolity1", "Jednolity", &TForm1::Jednolity1Click);

  Osie1 = AddCommand(PopupMenu1, "Osie1", "Osie", &TForm1::Osie1Click);
  Osie1->setCheckable(true);
  Osie1->setChecked(showAxes_);
  Ustawienia1 = AddCommand(PopupMenu1, "Ustawienia1", "Ustawienia", &TForm1::Ustawienia1Click);
  DopasujWidok1 =
      AddCommand(PopupMenu1, "DopasujWidok1", "Dopasuj widok", &TForm1::DopasujWidok1Click);
  DopasujWidok1->setShortcut(QKeySequence(Qt::Key_Home)); // shown; the key: keyPressEvent
  PopupMenu1->addSeparator();
  ZapiszObraz1 =
      AddCommand(PopupMenu1, "ZapiszObraz1", "Zapisz obraz...", &TForm1::ZapiszObraz1Click);

  // Checkable, but moved by the setters alone (a click runs the command, which sets
  // the marks); they start on the state's own modes.
  for (QAction *item : QuantityItems())
    item->setCheckable(true);
  for (QAction *item : PlotItems())
    item->setCheckable(true);
  for (QAction *item : PaletteItems())
    item->setCheckable(true);
  SetChecked(QuantityItems()[State.ShowPsi2 ? 1 : 0], true);
  SetChecked(ItemOf(PlotItems(), State.PlotKind), true);
  SetChecked(ItemOf(PaletteItems(), State.PaletteKind), true);
}

void TForm1::SetShowPsi2(bool flag) {
  SetChecked(QuantityItems()[State.ShowPsi2 ? 1 : 0], false);
  State.SetShowPsi2(flag);
  SetChecked(QuantityItems()[flag ? 1 : 0], true);
}

void TForm1::Psi1Click() {
  SetShowPsi2(false);
  State.ColorCells();
}

void TForm1::Psi21Click() {
  SetShowPsi2(true);
  State.ColorCells();
}

void TForm1::SetPlotKind(std::int16_t kind) {
  SetChecked(ItemOf(PlotItems(), State.PlotKind), false);
  State.PlotKind = kind;
  SetChecked(ItemOf(PlotItems(), kind), true);
}

void TForm1::Punkty1Click() {
  SetPlotKind(PlotKinds::Points);
}
void TForm1::Linie1Click() {
  SetPlotKind(PlotKinds::Lines);
}
void TForm1::Powierzchnia1Click() {
  SetPlotKind(PlotKinds::Surface);
}
void TForm1::Impulsy1Click() {
  SetPlotKind(PlotKinds::Impulses);
}

void TForm1::Skalszaroci1Click() {
  PaletteCommand(PaletteKinds::Grey);
}
void TForm1::N51Click() {
  PaletteCommand(PaletteKinds::N5);
}
void TForm1::N71Click() {
  PaletteCommand(PaletteKinds::N7);
}
void TForm1::wlength1Click() {
  PaletteCommand(PaletteKinds::Wavelength);
}
void TForm1::temp1Click() {
  PaletteCommand(PaletteKinds::Temperature);
}
void TForm1::Jednolity1Click() {
  PaletteCommand(PaletteKinds::Uniform);
}

void TForm1::Osie1Click() {
  // Qt has moved the check mark already; the state follows it.
  SetShowAxes(Osie1->isChecked());
  RenderFrame();
}

void TForm1::SetShowAxes(bool on) {
  showAxes_ = on;
  SetChecked(Osie1, on);
}

void TForm1::SetPaletteKind(std::int16_t kind) {
  SetChecked(ItemOf(PaletteItems(), State.PaletteKind), false);
  State.PaletteKind = kind;
  SetChecked(ItemOf(PaletteItems(), kind), true);
}

void TForm1::PaletteCommand(std::int16_t kind) {
  SetPaletteKind(kind);
  State.ColorCells();
  RenderFrame();
}

void TForm1::Wczytaj1Click() {
  const QString path = ChooseFile(this, FileDialogKind::DataFile);
  if (path.isEmpty())
    return; // cancelled: the previous plot stays
  LoadDataFile(path);
}

void TForm1::LoadDataFile(const QString &path) {
  const std::string file = path.toStdString();
  DataFileNamed(path, StampOf(file));
  NoteOpened(path);
  Form1State::LoadOutcome outcome;
  Arrays.Release(); // the old geometry goes with the old data, also when the load fails
  MovingArrays.Release();
  {
    BusyCursor busy;
    outcome = State.LoadFile(file, [this, &file] {
      QGuiApplication::restoreOverrideCursor();
      QMessageBox::information(this, QApplication::applicationName(),
                               QString::fromStdString(MissingGridMessage(file)));
      AskForGrid();
      QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    });
  }
  if (outcome.Status == Form1State::LoadStatus::OpenFailed) {
    QMessageBox::warning(this, QApplication::applicationName(),
                         QString::fromStdString(OpenFailedMessage(file)));
  } else if (outcome.Status == Form1State::LoadStatus::Loaded) {
    ShowLoadMessage(this, file, outcome.Report);
  }
  update();
}

void TForm1::DataFileNamed(const QString &path, const FileStamp &before) {
  shownStamp_ = before;
  Odswiez1->setEnabled(true);
  if (ObserwujPlik1->isChecked())
    Watch->Start(path, before); // also when the load fails: its mended file is read
}

void TForm1::Odswiez1Click() {
  ReloadDataFile();
}

void TForm1::ReloadDataFile() {
  if (State.DataFile.empty())
    return;
  if (!State.HasData()) {
    LoadDataFile(QString::fromStdString(State.DataFile));
    return;
  }
  const FileStamp before = StampOf(State.DataFile);
  std::optional<ReloadCandidate> next;
  {
    BusyCursor busy;
    next.emplace(ReloadCandidate::Read(State));
  }
  DataFileNamed(QString::fromStdString(State.DataFile), before);
  ApplyReload(*next);
}

void TForm1::NoteOpened(const QString &path) {
  const QFileInfo info(path);
  if (!info.isFile())
    return; // the load says why
  RememberFolder(FileDialogKind::DataFile, path);
  recent_.Add(info.absoluteFilePath().toStdString());
  KeepRecentFiles();
}

void TForm1::KeepRecentFiles() {
  QStringList files;
  for (const std::string &file : recent_.Files())
    files << QString::fromStdString(file);
  QSettings().setValue(kRecentFilesKey, files);
  // Later, not now: this may run inside one of these items' own handlers.
  for (QAction *old : OstatniePliki1->actions()) {
    OstatniePliki1->removeAction(old);
    old->deleteLater();
  }
  for (int i = 0; i < files.size(); ++i) {
    QString caption = QDir::toNativeSeparators(files[i]);
    caption.replace('&', "&&");
    QAction *item = OstatniePliki1->addAction(QString("&%1 %2").arg(i + 1).arg(caption));
    item->setObjectName(QString("OstatniPlik%1").arg(i + 1));
    item->setData(files[i]);
    const QString file = files[i];
    connect(item, &QAction::triggered, this,
            [this, file] { RunGuarded([&] { OpenRecentFile(file); }); });
  }
  OstatniePliki1->setEnabled(!files.isEmpty());
}

void TForm1::OpenRecentFile(const QString &path) {
  if (QFileInfo(path).isFile()) {
    LoadDataFile(path);
    return;
  }
  recent_.Remove(path.toStdString());
  KeepRecentFiles();
  QMessageBox::warning(this, QApplication::applicationName(),
                       QString::fromUtf8("Plik %1 już nie istnieje; usunięto go z listy "
                                         "ostatnich plików.")
                           .arg(QDir::toNativeSeparators(path)));
}

void TForm1::ObserwujPlik1Click() {
  SetWatching(ObserwujPlik1->isChecked());
}

void TForm1::SetWatching(bool on) {
  ObserwujPlik1->setChecked(on);
  if (!on)
    Watch->Stop();
  else if (!State.DataFile.empty())
    Watch->Start(QString::fromStdString(State.DataFile), shownStamp_);
}

FileWatch::Hooks TForm1::WatchHooks() {
  FileWatch::Hooks hooks;
  hooks.Read = [this] {
    heldReload_.reset();
    reloadError_ = nullptr;
    heldStamp_ = StampOf(State.DataFile);
    if (!State.HasData())
      return WatchPolicy::ReadKind::Complete; // Keep runs the whole load road
    try {
      BusyCursor busy;
      heldReload_ = std::make_unique<ReloadCandidate>(ReloadCandidate::Read(State));
    } catch (...) {
      reloadError_ = std::current_exception();
      return WatchPolicy::ReadKind::Failed;
    }
    return heldReload_->Report().Complete() ? WatchPolicy::ReadKind::Complete
                                            : WatchPolicy::ReadKind::Short;
  };
  hooks.Keep = [this] {
    if (!heldReload_) {
      LoadDataFile(QString::fromStdString(State.DataFile));
      return;
    }
    const std::unique_ptr<ReloadCandidate> next = std::move(heldReload_);
    shownStamp_ = heldStamp_;
    ApplyReload(*next);
  };
  hooks.Drop = [this] { heldReload_.reset(); };
  // A load's value read lets events run meanwhile; the state is not to be read then.
  hooks.Busy = [this] { return Progress != nullptr && Progress->Running(); };
  hooks.Report = [this] {
    const std::exception_ptr error = std::exchange(reloadError_, nullptr);
    if (!error)
      return;
    try {
      std::rethrow_exception(error);
    } catch (...) {
      ShowCurrentException();
    }
  };
  return hooks;
}

void TForm1::ApplyReload(ReloadCandidate &next) {
  Arrays.Release();
  MovingArrays.Release();
  next.CommitTo(State);
  update();
  emit DataReloaded();
  if (!next.Report().Complete())
    QMessageBox::warning(this, QApplication::applicationName(),
                         QString::fromStdString(PartialLoadMessage(State.DataFile, next.Report())));
}

void TForm1::DrawScene() {
  if (Progress->Running())
    return; // the cells are being written
  PlotView view = State.View();
  if (DrawThinning() > 1) {
    // A moving frame: the same window and colours on a coarser lattice, kept in
    // arrays of its own so that the full ones stay built for the still frame.
    view.Step = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{view.Step} * DrawThinning(), INT32_MAX));
    psiview::DrawScene(view, PlotRenderPath, MovingArrays);
  } else {
    psiview::DrawScene(view, PlotRenderPath, Arrays);
  }
  sceneTransform_ = ReadSceneTransform();
  screenTexts_.clear();
  if (!HasPlotData(view))
    return;
  if (showAxes_)
    DrawAxisLines(view);
  DrawScreenAnnotations();
}

void TForm1::DrawScreenAnnotations() {
  const PlotView view = State.View();
  const TextFont &font = OverlayFont();
  const int w = PixelWidth(), h = PixelHeight();
  std::vector<PlacedText> texts;
  std::vector<PixelRect> taken;
  if (State.PaletteKind != PaletteKinds::Uniform)
    taken.push_back(ColorBarArea(State.ShowPsi2, State.Extremes, font, w, h));
  const double margin = std::round(font.Ascent / 3.0) + 2;
  if (showAxes_) {
    const std::string name = AnsiWesternBytes(
        QFileInfo(QString::fromStdString(State.DataFile)).fileName().toStdU16String());
    const std::string title = name + ": " + (State.ShowPsi2 ? "|Psi|^2" : "Psi");
    texts.push_back(PlaceAt(title, MeasureText(font, title), margin, h - margin - font.Ascent));
    taken.push_back(texts.back().Box);
  }
  if (!readout_.empty()) {
    texts.push_back(PlaceAt(readout_, MeasureText(font, readout_), margin, margin + font.Descent));
    taken.push_back(texts.back().Box);
  }
  if (showAxes_)
    for (PlacedText &t : PlaceAxisTexts(view, sceneTransform_, font, taken))
      texts.push_back(std::move(t));
  DrawScreenTexts(texts, font, w, h);
  screenTexts_ = std::move(texts);
}

void TForm1::PointerAt(int x, int y) {
  const PlotView view = State.View();
  if (!HasContext() || Progress->Running() || !HasPlotData(view) || !sceneTransform_.Valid) {
    SetReadout(std::string());
    return;
  }
  makeCurrent();
  // Depth of the last frame around the pointer (GL counts rows from the bottom).
  constexpr int kRadius = 6;
  const int w = PixelWidth(), h = PixelHeight();
  const double ratio = devicePixelRatioF();
  const double px = (x + 0.5) * ratio, py = h - (y + 0.5) * ratio;
  DepthPatch patch;
  patch.X0 = std::clamp(static_cast<int>(px) - kRadius, 0, std::max(0, w - 1));
  patch.Y0 = std::clamp(static_cast<int>(py) - kRadius, 0, std::max(0, h - 1));
  patch.Width = std::min(2 * kRadius + 1, w - patch.X0);
  patch.Height = std::min(2 * kRadius + 1, h - patch.Y0);
  if (patch.Width <= 0 || patch.Height <= 0) {
    SetReadout(std::string());
    return;
  }
  patch.Depth.resize(static_cast<std::size_t>(patch.Width) * patch.Height);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(patch.X0, patch.Y0, patch.Width, patch.Height, GL_DEPTH_COMPONENT, GL_FLOAT,
               patch.Depth.data());
  glPopClientAttrib();
  const GridPick pick = PickGridPoint(view, sceneTransform_, patch, px, py, kRadius);
  if (!pick.Found) {
    SetReadout(std::string());
    return;
  }
  SetReadout("x=" + GeneralText(pick.X) + "  y=" + GeneralText(pick.Y) + "  " +
             (State.ShowPsi2 ? "|Psi|^2=" : "Psi=") + GeneralText(pick.Value));
}

void TForm1::SetReadout(const std::string &text) {
  if (text == readout_)
    return; // the picture would not change: no frame
  readout_ = text;
  RenderFrame();
}

void TForm1::mouseMoveEvent(QMouseEvent *event) {
  TVistor::mouseMoveEvent(event);
  if (event->buttons() != Qt::NoButton || !ObslugaMyszy)
    return;
  const QPoint at(static_cast<int>(std::floor(event->position().x())),
                  static_cast<int>(std::floor(event->position().y())));
  if (FirstMoveOfBatch())
    RunGuarded([&] { PointerAt(at.x(), at.y()); });
  else
    hoverAt_ = at; // read out once the queued moves are in
}

bool TForm1::SettleMergedMoves() {
  const bool drew = TVistor::SettleMergedMoves();
  const std::optional<QPoint> at = std::exchange(hoverAt_, std::nullopt);
  if (at)
    RunGuarded([&] { PointerAt(at->x(), at->y()); });
  return drew || at.has_value();
}

void TForm1::leaveEvent(QEvent *event) {
  TVistor::leaveEvent(event);
  hoverAt_.reset();
  SetReadout(std::string());
}

void TForm1::DrawOverlay() {
  if (Progress->Running())
    return;
  const TextFont &font = OverlayFont();
  psiview::DrawOverlay(State.PaletteKind, State.ShowPsi2, State.Extremes, font, PixelWidth(),
                       PixelHeight());
}

const TextFont &TForm1::OverlayFont() {
  return overlayFont_.ForSize(this, OverlayTextSize(PixelWidth(), PixelHeight()));
}

int TForm1::PixelWidth() const {
  return static_cast<int>(std::lround(width() * devicePixelRatioF()));
}
int TForm1::PixelHeight() const {
  return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

void TForm1::SetupLights() {
  SetupPlotLights();
}

void TForm1::FormClose() {
  Watch->Stop();
  DestroySecondaryWindows();
  Arrays.Release();
  MovingArrays.Release();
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
  RunGuarded([this] { FormClose(); });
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
    DopasujWidok1->trigger();
    return;
  }
  TVistor::keyPressEvent(event);
}

void TForm1::mousePressEvent(QMouseEvent *event) {
  readout_.clear(); // a drag moves the plot from under the point read
  TVistor::mousePressEvent(event);
  if (event->button() == Qt::RightButton)
    rightPressPos_ = event->position().toPoint();
}

void TForm1::mouseReleaseEvent(QMouseEvent *event) {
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

void TForm1::CreateSecondaryWindows() {
  OKRightDlg = new TOKRightDlg(State, this);
  FormSettings = new TFormSettings(State, this, this);
}

void TForm1::DestroySecondaryWindows() {
  delete OKRightDlg;
  OKRightDlg = nullptr;
  delete FormSettings;
  FormSettings = nullptr;
}

void TForm1::AskForGrid() {
  if (OKRightDlg == nullptr)
    return;
  // The file's own x and y columns may describe the grid: offered in the boxes, still
  // for the user to confirm.
  if (const auto grid =
          InferGrid(State.DataFile, State.Header.HeaderLineCount, State.Header.ColumnCount))
    OKRightDlg->ShowGridInBoxes(*grid);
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

void TForm1::DopasujWidok1Click() {
  if (!State.Grid)
    return;
  const GridParam &grid = *State.Grid;
  if (OKRightDlg != nullptr)
    OKRightDlg->ShowRange(grid.xmin, grid.xmax, grid.ymin, grid.ymax, State.Step);
  State.SetDisplayRange(grid.xmin, grid.xmax, grid.ymin, grid.ymax);
  State.FindValueRange();
  State.ColorCells();
  FitCamera();
  if (StatusInCaption)
    ShowCameraStatus();
  RenderFrame();
}

void TForm1::FitCamera() {
  Camera.CameraR =
      FitCameraDistance(FrameBoxExtent(State.View()), Camera.CameraPhi + Camera.DragPhi,
                        Camera.CameraTheta + Camera.DragTheta, ViewAspect());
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
  WritePicture(GrabFrame(), path);
}

} // namespace psiview
