// The cut's window as a person uses it: Space and X/Y switch between the row and
// the column, the read-out follows the pointer, "Zapisz dane..." writes the
// numbers; and Ctrl+click on the main window's plot opens the cut through the
// grid point under the pointer.
#include "app/Unit1.h"
#include "cuts/CutPicture.h"
#include "cuts/CutPlotWidget.h"
#include "cuts/CutText.h"
#include "cuts/CutWindow.h"
#include "tests/app/AppTestFiles.h"
#include "tests/app/TestPrompts.h"
#include "tests/app/WindowTestMain.h"
#include "tests/plot/PlotTestGrid.h"

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <fstream>
#include <sstream>

using namespace psiview;

// Qt Test runs the private slots as the test cases. As the class is declared in a .cpp, its
// meta-object code has to come in through the .moc include at the end, or the program does not
// link.
class CutWindowTest : public QObject {
  Q_OBJECT
private slots:
  void keysSwitchBetweenRowAndColumn();
  void readoutFollowsThePointer();
  void complexCutReadsOutAllQuantitiesAndQStepsThem();
  void saveButtonWritesTheNumbers();
  void saveThatFailsIsReportedAsAnError();
  void ctrlClickOnThePlotOpensTheCut();
  void batchWritesTheCutsNumbersAndPicture();
};

namespace {

// Halves and whole numbers are exact in binary, so the read-out and the saved text can be compared
// as short strings such as "Psi=0".
float Value(int ix, int iy) {
  return static_cast<float>(ix) * 0.5f - static_cast<float>(iy);
}

} // namespace

void CutWindowTest::keysSwitchBetweenRowAndColumn() {
  // The lambda below holds the grid by reference, so the grid is declared before the window and
  // outlives it. The same order is kept in the other tests.
  const PlotTestGrid grid(0, 4, 5, 0, 2, 3, Value);
  CutWindow window;
  // The window gets a function that makes the cut for either axis, not one finished cut; that is
  // how it can switch while staying on the point ix = 3, iy = 1.
  window.ShowCut([&](CutAxis a) { return MakeCut(grid.View(), a, 3, 1); }, CutAxis::AlongX);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The grid is 5 by 3, so the number of samples tells a row from a column.
  QCOMPARE(window.Cut().Value.size(), std::size_t(5));
  QTest::keyClick(&window, Qt::Key_Space);
  QVERIFY(window.Cut().Axis == CutAxis::AlongY);
  QCOMPARE(window.Cut().Value.size(), std::size_t(3));
  QCOMPARE(window.Cut().Value[2], double(Value(3, 2)));
  // Unlike Space, X and Y name an axis: pressing the one already shown must not toggle it.
  QTest::keyClick(&window, Qt::Key_Y); // already the column
  QVERIFY(window.Cut().Axis == CutAxis::AlongY);
  QTest::keyClick(&window, Qt::Key_X);
  QVERIFY(window.Cut().Axis == CutAxis::AlongX);
  QCOMPARE(window.Cut().Value[4], double(Value(4, 1)));
  QVERIFY(window.windowTitle().contains("Psi(x, y=1)"));
}

void CutWindowTest::readoutFollowsThePointer() {
  const PlotTestGrid grid(0, 4, 5, 0, 2, 3, Value);
  CutWindow window;
  window.ShowCut([&](CutAxis a) { return MakeCut(grid.View(), a, 3, 1); }, CutAxis::AlongX);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  CutPlotWidget *plot = window.Plot();
  // The pointer over the samples x = 2 and x = 4, where the plot draws them.
  const CutPlotLayout shown =
      CutLayoutFor(window.Cut(), QFontMetricsF(plot->font()), plot->width(), plot->height());
  // Cutting to a whole pixel moves the pointer less than one pixel to the left, far less than half
  // the distance between samples, so x = 2 stays the nearest.
  const int px = static_cast<int>(shown.PixelX(2));
  // The event goes to the top-level window, so the plot's own coordinates have to be mapped into
  // it first.
  QTest::mouseMove(window.windowHandle(), plot->mapTo(&window, QPoint(px, plot->height() / 2)));
  // On the row iy = 1 the value at x = 2 is 2 * 0.5 - 1 = 0, and at x = 4 it is 1.
  QCOMPARE(QString::fromStdString(window.ReadoutText()), QString("x=2  Psi=0"));
  QTest::mouseMove(
      window.windowHandle(),
      plot->mapTo(&window, QPoint(static_cast<int>(shown.PixelX(4)) - 1, plot->height() / 2)));
  QCOMPARE(QString::fromStdString(window.ReadoutText()), QString("x=4  Psi=1"));
}

