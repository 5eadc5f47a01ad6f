// A complex value in the main window: the header's re/im columns offered once on
// load (default No), the "Wyświetlaj" quantities and the phase colours from the menu,
// the "Psi zespolone" window's columns and its OK reading the file again.
#include "TestPrompts.h"
#include "WindowTestMain.h"
#include "app/Unit1.h"
#include "dialogs/ComplexDialog.h"
#include "grid/ValueLoader.h"
#include "plot/PhaseColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>

using namespace psiview;

namespace {

// A vortex Psi = (x + i y) exp(-r^2/8) as a Gross-Pitaevskii code writes it: x y
// density re im under a "#!" line, the grid line and the columns' names.
QString WriteVortex(const QTemporaryDir &dir, const char *name, const char *names) {
  QString path = dir.filePath(name);
  std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "w");
  std::fprintf(f, "#!/usr/bin/gpe-solver\n# nx = 41, ny = 41, Lx = 6, Ly = 6\n# %s\n", names);
  for (int iy = 0; iy < 41; ++iy) {
    for (int ix = 0; ix < 41; ++ix) {
      const double x = -6 + 0.3 * ix, y = -6 + 0.3 * iy, g = std::exp(-(x * x + y * y) / 8);
      std::fprintf(f, "%.6f %.6f %.8e %.8e %.8e\n", x, y, g * g * (x * x + y * y), x * g, y * g);
    }
    std::fprintf(f, "\n");
  }
  std::fclose(f);
  return path;
}

struct Run {
  int Status = -1;
  QString Errors;
};

Run Batch(const QStringList &args) {
  QProcess process;
  process.start(QStringLiteral(PSIVIEW_BINARY_DIR "/app/psiview"), args);
  Run run;
  if (!process.waitForFinished(60000))
    return run;
  run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.Errors = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Pixels of the lower right quarter within 3 of the colour in every channel.
int PixelsNear(const QImage &image, const ColorRGB &c) {
  int count = 0;
  for (int y = image.height() / 2; y < image.height(); ++y)
    for (int x = image.width() / 2; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      count += std::abs(p.red() - c.R) <= 3 && std::abs(p.green() - c.G) <= 3 &&
               std::abs(p.blue() - c.B) <= 3;
    }
  return count;
}

QStringList Shown(const QMenu *menu, bool checkedOnly = false) {
  QStringList out;
  for (const QAction *a : menu->actions())
    if (a->isVisible() && (!checkedOnly || a->isChecked()))
      out << a->text();
  return out;
}

} // namespace

class ComplexGui : public QObject {
  Q_OBJECT
private slots:
  void init() {
    prompts.Clear();
    prompts.Answers.clear();
    form = std::make_unique<TForm1>(nullptr, &prompts);
  }
  void cleanup() { form.reset(); }

  void namedColumnsOfferedOnceDefaultNo() {
    const QString path = WriteVortex(dir, "named.dat", "x y density re im");
    form->LoadDataFile(path); // no answer queued: No
    QCOMPARE(prompts.Names, QStringList({"ComplexQuestion"}));
    QCOMPARE(prompts.Defaults, QList<bool>({false}));
    QVERIFY(prompts.Texts[0].contains("4 (re)") && prompts.Texts[0].contains("5 (im)"));
    QVERIFY(!form->State.IsComplex());
    QCOMPARE(Shown(form->Wywietlaj1), QStringList({"Psi", "|Psi|^2"}));
    form->LoadDataFile(path); // the same file again: not asked again
    QCOMPARE(prompts.Names.size(), 1);
    prompts.Answers = {true};
    form->LoadDataFile(WriteVortex(dir, "other.dat", "x y n Real Imag"));
    QCOMPARE(prompts.Names.size(), 2);
    QVERIFY(form->State.IsComplex());
    QCOMPARE(form->State.Column.Value(), 4);
    QCOMPARE(form->State.ImColumn, 5);
  }

  void unnamedColumnsAskNothing() {
    form->LoadDataFile(WriteVortex(dir, "plain.dat", "x y a b c"));
    QVERIFY(prompts.Names.isEmpty());
    QVERIFY(!form->State.IsComplex());
  }

