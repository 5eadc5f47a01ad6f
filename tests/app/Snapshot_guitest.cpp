// Batch snapshots through the real executable, and the menu's picture saving.
#include "AppTestFiles.h"
#include "ModalWatcher.h"
#include "WindowTestMain.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "grid/PsiError.h"
#include "tests/support/GlRequirement.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <fstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace psiview;

namespace {

// Most cases run this executable as a child process, so they see what a user at a shell would:
// exit status, standard error and the file left behind.
const QString kProgram = QStringLiteral(PSIVIEW_BINARY_DIR "/app/psiview");
const QString kExample = QStringLiteral(PSIVIEW_SOURCE_DIR "/examples/oscillator-header.dat");

// Status stays -1 when the program did not start or end in time and is -2 after a crash, so a
// check for an exact 0 or 1 also rules out both.
struct Run {
  int Status = -1;
  QString Errors;
};

// The environment and the program can be replaced: the display cases change variables, and the
// file limit case goes through a shell.
Run Psiview(const QStringList &args,
            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
            const QString &program = kProgram) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  Run run;
  // A child that hangs costs 60 s and returns the default Run; QProcess kills it when it goes out
  // of scope.
  if (!process.waitForFinished(60000))
    return run;
  run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.Errors = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Mean grey level of a horizontal run of pixels.
double Level(const QImage &image, int x0, int x1, int y) {
  // The run is half open, x0 up to but not including x1, and must not be empty because the sum is
  // divided by its length.
  double sum = 0;
  for (int x = x0; x < x1; ++x)
    sum += qGray(image.pixel(x, y));
  return sum / (x1 - x0);
}

// The row of the colour bar: the lowest rows of the lower right that hold light pixels
// all along the bar's length.
int BarRow(const QImage &image) {
  // At a width of 673 these are columns 448 to 604, 157 in all, so a row needs more than 157 * 9 /
  // 10 = 141 lit pixels to qualify.
  const int x0 = image.width() * 2 / 3, x1 = image.width() * 9 / 10;
  // The scan goes up from the bottom and stops at half height, so a row found is always above 0
  // and the callers can test for that.
  for (int y = image.height() - 1; y > image.height() / 2; --y) {
    int lit = 0;
    for (int x = x0; x < x1; ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0)
        ++lit;
    // Being lit is not enough, since a row of the surface could be that too. The last five pixels
    // must also be more than 100 grey levels brighter than the first five, as on a scale running
    // from dark to light.
    if (lit > (x1 - x0) * 9 / 10 && Level(image, x1 - 5, x1, y) > Level(image, x0, x0 + 5, y) + 100)
      return y;
  }
  return -1;
}

// Types the name into Qt's own file dialog (selectFile can race with the dialog's
// folder listing) and accepts it.
void ChooseInDialog(QFileDialog *dialog, const QString &path) {
  // The line edit is found by the object name it has inside Qt's own dialog; a native dialog of
  // the platform has no such child, and the check below would fail.
  auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
  QVERIFY(name != nullptr);
  name->setText(path);
  // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so the
  // file dialog's own version still runs and takes up the typed name.
  static_cast<QDialog *>(dialog)->accept();
}

} // namespace

// The two menu cases open a window in this process and the others start the real program. Whatever
// a case changes in this process, such as signal handlers or limits, must be put back before it
// ends, because the next ones run in the same process.
class SnapshotTest : public QObject {
  Q_OBJECT
private slots:
  void writesPictureOfRequestedSize();
  void colourBarOnlyForRealPalettes();
  void plotKindChangesPicture();
  void badCommandLinesFail();
  void unreadableAndShortFilesFail();
  void missingGridFailsWithMessage();
  void missingValuesAreNotedNotFailed();
  void coordinatesOffTheGridFail();
  void noDisplayIsSaidClearly();
  void fittedSnapshotsFillThePictureWithAMargin();
  void colourBarStaysWithAFarCamera();
  void emptyDisplayWindowFails();
  void toolkitThatCannotStartExitsWithoutAbort();
  void menuSavesTheFrameShown();
  void pictureFormatFollowsTheName();
  void failedWritesLeaveNoPicture();
  void menuSaveOnAFullDiskSaysSo();
  void tinyFileClaimingAHugeGridNeedsForce();
};