// A vortex Psi = (x + iy) exp(-r^2/8): the read-out holds the point's Re, Im,
// |Psi|^2 and arg; Q steps the plotted quantity, which the other axis keeps.
void CutWindowTest::complexCutReadsOutAllQuantitiesAndQStepsThem() {
  const GridParam grid(-2, 2, 5, -2, 2, 5, 0, 0, 0);
  CellArray cells = CellArray::Allocate(5, 5, true);
  for (int ix = 0; ix < 5; ++ix)
    for (int iy = 0; iy < 5; ++iy) {
      const double x = ix - 2.0, y = iy - 2.0, g = std::exp(-(x * x + y * y) / 8);
      // The parts lie column after column, iy running fastest; the last check of this test uses
      // the same formula for ix = 3, iy = 1.
      const std::size_t i = static_cast<std::size_t>(ix) * 5 + iy;
      cells.Re()[i] = static_cast<float>(x * g);
      cells.Im()[i] = static_cast<float>(y * g);
      // Taken from the stored floats, not from x, y and g, so that the density agrees with the
      // parts as they were rounded.
      cells[ix][iy].Value = cells.Re()[i] * cells.Re()[i] + cells.Im()[i] * cells.Im()[i];
    }
  // The view only points at the grid and the cells, so both have to live as long as the window can
  // ask for a cut.
  PlotView view;
  view.Grid = &grid;
  view.Cells = &cells;
  view.Complex = true;
  view.Shown = ComplexQuantity::Abs2;
  view.ScaleFactor = 1;
  view.Range.XFrom = view.Range.YFrom = -2;
  view.Range.XTo = view.Range.YTo = 2;
  view.Range.Index = {0, 4, 0, 4};
  CutWindow window;
  // The point (3, 3) is x = 1, y = 1, so r^2 = 2 and the Gaussian is exp(-2/8) = exp(-0.25).
  window.ShowCut([&](CutAxis a) { return MakeCut(view, a, 3, 3); }, CutAxis::AlongX);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  CutPlotWidget *plot = window.Plot();
  const CutPlotLayout shown =
      CutLayoutFor(window.Cut(), QFontMetricsF(plot->font()), plot->width(), plot->height());
  QTest::mouseMove(
      window.windowHandle(),
      plot->mapTo(&window, QPoint(static_cast<int>(shown.PixelX(1)), plot->height() / 2)));
  // x = 1, y = 1: Re = Im = exp(-1/4), |Psi|^2 = 2 exp(-1/2), arg = pi/4.
  const PointQuantities p = window.Cut().Points[3];
  QVERIFY(std::fabs(p.Re - std::exp(-0.25)) < 1e-6 && std::fabs(p.Im - std::exp(-0.25)) < 1e-6);
  QVERIFY(std::fabs(p.Abs2 - 2 * std::exp(-0.5)) < 1e-6);
  QVERIFY(std::fabs(p.Arg - std::atan(1.0)) < 1e-6);
  QCOMPARE(QString::fromStdString(window.ReadoutText()),
           QString::fromStdString("x=1  " + ComplexReadoutText(p)));
  QVERIFY(window.ReadoutText().find("arg=") != std::string::npos);
  QCOMPARE(window.Cut().Value[3], double(p.Abs2));
  // The step from |Psi|^2 leads to arg, the last quantity; the next press wraps round to Re.
  QTest::keyClick(&window, Qt::Key_Q);
  QVERIFY(window.Cut().Shown == ComplexQuantity::Arg);
  QCOMPARE(window.Cut().Value[3], p.Arg);
  QVERIFY(window.windowTitle().contains("arg Psi"));
  QTest::keyClick(&window, Qt::Key_Q); // after arg Re again
  QVERIFY(window.Cut().Shown == ComplexQuantity::Re);
  QCOMPARE(window.Cut().Value[3], double(p.Re));
  // The new axis needs a newly made cut, while the view still says |Psi|^2. The window must carry
  // the Re chosen with Q over to it.
  QTest::keyClick(&window, Qt::Key_Space);
  QVERIFY(window.Cut().Axis == CutAxis::AlongY);
  QVERIFY(window.Cut().Shown == ComplexQuantity::Re);
  QCOMPARE(window.Cut().Value[1], double(cells.Re()[3 * 5 + 1]));
}

