// The progress panel of long reads: shown with the file's name and "Anuluj", the
// busy pointer meanwhile, other input held back, and Cancel (or Esc) ending the read
// as a short read ends -- a load keeps what was read and says so, a reload keeps the
// plot shown. A long colouring shows it too, without "Anuluj", and paints the bytes a
// plain colouring does.
#include "AppTestFiles.h"
#include "ModalWatcher.h"
#include "TestPrompts.h"
#include "WindowTestMain.h"
#include "app/LoadProgress.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "colormap/ColorCells.h"
#include "grid/LoadControl.h"
#include "grid/PsiError.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace psiview;

namespace {

// What the test saw while the read ran.
struct Seen {
  bool Panel = false;
  QString Caption, Button;
  bool BusyPointer = false;
  bool MenuOpened = false;
};

// Once the panel shows, notes what it shows, right-clicks the plot (the menu must
// not open while the cells are written) and runs `then`, all on the GUI thread.
void WhenPanelShows(TForm1 &form, Seen &seen, const std::function<void()> &then) {
  auto *poll = new QTimer(&form);
  QObject::connect(poll, &QTimer::timeout, &form, [&form, &seen, then, poll] {
    if (!form.Progress->isVisible())
      return;
    poll->stop();
    poll->deleteLater();
    seen.Panel = true;
    seen.Caption = form.Progress->Caption->text();
    seen.Button = form.Progress->CancelButton->text();
    const QCursor *cursor = QGuiApplication::overrideCursor();
    seen.BusyPointer = cursor != nullptr && cursor->shape() == Qt::BusyCursor;
    QTest::mouseClick(&form, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    seen.MenuOpened = form.PopupMenu1->isVisible();
    then();
  });
  poll->start(10);
}

// Makes every read of the form wait, on its worker thread, until it is cancelled,
// then run for real: a long read whose end the test decides. `act` runs on the GUI
// thread once the panel is up (delay 0), with `seen` filled in.
void HoldReadsUntilCancelled(TForm1 &form, Seen &seen, const std::function<void()> &act) {
  form.Progress->DelayMs = 0;
  form.State.RunRead = [&form, &seen, act](const std::string &file,
                                           const Form1State::ValueRead &read) {
    WhenPanelShows(form, seen, act);
    return form.Progress->Run(file, [read](LoadControl *control) {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!control->Cancel && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return read(control);
    });
  };
}

} // namespace

class LoadProgressTest : public QObject {
  Q_OBJECT
private slots:
  void cancelEndsTheLoadAsAShortRead();
  void escapeCancelsInsteadOfClosing();
  void cancelledReloadKeepsThePlotShown();
  void longColouringShowsThePanelWithoutCancel();
};

void LoadProgressTest::cancelEndsTheLoadAsAShortRead() {
  QTemporaryDir dir;
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  Seen seen;
  HoldReadsUntilCancelled(
      form, seen, [&form] { QTest::mouseClick(form.Progress->CancelButton, Qt::LeftButton); });
  ModalWatcher watcher;
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QVERIFY(seen.Panel);
  QCOMPARE(seen.Caption, QString::fromUtf8("Wczytywanie pliku bump.dat"));
  QCOMPARE(seen.Button, QString::fromUtf8("Anuluj"));
  QVERIFY(seen.BusyPointer);
  QVERIFY(!seen.MenuOpened);
  QCOMPARE(watcher.Kinds, QStringList({"warning"}));
  QCOMPARE(watcher.Texts[0], QString::fromUtf8("Wczytano 0 z 441 punktów siatki z pliku bump.dat; "
                                               "wczytywanie przerwano w wierszu 2."));
  // The load ended as a short one: grid and cells kept, drawn, the panel gone.
  QVERIFY(form.State.HasData());
  QVERIFY(!form.Progress->isVisible());
  QVERIFY(!form.Progress->Running());
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  QVERIFY(!form.GrabFrame().isNull());
}

void LoadProgressTest::escapeCancelsInsteadOfClosing() {
  QTemporaryDir dir;
  TestPrompts watcher;
  TForm1 form(nullptr, &watcher);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  Seen seen;
  HoldReadsUntilCancelled(form, seen, [&form] { QTest::keyClick(&form, Qt::Key_Escape); });
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QVERIFY(seen.Panel);
  QCOMPARE(watcher.Kinds, QStringList({"warning"}));
  QVERIFY(watcher.Texts[0].contains(QString::fromUtf8("wczytywanie przerwano")));
  QVERIFY(form.isVisible()); // Esc stopped the read, not the program
  QVERIFY(form.State.HasData());
}

void LoadProgressTest::cancelledReloadKeepsThePlotShown() {
  QTemporaryDir dir;
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.PaletteCommand(0);
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QVERIFY(form.State.HasData());
  const float centre = form.State.Cells[10][10].Value;
  QCOMPARE(centre, 1.0f);
  const int litBefore = LitPixels(form.GrabFrame());
  QVERIFY(litBefore > 0);

  Seen seen;
  HoldReadsUntilCancelled(form, seen, [&form] { form.Progress->CancelButton->click(); });
  bool refused = false;
  try {
    form.ReloadDataFile();
  } catch (const PsiError &e) {
    refused = true;
    QVERIFY(QString::fromUtf8(e.what()).contains(QString::fromUtf8("pozostaje bez zmian")));
  }
  QVERIFY(seen.Panel);
  QVERIFY(refused);
  // The plot shown was neither freed nor changed.
  QVERIFY(form.State.HasData());
  QCOMPARE(form.State.Cells[10][10].Value, centre);
  QCOMPARE(LitPixels(form.GrabFrame()), litBefore);
}

void LoadProgressTest::longColouringShowsThePanelWithoutCancel() {
  QTemporaryDir dir;
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.LoadDataFile(WriteBump(dir, "bump.dat"));
  QVERIFY(form.State.HasData());

  // Every colouring of the 21 x 21 grid counts as large, and waits on its worker until
  // the test has looked at the window: a slow one whose end the test decides.
  form.State.ColorWorkerCells = 1;
  form.Progress->DelayMs = 0;
  Seen seen;
  bool cancelShown = true, barShown = false;
  int litWhileColouring = -1;
  std::atomic<bool> looked{false};
  int runs = 0;
  const Form1State::ColorRunner windowRunner = form.State.RunColoring;
  QVERIFY(windowRunner);
  form.State.RunColoring = [&](const Form1State::ColorWork &work) {
    ++runs;
    WhenPanelShows(form, seen, [&] {
      cancelShown = form.Progress->CancelButton->isVisible();
      barShown = form.Progress->Bar->isVisible();
      QTest::keyClick(&form, Qt::Key_Escape);          // no Cancel here, and no quitting either
      litWhileColouring = LitPixels(form.GrabFrame()); // the cells are not drawn meanwhile
      looked = true;
    });
    windowRunner([&looked, work](ColorProgress *progress) {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!looked && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      work(progress);
    });
  };
  form.temp1->trigger();

  QCOMPARE(runs, 1);
  QVERIFY(seen.Panel);
  QCOMPARE(seen.Caption, QString::fromUtf8("Kolorowanie punktów siatki"));
  QVERIFY(!cancelShown);
  QVERIFY(barShown);
  QVERIFY(seen.BusyPointer);
  QVERIFY(!seen.MenuOpened);
  QCOMPARE(litWhileColouring, 0);
  QVERIFY(form.isVisible());
  QVERIFY(!form.Progress->isVisible());
  QVERIFY(!form.Progress->Running());
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  QCOMPARE(form.State.PaletteKind, std::int16_t{PaletteKinds::Temperature});

  // The colours are the plain loop's, byte for byte.
  const Form1State &state = form.State;
  CellArray plain = CellArray::Allocate(state.Cells.Nx(), state.Cells.Ny());
  for (std::size_t i = 0; i < plain.Size(); ++i)
    plain.Data()[i].Value = state.Cells.Data()[i].Value;
  ColorParams p;
  p.Window = state.Range.Index;
  p.Step = state.Step;
  p.ShowPsi2 = state.ShowPsi2;
  p.ScaleFactor = state.Scale.ScaleFactor;
  p.ZMin = state.Scale.ZMin;
  p.ZMax = state.Scale.ZMax;
  p.PaletteKind = state.PaletteKind;
  ColorCellsPlain(plain, p);
  int differ = 0;
  for (std::size_t i = 0; i < plain.Size(); ++i)
    differ += plain.Data()[i].Color == state.Cells.Data()[i].Color ? 0 : 1;
  QCOMPARE(differ, 0);
  QVERIFY(LitPixels(form.GrabFrame()) > 0);
}

int main(int argc, char **argv) {
  return RunWindowTests<LoadProgressTest>(argc, argv);
}

#include "LoadProgress_guitest.moc"