// Runs psiview under a file size limit, as a full disk would stop its writes (the
// limit's signal ignored, so writes fail with an error instead).
Run PsiviewWithFileLimit(const QStringList &args, int kilobytes) {
  // Single quotes keep the shell from reading spaces or other characters in the paths; an argument
  // that itself holds a single quote cannot be passed this way.
  QStringList quoted;
  for (const QString &a : args)
    quoted << "'" + a + "'";
  // An ignored signal stays ignored across exec, and exec puts psiview in the shell's place, so
  // the status seen is its own. In bash ulimit -f counts units of 1024 bytes, so 8 allows files of
  // 8192 bytes. The last arg() call fills both places in one pass, which keeps a percent sign in a
  // path from being taken for a marker.
  return Psiview({"-c", QString("trap '' XFSZ; ulimit -f %1; exec '%2' %3")
                            .arg(kilobytes)
                            .arg(kProgram, quoted.join(' '))},
                 QProcessEnvironment::systemEnvironment(), "/bin/bash");
}

void SnapshotTest::pictureFormatFollowsTheName() {
  QTemporaryDir dir;
  // The first bytes of the file show which format was really written, whatever the name says. The
  // upper case extension checks that case does not matter.
  const QList<QPair<QString, QByteArray>> formats = {
      {"a.png", "\x89PNG"}, {"a.jpg", "\xFF\xD8\xFF"}, {"a.JPEG", "\xFF\xD8\xFF"}, {"a.bmp", "BM"}};
  for (const auto &[name, magic] : formats) {
    QCOMPARE(Psiview({"--snapshot", dir.filePath(name), kExample}).Status, 0);
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.read(magic.size()) == magic, qPrintable(name));
  }
  // An unknown extension is an error, not a reason to fall back on another format, and it must
  // leave no file under that name.
  const Run unknown = Psiview({"--snapshot", dir.filePath("a.xyz"), kExample});
  QCOMPARE(unknown.Status, 1);
  QVERIFY2(unknown.Errors.contains("nieznany format „xyz”"), qPrintable(unknown.Errors));
  QVERIFY(!QFile::exists(dir.filePath("a.xyz")));
}

void SnapshotTest::failedWritesLeaveNoPicture() {
  QTemporaryDir dir;
  // An old picture stays as it was when the new one cannot be written whole.
  const QString out = dir.filePath("big.png");
  // This run has no limit and leaves the old picture; its bytes are kept to compare after the
  // failed run.
  QCOMPARE(Psiview({"--snapshot", out, "--size", "64x64", kExample}).Status, 0);
  const QByteArray old = [&] {
    QFile f(out);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // The larger size matters: the new file must need more than 8192 bytes, or the limit would never
  // be met and the run would succeed.
  const Run limited = PsiviewWithFileLimit({"--snapshot", out, "--size", "2000x2000", kExample}, 8);
  QCOMPARE(limited.Status, 1);
  QVERIFY2(limited.Errors.contains("Nie udało się zapisać obrazu do pliku " + out),
           qPrintable(limited.Errors));
  QFile f(out);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), old);
  // Hidden files are listed too, so that a temporary file left next to the target would show up.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.png"});

  // A really full disk, where a tiny tmpfs can be mounted (as root): the same.
  const QString tiny = dir.filePath("tiny-fs");
  QVERIFY(QDir(dir.path()).mkdir("tiny-fs"));
  // Mounting needs privileges, so for an ordinary user this part is passed over and the limit
  // above stands for the full disk.
  if (::mount("tmpfs", tiny.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") == 0) {
    const Run full = Psiview({"--snapshot", tiny + "/full.png", "--size", "2000x2000", kExample});
    // Listed before the unmount, after which the folder would look empty in any case. The checks
    // wait until after it, because a failed one returns at once and would leave the file system
    // mounted.
    const QStringList left = QDir(tiny).entryList(QDir::Files | QDir::Hidden);
    ::umount(tiny.toLocal8Bit().constData());
    QCOMPARE(full.Status, 1);
    QVERIFY2(full.Errors.contains("zapis się nie powiódł"), qPrintable(full.Errors));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
  }

  // Targets that are no regular files: a device, a folder, a FIFO.
  QVERIFY(QDir(dir.path()).mkdir("folder.png"));
  // Nobody reads from this FIFO, so a program that simply opened it for writing would block until
  // the 60 s run out and Status would be -1.
  QCOMPARE(::mkfifo(dir.filePath("fifo.png").toLocal8Bit().constData(), 0600), 0);
  for (const QString &target :
       {QString("/dev/full"), dir.filePath("folder.png"), dir.filePath("fifo.png")}) {
    const Run run = Psiview({"--snapshot", target, kExample});
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Errors.contains("nie jest zwykłym plikiem"), qPrintable(run.Errors));
  }
  // A picture written elsewhere and renamed into place would have turned the FIFO into a regular
  // file.
  QVERIFY(QFileInfo(dir.filePath("fifo.png")).isFile() == false);
}

