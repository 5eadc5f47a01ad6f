// The main window end to end: menu, mode setters, loading with its messages,
// and the right-click menu.
#include "AppTestFiles.h"
#include "CountingForm.h"
#include "ModalWatcher.h"
#include "TestPrompts.h"
#include "WindowTestMain.h"
#include "app/FirstFrame.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "app/WindowSize.h"
#include "dialogs/okcancel2.h"
#include "plot/Theme.h"
#include "tests/support/GlRequirement.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <fstream>

using namespace psiview;

namespace {

// Every reading of the clock is 50 ms on: each frame seems to take 50 ms, so moving
// frames are drawn on a lattice thinned by 2.
class SlowFramesForm : public TForm1 {
public:
  mutable std::int64_t now = 0;
  std::int64_t NowNs() const override { return now += 50'000'000; }
};

// The items as the menu shows them: hidden ones (a complex value's quantities for
// real data, and the other way round) left out.
QStringList Captions(const QMenu *menu) {
  QStringList out;
  for (const QAction *a : menu->actions())
    if (a->isVisible())
      out << a->text();
  return out;
}

QStringList Checked(const QMenu *menu) {
  QStringList out;
  for (const QAction *a : menu->actions())
    if (a->isVisible() && a->isChecked())
      out << a->text();
  return out;
}

} // namespace

class Unit1Test : public QObject {
  Q_OBJECT
private slots:
  void startsWithDefaults();
  void openingFrameStandsInForTheWindow();
  void largeSurfaceSharedAmongContextsKeepsThePicture();
  void quantityCommandsMoveCheckAndRescale();
  void paletteCommandRecoloursAndRenders();
  void listedPalettesAndTheDecadeScaleFromTheMenu();
  void plotKindCommandMovesCheckOnly();
  void loadDrawsThePlot();
  void unreadableFileIsReported();
  void shortFileIsReportedAndKept();
  void missingGridShowsMessageThenDialog();
  void missingGridDialogOffersTheFilesOwnGrid();
  void badGridLineEndsInErrorBox();
  void largeGridQuestionIsARealBoxWithTheArrow();
  void thinningQuestionDecidesTheLattice_data();
  void thinningQuestionDecidesTheLattice();
  void rightClickOpensMenuButDragDoesNot();
  void escapeClosesAndReleases();
  void movingFramesThinnedStillFrameUnchanged();
};

void Unit1Test::movingFramesThinnedStillFrameUnchanged() {
  QTemporaryDir dir;
  SlowFramesForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("no OpenGL context on this display");
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  form.Powierzchnia1->trigger();
  const QImage still = form.GrabFrame();
  // A drag that comes back to its press point: the camera of the still frame.
  QWindow *window = form.windowHandle();
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  QTest::mouseMove(window, QPoint(310, 200));
  for (int i = 0; i < 4; ++i)
    QCoreApplication::processEvents();
  QTest::mouseMove(window, QPoint(300, 200));
  QCOMPARE(form.Camera.DragPhi, 0.0f);
  const QImage moving = form.GrabFrame();
  const int thinning = form.DrawThinning();
  QVERIFY(thinning > 1);
  QVERIFY(moving != still);
  form.SwobodneObroty = false;
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  QVERIFY(!form.Moving());
  QCOMPARE(form.DrawThinning(), 1);  // the release drew the full frame
  QCOMPARE(form.GrabFrame(), still); // pixel for pixel what it was before the drag
  // The moving frame was the same window and colours on every thinning-th point.
  form.State.Step = thinning;
  QCOMPARE(form.GrabFrame(), moving);
}

