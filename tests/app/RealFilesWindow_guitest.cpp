// Files as other programs write them, in the main window: the "Kolumna" submenu and
// the column's name on the picture, the question before a y-fastest file is read in
// its own order, and the grid dialog of a file without a grid closed through its
// frame, which applies nothing and keeps the plot shown before.
#include "TestPrompts.h"
#include "WindowTestMain.h"
#include "app/Unit1.h"
#include "dialogs/okcancel2.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace psiview;

namespace {

QString Real(const char *name) {
  return QString::fromUtf8(PSIVIEW_TEST_DATA "/real/") + QString::fromUtf8(name);
}

QStringList Captions(const QMenu *menu) {
  QStringList out;
  for (const QAction *a : menu->actions())
    out << a->text();
  return out;
}

QStringList Checked(const QMenu *menu) {
  QStringList out;
  for (const QAction *a : menu->actions())
    if (a->isChecked())
      out << a->text();
  return out;
}

QStringList DrawnTexts(TForm1 &form) {
  (void)form.GrabFrame();
  QStringList out;
  for (const PlacedText &t : form.ScreenTexts())
    out << QString::fromLatin1(t.Text.c_str());
  return out;
}

// Prompts that run the window's dialog for real and close it through its frame (a
// close event, as the window manager's close button and Alt+F4 send) once it shows.
class FrameClosingPrompts : public TestPrompts {
public:
  bool DialogWasOpen = false;
  void OpenDialog(const char *name, const std::function<void()> &open) override {
    TestPrompts::OpenDialog(name, open);
    QTimer::singleShot(0, [this] {
      QWidget *dialog = QApplication::activeModalWidget();
      DialogWasOpen = dialog != nullptr && dialog->isVisible();
      if (dialog != nullptr)
        dialog->close();
    });
    open();
  }
};

} // namespace

class RealFilesWindowTest : public QObject {
  Q_OBJECT
private slots:
  void columnSubmenuNamesTheColumnsAndSwitches() {
    TestPrompts prompts;
    TForm1 form(nullptr, &prompts);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.Kolumna1->isEnabled()); // no data yet
    form.LoadDataFile(Real("plumed-periodic/fes.dat"));
    QVERIFY(form.State.HasData());
    QCOMPARE(Captions(form.Kolumna1),
             QStringList({"phi", "psi", "file.free", "der_phi", "der_psi"}));
    QCOMPARE(Checked(form.Kolumna1), QStringList({"der_psi"})); // the default: the last
    QVERIFY(DrawnTexts(form).contains("fes.dat: der_psi"));

    form.Camera.CameraTheta = 300.0f; // tilted, so that the vertical axis shows
    form.Camera.CameraPhi = 30.0f;
    form.DopasujWidok1->trigger();
    form.Kolumna1->actions()[2]->trigger();
    QCOMPARE(form.State.Column.Value(), 3);
    QCOMPARE(Checked(form.Kolumna1), QStringList({"file.free"}));
    QCOMPARE(form.State.Cells[0][0].Value, 0.0f); // file.free of the first point
    QCOMPARE(form.State.Cells[4][0].Value, 4.0f);
    const QStringList texts = DrawnTexts(form);
    QVERIFY2(texts.contains("fes.dat: file.free"), qPrintable(texts.join(" | ")));
    QVERIFY2(texts.contains("file.free"), qPrintable(texts.join(" | "))); // the vertical axis
    QCOMPARE(prompts.Kinds, QStringList());

    form.Psi21->trigger();
    QVERIFY(DrawnTexts(form).contains("fes.dat: |file.free|^2"));