void SnapshotTest::menuSaveOnAFullDiskSaysSo() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("no OpenGL context on this display");
  form.LoadDataFile(kExample);
  QTemporaryDir dir;
  const QString out = dir.filePath("p.png");
  // This process's own writes limited, as on a full disk.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
  rlimit small = old;
  // Only the soft limit is lowered; the hard one stays, so the process may raise it again without
  // privileges.
  small.rlim_cur = 256;
  QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
  // The message is carried out of the handler and checked only once the limit and the signal are
  // restored, as a failed check returns from the case at once.
  std::string error;
  try {
    form.SavePicture(out);
  } catch (const PsiError &e) {
    error = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  // Position 0 means the message has to begin with this text, not just contain it.
  QVERIFY2(error.find("Nie udało się zapisać obrazu do pliku " + out.toStdString()) == 0,
           ("got: " + error).c_str());
  QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  form.SavePicture(out); // without the limit it works
  QVERIFY(!QImage(out).isNull());
  // Shows that the limit was a real obstacle: the whole picture takes more than the 256 bytes
  // allowed before.
  QVERIFY(QFileInfo(out).size() > static_cast<qint64>(small.rlim_cur));
}

void SnapshotTest::tinyFileClaimingAHugeGridNeedsForce() {
  QTemporaryDir dir;
  // 11200 x 11200 cells take just over 1 GB; the display window keeps the drawing small.
  const QString tiny = dir.filePath("tiny.dat");
  // The header claims 11200 * 11200 = 125440000 points and a single data line follows, so the
  // claim rests on the header alone.
  std::ofstream(tiny.toStdString()) << "#\n# nx = 11200, ny = 11200, Lx = 1, Ly = 1\n1 2 3\n";
  const QStringList args = {
      "--snapshot", dir.filePath("t.png"), "--range", "0", "0.001", "0", "0.001", tiny};
  // Without --force the program names the grid's size and the option that would allow it, and
  // writes no picture.
  const Run refused = Psiview(args);
  QCOMPARE(refused.Status, 1);
  QVERIFY2(refused.Errors.contains("siatka 11200 x 11200") && refused.Errors.contains("--force"),
           qPrintable(refused.Errors));
  QVERIFY(!QFile::exists(dir.filePath("t.png")));
  // The same arguments with --force in front: the short file still gives status 1, but now a
  // picture is written from the one point read.
  const Run forced = Psiview(QStringList{"--force"} + args);
  QCOMPARE(forced.Status, 1); // loaded: only one point of the grid is there
  QVERIFY2(forced.Errors.contains("Wczytano 1 z 125440000 punktów"), qPrintable(forced.Errors));
  QVERIFY(QFile::exists(dir.filePath("t.png")));
}

void SnapshotTest::writesPictureOfRequestedSize() {
  QTemporaryDir dir;
  const QString out = dir.filePath("a.png");
  const Run run = Psiview({"--snapshot", out, "--size", "320x200", kExample});
  QCOMPARE(run.Status, 0);
  QCOMPARE(QImage(out).size(), QSize(320, 200));
  const QString standard = dir.filePath("b.png");
  QCOMPARE(Psiview({"--snapshot", standard, kExample}).Status, 0);
  // The size used when --size is not given; the figures in the other cases that leave it out
  // depend on it.
  QCOMPARE(QImage(standard).size(), QSize(673, 470));
}

void SnapshotTest::colourBarOnlyForRealPalettes() {
  QTemporaryDir dir;
  const QString grey = dir.filePath("grey.png"), uniform = dir.filePath("uniform.png");
  // Tilted away so that the plot does not cover the bar's corner.
  QCOMPARE(Psiview({"--snapshot", grey, "--palette", "0", "--theta", "-80", kExample}).Status, 0);
  QCOMPARE(Psiview({"--snapshot", uniform, "--palette", "5", "--theta", "-80", kExample}).Status,
           0);
  // The same view with two palettes, so the bar is the difference looked for: a row is found for
  // palette 0 and -1 comes back for palette 5.
  QVERIFY(BarRow(QImage(grey)) > 0);
  QCOMPARE(BarRow(QImage(uniform)), -1);
}