void Unit1Test::startsWithDefaults() {
  CountingForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(Captions(form.PopupMenu1), QStringList({"Wczytaj",
                                                   QString::fromUtf8("Odśwież"),
                                                   "Obserwuj plik",
                                                   "Ostatnie pliki",
                                                   "Zakres",
                                                   "Psi zespolone...",
                                                   QString::fromUtf8("Wyświetlaj"),
                                                   "Kolumna",
                                                   "Typ",
                                                   "Mapa",
                                                   QString::fromUtf8("Gładka mapa"),
                                                   "Izolinie",
                                                   "Paleta",
                                                   QString::fromUtf8("Zakres kolorów..."),
                                                   "Skala logarytmiczna",
                                                   "Kolor: faza",
                                                   QString::fromUtf8("Przyciemnij według |Psi|"),
                                                   "Osie",
                                                   QString::fromUtf8("Jasne tło"),
                                                   "Ustawienia",
                                                   "Dopasuj widok",
                                                   "",
                                                   "Zapisz obraz..."}));
  QVERIFY(form.PopupMenu1->actions()[21]->isSeparator());
  QVERIFY(form.JasneTlo1->isCheckable() && !form.JasneTlo1->isChecked());
  QVERIFY(!form.KolorFaza1->isEnabled()); // no complex value yet
  QVERIFY(!form.Przyciemnij1->isEnabled());
  for (QAction *item : {form.Mapa1, form.GladkaMapa1, form.Izolinie1})
    QVERIFY(item->isCheckable() && !item->isChecked());
  QVERIFY(form.ObserwujPlik1->isCheckable() && !form.ObserwujPlik1->isChecked());
  QCOMPARE(Checked(form.PopupMenu1), QStringList({"Osie"}));
  QCOMPARE(Captions(form.Wywietlaj1), QStringList({"Psi", "|Psi|^2"}));
  QCOMPARE(Captions(form.Typ1), QStringList({"Punkty", "Linie", "Powierzchnia", "Impulsy"}));
  QCOMPARE(Captions(form.Paleta1),
           QStringList({QString::fromUtf8("Skal szarości"), "N5", "N7", "w. length", "temp.",
                        "Jednolity", "", "viridis", "cividis", "magma", "inferno",
                        QString::fromUtf8("RdBu (rozbieżna, biel w zerze)"),
                        "twilight (cykliczna, dla fazy)"}));
  QVERIFY(form.Paleta1->actions()[6]->isSeparator());
  QVERIFY(!form.SkalaLogarytmiczna1->isChecked());
  QCOMPARE(Checked(form.Wywietlaj1), QStringList({"Psi"}));
  QCOMPARE(Checked(form.Typ1), QStringList({"Punkty"}));
  QCOMPARE(Checked(form.Paleta1), QStringList({"Jednolity"}));
  QCOMPARE(form.State.PaletteKind, 5);
  QCOMPARE(form.State.PlotKind, 0);
  QCOMPARE(form.State.Step, 1);
  QCOMPARE(form.State.ScaleTarget, 6.0);
  QCOMPARE(form.State.Range.XFrom, -12.0);
  QCOMPARE(form.State.Range.YTo, 12.0);
  QVERIFY(!form.State.Grid);
  QVERIFY(!form.State.Cells.IsAllocated());
  QCOMPARE(form.size(), QSize(673, 470));
  QCOMPARE(form.windowTitle(), QString("Natezenie oswietlenia otoczenia: 50%"));
  QVERIFY(form.OKRightDlg != nullptr);
  QVERIFY(form.FormSettings != nullptr);
}

// The plain frame shown while the GL context starts is the window as it opens: its
// place, size and caption, and nothing but the plot's background, in either theme.
void Unit1Test::openingFrameStandsInForTheWindow() {
  TForm1 form; // never shown: what it would open with
  for (const bool light : {false, true}) {
    const ColorRGB background = ThemeFor(light).Background;
    FirstFrame front(TForm1::OpeningCaption(),
                     QRect(kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight), background);
    QCOMPARE(front.windowTitle(), form.windowTitle());
    QCOMPARE(front.pos(), form.pos());
    QCOMPARE(front.size(), form.size());
    QSignalSpy painted(&front, &FirstFrame::Painted);
    front.show();
    QVERIFY(painted.wait(5000));
    front.repaint();
    QCOMPARE(painted.count(), 1); // said once, for the first frame
    const QImage image = front.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb want = qRgb(background.R, background.G, background.B);
    int others = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        others += image.pixel(x, y) != want ? 1 : 0;
    QCOMPARE(others, 0);
  }
  // The light theme chosen before the window is first shown is the one of its first
  // frame (the plain frame before it was white): no dark frame in between.
  form.SetLightTheme(true);
  QSignalSpy swapped(&form, &QOpenGLWidget::frameSwapped);
  form.show();
  QVERIFY(swapped.wait(5000));
  const QImage first = form.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(first.pixel(first.width() / 2, first.height() / 2), qRgb(255, 255, 255));
  QCOMPARE(first.pixel(2, first.height() - 3), qRgb(255, 255, 255));
}

// --gl-contexts: a large still surface drawn on contexts of their own and merged is,
// pixel for pixel, the frame drawn here (frame box, axes and texts included).
void Unit1Test::largeSurfaceSharedAmongContextsKeepsThePicture() {
  QTemporaryDir dir;
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.LoadDataFile(WriteGridFolder(dir, "big", 601, -5, 5, 601, -5, 5)); // 22 batches
  QVERIFY(form.State.HasData());
  form.SetPlotKind(2);
  const QImage one = form.GrabFrame();
  QVERIFY(LitPixels(one) > 20000);
  form.SplitStillSurfaces(3);
  const QImage shared = form.GrabFrame();
  QCOMPARE(form.SharedSurfaceDraws(), std::uint64_t{1});
  QVERIFY(shared == one);
  form.SplitStillSurfaces(1);
  QVERIFY(form.GrabFrame() == one);
  QCOMPARE(form.SharedSurfaceDraws(), std::uint64_t{0}); // none kept
}

