// Drives the real range dialog: its first opening, locked and unlocked grid boxes,
// reloads, "Z pliku", Cancel and the rejected OK. Runs in a Polish locale, so every
// number shows and is typed with a decimal comma. Its questions and messages are
// answered by test prompts, its grid file chosen by a stand-in; one test each answers
// the real question box and the real file dialog.
#include "dialogs/okcancel2.h"
#include "grid/ValueLoader.h"
#include "tests/app/TestPrompts.h"
#include "tests/dialogs/DialogTestFiles.h"
#include "tests/support/WindowFrame.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace psiview;

namespace {

const QString kWarningText = QString::fromUtf8(
    "Nieprawidłowe parametry sieci mogą spowodować niepoprawne działanie programu. "
    "Czy pomimo tego edytować parametry sieci ?");

QString DataPath(const char *name) {
  return QString::fromUtf8(PSIVIEW_TEST_DATA) + "/dialogs/" + name;
}

// Goes through key events instead of setText, so the box reacts as it would to a user. A disabled
// box ignores key events, so a locked grid box has to be unlocked before this has any effect.
void Retype(QLineEdit *edit, const QString &text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// How far the frame's centre lies from the screen's, in pixels along both axes.
int OffCentre(const QRect &frame, const QScreen &screen) {
  // The sum of both axis offsets: a frame 1 pixel off in x and 1 in y gives 2, which the callers
  // still accept because integer centres are rounded.
  return (frame.center() - screen.geometry().center()).manhattanLength();
}

// The order is xmin, xmax, nx, ymin, ymax, ny, the same as the arguments of WriteGridFile, so
// expected lists in the tests read like the grid they describe.
QStringList GridTexts(const TOKRightDlg &d) {
  return {d.Edit5->text(), d.Edit6->text(), d.Edit7->text(),
          d.Edit8->text(), d.Edit9->text(), d.Edit10->text()};
}

} // namespace

// Qt Test runs each private slot below as a test of its own, with init before it and cleanup after
// it, so no dialog, state or file carries over. Most tests load data, open the dialog, queue
// answers in prompts, click, and then compare the boxes, the recorded prompts and the state.
class RangeDialogTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<DialogTestFiles> files;
  std::unique_ptr<Form1State> state;
  std::unique_ptr<TOKRightDlg> dlg;
  TestPrompts prompts;
  int fileDialogs = 0;  // how often the dialog asked for a grid file
  QString fileToChoose; // its answer; empty: cancelled

  // Grid and data sizes are chosen apart: points may exceed nx * ny, which leaves spare values for
  // a later reload with a larger nx. The values count up from 0 in file order with x running
  // fastest, so a cell's value tells which point of the file it came from.
  void LoadCounting(int nx, int ny, int points) {
    files->WriteGridFile(nx, -5, 5, ny, -5, 5);
    state->LoadFile(files->WriteCountingData("counting.dat", points), nullptr);
    QVERIFY(state->HasData());
  }
  // Shows the dialog without a modal loop, so the test goes on while it is open. Each showing
  // refills the grid boxes from the state, which is why tests call this again to see what an OK or
  // Cancel left behind.
  void Open() {
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
  }
  bool GridBoxesEnabled() const {
    for (QLineEdit *e : {dlg->Edit5, dlg->Edit6, dlg->Edit7, dlg->Edit8, dlg->Edit9, dlg->Edit10})
      if (!e->isEnabled())
        return false;
    return true;
  }
  // Not the negation of GridBoxesEnabled: if only some of the six boxes were locked, both would
  // return false, so either check also catches a partly switched group.
  bool GridBoxesDisabled() const {
    for (QLineEdit *e : {dlg->Edit5, dlg->Edit6, dlg->Edit7, dlg->Edit8, dlg->Edit9, dlg->Edit10})
      if (e->isEnabled())
        return false;
    return true;
  }

private slots:
  void init() {
    files = std::make_unique<DialogTestFiles>();
    state = std::make_unique<Form1State>();
    prompts.Clear();
    // Answers queued by one test must not reply to a question asked in the next.
    prompts.Answers.clear();
    fileDialogs = 0;
    fileToChoose.clear();
    // The state and prompts are ready first because the dialog is built on them. It gets no
    // parent, so the unique_ptr is its only owner.
    dlg = std::make_unique<TOKRightDlg>(*state, nullptr, &prompts);
    // Replaces the file dialog, which would block the test in its own loop. With fileToChoose left
    // empty, a click on BOpen behaves as a cancelled choice.
    dlg->ChooseGridFile = [this] {
      ++fileDialogs;
      return fileToChoose;
    };
  }
  // The dialog goes first, since it was built on a reference to the state; the reverse order would
  // leave it referring to a destroyed object.
  void cleanup() {
    dlg.reset();
    state.reset();
    files.reset();
  }