void SnapshotTest::plotKindChangesPicture() {
  QTemporaryDir dir;
  const QString points = dir.filePath("p.png"), surface = dir.filePath("s.png");
  // Both runs share the angle and the data, so only the plot kind can make the pictures differ.
  QCOMPARE(Psiview({"--snapshot", points, "--plot", "0", "--theta", "-60", kExample}).Status, 0);
  QCOMPARE(Psiview({"--snapshot", surface, "--plot", "2", "--theta", "-60", kExample}).Status, 0);
  QVERIFY(QImage(points) != QImage(surface));
}

void SnapshotTest::badCommandLinesFail() {
  QTemporaryDir dir;
  const QString out = dir.filePath("x.png");
  // In turn: a palette number that is not accepted, a size that is not a number pair, an unknown
  // option and no data file.
  const QList<QStringList> bad = {{"--snapshot", out, "--palette", "12", kExample},
                                  {"--snapshot", out, "--size", "big", kExample},
                                  {"--snapshot", out, "--nonsense", kExample},
                                  {"--snapshot", out}};
  for (const QStringList &args : bad) {
    const Run run = Psiview(args);
    QVERIFY2(run.Status != 0, qPrintable(args.join(' ')));
    QVERIFY2(run.Errors.startsWith("psiview: "), qPrintable(run.Errors));
    // One line exactly, so that a usage text or toolkit messages after the error would be noticed.
    QCOMPARE(run.Errors.count('\n'), 1);
  }
  QVERIFY(!QFile::exists(out));
  const Run help = Psiview({"--help"});
  QCOMPARE(help.Status, 0);
}

void SnapshotTest::unreadableAndShortFilesFail() {
  QTemporaryDir dir;
  const QString out = dir.filePath("x.png");
  const Run missing = Psiview({"--snapshot", out, dir.filePath("none.dat")});
  QVERIFY(missing.Status != 0);
  QVERIFY(missing.Errors.contains("none.dat"));
  // Also clears the way for the second half, which uses the same name: a picture found there must
  // come from the short file.
  QVERIFY(!QFile::exists(out));

  const QString shortFile = dir.filePath("short.dat");
  {
    std::ofstream f(shortFile.toStdString());
    // The header promises 4 * 4 = 16 points and three follow; the message has to give both
    // numbers.
    f << "#\n# nx = 4, ny = 4, Lx = 1, Ly = 1\n1\n2\n3\n";
  }
  const Run partial = Psiview({"--snapshot", out, shortFile});
  QVERIFY(partial.Status != 0);
  QVERIFY2(partial.Errors.contains("3") && partial.Errors.contains("16"),
           qPrintable(partial.Errors));
  QCOMPARE(partial.Errors.count('\n'), 1);
  QVERIFY(QFile::exists(out)); // the picture of what was read is still written
}

void SnapshotTest::missingGridFailsWithMessage() {
  QTemporaryDir dir;
  const QString data = dir.filePath("plain.dat");
  {
    std::ofstream f(data.toStdString());
    // One line of data without a header leaves nothing to take a grid from.
    f << "1 2 3\n";
  }
  const Run run = Psiview({"--snapshot", dir.filePath("x.png"), data});
  QVERIFY(run.Status != 0);
  QVERIFY2(run.Errors.contains("Brak parametrow sieci w pliku plain.dat"), qPrintable(run.Errors));
}

void SnapshotTest::missingValuesAreNotedNotFailed() {
  QTemporaryDir dir;
  const QString out = dir.filePath("x.png");
  const QString file = PSIVIEW_TEST_DATA "/real/fes-holes/fes.dat";
  const Run run = Psiview({"--snapshot", out, "--column", "3", "--plot", "2", file});
  // Points without a value are a property of the data, so they give a single line of notice and
  // status 0, unlike a file that ends too early.
  QCOMPARE(run.Status, 0);
  QVERIFY2(run.Errors.contains("brak wartości (nan, inf) w 4 z 20 punktów"),
           qPrintable(run.Errors));
  QCOMPARE(run.Errors.count('\n'), 1);
  QVERIFY(QFile::exists(out));
}

void SnapshotTest::coordinatesOffTheGridFail() {
  QTemporaryDir dir;
  const QString out = dir.filePath("x.png");
  const Run run = Psiview({"--snapshot", out, PSIVIEW_TEST_DATA "/real/nx-off-by-one/psi.dat"});
  QCOMPARE(run.Status, 1);
  // The message compares the period found in the x column, 101, with the header's nx of 100.
  QVERIFY2(run.Errors.contains("x powtarza się co 101 punktów, a siatka ma nx = 100"),
           qPrintable(run.Errors));
  QCOMPARE(run.Errors.count('\n'), 1);
  QVERIFY(QFile::exists(out)); // the plot still shows
}