void Unit1Test::quantityCommandsMoveCheckAndRescale() {
  QTemporaryDir dir;
  CountingForm form;
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QVERIFY(form.State.HasData());
  const int frames = form.Frames;
  form.Psi21->trigger();
  QCOMPARE(Checked(form.Wywietlaj1), QStringList({"|Psi|^2"}));
  QVERIFY(form.State.ShowPsi2);
  QCOMPARE(form.State.Scale.ScaleFactor, 6.0 / form.State.Extremes.Psi2Max);
  form.Psi21->trigger(); // again: stays checked
  QCOMPARE(Checked(form.Wywietlaj1), QStringList({"|Psi|^2"}));
  QCOMPARE(form.Frames, frames); // shown at the next frame, not drawn by the command
  form.Psi1->trigger();
  QCOMPARE(Checked(form.Wywietlaj1), QStringList({"Psi"}));
  QVERIFY(!form.State.ShowPsi2);
}

void Unit1Test::paletteCommandRecoloursAndRenders() {
  QTemporaryDir dir;
  CountingForm form;
  form.Skalszaroci1->trigger(); // before any load: no error, check moves
  QCOMPARE(Checked(form.Paleta1), QStringList({QString::fromUtf8("Skal szarości")}));
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  const ColorRGB before = form.State.Cells[10][5].Color; // a middle value: grey, then a hue
  const int frames = form.Frames;
  form.N71->trigger();
  QCOMPARE(Checked(form.Paleta1), QStringList({"N7"}));
  QCOMPARE(form.State.PaletteKind, 2);
  QCOMPARE(form.Frames, frames + 1);
  QVERIFY(!(form.State.Cells[10][5].Color == before));
}

// Each listed palette's item chooses its kind and moves the one check there.
void Unit1Test::listedPalettesAndTheDecadeScaleFromTheMenu() {
  QTemporaryDir dir;
  CountingForm form;
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  const std::pair<QAction *, std::int16_t> items[] = {
      {form.viridis1, PaletteKinds::Viridis},   {form.cividis1, PaletteKinds::Cividis},
      {form.magma1, PaletteKinds::Magma},       {form.inferno1, PaletteKinds::Inferno},
      {form.rdbu1, PaletteKinds::BlueWhiteRed}, {form.twilight1, PaletteKinds::Twilight}};
  for (const auto &[item, kind] : items) {
    item->trigger();
    QCOMPARE(form.State.PaletteKind, kind);
    QCOMPARE(Checked(form.Paleta1), QStringList({item->text()}));
  }
  form.viridis1->trigger();
  const int frames = form.Frames;
  form.SkalaLogarytmiczna1->trigger();
  QVERIFY(form.State.ColorRange.Log);
  QVERIFY(form.SkalaLogarytmiczna1->isChecked());
  QVERIFY(form.State.Colors.Log && form.State.Colors.Active);
  QCOMPARE(form.Frames, frames + 1);
  form.SkalaLogarytmiczna1->trigger();
  QVERIFY(!form.State.ColorRange.Log);
  QVERIFY(!form.SkalaLogarytmiczna1->isChecked());
}

void Unit1Test::plotKindCommandMovesCheckOnly() {
  QTemporaryDir dir;
  CountingForm form;
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  const ColorRGB before = form.State.Cells[3][4].Color;
  const int frames = form.Frames;
  form.Impulsy1->trigger();
  QCOMPARE(Checked(form.Typ1), QStringList({"Impulsy"}));
  QCOMPARE(form.State.PlotKind, 3);
  QCOMPARE(form.Frames, frames);
  QVERIFY(form.State.Cells[3][4].Color == before);
}

void Unit1Test::loadDrawsThePlot() {
  QTemporaryDir dir;
  CountingForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("no OpenGL context on this display");
  QCOMPARE(LitPixels(form.GrabFrame()), 0);
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QCOMPARE(form.State.Grid->GetNx(), 21);
  QCOMPARE(form.State.Range.XFrom, -5.0); // the default window clipped to the grid
  QCOMPARE(form.State.Cells[10][10].Value, 1.0f);
  form.Powierzchnia1->trigger();
  QVERIFY(LitPixels(form.GrabFrame()) > 1000);
}

