// Batch snapshots through the real executable of files as other programs write them:
// the exit status and the one line said for each, and the picture of a y-fastest file
// equal to that of its x-fastest twin.
#include "WindowTestMain.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The macro is a string literal joined to the path at compile time, so the test runs the
// executable of its own build tree; that has to be built first.
const QString kProgram = QStringLiteral(PSIVIEW_BINARY_DIR "/app/psiview");

QString Real(const char *name) {
  return QString::fromUtf8(PSIVIEW_TEST_DATA "/real/") + QString::fromUtf8(name);
}

// Status holds the program's exit code, -1 if it did not start or end in time, or -2 if it
// crashed. The negative values match no status expected in the table.
struct Run {
  int Status = -1;
  QString Errors;
};

Run Psiview(const QStringList &args) {
  QProcess process;
  process.start(kProgram, args);
  Run run;
  // False on a failed start as well as after 60 s. The early return leaves Status at -1, and the
  // destructor of QProcess kills a child still running.
  if (!process.waitForFinished(60000))
    return run;
  run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.Errors = QString::fromUtf8(process.readAllStandardError());
  return run;
}

} // namespace

class SnapshotFilesTest : public QObject {
  Q_OBJECT
private slots:
  void eachShapeGivesAPicture_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says"); // part of standard error; empty: nothing at all
    QTest::newRow("plumed periodic") << QStringList{Real("plumed-periodic/fes.dat")} << 0 << "";
    QTest::newRow("plumed by column name")
        << QStringList{"--column", "file.free", Real("plumed-nonperiodic/fes.dat")} << 0 << "";
    QTest::newRow("unknown column name")
        << QStringList{"--column", "free", Real("plumed-nonperiodic/fes.dat")} << 1
        << "--column free: plik fes.dat nie ma kolumny o tej nazwie; kolumny: d1, d2, "
           "file.free, der_d1, der_d2";
    // Its real and imag columns are not offered as one value: batch mode asks nobody.
    QTest::newRow("gpe inferred")
        << QStringList{"--column", "density", Real("gpe/psi.dat")} << 0
        << "psiview: Siatkę pliku psi.dat odczytano z jego kolumn x, y: nx = 9";
    // A note on standard error does not make the run fail: status stays 0 for files read in
    // another order or with an inferred grid.
    QTest::newRow("y fastest on a header grid")
        << QStringList{Real("same-data/y-fastest.dat")} << 0
        << "najszybciej zmienia się y, nie x: wczytano go w tej kolejności";
    QTest::newRow("y fastest inferred")
        << QStringList{Real("y-fastest-nogrid/psi.dat")} << 0 << "Najszybciej zmienia się w nim y";
    QTest::newRow("matrix") << QStringList{"--matrix", Real("matrix/psi.mat")} << 0 << "";
    QTest::newRow("matrix without --matrix")
        << QStringList{Real("matrix/psi.mat")} << 1 << "Brak parametrow sieci w pliku psi.mat";
    QTest::newRow("wide grid given")
        << QStringList{"--grid", "11", "0", "62.83", "6", "0", "31.4159", Real("wide-grid/psi.dat")}
        << 0 << "";
    QTest::newRow("wide grid inferred")
        << QStringList{Real("wide-grid/psi.dat")} << 0 << "x od 0 do 62.83";
    // The file has 6 rows in y, 31.4159 / 5 = 6.28318 apart, so y = 18.8495 is its row 3 counted
    // from 0. With ny = 5 the step is 31.4159 / 4 = 7.85398, and that y falls between rows 2 and 3
    // of the given grid.
    QTest::newRow("given grid too short for the file")
        << QStringList{"--grid", "11", "0", "62.83", "5", "0", "31.4159", Real("wide-grid/psi.dat")}
        << 1 << "w wierszu 35 pliku y = 18.8495, a według siatki (y od 0 do 31.4159, ny = 5)";
    QTest::newRow("ragged") << QStringList{Real("ragged/psi.dat")} << 1
                            << "Z kolumn x, y nie da się jej odczytać: nierówne wiersze od "
                               "wiersza 9 pliku";
    QTest::newRow("re im abs") << QStringList{Real("re-im-abs/psi.dat")} << 0 << "";
    // XMIN and XMAX are both 1 here. An option that is wrong in itself ends with status 2, while
    // data that does not fit ends with 1.
    QTest::newRow("bad grid option")
        << QStringList{"--grid", "11", "1", "1", "6", "0", "1", Real("wide-grid/psi.dat")} << 2
        << "--grid: XMIN i XMAX muszą się różnić";
  }
  void eachShapeGivesAPicture() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    // The folder is new for each row of the table, so a picture found below can only come from
    // this run.
    const Run run = Psiview(QStringList{"--snapshot", out} + args);
    QCOMPARE(run.Status, status);
    if (says.isEmpty())
      QCOMPARE(run.Errors, QString());
    else
      QVERIFY2(run.Errors.contains(says), qPrintable(run.Errors));
    if (run.Errors.count('\n') > 0)
      QVERIFY2(run.Errors.endsWith('\n'), qPrintable(run.Errors));
    // A picture whenever the data could be placed on a grid.
    const bool placed = status == 0 || says.contains("według siatki");
    // Rows with status 1 differ: a file that contradicts the given grid is still drawn, but an
    // unknown column, a ragged file or a missing grid gives no picture. QImage is null for a file
    // that does not exist, so both outcomes are checked.
    QCOMPARE(!QImage(out).isNull(), placed);
  }

  void yFastestPictureEqualsTheXFastestOne() {
    QTemporaryDir dir;
    const QString x = dir.filePath("x.png"), y = dir.filePath("y.png");
    for (const auto &[out, file] :
         {std::pair{x, "same-data/x-fastest.dat"}, std::pair{y, "same-data/y-fastest.dat"}}) {
      // Without the title, which names the file.
      const Run run =
          Psiview({"--snapshot", out, "--no-axes", "--plot", "2", "--palette", "1", Real(file)});
      QCOMPARE(run.Status, 0);
    }
    const QImage a(x), b(y);
    // Two null images compare equal, so without this check two missing pictures would pass.
    QVERIFY(!a.isNull());
    QCOMPARE(a.size(), b.size());
    QVERIFY(a == b);
    // Not an empty picture both: the surface was drawn.
    int lit = 0;
    // The mask drops the alpha byte, which would otherwise make an opaque black pixel count as
    // lit.
    for (int py = 0; py < a.height(); ++py)
      for (int px = 0; px < a.width(); ++px)
        lit += (a.pixel(px, py) & 0xFFFFFF) != 0 ? 1 : 0;
    // More than a twentieth of the pixels: at the standard 673 x 470 that is over 316310 / 20 =
    // 15815.
    QVERIFY(lit > a.width() * a.height() / 20);
  }
};

int main(int argc, char **argv) {
  return RunWindowTests<SnapshotFilesTest>(argc, argv);
}

#include "SnapshotFiles_guitest.moc"