void SnapshotTest::noDisplayIsSaidClearly() {
  QTemporaryDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both variables go, otherwise the toolkit could still reach a display through the other one.
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  const Run run = Psiview({"--snapshot", dir.filePath("x.png"), kExample}, env);
  // Above 0 means an ordinary exit with an error: a crash gives -2 and a hang -1.
  QVERIFY(run.Status > 0);
  QVERIFY2(run.Errors.contains("ekranu X"), qPrintable(run.Errors));
}

void SnapshotTest::fittedSnapshotsFillThePictureWithAMargin() {
  // N serves for both directions, so each grid has N x N points.
  struct Grid {
    const char *Name;
    int N;
    double X0, X1, Y0, Y1;
  };
  // Wide, ordinary, and 1e-3 wide far from 0 (where float coordinates lose detail).
  const Grid grids[] = {{"wide", 101, 0, 62.8, 0, 62.8},
                        {"ordinary", 201, -10, 10, -10, 10},
                        {"narrow", 41, 1000, 1000.001, -0.0005, 0.0005}};
  QTemporaryDir dir;
  for (const Grid &g : grids) {
    // Each grid goes into a folder of its own name; the run after the loop reads wide/psi.dat
    // again from there.
    const QString data = WriteGridFolder(dir, g.Name, g.N, g.X0, g.X1, g.N, g.Y0, g.Y1);
    const QString out = dir.filePath(QString(g.Name) + ".png");
    // A lit surface in the uniform colour: no colour bar to set aside.
    const Run run = Psiview({"--snapshot", out, "--plot", "2", data});
    QVERIFY2(run.Status == 0, qPrintable(run.Errors));
    const QImage picture(out);
    const QRect lit = LitBounds(picture);
    // At 673 x 470 the margins are 6 columns and 4 rows, so the lit part must lie within columns 6
    // to 666 and rows 4 to 465. It must also span at least 505 columns or 353 rows; one of the two
    // is enough, as the picture and the plot differ in shape.
    const int w = picture.width(), h = picture.height();
    const QString where = QString("%1: lit %2,%3 %4x%5 of %6x%7")
                              .arg(g.Name)
                              .arg(lit.left())
                              .arg(lit.top())
                              .arg(lit.width())
                              .arg(lit.height())
                              .arg(w)
                              .arg(h);
    // A margin at every edge...
    QVERIFY2(lit.left() >= w / 100 && lit.right() <= w - 1 - w / 100, qPrintable(where));
    QVERIFY2(lit.top() >= h / 100 && lit.bottom() <= h - 1 - h / 100, qPrintable(where));
    // ...and most of the picture filled along its tighter side.
    QVERIFY2(lit.width() >= 0.75 * w || lit.height() >= 0.75 * h, qPrintable(where));
  }
  // The start view instead: the wide grid from 10 units away overfills the picture.
  const QString start = dir.filePath("start.png");
  // Shows that the fitting makes the difference: with --no-fit the same data reaches all four
  // edges, so the margins above are not there by chance.
  QCOMPARE(Psiview({"--snapshot", start, "--plot", "2", "--no-fit", dir.filePath("wide/psi.dat")})
               .Status,
           0);
  QCOMPARE(LitBounds(QImage(start)), QRect(QPoint(0, 0), QImage(start).size()));
}

void SnapshotTest::colourBarStaysWithAFarCamera() {
  // The scene's depth planes move out with the camera; the bar keeps its own.
  QTemporaryDir dir;
  const QString out = dir.filePath("far.png");
  QCOMPARE(Psiview({"--snapshot", out, "--palette", "0", "--distance", "5000", kExample}).Status,
           0);
  // Only the presence of the bar is checked, since at this distance the plot itself says little.
  QVERIFY(BarRow(QImage(out)) > 0);
}

