// Drives the real colour-range window: it shows the range in use, fixes one typed in
// the user's locale (recolouring and redrawing), refuses a wrong one with the error
// box while staying open, and leaves everything as it was on Cancel.
#include "dialogs/ColorRangeDialog.h"
#include "glview/LocaleNumbers.h"
#include "glview/Vistor.h"
#include "tests/app/TestPrompts.h"
#include "tests/dialogs/DialogTestFiles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace psiview;

namespace {

// Stands in for the real view: a redraw only raises Frames, so a test can tell how many were asked
// for without drawing anything.
class CountingView : public TVistor {
public:
  int Frames = 0;
  void RenderFrame() override { ++Frames; }
  void DrawScene() override {}
  void DrawOverlay() override {}
};

// Writes a number as the user's locale shows it: where the separator is a comma, "0.25" becomes
// "0,25".
QString Local(const char *number) {
  return QString(number).replace('.', QString::fromStdString(LocaleDecimalSeparator()));
}

} // namespace

class ColorRangeDialogTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<DialogTestFiles> files;
  std::unique_ptr<Form1State> state;
  std::unique_ptr<CountingView> view;
  std::unique_ptr<TColorRangeDlg> dialog;
  TestPrompts prompts;

  void Open() {
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
  }

private slots:
  void init() {
    files = std::make_unique<DialogTestFiles>();
    files->WriteGridFile(2, -1, 1, 2, -1, 1);
    state = std::make_unique<Form1State>();
    state->PaletteKind = 0;
    // Point order is x fastest, so on this 2 x 2 grid Cells[0][0] holds 0.25, Cells[1][0] -0.5,
    // Cells[0][1] 1.5 and Cells[1][1] 0. The data range is therefore -0.5 to 1.5.
    state->LoadFile(files->Write("values.dat", "0.25\n-0.5\n1.5\n0\n"), nullptr);
    QVERIFY(state->HasData());
    view = std::make_unique<CountingView>();
    prompts.Clear();
    dialog = std::make_unique<TColorRangeDlg>(*state, view.get(), nullptr, &prompts);
  }
  void cleanup() {
    // The dialog was given a reference to the state and a pointer to the view, so it goes before
    // both of them.
    dialog.reset();
    view.reset();
    state.reset();
    files.reset();
  }

  void showsTheDataRangeAutomatically() {
    Open();
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Zakres kolorów"));
    QCOMPARE(dialog->CBAutomatycznie->text(), QString("Automatycznie"));
    QVERIFY(dialog->CBAutomatycznie->isChecked());
    QCOMPARE(dialog->EditOd->text(), Local("-0.5"));
    QCOMPARE(dialog->EditDo->text(), Local("1.5"));
    QVERIFY(!dialog->EditOd->isEnabled());
    QVERIFY(!dialog->CBPozaZakresem->isEnabled());
    // Without a position QTest clicks the centre of the widget, and in a check box wider than its
    // label that point toggles nothing.
    QTest::mouseClick(dialog->CBAutomatycznie, Qt::LeftButton, {}, QPoint(6, 8)); // its box
    QVERIFY(dialog->EditOd->isEnabled() && dialog->EditDo->isEnabled());
    QVERIFY(dialog->rect().contains(dialog->CancelBtn->geometry()));
  }

  void okFixesTheRangeRecoloursAndRedraws() {
    Open();
    // At first 0.25 lies 0.375 of the way up the range (0.75 of 2). Fixing the lower bound at 0.25
    // moves it to the very bottom, so its colour has to change.
    const ColorRGB before = state->Cells[0][0].Color; // 0.25 of -0.5..1.5
    dialog->CBAutomatycznie->setChecked(false);
    dialog->EditOd->setText(Local("0.25"));
    dialog->EditDo->setText(Local("1"));
    dialog->CBPozaZakresem->setChecked(true);
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(state->ColorRange.Fixed);
    QCOMPARE(state->Colors.Lo, 0.25);
    QCOMPARE(state->Colors.Hi, 1.0);
    QVERIFY(state->Cells[0][0].Color != before);
    QCOMPARE(state->Cells[0][0].Color, (ColorRGB{0, 0, 0})); // the lower end
    // Above the fixed upper bound of 1, and with marking switched on, so it gets the outside
    // colour and not that of the upper end.
    QCOMPARE(state->Cells[0][1].Color, kOutsideColor);       // 1.5
    QCOMPARE(view->Frames, 1);
    // Opened again it shows the fixed range, and "Automatycznie" returns to the data's.
    Open();
    QVERIFY(!dialog->CBAutomatycznie->isChecked());
    QCOMPARE(dialog->EditDo->text(), Local("1"));
    dialog->CBAutomatycznie->setChecked(true);
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    QVERIFY(!state->ColorRange.Fixed);
    QCOMPARE(state->Colors.Hi, 1.5);
    // With the data's range back in use, the cell must get exactly the colour it started with.
    QCOMPARE(state->Cells[0][0].Color, before);
  }

  void aWrongRangeKeepsTheWindowOpenAndSaysWhy() {
    Open();
    dialog->CBAutomatycznie->setChecked(false);
    dialog->EditOd->setText(Local("2"));
    dialog->EditDo->setText(Local("1"));
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    // The refusal goes to the prompts object handed to the dialog in init, so the click returns
    // without a message box to answer.
    QCOMPARE(prompts.Kinds, QStringList{"critical"});
    QVERIFY(prompts.Texts[0].contains(QString::fromUtf8("mniejsza od górnej")));
    QVERIFY(dialog->isVisible());
    QVERIFY(!state->ColorRange.Fixed);
    QCOMPARE(view->Frames, 0);
  }

  void cancelChangesNothing() {
    Open();
    const ColorRGB before = state->Cells[0][0].Color;
    dialog->CBAutomatycznie->setChecked(false);
    dialog->EditOd->setText(Local("0"));
    // 0 to 9 is a range that OK would accept, so it is the Cancel button alone that keeps it out
    // of the state.
    dialog->EditDo->setText(Local("9"));
    QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!state->ColorRange.Fixed);
    QCOMPARE(state->Cells[0][0].Color, before);
    QCOMPARE(view->Frames, 0);
  }
};

QTEST_MAIN(ColorRangeDialogTest)
#include "ColorRangeDialog_guitest.moc"
