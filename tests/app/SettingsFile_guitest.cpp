// The settings file as start-up meets it: a FIFO, a folder or a 20 MB entry in its
// place still lets the window come up (a start that hung would run into this
// program's ctest TIMEOUT), the odd file named in one line on standard error and the
// defaults used; a settings file that cannot be written says so once. Each start is
// a child process of this program, started as the real program starts, with its own
// configuration folder.
#include "AppTestFiles.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "tests/app/WindowTestMain.h"

#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>

using namespace psiview;

namespace {

const char *const kStartOption = "--start-with-config";

// What a child start said: its exit, standard error and the recent files its menu showed.
struct Start {
  int Exit = -1;
  QStringList Errors;
  QStringList Recent;
};

// Starts this program as the viewer with XDG_CONFIG_HOME = config, opening `files`
// (0 to 2 of them); waits for it to end however long it takes.
Start StartWith(const QString &config, const QStringList &files = {}) {
  QProcess child;
  QStringList args{kStartOption, config};
  args << files;
  child.start(QCoreApplication::applicationFilePath(), args);
  child.waitForFinished(-1);
  Start s;
  s.Exit = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
  s.Errors = QString::fromLocal8Bit(child.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  // Qt's own notes (fonts, platform) are not ours.
  s.Errors = s.Errors.filter("psiview:");
  s.Recent = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  return s;
}

QString MakeFolder(const QString &path) {
  QDir().mkpath(path);
  return path;
}

// The child: as main() starts the window, then the files opened one after the other.
int RunChild(int argc, char **argv) {
  qputenv("XDG_CONFIG_HOME", argv[2]);
  PsiApplication app(argc, argv);
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form))
    return 3;
  for (int i = 3; i < argc; ++i)
    form.LoadDataFile(QString::fromLocal8Bit(argv[i]));
  const auto *recent = form.findChild<QMenu *>("OstatniePliki1");
  if (recent == nullptr)
    return 4;
  for (const QAction *item : recent->actions())
    std::printf("%s\n", item->data().toString().toLocal8Bit().constData());
  return 0;
}

} // namespace

class SettingsFileTest : public QObject {
  Q_OBJECT
private slots:
  void oddSettingsFileIsPassedOverWithOneLine_data() {
    QTest::addColumn<QString>("file"); // relative to the configuration folder
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO") << "psiview/psiview.conf"
                          << "potok FIFO" << true;
    QTest::newRow("folder") << "psiview/psiview.conf"
                            << "katalog" << false;
    QTest::newRow("organisation's FIFO") << "psiview.conf"
                                         << "potok FIFO" << true;
  }
  void oddSettingsFileIsPassedOverWithOneLine() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(bool, fifo);
    QTemporaryDir config;
    const QString path = config.filePath(file);
    MakeFolder(QFileInfo(path).absolutePath());
    if (fifo)
      QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    else
      MakeFolder(path);
    const QString data = WriteBump(config);
    const Start s = StartWith(config.path(), {data});
    QCOMPARE(s.Exit, 0);
    QCOMPARE(s.Errors.size(), 1);
    QVERIFY2(s.Errors[0].contains(path) && s.Errors[0].contains(kind), qPrintable(s.Errors[0]));
    QVERIFY2(s.Errors[0].contains(QString::fromUtf8("ustawienia domyślne")),
             qPrintable(s.Errors[0]));
    QCOMPARE(s.Recent, QStringList{data}); // the run keeps its list, in a private store
    QFileInfo after(path);
    QVERIFY(fifo ? !after.isFile() && after.exists() : after.isDir()); // left as it was
  }

  void hugeEntryIsDropped() {
    QTemporaryDir config;
    const QString kept = WriteBump(config);
    {
      QSettings store(MakeFolder(config.filePath("psiview")) + "/psiview.conf",
                      QSettings::IniFormat);
      store.setValue("recent/files", QStringList{QString(20 << 20, 'x'), kept});
      store.setValue("folders/data", QString(20 << 20, 'y'));
    }
    const Start s = StartWith(config.path());
    QCOMPARE(s.Exit, 0);
    QCOMPARE(s.Errors, QStringList());
    QCOMPARE(s.Recent, QStringList{kept});
  }

  // The configuration folder lies under a regular file: nothing can be written there.
  void unwritableSettingsSaySoOnce() {
    QTemporaryDir root;
    const QString blocker = root.filePath("not-a-folder");
    std::ofstream(blocker.toStdString()) << "x\n";
    const QString a = WriteBump(root, "a.dat"), b = WriteBump(root, "b.dat");
    const Start s = StartWith(blocker + "/config", {a, b});
    QCOMPARE(s.Exit, 0);
    QCOMPARE(s.Errors.size(), 1);
    QVERIFY2(s.Errors[0].contains(QString::fromUtf8("nie można zapisać ustawień w ")) &&
                 s.Errors[0].contains(blocker),
             qPrintable(s.Errors[0]));
  }
};

int main(int argc, char **argv) {
  if (argc >= 3 && std::string(argv[1]) == kStartOption)
    return RunChild(argc, argv);
  return RunWindowTests<SettingsFileTest>(argc, argv);
}

#include "SettingsFile_guitest.moc"