void SnapshotTest::emptyDisplayWindowFails() {
  QTemporaryDir dir;
  const QString out = dir.filePath("x.png");
  const QString empty = QString::fromUtf8("Żaden punkt siatki nie leży w oknie wyświetlania.");
  const QList<QStringList> cases = {
      {"--snapshot", out, "--range", "100", "200", "100", "200", kExample},
      {"--snapshot", out, "--range", "1", "-1", "-5", "5", kExample}, // reversed bounds
      {"--snapshot", out, PSIVIEW_TEST_DATA "/bad/grid-0x0.dat"},     // a grid of no points
      {"--snapshot", out, PSIVIEW_TEST_DATA "/bad/grid-dim1.dat"}};   // no cells to read
  for (const QStringList &args : cases) {
    const Run run = Psiview(args);
    QVERIFY2(run.Status == 1, qPrintable(args.join(' ')));
    // The whole of standard error is compared, so any further line, even from the toolkit, makes
    // this fail.
    QCOMPARE(run.Errors, "psiview: " + empty + "\n");
    // The four cases share one name, so it is checked after each and a stray picture is tied to
    // the arguments that made it.
    QVERIFY(!QFile::exists(out)); // no picture that could pass for a plot
  }
}

void SnapshotTest::toolkitThatCannotStartExitsWithoutAbort() {
  QTemporaryDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A display nobody serves: tried again a few times, then a clear failure.
  env.insert("DISPLAY", ":65000");
  Run run = Psiview({"--snapshot", dir.filePath("x.png"), kExample}, env);
  QCOMPARE(run.Status, 1);
  QVERIFY2(run.Errors.contains("nie można połączyć się z ekranem X ':65000'"),
           qPrintable(run.Errors));
  // The display answers but the toolkit cannot start on it: its own reason is passed
  // on, and the exit is an ordinary failure, not an abort.
  env = QProcessEnvironment::systemEnvironment();
  // The environment was taken afresh above, so DISPLAY is valid again and only the platform name
  // is wrong.
  env.insert("QT_QPA_PLATFORM", "nosuchplatform");
  run = Psiview({"--snapshot", dir.filePath("x.png"), kExample}, env);
  // An abort inside the toolkit would end the child by a signal and show up as -2.
  QCOMPARE(run.Status, 1);
  QVERIFY2(run.Errors.startsWith("psiview: nie można uruchomić biblioteki okien: "),
           qPrintable(run.Errors));
  QVERIFY2(run.Errors.contains("nosuchplatform"), qPrintable(run.Errors));
  QCOMPARE(run.Errors.count('\n'), 1);
}

void SnapshotTest::menuSavesTheFrameShown() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("no OpenGL context on this display");
  form.LoadDataFile(kExample);
  form.SetPaletteKind(0);
  form.State.ColorCells();
  // An angle set by hand before the save, so that the picture has to follow the current state of
  // the window.
  form.Camera.CameraTheta = -50.0f;
  QTemporaryDir dir;
  const QString chosen = dir.filePath("picture"); // no extension: ".png" is added
  ModalWatcher chooser;
  // Set before the menu action is triggered, because trigger() does not return until the dialog it
  // opens has been answered.
  chooser.Answerer = [&](QDialog *modal) {
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    QVERIFY(dialog != nullptr);
    ChooseInDialog(dialog, chosen);
  };
  form.ZapiszObraz1->trigger();
  // Stopped here so that it cannot answer the dialogs meant for the second watcher below.
  chooser.Stop();
  const QImage saved(chosen + ".png");
  QVERIFY(!saved.isNull());
  // QImage compares the format along with the pixels, so the grabbed frame is first brought to the
  // format the file was read in.
  const QImage shown = form.GrabFrame().convertToFormat(saved.format());
  QCOMPARE(saved, shown);

  // A folder that does not exist cannot be written: the error box names the file.
  QString errorText;
  // Starts with a value the check below does not accept, so the case fails if no error box ever
  // appears.
  QMessageBox::Icon errorIcon = QMessageBox::NoIcon;
  ModalWatcher answer;
  // Called once for each dialog: first the file dialog, which gets a path in a folder that does
  // not exist, then the error box. The box's text and icon are copied before done() closes it, as
  // they are needed after trigger() has returned.
  answer.Answerer = [&](QDialog *modal) {
    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
      ChooseInDialog(dialog, dir.filePath("no/such/folder/p.png"));
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
      errorText = box->text();
      errorIcon = box->icon();
      box->done(QMessageBox::Ok);
    }
  };
  form.ZapiszObraz1->trigger();
  QCOMPARE(errorIcon, QMessageBox::Critical);
  QVERIFY2(errorText.contains("no/such/folder/p.png"), qPrintable(errorText));
}

int main(int argc, char **argv) {
  return RunWindowTests<SnapshotTest>(argc, argv);
}

#include "Snapshot_guitest.moc"