  void quantitiesAndPhaseColoursFromTheMenu() {
    prompts.Answers = {true};
    form->LoadDataFile(WriteVortex(dir, "menu.dat", "x y density re im"));
    QVERIFY(form->State.IsComplex());
    QCOMPARE(Shown(form->Wywietlaj1),
             QStringList({"Re Psi", "Im Psi", "|Psi|", "|Psi|^2", "arg Psi"}));
    QCOMPARE(Shown(form->Wywietlaj1, true), QStringList({"|Psi|^2"}));
    form->ArgPsi1->trigger();
    QCOMPARE(Shown(form->Wywietlaj1, true), QStringList({"arg Psi"}));
    QCOMPARE(form->State.Shown, ComplexQuantity::Arg);
    QVERIFY(std::abs(form->State.Extremes.PsiMax - M_PI) < 1e-6);
    QCOMPARE(form->State.QuantityLabel(), std::string("arg Psi"));
    QVERIFY(form->KolorFaza1->isEnabled());
    QVERIFY(!form->Przyciemnij1->isEnabled());
    const ColorRGB before = form->State.Cells[30][20].Color;
    form->KolorFaza1->trigger();
    QVERIFY(form->State.PhaseColour && form->KolorFaza1->isChecked());
    QVERIFY(form->Przyciemnij1->isEnabled());
    QVERIFY(!(form->State.Cells[30][20].Color == before));
    form->Przyciemnij1->trigger();
    QVERIFY(form->State.PhaseDarken);
    QCOMPARE(form->State.Cells[20][20].Color, ColorRGB{}); // the core: Psi = 0, black
  }

  void dialogColumnsByNumberAndNameAndOkReadsAgain() {
    form->LoadDataFile(WriteVortex(dir, "dialog.dat", "x y density re im")); // offer: No
    QVERIFY(!form->State.IsComplex());
    TComplexDlg dlg(form->State, form.get());
    dlg.FormShow();
    QCOMPARE(dlg.CBRe->count(), 5);
    QCOMPARE(dlg.CBRe->itemText(3), QString("4: re"));
    QCOMPARE(dlg.CBIm->currentText(), QString("5: im")); // the header's own choice
    QVERIFY(!dlg.CBZespolone->isChecked());
    QVERIFY(!dlg.CBRe->isEnabled());
    dlg.CBZespolone->setChecked(true);
    QVERIFY(dlg.CBRe->isEnabled());
    dlg.CBIm->setCurrentIndex(2); // the density as the imaginary part, to see it read
    dlg.OKBtnClick();
    QVERIFY(dlg.NeedsReload());
    form->ReloadDataFile();
    QVERIFY(form->State.IsComplex());
    QCOMPARE(form->State.ImColumn, 3);
    CellArray density; // the third column read as a real value
    QVERIFY(LoadValues(form->State.DataFile, 3, 3, 5, 41, 41, density).Complete());
    for (std::size_t k = 0; k < density.Size(); ++k)
      QCOMPARE(form->State.Cells.Im()[k], density.Data()[k].Value);
    // The window's Cancel changes nothing; unchecked with OK reads a real value again.
    dlg.FormShow();
    QVERIFY(dlg.CBZespolone->isChecked());
    QCOMPARE(dlg.CBIm->currentIndex(), 2);
    dlg.CBZespolone->setChecked(false);
    dlg.OKBtnClick();
    QVERIFY(dlg.NeedsReload());
    form->ReloadDataFile();
    QVERIFY(!form->State.IsComplex());
  }

  // Batch mode reads a complex value only when told, and then draws the phase bar.
  void batchPictureWithThePhaseBar() {
    const QString data = WriteVortex(dir, "batch.dat", "x y density re im");
    const QString out = dir.filePath("vortex.png");
    const Run run = Batch({"--snapshot", out, "--size", "600x420", "--plot", "2", "--complex", "re",
                           "im", "--phase-colour", "--darken", data});
    QVERIFY2(run.Status == 0, qPrintable(run.Errors));
    const QImage picture(out);
    QCOMPARE(picture.size(), QSize(600, 420));
    for (const double phase : {-M_PI / 2, 0.0, M_PI / 2, M_PI})
      QVERIFY2(PixelsNear(picture, PhaseWheelColor(phase)) >= 2,
               qPrintable(QString::number(phase)));
    const Run plain = Batch({"--snapshot", out, "--size", "600x420", "--phase-colour", data});
    QCOMPARE(plain.Status, 2); // no complex value without --complex
    const Run unknown =
        Batch({"--snapshot", out, "--complex", "re", "imag", data}); // the header says im
    QCOMPARE(unknown.Status, 1);
    QVERIFY2(unknown.Errors.contains("imag"), qPrintable(unknown.Errors));
  }

private:
  QTemporaryDir dir;
  TestPrompts prompts; // declared before the window, which uses it
  std::unique_ptr<TForm1> form;
};

int main(int argc, char **argv) {
  return RunWindowTests<ComplexGui>(argc, argv);
}

#include "Complex_guitest.moc"