void Unit1Test::unreadableFileIsReported() {
  QTemporaryDir dir;
  TestPrompts prompts;
  CountingForm form(nullptr, &prompts);
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QVERIFY(prompts.Kinds.isEmpty());
  const QString missing = dir.filePath("no-such-file.dat");
  form.LoadDataFile(missing);
  QCOMPARE(prompts.Kinds, QStringList({"warning"}));
  QVERIFY(prompts.Texts[0].contains("no-such-file.dat"));
  QVERIFY(!form.State.Grid); // the old data were released first
  QVERIFY(!form.State.Cells.IsAllocated());
}

void Unit1Test::shortFileIsReportedAndKept() {
  QTemporaryDir dir;
  const QString path = dir.filePath("short.dat");
  {
    std::ofstream out(path.toStdString());
    out << "#\n# nx = 3, ny = 2, Lx = 1, Ly = 1\n1 2 3\n4 x 6\n";
  }
  TestPrompts prompts;
  CountingForm form(nullptr, &prompts);
  form.LoadDataFile(path);
  QCOMPARE(prompts.Kinds, QStringList({"warning"}));
  QVERIFY(prompts.Texts[0].contains("1")); // one point of six: "x" stops the reading
  QVERIFY(prompts.Texts[0].contains("6"));
  QVERIFY(form.State.HasData()); // what was read stays shown
  QCOMPARE(form.State.Cells[0][0].Value, 3.0f);
  QVERIFY(std::isnan(form.State.Cells[1][0].Value)); // not read: a hole, not a zero
}

void Unit1Test::missingGridShowsMessageThenDialog() {
  QTemporaryDir dir;
  const QString path = dir.filePath("nogrid.dat");
  {
    std::ofstream out(path.toStdString());
    out << "1 2 3\n4 5 6\n";
  }
  TestPrompts prompts;
  CountingForm form(nullptr, &prompts);
  form.LoadDataFile(path);
  QCOMPARE(
      prompts.Texts.value(0),
      QString::fromUtf8("Brak parametrow sieci w pliku nogrid.dat. Podaj parametry sieci lub plik "
                        "z parametrami sieci.\nZ kolumn x, y nie da się jej odczytać: x i y "
                        "zmieniają się naraz już między dwoma pierwszymi punktami (wiersz 2 "
                        "pliku), więc kolumny 1 i 2 nie są siatką."));
  QCOMPARE(prompts.Kinds, QStringList({"information", "OKRightDlg"}));
  QVERIFY(!form.State.Grid); // left without OK
}

// No grid line, no 2d-grid.par: the dialog comes with the grid that the file's x and
// y columns hold; OK takes it and the file loads whole, its coordinates agreeing.
void Unit1Test::missingGridDialogOffersTheFilesOwnGrid() {
  CountingForm form;
  QStringList boxes;
  QStringList boxKinds;
  ModalWatcher answer;
  answer.Answerer = [&](QDialog *modal) {
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
      boxKinds << box->text();
      box->done(QMessageBox::Ok);
    } else if (modal != nullptr && modal == form.OKRightDlg) {
      for (const QLineEdit *edit :
           {form.OKRightDlg->Edit5, form.OKRightDlg->Edit6, form.OKRightDlg->Edit7,
            form.OKRightDlg->Edit8, form.OKRightDlg->Edit9, form.OKRightDlg->Edit10})
        boxes << edit->text();
      form.OKRightDlg->OKBtn->click();
    }
  };
  form.LoadDataFile(QString(PSIVIEW_TEST_DATA "/real/no-grid/psi.dat"));
  answer.Stop();
  const QString pointFive = QLocale().toString(1.5);
  QCOMPARE(boxes, QStringList({"-2", "2", "9", "-" + pointFive, pointFive, "7"}));
  QCOMPARE(boxKinds.size(), 1); // the missing-grid message only: no load warning after OK
  QVERIFY(form.State.HasData());
  QCOMPARE(form.State.Grid->nx, 9);
  QCOMPARE(form.State.Grid->ny, 7);
}

void Unit1Test::badGridLineEndsInErrorBox() {
  QTemporaryDir dir;
  const QString path = dir.filePath("bad.dat");
  {
    std::ofstream out(path.toStdString());
    out << "#\n# nx = 10.5, ny = 4, Lx = 1, Ly = 1\n1 2 3\n";
  }
  CountingForm form; // the real boxes
  ModalWatcher watcher;
  form.RunCommand([&] { form.LoadDataFile(path); });
  QCOMPARE(watcher.Kinds, QStringList({"critical"}));
  QVERIFY(watcher.Texts[0].contains("10.5"));
  QVERIFY(!form.State.Grid);
}