    // A file without names numbers its columns.
    form.State.MatrixFile = true; // as --matrix gives it
    form.LoadDataFile(Real("matrix/psi.mat"));
    QCOMPARE(Captions(form.Kolumna1), QStringList({"1"})); // one value per point
    QCOMPARE(form.State.Grid->nx, 6);
    form.State.MatrixFile = false;
    form.LoadDataFile(Real("same-data/x-fastest.dat"));
    QCOMPARE(Captions(form.Kolumna1), QStringList({"1", "2", "3"}));
    QCOMPARE(Checked(form.Kolumna1), QStringList({"3"}));
  }

  void yFastestFileIsReadInItsOrderAfterYes() {
    TestPrompts prompts;
    TForm1 form(nullptr, &prompts);
    form.LoadDataFile(Real("same-data/x-fastest.dat"));
    std::vector<float> x;
    for (std::int32_t iy = 0; iy < 3; ++iy)
      for (std::int32_t ix = 0; ix < 4; ++ix)
        x.push_back(form.State.Cells[ix][iy].Value);

    prompts.Answers = {true};
    form.LoadDataFile(Real("same-data/y-fastest.dat"));
    QCOMPARE(prompts.Names, QStringList({"YFastestQuestion"}));
    QVERIFY(prompts.Texts[0].contains(QString::fromUtf8("najszybciej zmienia się y")));
    QCOMPARE(prompts.Kinds, QStringList({"question"})); // read so, nothing else to say
    QVERIFY(form.State.ReadTransposed);
    std::size_t k = 0;
    for (std::int32_t iy = 0; iy < 3; ++iy)
      for (std::int32_t ix = 0; ix < 4; ++ix)
        QCOMPARE(form.State.Cells[ix][iy].Value, x[k++]);

    prompts.Clear();
    prompts.Answers = {false};
    form.LoadDataFile(Real("same-data/y-fastest.dat"));
    QCOMPARE(prompts.Kinds, QStringList({"question", "warning"})); // as it was: told
    QVERIFY(!form.State.ReadTransposed);
  }

  void gridDialogClosedThroughItsFrameKeepsThePlot() {
    FrameClosingPrompts prompts;
    TForm1 form(nullptr, &prompts);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.LoadDataFile(Real("same-data/x-fastest.dat"));
    QVERIFY(form.State.HasData());
    const float before = form.State.Cells[3][2].Value;

    form.LoadDataFile(Real("ragged/psi.dat")); // no grid anywhere: the dialog
    QVERIFY(prompts.DialogWasOpen);
    QVERIFY(!form.OKRightDlg->isVisible());
    QCOMPARE(prompts.Kinds, QStringList({"information", "OKRightDlg"}));
    // The box said why the columns give no grid.
    QVERIFY2(prompts.Texts[0].contains(
                 QString::fromUtf8("\nZ kolumn x, y nie da się jej odczytać: nierówne wiersze")),
             qPrintable(prompts.Texts[0]));
    // Nothing applied: the plot shown before stays, with its file.
    QVERIFY(form.State.HasData());
    QVERIFY(form.State.DataFile.ends_with("x-fastest.dat"));
    QCOMPARE(form.State.Grid->nx, 4);
    QCOMPARE(form.State.Cells[3][2].Value, before);
    QVERIFY(!form.GrabFrame().isNull());

    // The program goes on: the next load works, and F5 reads the file shown.
    prompts.Clear();
    form.ReloadDataFile();
    QCOMPARE(form.State.Cells[3][2].Value, before);
    form.LoadDataFile(Real("gpe/psi.dat")); // no grid source: the dialog, closed again
    QVERIFY(form.State.DataFile.ends_with("x-fastest.dat"));
    // Its real and imag columns are offered as one value first (answered no).
    QCOMPARE(prompts.Kinds, QStringList({"question", "information", "OKRightDlg"}));
    // Its columns do give a grid: no reason follows the message.
    QVERIFY(prompts.Texts[1].startsWith("Brak parametrow sieci"));
    QVERIFY(!prompts.Texts[1].contains("\n"));
  }

  // "Macierz" in the range dialog: the file is read anew as a matrix.
  void matrixBoxReadsTheFileAsAMatrix() {
    TestPrompts prompts;
    TForm1 form(nullptr, &prompts);
    form.LoadDataFile(Real("matrix/psi.mat")); // six numbers a line: no grid for them
    QVERIFY(!form.State.HasData());
    QCOMPARE(prompts.Kinds, QStringList({"information", "OKRightDlg"}));
    form.OKRightDlg->show();
    QVERIFY(!form.OKRightDlg->MatrixBox->isChecked());
    form.OKRightDlg->MatrixBox->setChecked(true);
    form.OKRightDlg->OKBtn->click(); // the grid boxes empty: nothing else is read
    QVERIFY(!form.OKRightDlg->isVisible());
    QCoreApplication::processEvents(); // the load the dialog left for after it
    QVERIFY(form.State.MatrixFile);
    QVERIFY(form.State.HasData());
    QCOMPARE(form.State.Grid->nx, 6);
    QCOMPARE(form.State.Grid->ny, 4);
    QCOMPARE(form.State.Cells[1][0].Value, 0.47943f);
    // Unticked: read as columns again (and without a grid for them).
    form.OKRightDlg->show();
    QVERIFY(form.OKRightDlg->MatrixBox->isChecked());
    form.OKRightDlg->MatrixBox->setChecked(false);
    form.OKRightDlg->OKBtn->click();
    QCoreApplication::processEvents();
    QVERIFY(!form.State.MatrixFile);
  }

  void withoutAPlotTheLoadEndsWithNoGrid() {
    FrameClosingPrompts prompts;
    TForm1 form(nullptr, &prompts);
    form.LoadDataFile(Real("ragged/psi.dat"));
    QVERIFY(prompts.DialogWasOpen);
    QVERIFY(form.State.Grid == nullptr);
    QVERIFY(!form.State.HasData());
    QVERIFY(!form.GrabFrame().isNull());
  }
};

int main(int argc, char **argv) {
  return RunWindowTests<RealFilesWindowTest>(argc, argv);
}

#include "RealFilesWindow_guitest.moc"
