// The bad-file corpus through the main window's own load command: every file ends in
// the box the user must see (error, partial load, missing grid), every plot kind
// still draws, and a good file loaded afterwards is drawn.
#include "AppTestFiles.h"
#include "TestPrompts.h"
#include "WindowTestMain.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <fstream>
#include <sys/stat.h>

using namespace psiview;

namespace {

QString Bad(const char *name) {
  return QString(PSIVIEW_TEST_DATA "/bad/") + name;
}

QString Real(const char *name) {
  return QString(PSIVIEW_TEST_DATA "/real/") + name;
}

} // namespace

class BadFilesGui : public QObject {
  Q_OBJECT
private slots:
  void init() {
    form = std::make_unique<TForm1>(nullptr, &prompts);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    emptyLit = LitPixels(form->GrabFrame());
  }
  void cleanup() {
    form.reset();
    prompts.Clear();
  }

  void eachFileShowsItsBoxAndStillDraws_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("box"); // the first box the user sees; empty: none
    QTest::newRow("empty") << Bad("empty.dat") << "information";
    QTest::newRow("only-hash-lf") << Bad("only-hash-lf.dat") << "warning";
    QTest::newRow("only-hash-nolf") << Bad("only-hash-nolf.dat") << "warning";
    QTest::newRow("binary") << Bad("binary.dat") << "information";
    QTest::newRow("nul-bytes") << Bad("nul-bytes.dat") << "warning";
    QTest::newRow("cr-only") << Bad("cr-only.dat") << "information";
    QTest::newRow("cr-only-grid") << Bad("cr-only-grid.dat") << "";
    QTest::newRow("nan-inf") << Bad("nan-inf.dat") << "information"; // 3 points without value
    QTest::newRow("overflow") << Bad("overflow.dat") << "warning";
    QTest::newRow("grid-0x0") << Bad("grid-0x0.dat") << "";
    QTest::newRow("grid-1x1") << Bad("grid-1x1.dat") << "";
    QTest::newRow("grid-huge") << Bad("grid-huge.dat") << "critical";
    QTest::newRow("grid-11-digits") << Bad("grid-11-digits.dat") << "critical";
    QTest::newRow("grid-few-numbers") << Bad("grid-few-numbers.dat") << "critical";
    QTest::newRow("grid-zero-width") << Bad("grid-zero-width.dat") << "critical";
    QTest::newRow("grid-dim1") << Bad("grid-dim1.dat") << "";
    QTest::newRow("short") << Bad("short.dat") << "warning";
    QTest::newRow("par-six") << Bad("par-six/data.dat") << "critical";
    QTest::newRow("par-word") << Bad("par-word/data.dat") << "critical";
    QTest::newRow("par-negative") << Bad("par-negative/data.dat") << "";
    QTest::newRow("par-huge") << Bad("par-huge/data.dat") << "critical";
    QTest::newRow("missing") << Bad("no-such-file.dat") << "warning";
    // Refused at once, not waited on: a FIFO without a writer, an endless device.
    const QString fifo = dir.filePath("pipe.dat");
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QTest::newRow("fifo") << fifo << "critical";
    const QString zero = dir.filePath("zero.dat");
    QVERIFY(QFile::link("/dev/zero", zero));
    QTest::newRow("link-to-dev-zero") << zero << "critical";
    // 20000 x 20000 points claimed by a few bytes: asked first, the answer is no.
    const QString tiny = dir.filePath("tiny.dat");
    std::ofstream(tiny.toStdString()) << "#\n# nx = 20000, ny = 20000, Lx = 1, Ly = 1\n1 2 3\n";
    QTest::newRow("tiny-file-huge-grid") << tiny << "question";
    // Real programs' files: holes are a note, coordinates off the grid a warning.
    QTest::newRow("fes-holes") << Real("fes-holes/fes.dat") << "information";
    QTest::newRow("blank-after-header") << Real("blank-after-header.dat") << "";
    QTest::newRow("nx-off-by-one") << Real("nx-off-by-one/psi.dat") << "warning";
    // y fastest: first the question whether to read it in its own order.
    QTest::newRow("y-fastest") << Real("y-fastest.dat") << "question";
  }

  void eachFileShowsItsBoxAndStillDraws() {
    QFETCH(QString, file);
    QFETCH(QString, box);
    prompts.Clear();
    // As the menu command runs it: an error leaving the load goes to the error box.
    form->RunCommand([&] { form->LoadDataFile(file); });
    if (box.isEmpty()) {
      QVERIFY2(prompts.Kinds.isEmpty(), qPrintable(prompts.Kinds.join(",")));
    } else {
      QVERIFY(!prompts.Kinds.isEmpty());
      QCOMPARE(prompts.Kinds.first(), box);
      QVERIFY(!prompts.Texts.first().isEmpty());
    }
    const Form1State &s = form->State;
    if (s.Cells.IsAllocated()) {
      QVERIFY(s.Grid != nullptr);
      QCOMPARE(s.Cells.Nx(), std::max(s.Grid->nx, 0));
      QCOMPARE(s.Cells.Ny(), std::max(s.Grid->ny, 0));
    }
    // Whatever the load left, every plot kind and the colour bar draw from it.
    form->PaletteCommand(0);
    for (std::int16_t kind = 0; kind < 4; ++kind) {
      form->SetPlotKind(kind);
      QVERIFY(!form->GrabFrame().isNull());
    }

    form->SetPlotKind(2);
    prompts.Clear();
    form->RunCommand([&] { form->LoadDataFile(WriteBump(dir)); });
    QVERIFY2(prompts.Kinds.isEmpty(), qPrintable(prompts.Texts.join(" | ")));
    QVERIFY(form->State.HasData());
    const QImage frame = form->GrabFrame();
    QVERIFY2(LitPixels(frame) > emptyLit + 1000, qPrintable(QString::number(LitPixels(frame))));
  }

private:
  QTemporaryDir dir;
  TestPrompts prompts; // declared before the window, which uses it
  std::unique_ptr<TForm1> form;
  int emptyLit = 0; // lit pixels of the window before any load
};

int main(int argc, char **argv) {
  return RunWindowTests<BadFilesGui>(argc, argv);
}

#include "BadFiles_guitest.moc"