// The large-grid question is a real Yes/No box under its name, No by default; it shows
// the plain arrow in the middle of the load's busy cursor.
void Unit1Test::largeGridQuestionIsARealBoxWithTheArrow() {
  QTemporaryDir dir;
  const QString path = dir.filePath("tiny.dat");
  std::ofstream(path.toStdString()) << "#\n# nx = 20000, ny = 20000, Lx = 1, Ly = 1\n1 2 3\n";
  CountingForm form;
  QStringList names;
  QString text;
  bool noByDefault = false;
  bool arrow = false;
  ModalWatcher answer;
  answer.Answerer = [&](QDialog *modal) {
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (box == nullptr)
      return;
    names << box->objectName();
    text = box->text();
    noByDefault = box->defaultButton() == box->button(QMessageBox::No);
    arrow = QGuiApplication::overrideCursor() == nullptr;
    box->button(QMessageBox::No)->click();
  };
  form.LoadDataFile(path);
  answer.Stop();
  QCOMPARE(names, QStringList({"LargeGridQuestion"}));
  QVERIFY2(text.endsWith(QString::fromUtf8("Czy mimo to przydzielić tę pamięć?")),
           qPrintable(text));
  QVERIFY(noByDefault);
  QVERIFY(arrow);
  QVERIFY(!form.State.Cells.IsAllocated()); // declined
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void Unit1Test::thinningQuestionDecidesTheLattice_data() {
  QTest::addColumn<bool>("yes");
  QTest::newRow("yes: every k-th point") << true;
  QTest::newRow("no: the whole grid") << false;
}

// Cells over the budget: the load asks, by name, whether to thin; the answer decides.
void Unit1Test::thinningQuestionDecidesTheLattice() {
  QFETCH(bool, yes);
  QTemporaryDir dir;
  TestPrompts prompts;
  prompts.Answers = {yes};
  CountingForm form(nullptr, &prompts);
  const std::size_t budget = 100 * sizeof(GridCell);
  form.State.CellBudget = budget;
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QCOMPARE(prompts.Names, QStringList({"ThinningQuestion"}));
  // A thinned load says so when it is done.
  QCOMPARE(prompts.Kinds,
           yes ? QStringList({"question", "information"}) : QStringList({"question"}));
  QVERIFY(prompts.Texts[0].contains("bump.dat"));
  QVERIFY(prompts.Answers.empty());
  QVERIFY(form.State.HasData());
  if (yes) {
    QVERIFY(prompts.Texts[1].contains(QString::fromUtf8("wczytano co 3. punkt")));
    QCOMPARE(form.State.LoadStep, 3);
    QVERIFY(form.State.Grid->GetNx() < 21);
    QVERIFY(std::size_t(form.State.Cells.Nx()) * form.State.Cells.Ny() * sizeof(GridCell) <=
            budget);
  } else {
    QCOMPARE(form.State.LoadStep, 1);
    QCOMPARE(form.State.Grid->GetNx(), 21);
  }
}

void Unit1Test::rightClickOpensMenuButDragDoesNot() {
  CountingForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QTest::mousePress(&form, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseRelease(&form, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
  QTRY_VERIFY(form.PopupMenu1->isVisible());
  form.PopupMenu1->hide();
  QTest::mousePress(&form, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
  QMouseEvent move(QEvent::MouseMove, QPointF(175, 25), form.mapToGlobal(QPointF(175, 25)),
                   Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &move);
  QTest::mouseRelease(&form, Qt::RightButton, Qt::NoModifier, QPoint(175, 25));
  QCoreApplication::processEvents(); // the release opens the menu at once, if at all
  QVERIFY(!form.PopupMenu1->isVisible());
  QCOMPARE(form.Camera.CameraX, 1.0f); // the drag shifted the scene instead
  QCOMPARE(form.Camera.CameraY, 1.0f);
}

void Unit1Test::escapeClosesAndReleases() {
  QTemporaryDir dir;
  CountingForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QTest::keyClick(&form, Qt::Key_Escape);
  QVERIFY(!form.isVisible());
  QVERIFY(!form.State.Grid);
  QVERIFY(!form.State.Cells.IsAllocated());
  QVERIFY(form.OKRightDlg == nullptr);
  QVERIFY(form.FormSettings == nullptr);
}

int main(int argc, char **argv) {
  return RunWindowTests<Unit1Test>(argc, argv);
}

#include "Unit1_guitest.moc"