void CutWindowTest::saveButtonWritesTheNumbers() {
  const PlotTestGrid grid(0, 4, 5, 0, 2, 3, Value);
  QTemporaryDir dir;
  QString path = dir.filePath("cut.txt");
  CutWindow window;
  window.ShowCut([&](CutAxis a) { return MakeCut(grid.View(), a, 2, 2); }, CutAxis::AlongY);
  int asked = 0;
  // Stands in for the file dialog, which would wait for a person; the counter shows that one click
  // asks once.
  window.AskDataFile = [&] {
    ++asked;
    return path;
  };
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The button is found by its object name, not by its label, so renaming the object breaks this
  // test and the next one.
  auto *save = window.findChild<QPushButton *>("ZapiszDane");
  QVERIFY(save != nullptr);
  QCOMPARE(save->text(), QString("Zapisz dane..."));
  QTest::mouseClick(save, Qt::LeftButton);
  QCOMPARE(asked, 1);
  std::ifstream in(path.toStdString());
  std::stringstream text;
  text << in.rdbuf();
  QCOMPARE(QString::fromStdString(text.str()), QString::fromStdString(CutText(window.Cut())));
  // The column is x = 2 and its first sample is y = 0, where the value is 2 * 0.5 - 0 = 1.
  QVERIFY(text.str().starts_with("# y Psi(x=2, y)\n0 1\n"));
}

void CutWindowTest::saveThatFailsIsReportedAsAnError() {
  const PlotTestGrid grid(0, 4, 5, 0, 2, 3, Value);
  QTemporaryDir dir;
  // The temporary folder exists but this one inside it does not, so the file cannot be opened.
  QString path = dir.filePath("no-such-folder/cut.txt");
  TestPrompts prompts;
  // The prompts object takes the messages in place of real boxes and is declared first, so it
  // outlives the window that points to it.
  CutWindow window(nullptr, &prompts);
  window.ShowCut([&](CutAxis a) { return MakeCut(grid.View(), a, 2, 2); }, CutAxis::AlongY);
  window.AskDataFile = [&] { return path; };
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(window.findChild<QPushButton *>("ZapiszDane"), Qt::LeftButton);
  // The whole list is compared: exactly one message, of the critical kind.
  QCOMPARE(prompts.Kinds, QStringList{"critical"});
  QVERIFY2(prompts.Texts[0].contains("no-such-folder/cut.txt"), qPrintable(prompts.Texts[0]));
  QVERIFY(window.isVisible()); // the window goes on
}

