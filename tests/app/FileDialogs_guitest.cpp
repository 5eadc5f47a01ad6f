// The file dialogs and the recent files of the main window, with the settings store
// in a temporary folder: Polish titles and filters, each dialog opening in its own
// remembered folder (also in a later run), and "Ostatnie pliki" kept
// across two runs of the program, a vanished file taken off with a message.
#include "AppTestFiles.h"
#include "ModalWatcher.h"
#include "TestPrompts.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/okcancel2.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>

using namespace psiview;

namespace {

QTemporaryDir *settingsDir = nullptr; // the settings store of this test run

// Cancels the next file dialog that opens, noting what it showed.
class FileDialogDriver : public QObject {
public:
  FileDialogDriver() {
    shown_.Answerer = [this](QDialog *modal) { Note(qobject_cast<QFileDialog *>(modal)); };
  }
  bool Seen = false;
  QString Title, Folder, Name;
  QStringList Filters;
  QString SelectedFilter;
  bool Saves = false;

private:
  void Note(QFileDialog *dialog) {
    if (dialog == nullptr)
      return;
    Seen = true;
    Title = dialog->windowTitle();
    Folder = dialog->directory().absolutePath();
    Filters = dialog->nameFilters();
    SelectedFilter = dialog->selectedNameFilter();
    Saves = dialog->acceptMode() == QFileDialog::AcceptSave;
    Name = dialog->objectName();
    dialog->reject();
    shown_.Stop(); // the next dialog is another driver's
  }
  ModalWatcher shown_;
};

QString MakeFolder(const QTemporaryDir &root, const char *name) {
  QString folder = root.filePath(name);
  QDir().mkpath(folder);
  return folder;
}

QStringList RecentCaptions(const TForm1 &form) {
  QStringList out;
  for (const QAction *item : form.OstatniePliki1->actions())
    out << item->data().toString();
  return out;
}

const QString kAllFiles = QString::fromUtf8("Wszystkie pliki (*)");
const QStringList kDataFilters = {kAllFiles,
                                  QString::fromUtf8("Pliki danych (*.dat *.txt *.grid)")};

} // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT
private slots:
  void init() { QSettings().clear(); }

  void loadDialogStartsInTheLastDataFolder() {
    QTemporaryDir root;
    const QString a = WriteBump(root, "a.dat");
    const QString other = MakeFolder(root, "other");
    const QString b = WriteBump(root, "other/b.dat");
    {
      TForm1 form;
      FileDialogDriver first;
      form.Wczytaj1->trigger();
      QVERIFY(first.Seen);
      QCOMPARE(first.Title, QString("Wczytaj plik danych"));
      QCOMPARE(first.Filters, kDataFilters);
      QCOMPARE(first.SelectedFilter, kAllFiles); // psi.out and bare names are listed
      QVERIFY(!first.Saves);
      QCOMPARE(first.Folder, QDir::currentPath()); // nothing remembered yet
      QVERIFY(!form.State.HasData());              // cancelled
      form.LoadDataFile(a);
      FileDialogDriver second;
      form.Wczytaj1->trigger();
      QCOMPARE(second.Folder, root.path());
    }
    {
      TForm1 form; // a later run: the folder was kept
      FileDialogDriver third;
      form.Wczytaj1->trigger();
      QCOMPARE(third.Folder, root.path());
      form.LoadDataFile(b);
      FileDialogDriver fourth;
      form.Wczytaj1->trigger();
      QCOMPARE(fourth.Folder, other);
    }
  }

  void gridDialogHasItsOwnFolder() {
    QTemporaryDir root;
    const QString data = MakeFolder(root, "data");
    const QString grids = MakeFolder(root, "grids");
    TForm1 form;
    form.LoadDataFile(WriteBump(root, "data/bump.dat"));
    FileDialogDriver first;
    form.OKRightDlg->BOpen->click(); // a dialog not opened with a grid asks nothing
    QVERIFY(first.Seen);
    QCOMPARE(first.Name, QString("ODGrid"));
    QCOMPARE(first.Title, QString("Wczytaj parametry sieci"));
    QCOMPARE(first.Filters, QStringList({kAllFiles, QString::fromUtf8("Parametry sieci (*.par)")}));
    QCOMPARE(first.SelectedFilter, kAllFiles);
    QVERIFY(!first.Saves);
    QCOMPARE(first.Folder, data); // none of its own yet: beside the data
    RememberFolder(FileDialogKind::GridFile, grids + "/2d-grid.par"); // as a choice does
    FileDialogDriver second;
    form.OKRightDlg->BOpen->click();
    QCOMPARE(second.Folder, grids);
    FileDialogDriver load;
    form.Wczytaj1->trigger();
    QCOMPARE(load.Folder, data); // the data dialog keeps its own
  }

  void pictureDialogSavesPngInItsLastFolder() {
    QTemporaryDir root;
    const QString pictures = MakeFolder(root, "pictures");
    TForm1 form;
    FileDialogDriver first;
    form.ZapiszObraz1->trigger();
    QVERIFY(first.Seen);
    QCOMPARE(first.Title, QString("Zapisz obraz"));
    QCOMPARE(first.Filters, QStringList({QString::fromUtf8("Obrazy PNG (*.png)")}));
    QVERIFY(first.Saves);
    RememberFolder(FileDialogKind::Picture, pictures + "/shot.png"); // as a choice does
    FileDialogDriver second;
    form.ZapiszObraz1->trigger();
    QCOMPARE(second.Folder, pictures);
    FileDialogDriver load;
    form.Wczytaj1->trigger();
    QCOMPARE(load.Folder, QDir::currentPath());
  }

  void recentFilesNewestFirstAtMostEight() {
    QTemporaryDir root;
    TestPrompts boxes;
    TForm1 form(nullptr, &boxes);
    QVERIFY(!form.OstatniePliki1->isEnabled());
    QStringList files;
    for (int i = 0; i < 10; ++i)
      files << WriteBump(root, qPrintable(QString("run%1.dat").arg(i)));
    for (const QString &file : files)
      form.LoadDataFile(file);
    form.LoadDataFile(files[4]);                     // again: to the top, once
    form.LoadDataFile(root.filePath("missing.dat")); // never opened: not listed
    QCOMPARE(boxes.Kinds, QStringList({"warning"}));
    const QStringList expected = {files[4], files[9], files[8], files[7],
                                  files[6], files[5], files[3], files[2]};
    QCOMPARE(RecentCaptions(form), expected);
    QVERIFY(form.OstatniePliki1->isEnabled());
    QCOMPARE(form.OstatniePliki1->actions()[0]->text(), "&1 " + QDir::toNativeSeparators(files[4]));

    form.OstatniePliki1->actions()[3]->trigger(); // files[7]
    QCOMPARE(form.State.DataFile, files[7].toStdString());
    QCOMPARE(RecentCaptions(form).first(), files[7]);
  }

  void vanishedFileIsTakenOffWithAMessage() {
    QTemporaryDir root;
    const QString a = WriteBump(root, "a.dat");
    const QString b = WriteBump(root, "b.dat");
    TestPrompts boxes;
    TForm1 form(nullptr, &boxes);
    form.LoadDataFile(a);
    form.LoadDataFile(b);
    QFile::remove(a);
    QVERIFY(boxes.Kinds.isEmpty());
    form.OstatniePliki1->actions()[1]->trigger();
    QCOMPARE(boxes.Kinds, QStringList({"warning"}));
    QVERIFY(boxes.Texts[0].contains("a.dat"));
    QVERIFY(boxes.Texts[0].contains(QString::fromUtf8("usunięto go z listy")));
    QCOMPARE(RecentCaptions(form), QStringList({b}));
    QCOMPARE(form.State.DataFile, b.toStdString()); // the plot shown stays
    QVERIFY(form.State.HasData());
    TForm1 later;
    QCOMPARE(RecentCaptions(later), QStringList({b}));
  }

  void recentFilesPersistAcrossTwoRuns() {
    QTemporaryDir root;
    const QString a = WriteBump(root, "a.dat"), b = WriteBump(root, "b.dat");
    {
      TForm1 form;
      form.LoadDataFile(a);
      form.LoadDataFile(b);
    }
    QSettings().sync();
    // The second run is another process with the same settings store.
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {"--print-recent", settingsDir->path()});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 0);
    const QString printed = QString::fromUtf8(second.readAllStandardOutput());
    QCOMPARE(printed.split('\n', Qt::SkipEmptyParts), QStringList({b, a}));
  }
};

namespace {

void UseSettingsIn(const QString &folder) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::string(argv[1]) == "--print-recent") {
    UseSettingsIn(QString::fromLocal8Bit(argv[2]));
    PsiApplication app(argc, argv);
    TForm1 form;
    for (const QString &file : RecentCaptions(form))
      std::printf("%s\n", file.toLocal8Bit().constData());
    return 0;
  }
  QTemporaryDir settings;
  settingsDir = &settings;
  UseSettingsIn(settings.path());
  PsiApplication app(argc, argv);
  FileDialogsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FileDialogs_guitest.moc"