  void windowAndControls() {
    QCOMPARE(dlg->objectName(), QString("OKRightDlg"));
    QCOMPARE(dlg->windowTitle(), QString("Dialog"));
    QCOMPARE(dlg->size(), QSize(374, 392));
    // Equal limits mean that the user cannot resize the window, which the fixed pixel positions
    // checked below rely on.
    QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
    QCOMPARE(dlg->GroupBox2->geometry(), QRect(8, 8, 361, 177));
    QCOMPARE(dlg->GroupBox2->title(), QString("Parametry sieci"));
    QCOMPARE(dlg->GroupBox1->geometry(), QRect(8, 192, 281, 193));
    QCOMPARE(dlg->GroupBox1->title(), QString::fromUtf8("Zakres wyświetlania"));
    QCOMPARE(dlg->Edit5->geometry(), QRect(72, 48, 73, 21));
    QCOMPARE(dlg->Edit10->geometry(), QRect(280, 104, 65, 21));
    QCOMPARE(dlg->Edit5->parentWidget(), dlg->GroupBox2);
    QCOMPARE(dlg->Edit1->geometry(), QRect(88, 40, 73, 21));
    QCOMPARE(dlg->Edit11->geometry(), QRect(56, 120, 65, 21));
    QCOMPARE(dlg->CSpinEdit1->geometry(), QRect(216, 160, 57, 22));
    QCOMPARE(dlg->CSpinEdit1->parentWidget(), dlg->GroupBox1);
    QCOMPARE(dlg->BEdytuj->geometry(), QRect(192, 144, 75, 25));
    QCOMPARE(dlg->BOpen->text(), QString("Z pliku"));
    QCOMPARE(dlg->OKBtn->geometry(), QRect(292, 328, 75, 25));
    QCOMPARE(dlg->CancelBtn->geometry(), QRect(292, 358, 75, 25));
    QVERIFY(dlg->OKBtn->isDefault());
    QCOMPARE(dlg->findChild<QLineEdit *>("Edit7"), dlg->Edit7);
    QCOMPARE(dlg->findChild<QSpinBox *>("CSpinEdit1"), dlg->CSpinEdit1);
    QCOMPARE(dlg->findChild<QPushButton *>("BEdytuj"), dlg->BEdytuj);
    // Qt's own file dialog is needed by fromFileThroughTheRealFileDialog, which looks up its file
    // name box as a child widget; a native dialog has no such child.
    QVERIFY(dlg->ODGrid().testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(&dlg->ODGrid(), dlg->findChild<QFileDialog *>("ODGrid")); // one, kept
  }

  void tabOrder() {
    const QStringList expected{"OKBtn", "CancelBtn", "CSpinEdit1", "Edit1", "Edit2", "Edit3",
                               "Edit4", "Edit11",    "Edit5",      "Edit6", "Edit7", "Edit8",
                               "Edit9", "Edit10",    "BEdytuj",    "BOpen"};
    QStringList seen;
    QWidget *w = dlg->OKBtn;
    // The focus chain is a ring, so a control missing from it would keep the loop going forever;
    // the guard ends the walk after 500 steps and the comparison then fails.
    for (int guard = 0; guard < 500 && seen.size() < expected.size(); ++guard) {
      // The chain also holds widgets that are not listed, such as group boxes and labels. They are
      // skipped, and only the relative order of the named controls counts.
      if (expected.contains(w->objectName()) && !seen.contains(w->objectName()))
        seen << w->objectName();
      w = w->nextInFocusChain();
    }
    QCOMPARE(seen, expected);
  }

  // The header's column names show on the spin box and its label; none without them.
  void columnNamesAsTooltip() {
    state->LoadFile(QString::fromUtf8(PSIVIEW_TEST_DATA "/real/fes-holes/fes.dat").toStdString(),
                    nullptr);
    QVERIFY(state->HasData());
    Open();
    QCOMPARE(dlg->CSpinEdit1->value(), 5);
    QVERIFY2(dlg->CSpinEdit1->toolTip().startsWith("Kolumna 5: der_psi\nKolumny pliku:\n1: phi"),
             qPrintable(dlg->CSpinEdit1->toolTip()));
    // The tooltip has to follow the spin box at once, without OK or a new opening.
    dlg->CSpinEdit1->setValue(3);
    QVERIFY(dlg->CSpinEdit1->toolTip().startsWith("Kolumna 3: file.free"));
    QCOMPARE(dlg->ColumnLabel->toolTip(), dlg->CSpinEdit1->toolTip());
    QCOMPARE(dlg->ColumnLabel->text(), QString::fromUtf8("Wyświetlanj dane zawarte w kolumnie:"));
    // Closed before the next load so that Open is a real new showing, which must also remove the
    // names left from the previous file.
    dlg->reject();
    LoadCounting(2, 2, 4); // a file whose header names no columns
    Open();
    QCOMPARE(dlg->CSpinEdit1->toolTip(), QString());
  }

  void firstOpening() {
    Open();
    QCOMPARE(dlg->Edit1->text(), QString("-12"));
    QCOMPARE(dlg->Edit2->text(), QString("12"));
    QCOMPARE(dlg->Edit3->text(), QString("-12"));
    QCOMPARE(dlg->Edit4->text(), QString("12"));
    QCOMPARE(dlg->Edit11->text(), QString("1"));
    QCOMPARE(dlg->CSpinEdit1->value(), 1);
    QCOMPARE(dlg->CSpinEdit1->maximum(), 1);
    // Without a grid there is nothing to show, so all six boxes are empty, yet they stay editable:
    // this is how a first grid is typed in.
    QCOMPARE(GridTexts(*dlg), QStringList(6, QString()));
    QVERIFY(GridBoxesEnabled());
    QVERIFY(!dlg->BEdytuj->isEnabled());
    QVERIFY(!dlg->CancelBtn->isEnabled());
    QCOMPARE(dlg->focusWidget(), dlg->OKBtn);
    // Retried because a window manager may move or frame the window some time after it is exposed.
    QTRY_VERIFY2(OffCentre(dlg->frameGeometry(), *dlg->screen()) <= 2,
                 "the dialog is centred on the screen");
  }

  // Opened over its owner, as the main form opens it: the frame, as Qt and as the X
  // server see it, is centred at every opening; under a window manager the frame
  // must first be there.
  void centredOnTheScreenAtEveryOpening() {
    QWidget owner;
    // The owner's centre lies near (419, 339), so a dialog centred over its owner instead of the
    // screen would normally be noticed.
    owner.setGeometry(100, 100, 640, 480);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Declared after its owner and so destroyed before it. In the other order the owner would try
    // to delete a child that lives on the stack.
    TOKRightDlg owned(*state, &owner);
    for (int opening = 1; opening <= 3; ++opening) {
      owned.show();
      QVERIFY(QTest::qWaitForWindowExposed(&owned));
      // Until the margins arrive, the frame geometry equals the bare client area, and the checks
      // below could pass on a window that is not framed yet.
      if (FrameExpected())
        QTRY_VERIFY(!owned.windowHandle()->frameMargins().isNull());
      QTRY_VERIFY2(OffCentre(owned.frameGeometry(), *owned.screen()) <= 2,
                   qPrintable(QString("opening %1: frame %2,%3 %4x%5")
                                  .arg(opening)
                                  .arg(owned.frameGeometry().x())
                                  .arg(owned.frameGeometry().y())
                                  .arg(owned.frameGeometry().width())
                                  .arg(owned.frameGeometry().height())));
      QTRY_VERIFY(OffCentre(MeasuredFrame(owned.winId()), *owned.screen()) <= 2);
      // Both rectangles could be centred and still differ in size, so they are also compared with
      // each other.
      QTRY_COMPARE(MeasuredFrame(owned.winId()), owned.frameGeometry());
      owned.reject();
      QTRY_VERIFY(!owned.isVisible());
    }
  }

  // All six boxes are empty, but only the first, Edit5, is reported: OK stops at the first box it
  // cannot read and leaves the state as it was.
  void okWithEmptyGridBoxesFailsAndChangesNothing() {
    Open();
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QCOMPARE(prompts.Kinds.size(), 1);
    QCOMPARE(prompts.Kinds[0], QString("critical"));
    QCOMPARE(prompts.Texts[0],
             QString::fromUtf8(
                 "Pole „Zakres sieci na osi OX: min” jest puste, a powinno zawierać liczbę."));
    QVERIFY(dlg->isVisible()); // kept open so the boxes can be filled in
    QVERIFY(state->Grid == nullptr);
    QCOMPARE(state->Step, 1);
    QVERIFY(GridBoxesEnabled());
  }

  void enterOnTheExecutedDialogCreatesTheGrid() {
    // As the load command does: the dialog runs modally and OK (Enter) makes the grid.
    QTimer::singleShot(50, this, [this] {
      // exec() below blocks in its own event loop, so the typing is scheduled beforehand and runs
      // from inside that loop.
      Retype(dlg->Edit5, "-2,5");
      Retype(dlg->Edit6, "2,5");
      Retype(dlg->Edit7, "6");
      Retype(dlg->Edit8, "0");
      Retype(dlg->Edit9, "1");
      Retype(dlg->Edit10, "3");
      // The line edit passes Return on to the dialog, which presses its default button, OK.
      // Acceptance is what ends exec().
      QTest::keyClick(dlg->Edit10, Qt::Key_Return);
    });
    QCOMPARE(dlg->exec(), int(QDialog::Accepted));
    QVERIFY(prompts.Kinds.isEmpty());
    QVERIFY(state->Grid != nullptr);
    // The typed "-2,5" arrives as -2.5, so the comma was read as the decimal separator.
    QCOMPARE(state->Grid->GetXmin(), -2.5);
    QCOMPARE(state->Grid->GetNx(), 6);
    QCOMPARE(state->Grid->GetNy(), 3);
    QVERIFY(GridBoxesDisabled());
  }

  void rangeBoxesKeepWhatWasTypedAfterALoad() {
    LoadCounting(11, 11, 121);
    QCOMPARE(state->Range.XFrom, -5.0); // the load clipped the form's range
    // Changes the range in the state only. The boxes must go on showing -12 and 12, which proves
    // that opening does not refill them from the state.
    state->SetDisplayRange(-1, 1, -1, 1);
    Open();
    QCOMPARE(dlg->Edit1->text(), QString("-12"));
    QCOMPARE(dlg->Edit4->text(), QString("12"));
    QCOMPARE(GridTexts(*dlg), (QStringList{"-5", "5", "11", "-5", "5", "11"}));
    QVERIFY(GridBoxesDisabled());
    QVERIFY(dlg->BEdytuj->isEnabled());
    QVERIFY(dlg->CancelBtn->isEnabled());
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    // -12..12 applied again: the whole grid.
    QCOMPARE(state->Range.XFrom, -5.0);
    QCOMPARE(state->Range.XTo, 5.0);
    QCOMPARE(state->Range.YFrom, -5.0);
    QCOMPARE(state->Range.YTo, 5.0);
  }

  void editedNxReloadsTheFile() {
    // The file holds 201 * 51 = 10251 values, of which the 101 x 51 grid uses 5151. The rest let
    // the reload with nx 201 come out complete.
    LoadCounting(101, 51, 201 * 51);
    Open();
    prompts.Answers = {true};
    QTest::mouseClick(dlg->BEdytuj, Qt::LeftButton);
    QCOMPARE(prompts.Kinds.size(), 1);
    QCOMPARE(prompts.Kinds[0], QString("question"));
    QCOMPARE(prompts.Texts[0], kWarningText);
    QCOMPARE(prompts.Names, QStringList{"GridWarning"});
    QCOMPARE(prompts.Defaults, QList<bool>{true});
    QVERIFY(GridBoxesEnabled());
    QVERIFY(!dlg->BEdytuj->isEnabled());

    Retype(dlg->Edit7, "201");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(prompts.Kinds.size(), 1); // complete reload: no message
    QCOMPARE(state->Cells.Nx(), 201);
    QCOMPARE(state->Cells.Ny(), 51);
    // With rows of 201, cell [200][50] is value 50 * 201 + 200 = 10250, the last in the file. Rows
    // still read with a length of 101 would give another number.
    QCOMPARE(state->Cells[200][50].Value, 201.0f * 51 - 1);
    QVERIFY(GridBoxesDisabled());
  }

  void afterAThinnedLoadTheUnlockedBoxesHoldTheFilesGrid() {
    // 101 x 51 over a budget of 1500 cells: every 2nd point, 51 x 26.
    state->CellBudget = 1500 * sizeof(GridCell);
    int questions = 0;
    // Counts the questions and agrees to each, as the counter is above zero once incremented. It
    // is set before the load, which already asks the first one.
    state->ConfirmThinning = [&questions](const std::string &) { return ++questions > 0; };
    LoadCounting(101, 51, 201 * 51);
    QCOMPARE(state->LoadStep, 2);
    Open();
    QCOMPARE(dlg->Edit7->text(), QString("51")); // locked: the lattice loaded
    QCOMPARE(dlg->Edit10->text(), QString("26"));
    QVERIFY(dlg->LatticeNote->isVisible());
    QCOMPARE(dlg->LatticeNote->text(), QString::fromUtf8("Wczytano co 2. punkt"));
    QVERIFY(dlg->LatticeNote->toolTip().contains("101 x 51"));
    QVERIFY(dlg->LatticeNote->geometry().right() < dlg->BEdytuj->geometry().left());

    prompts.Answers = {true};
    QTest::mouseClick(dlg->BEdytuj, Qt::LeftButton);
    QVERIFY(GridBoxesEnabled());
    // Unlocking swaps the thinned counts 51 and 26 for the file's own 101 and 51. Editing the
    // thinned counts would describe rows of the wrong length.
    QCOMPARE(GridTexts(*dlg), QStringList({"-5", "5", "101", "-5", "5", "51"}));
    QCOMPARE(dlg->LatticeNote->text(), QString::fromUtf8("Siatka całego pliku"));

    // The file's rows are 201 long: read as a load would, every 3rd point of 201 x 51.
    Retype(dlg->Edit7, "201");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(questions, 2);
    QCOMPARE(state->LoadStep, 3);
    // Step 2 would give 101 * 26 = 2626 cells, still over 1500; step 3 gives 67 * 17 = 1139.
    QCOMPARE(state->Cells.Nx(), 67);
    QCOMPARE(state->Cells.Ny(), 17);
    // Cell [66][16] is point x = 198, y = 48 of the file, so its value is 48 * 201 + 198 = 9846.
    QCOMPARE(state->Cells[66][16].Value, 16.0f * 3 * 201 + 66 * 3);
    Open();
    QCOMPARE(dlg->Edit7->text(), QString("67"));
    QCOMPARE(dlg->LatticeNote->text(), QString::fromUtf8("Wczytano co 3. punkt"));
    dlg->reject();
  }

  void edytujAnsweredNoKeepsTheBoxesLocked() {
    LoadCounting(11, 11, 121);
    Open();
    prompts.Answers = {false};
    QTest::mouseClick(dlg->BEdytuj, Qt::LeftButton);
    QCOMPARE(prompts.Kinds.size(), 1);
    QVERIFY(GridBoxesDisabled());
    QVERIFY(dlg->BEdytuj->isEnabled());
  }

  void gridWarningIsARealBoxAnsweredYesByDefault() {
    // Without prompts of its own the dialog asks in a message box; Enter takes its
    // default. Answered once from inside the box's own loop.
    LoadCounting(11, 11, 121);
    // No prompts are passed, which makes this dialog use the real message box.
    TOKRightDlg real(*state, nullptr);
    real.show();
    QVERIFY(QTest::qWaitForWindowExposed(&real));
    QString title, text, name;
    // Starts as an icon the box must not have, so the later comparison passes only if the value
    // was really read from the box.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    bool yesByDefault = false;
    // Scheduled before the click, because the click does not return until the box is answered. The
    // timer fires inside the box's loop, where the box is the active modal widget.
    QTimer::singleShot(0, &real, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      title = box->windowTitle();
      text = box->text();
      name = box->objectName();
      icon = box->icon();
      buttons = box->standardButtons();
      yesByDefault = box->defaultButton() == box->button(QMessageBox::Yes);
      QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(real.BEdytuj, Qt::LeftButton);
    QCOMPARE(title, QString("UWAGA !!!"));
    QCOMPARE(text, kWarningText);
    QCOMPARE(name, QString("GridWarning"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(yesByDefault);
    QVERIFY(real.GridEditing()); // Enter said Yes
  }

  void fromFileThroughTheRealFileDialog() {
    // The grid file typed into the dialog's own file dialog, as the user would.
    Open();
    dlg->ChooseGridFile = nullptr;
    bool typed = false;
    QTimer::singleShot(0, dlg.get(), [&] {
      auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      QVERIFY(files != nullptr);
      auto *name = files->findChild<QLineEdit *>("fileNameEdit");
      QVERIFY(name != nullptr);
      name->setText(DataPath("2d-grid.par"));
      // The call is virtual, so QFileDialog's own version still runs and takes up the typed name.
      static_cast<QDialog *>(files)->accept(); // QFileDialog hides its override
      typed = true;
    });
    QTest::mouseClick(dlg->BOpen, Qt::LeftButton);
    // Shows that the timer reached its end; without this, a lambda that stopped early would only
    // show in the boxes.
    QVERIFY(typed);
    QCOMPARE(GridTexts(*dlg), (QStringList{"-5", "5", "101", "0", "2,5", "51"}));
    QVERIFY(prompts.Kinds.isEmpty());
  }

  void incompleteReloadIsReported() {
    LoadCounting(101, 51, 201 * 51);
    Open();
    prompts.Answers = {true};
    QTest::mouseClick(dlg->BEdytuj, Qt::LeftButton);
    // 202 * 51 = 10302 points are wanted but the file has 10251, so the reload falls 51 values
    // short.
    Retype(dlg->Edit7, "202");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QCOMPARE(prompts.Kinds.size(), 2);
    QCOMPARE(prompts.Kinds[1], QString("warning"));
    CellArray cells;
    // The same load done directly supplies the expected report, so the test does not repeat the
    // counts or the wording of the message.
    const LoadReport expected = LoadValues(state->DataFile, 0, 1, 1, 202, 51, cells, 1);
    QCOMPARE(prompts.Texts[1],
             QString::fromStdString(PartialLoadMessage(state->DataFile, expected)));
    // A short load is still applied: the new grid stays and the user is only warned.
    QCOMPARE(state->Cells.Nx(), 202);
  }

  void chosenColumnReloadsAndTheNextOpeningClearsTheFlag() {
    // 3 x 2 gives the six points for which the data file has rows.
    files->WriteGridFile(3, -5, 5, 2, -5, 5);
    const std::string data = files->WriteFourColumns("four.dat");
    state->LoadFile(data, nullptr);
    Open();
    QCOMPARE(dlg->CSpinEdit1->value(), 4);
    QCOMPARE(dlg->CSpinEdit1->maximum(), 4);
    QVERIFY(!state->Column.ColumnChanged);
    dlg->CSpinEdit1->setFocus();
    // Two steps down lead from 4 to 2. The state learns of the column and sets the flag at once,
    // before OK.
    QTest::keyClick(dlg->CSpinEdit1, Qt::Key_Down);
    QTest::keyClick(dlg->CSpinEdit1, Qt::Key_Down);
    QCOMPARE(state->Column.Value(), 2);
    QVERIFY(state->Column.ColumnChanged);
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QCOMPARE(state->Cells[0][0].Value, -5.0f); // column 2 holds y
    QCOMPARE(state->Cells[2][1].Value, 5.0f);

    Open();
    QVERIFY(!state->Column.ColumnChanged);
    QCOMPARE(dlg->CSpinEdit1->value(), 2);
    // Column 2 rewritten: an OK that reloaded would show the new values.
    files->Write("four.dat", "0 7 1 10\n0 7 2 20\n0 7 3 30\n0 7 4 40\n0 7 5 50\n0 7 6 60\n");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    // A reload would have put 7 here. With neither the column nor the grid changed since the last
    // load, OK leaves the cells alone.
    QCOMPARE(state->Cells[0][0].Value, -5.0f);
  }

  void stepBoxIsTruncated() {
    LoadCounting(11, 11, 121);
    Open();
    // 2,9 would round to 3, so the 2 expected below proves that the fraction is cut off.
    Retype(dlg->Edit11, "2,9");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(state->Step, 2);
    Open();
    QCOMPARE(dlg->Edit11->text(), QString("2,9")); // never refilled
  }

  void stepOfZeroIsRejected() {
    LoadCounting(11, 11, 121);
    Open();
    Retype(dlg->Edit11, "0");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QCOMPARE(prompts.Kinds.size(), 1);
    QCOMPARE(prompts.Kinds[0], QString("critical"));
    QCOMPARE(prompts.Texts[0],
             QString::fromUtf8("Krok wyświetlania musi wynosić od 1 do 2147483647."));
    QVERIFY(dlg->isVisible());
    QCOMPARE(state->Step, 1);
    // The rejected text stays in the box for the user to correct, while the state keeps its old
    // step.
    QCOMPARE(dlg->Edit11->text(), QString("0"));
  }

  void fromFileWithoutAGridAsksNothing() {
    Open();
    fileToChoose = DataPath("2d-grid.par");
    QTest::mouseClick(dlg->BOpen, Qt::LeftButton);
    QVERIFY(prompts.Kinds.isEmpty());
    QCOMPARE(fileDialogs, 1);
    QCOMPARE(GridTexts(*dlg), (QStringList{"-5", "5", "101", "0", "2,5", "51"}));
    QVERIFY(GridBoxesEnabled());
    QVERIFY(state->Grid == nullptr); // nothing changes until OK
  }

  void fromFileShowsFractionalNumbers() {
    Open();
    fileToChoose = DataPath("fractional.par");
    QTest::mouseClick(dlg->BOpen, Qt::LeftButton);
    // The boxes show the numbers just as the file gives them, even a count of 100,5; making it
    // whole is left to OK.
    QCOMPARE(GridTexts(*dlg), (QStringList{"-1,25", "1,5", "100,5", "0", "0,001", "7"}));
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QVERIFY(prompts.Kinds.isEmpty());
    QCOMPARE(state->Grid->GetNx(), 100); // a new grid truncates the count
  }

  void fromFileWithAGridAnsweredNoLeavesEverything() {
    LoadCounting(11, 11, 121);
    Open();
    const QStringList before = GridTexts(*dlg);
    prompts.Answers = {false};
    fileToChoose = DataPath("2d-grid.par");
    QTest::mouseClick(dlg->BOpen, Qt::LeftButton);
    QCOMPARE(prompts.Kinds.size(), 1);
    QCOMPARE(prompts.Names, QStringList{"GridWarning"});
    QCOMPARE(prompts.Texts[0], kWarningText);
    // The question comes before the choice of a file, so a No means that the file dialog is never
    // reached.
    QCOMPARE(fileDialogs, 0);
    QCOMPARE(GridTexts(*dlg), before);
    QVERIFY(GridBoxesDisabled());
  }

  void fromFileWithAGridAsksEvenWhenUnlocked() {
    LoadCounting(11, 11, 121);
    Open();
    // One answer is for BEdytuj and one for BOpen: having unlocked the boxes does not spare the
    // second question.
    prompts.Answers = {true, true};
    QTest::mouseClick(dlg->BEdytuj, Qt::LeftButton);
    fileToChoose = DataPath("fractional.par");
    QTest::mouseClick(dlg->BOpen, Qt::LeftButton);
    QCOMPARE(prompts.Kinds.size(), 2);
    QCOMPARE(fileDialogs, 1);
    QCOMPARE(dlg->Edit7->text(), QString("100,5"));
    // An existing grid compares whole counts: 100,5 is refused, the dialog stays.
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QCOMPARE(prompts.Kinds.size(), 3);
    QCOMPARE(
        prompts.Texts[2],
        QString::fromUtf8("Pole „nx” zawiera '100,5', co nie jest poprawną liczbą całkowitą."));
    QVERIFY(dlg->isVisible());
    // Refused before anything was applied, so grid and cells both keep their 11 points.
    QCOMPARE(state->Grid->GetNx(), 11);
    QCOMPARE(state->Cells.Nx(), 11);
  }

  void fromFileCancelledOrUnreadableChangesNothing() {
    LoadCounting(11, 11, 121);
    Open();
    const QStringList before = GridTexts(*dlg);
    prompts.Answers = {true, true};
    // fileToChoose is still empty from init, which the dialog takes as a cancelled choice.
    QTest::mouseClick(dlg->BOpen, Qt::LeftButton); // file dialog cancelled
    QCOMPARE(fileDialogs, 1);
    QCOMPARE(GridTexts(*dlg), before);
    QVERIFY(GridBoxesDisabled());

    fileToChoose = DataPath("short.par");
    QTest::mouseClick(dlg->BOpen, Qt::LeftButton);
    // Two questions, one per click on BOpen, and then the message about the file that could not be
    // read.
    QCOMPARE(prompts.Kinds.size(), 3);
    QCOMPARE(prompts.Kinds[2], QString("critical"));
    QCOMPARE(GridTexts(*dlg), before);
    // Answering Yes is not enough to unlock the boxes here; that also needs a file that can be
    // read.
    QVERIFY(GridBoxesDisabled());
  }

  void cancelAfterEditsAppliesNothing() {
    LoadCounting(11, 11, 121);
    Open();
    prompts.Answers = {true};
    QTest::mouseClick(dlg->BEdytuj, Qt::LeftButton);
    Retype(dlg->Edit7, "99");
    Retype(dlg->Edit5, "-1");
    Retype(dlg->Edit11, "5");
    QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(state->Grid->GetNx(), 11);
    QCOMPARE(state->Grid->GetXmin(), -5.0);
    QCOMPARE(state->Step, 1);
    // The new showing takes the grid boxes from the state again and locks them, which drops the
    // edits 99 and -1.
    Open();
    QCOMPARE(GridTexts(*dlg), (QStringList{"-5", "5", "11", "-5", "5", "11"}));
    QVERIFY(GridBoxesDisabled());
    QCOMPARE(dlg->Edit11->text(), QString("5")); // the step box keeps what was typed
  }

  void escapeFollowsTheCancelButton() {
    Open();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QVERIFY(dlg->isVisible()); // Cancel is disabled without a grid
    dlg->close();              // the frame still closes it
    QVERIFY(!dlg->isVisible());
    QVERIFY(state->Grid == nullptr);

    // With a grid loaded Cancel is enabled, and the same key now closes the dialog.
    LoadCounting(11, 11, 121);
    Open();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QVERIFY(!dlg->isVisible());
  }
};

int main(int argc, char **argv) {
  // The user's locale decides the decimal separator; Polish writes a comma.
  qputenv("LC_ALL", "pl_PL.UTF-8");
  qputenv("LANG", "pl_PL.UTF-8");
  // Created after the variables are set, because Qt takes the locale from the environment; set
  // later, they could leave numbers with a decimal point.
  QApplication app(argc, argv);
  RangeDialogTest test;
  // The result is the number of failed tests, so the process exits with 0 only when all of them
  // pass.
  return QTest::qExec(&test, argc, argv);
}

#include "okcancel2_guitest.moc"