void CutWindowTest::ctrlClickOnThePlotOpensTheCut() {
  QTemporaryDir dir;
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.LoadDataFile(WriteBump(dir));
  form.Powierzchnia1->trigger();
  form.GrabFrame(); // a frame drawn, its transform kept for the pick
  const QPoint centre(form.width() / 2, form.height() / 2);
  // The read-out is taken before the click, as an independent record of the grid point under the
  // same pixel.
  form.PointerAt(centre.x(), centre.y()); // the read-out names the point picked
  const std::string readout = form.ReadoutText();
  QVERIFY(!readout.empty());
  // The cut's window does not exist until the first cut is asked for.
  QVERIFY(form.Cut == nullptr);
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::ControlModifier, centre);
  QVERIFY(form.Cut != nullptr);
  QVERIFY(form.Cut->isVisible());
  const CutProfile &cut = form.Cut->Cut();
  QVERIFY(cut.Axis == CutAxis::AlongX);
  QCOMPARE(cut.Value.size(), std::size_t(21));
  // The row of the grid point read out under the pointer, cell by cell.
  QVERIFY(readout.find("y=" + GeneralText(cut.Fixed) + " ") != std::string::npos);
  // The cut runs along x, so k is the first cell index and the cut's own index is the second.
  for (std::size_t k = 0; k < cut.Value.size(); ++k)
    QCOMPARE(cut.Value[k], double(form.State.Cells[static_cast<std::int32_t>(k)][cut.Index].Value));
  // The plot did not turn: the press was the cut's, not a drag's.
  QCOMPARE(form.Camera.DragPhi, 0.0f);
}

void CutWindowTest::batchWritesTheCutsNumbersAndPicture() {
  QTemporaryDir dir;
  const QString data = WriteBump(dir);
  const QString text = dir.filePath("cut.txt"), picture = dir.filePath("cut.png");
  QProcess run;
  // Runs the built program as its own process, so the options, the files written and the exit
  // status are tested together. It takes the program from the build folder, which must hold it
  // before this test starts.
  run.start(PSIVIEW_BINARY_DIR "/app/psiview", {"--cut-y", "0.6", "--cut-data", text, "--snapshot",
                                                picture, "--size", "500x300", data});
  QVERIFY(run.waitForFinished(60000));
  QCOMPARE(run.exitCode(), 0);
  // The column nearest x = 0.6 is x = 0.5: its 21 values as the file has them.
  std::ifstream in(text.toStdString());
  std::string line;
  std::getline(in, line);
  QCOMPARE(QString::fromStdString(line), QString("# y Psi(x=0.5, y)"));
  int rows = 0;
  double y = 0, v = 0;
  while (in >> y >> v) {
    QCOMPARE(y, -5 + 0.5 * rows);
    // 0.25 is the square of the column's x = 0.5. Both sides are brought to float because the grid
    // holds single precision; the text need not carry more.
    QCOMPARE(static_cast<float>(v), static_cast<float>(std::exp(-(0.25 + y * y) / 8)));
    ++rows;
  }
  // The loop also ends at the first line that does not parse, so the count is what shows that the
  // whole column was read.
  QCOMPARE(rows, 21);
  const QImage image(picture);
  QCOMPARE(image.size(), QSize(500, 300));
  // A pixel close to the corner lies outside the plotted curve and shows the picture's background.
  QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
  // Off the grid: no files, a message and status 1.
  QProcess off;
  // --cut-x runs along x, so its number is a y, and the message names it so. The grid ends at y =
  // 5, and 7 is well past the half step that would still be accepted.
  off.start(PSIVIEW_BINARY_DIR "/app/psiview",
            {"--cut-x", "7", "--cut-data", dir.filePath("off.txt"), data});
  QVERIFY(off.waitForFinished(60000));
  QCOMPARE(off.exitCode(), 1);
  QVERIFY(off.readAllStandardError().contains("--cut-x: y = 7"));
  // The place of the cut has to be refused before the output is opened, or an empty file would be
  // left behind.
  QVERIFY(!QFile::exists(dir.filePath("off.txt")));
}

int main(int argc, char **argv) {
  return RunWindowTests<CutWindowTest>(argc, argv);
}

#include "CutWindow_guitest.moc"
