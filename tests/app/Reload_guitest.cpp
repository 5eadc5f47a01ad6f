// "Odśwież" (F5) on the main window: the file is read again with every setting and
// the camera kept; a reload that fails, is cancelled or stops at text it cannot read
// says why once and leaves cells and picture as they were; a file that now ends early
// is reported as a load reports it.
#include "AppTestFiles.h"
#include "TestPrompts.h"
#include "WindowTestMain.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "dialogs/settings.h"
#include "grid/LoadControl.h"

#include <cmath>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace psiview;

namespace {

// 21 x 11 points, five columns (x, y, Re, Im, |Psi|^2-like), header grid line,
// blank lines between rows; the third column is amplitude * (ix + 1).
std::string WaveText(double amplitude) {
  std::ostringstream out;
  out << "#! wave written by a test\n# nx = 21, ny = 11, Lx = 5, Ly = 2\n";
  for (int iy = 0; iy < 11; ++iy) {
    for (int ix = 0; ix < 21; ++ix) {
      const double x = -5 + 0.5 * ix, y = -2 + 0.4 * iy;
      out << x << ' ' << y << ' ' << amplitude * (ix + 1) << ' ' << amplitude * (iy - 5) << ' '
          << amplitude * std::exp(-(x * x + y * y) / 8) << '\n';
    }
    out << '\n';
  }
  return out.str();
}

void WriteWave(const QString &path, double amplitude) {
  std::ofstream(path.toStdString()) << WaveText(amplitude);
}

// The wave with `line` put in after its third row, as a writer caught half-way through
// rewriting it might leave it.
QString WaveWithLine(const std::string &line) {
  std::string text = WaveText(2.0);
  std::size_t at = 0;
  for (int row = 0; row < 3; ++row)
    at = text.find("\n\n", at) + 2;
  return QString::fromStdString(text.insert(at, line));
}

std::vector<GridCell> CellsOf(const TForm1 &form) {
  const CellArray &c = form.State.Cells;
  return std::vector<GridCell>(c.Data(), c.Data() + c.Size());
}

bool SameCells(const std::vector<GridCell> &a, const std::vector<GridCell> &b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(GridCell)) == 0;
}

void PressF5(TForm1 &form) {
  QTest::keyClick(&form, Qt::Key_F5);
}

} // namespace

class ReloadTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    form = std::make_unique<TForm1>(nullptr, &prompts);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    path = dir.filePath("wave.dat");
    WriteWave(path, 1.0);
  }
  void cleanup() {
    form.reset();
    // A box no case looked at is a fault, as it would have stopped a user.
    QVERIFY2(prompts.Kinds.isEmpty(), qPrintable(prompts.Texts.join(" | ")));
  }

  void disabledUntilAFileIsNamed() {
    QVERIFY(!form->Odswiez1->isEnabled());
    QCOMPARE(form->Odswiez1->shortcut(), QKeySequence(Qt::Key_F5));
    QSignalSpy reloaded(form.get(), &TForm1::DataReloaded);
    PressF5(*form); // nothing to read: nothing happens
    form->LoadDataFile(path);
    QVERIFY(form->Odswiez1->isEnabled());
    PressF5(*form);
    QCOMPARE(reloaded.count(), 1);
  }

  void keepsEverySettingAndTheCamera() {
    form->LoadDataFile(path);
    form->State.Column.SetValue(3);
    form->Psi21->trigger();
    form->N71->trigger();
    form->Powierzchnia1->trigger();
    form->State.Step = 2;
    form->FormSettings->TBSkala->setValue(form->FormSettings->TBSkala->value() + 3);
    const double scaleTarget = form->State.ScaleTarget;
    form->State.SetDisplayRange(-3, 4, -1, 1.5);
    form->Camera.CameraPhi = 33;
    form->Camera.CameraTheta = 12;
    form->Camera.CameraR = 14;
    form->Camera.CameraX = 0.5f;
    const CameraState camera = form->Camera;
    QSignalSpy reloaded(form.get(), &TForm1::DataReloaded);

    WriteWave(path, 2.0);
    PressF5(*form);

    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(form->State.Cells[4][0].Value, 10.0f); // column 3 of the new file
    QCOMPARE(form->State.Column.Value(), 3);
    QVERIFY(form->State.ShowPsi2);
    QCOMPARE(form->State.PaletteKind, 2);
    QCOMPARE(form->State.PlotKind, 2);
    QCOMPARE(form->State.Step, 2);
    QCOMPARE(form->State.ScaleTarget, scaleTarget);
    QVERIFY(scaleTarget != 6.0);
    QCOMPARE(form->State.Range.XFrom, -3.0);
    QCOMPARE(form->State.Range.XTo, 4.0);
    QCOMPARE(form->State.Range.YTo, 1.5);
    QCOMPARE(form->State.Extremes.PsiMax, 38.0); // 2 * (18 + 1): x = 4 is index 18
    QCOMPARE(form->Camera.CameraPhi, camera.CameraPhi);
    QCOMPARE(form->Camera.CameraTheta, camera.CameraTheta);
    QCOMPARE(form->Camera.CameraR, camera.CameraR);
    QCOMPARE(form->Camera.CameraX, camera.CameraX);
    QVERIFY(form->N71->isChecked() && form->Psi21->isChecked() && form->Powierzchnia1->isChecked());
  }

  // Each way the file can break: one message saying why, nothing of the plot lost.
  void failureKeepsCellsAndPicture_data() {
    QTest::addColumn<QString>("content"); // empty: the file is removed
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("cancel"); // the user cancels the read
    QTest::newRow("gone") << QString() << "wave.dat" << false;
    QTest::newRow("garbage") << "#! wave\n# nx = 21, ny = 11, Lx = 5, Ly = 2\nPsi nan\n"
                             << QString::fromUtf8("nie zawiera wartości") << false;
    QTest::newRow("bad grid line") << "#!\n# nx = 2x1, ny = 11, Lx = 5, Ly = 2\n1 2 3 4 5\n"
                                   << "2x1" << false;
    QTest::newRow("cancelled") << QString::fromStdString(WaveText(2.0))
                               << QString::fromUtf8("wczytywanie przerwano") << true;
    QTest::newRow("stopped by text")
        << WaveWithLine("1 2 x 4 5\n") << QString::fromUtf8("odczyt zatrzymał się w wierszu 69.")
        << false;
    QTest::newRow("value beyond float")
        << WaveWithLine("1 2 3 4 1e39\n")
        << QString::fromUtf8("w wierszu 69: liczba poza zakresem float") << false;
  }
  void failureKeepsCellsAndPicture() {
    QFETCH(QString, content);
    QFETCH(QString, says);
    QFETCH(bool, cancel);
    form->LoadDataFile(path);
    form->Powierzchnia1->trigger();
    form->PaletteCommand(3);
    const std::vector<GridCell> cells = CellsOf(*form);
    const QImage before = form->GrabFrame();
    QSignalSpy reloaded(form.get(), &TForm1::DataReloaded);
    if (content.isEmpty())
      std::filesystem::remove(path.toStdString());
    else
      std::ofstream(path.toStdString()) << content.toStdString();

    TestPrompts &watcher = prompts;
    watcher.Clear();
    const Form1State::ReadRunner runner = form->State.RunRead;
    if (cancel) // as "Anuluj" on the panel does, before the read has got anywhere
      form->State.RunRead = [](const std::string &, const Form1State::ValueRead &read) {
        LoadControl control;
        control.Cancel = true;
        return read(&control);
      };
    PressF5(*form);
    form->State.RunRead = runner;

    QCOMPARE(watcher.Kinds, QStringList({"critical"}));
    QVERIFY2(watcher.Texts[0].contains(says), qPrintable(watcher.Texts[0]));
    QVERIFY(watcher.Texts[0].contains(QString::fromUtf8("Pokazany wykres pozostaje bez zmian.")));
    QCOMPARE(reloaded.count(), 0);
    QVERIFY(form->State.HasData());
    QVERIFY(SameCells(CellsOf(*form), cells));
    if (form->HasContext()) {
      const QImage after = form->GrabFrame();
      QVERIFY(LitPixels(after) > 1000);
      QCOMPARE(after, before);
    }

    WriteWave(path, 3.0); // mended: the next F5 reads it
    PressF5(*form);
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(watcher.Kinds.size(), 1);
    watcher.Clear();
  }

  void shortFileIsReportedAsALoadReportsIt() {
    form->LoadDataFile(path);
    std::ofstream(path.toStdString()) << "#!\n# nx = 21, ny = 11, Lx = 5, Ly = 2\n-5 -2 7 0 0\n";
    TestPrompts &watcher = prompts;
    watcher.Clear();
    QSignalSpy reloaded(form.get(), &TForm1::DataReloaded);
    PressF5(*form);
    QCOMPARE(watcher.Kinds, QStringList({"warning"}));
    QVERIFY(watcher.Texts[0].startsWith("Wczytano 1 z 231 "));
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(form->State.Cells[0][0].Value, 0.0f); // column 5 of the one point
    QVERIFY(std::isnan(form->State.Cells[1][0].Value)); // not read: a hole
    watcher.Clear();
  }

private:
  QTemporaryDir dir;
  QString path;
  TestPrompts prompts; // before the window, which uses it
  std::unique_ptr<TForm1> form;
};

int main(int argc, char **argv) {
  return RunWindowTests<ReloadTest>(argc, argv);
}

#include "Reload_guitest.moc"
