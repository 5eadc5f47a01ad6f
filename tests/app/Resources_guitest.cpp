// What the main window holds over a long session: one font block however often the
// window is resized, flat resident memory over repeated loads of a large file, and
// nothing left once the window is closed (the sanitizer run checks the last at exit).
#include "WindowTestMain.h"
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "grid/PsiError.h"
#include "tests/support/ProcessUsage.h"

#include <GL/gl.h>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <set>
#include <unistd.h>

using namespace psiview;

namespace {

// Counts InitializeView runs: each one ends its lighting set-up here.
class CountingForm : public TForm1 {
public:
  int ViewSetups = 0;
  void SetupLighting() override {
    ++ViewSetups;
    TForm1::SetupLighting();
  }
};

// nx x ny points, three columns (x, y, a bump), grid in the header.
QString WriteGrid(const QTemporaryDir &dir, int n) {
  QString path = dir.filePath("big.dat");
  std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "w");
  std::fprintf(f, "# generated\n# nx = %d, ny = %d, Lx = 10, Ly = 10\n", n, n);
  const double d = 20.0 / (n - 1);
  for (int iy = 0; iy < n; ++iy)
    for (int ix = 0; ix < n; ++ix) {
      const double x = -10 + d * ix, y = -10 + d * iy;
      std::fprintf(f, "%.4g %.4g %.5g\n", x, y, std::exp(-(x * x + y * y) / 20));
    }
  std::fclose(f);
  return path;
}

// Live display-list names among 1..last.
std::set<GLuint> LiveLists(GLuint last) {
  std::set<GLuint> live;
  for (GLuint name = 1; name <= last; ++name)
    if (glIsList(name))
      live.insert(name);
  return live;
}

} // namespace

class ResourcesTest : public QObject {
  Q_OBJECT
private slots:
  void thousandResizesLeaveOneFontBlock() {
    CountingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The window's size is fixed in use; lifted here so the window system resizes it.
    form.setMinimumSize(1, 1);
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    std::set<GLuint> bases{form.FontBase};
    GLuint highest = form.FontBase;
    const int setupsBefore = form.ViewSetups;
    for (int i = 0; i < 1000; ++i) {
      const QSize size(300 + (i % 2) * 200 + (i % 7), 200 + (i % 2) * 150 + (i % 5));
      form.resize(size);
      QTRY_COMPARE_WITH_TIMEOUT(form.size(), size, 5000);
      QTRY_VERIFY_WITH_TIMEOUT(form.ViewSetups > setupsBefore + i, 5000);
      bases.insert(form.FontBase);
      highest = std::max(highest, form.FontBase);
    }
    QVERIFY(form.ViewSetups >= setupsBefore + 1000);
    QVERIFY(form.FontBase != 0);

    form.makeCurrent();
    const GLuint current = form.FontBase;
    for (GLuint base : bases) {
      if (base == current)
        continue;
      for (GLuint k = 0; k < 256; ++k)
        QVERIFY2(!glIsList(base + k),
                 qPrintable(QString("old block %1 still has list %2").arg(base).arg(base + k)));
    }
    // Room for 1000 leaked blocks of each kind above the highest base seen: exactly
    // the view's block and the overlay texts' block (at the last size) live.
    const GLuint overlay = form.OverlayTextFont().Base;
    QVERIFY(overlay != 0);
    const std::set<GLuint> live = LiveLists(std::max(highest, overlay) + 256 * 2001);
    QCOMPARE(live.size(), std::size_t(512));
    for (GLuint k = 0; k < 256; ++k) {
      QVERIFY(live.count(current + k) == 1);
      QVERIFY(live.count(overlay + k) == 1);
    }
    form.doneCurrent();
  }

  void hundredLoadsKeepResidentMemoryFlat() {
    QTemporaryDir dir;
    const QString file = WriteGrid(dir, 1001);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SetPlotKind(2); // the surface holds the largest drawing arrays
    form.PaletteCommand(0);
    long baseline = 0;
    for (int i = 1; i <= 100; ++i) {
      form.LoadDataFile(file);
      QVERIFY(form.State.HasData());
      QVERIFY(!form.GrabFrame().isNull());
      // Settled after a few loads: allocator pools and the sanitizer's quarantine.
      if (i == 10)
        baseline = ResidentBytes();
    }
    const long after = ResidentBytes();
    qInfo("resident after load 10: %ld MB, after load 100: %ld MB", baseline >> 20, after >> 20);
    QVERIFY(baseline > 0);
    QVERIFY2(after <= baseline + baseline / 10, "resident memory grew by more than 10%");
  }

  void closingReleasesEverything() {
    QTemporaryDir dir;
    const QString file = WriteGrid(dir, 51);
    for (int round = 0; round < 5; ++round) {
      auto form = std::make_unique<TForm1>();
      form->show();
      QVERIFY(QTest::qWaitForWindowExposed(form.get()));
      form->LoadDataFile(file);
      QVERIFY(form->State.HasData());
      QVERIFY(!form->GrabFrame().isNull());
      form->close();
      QVERIFY(!form->State.Grid);
      QVERIFY(!form->State.Cells.IsAllocated());
      QVERIFY(form->OKRightDlg == nullptr);
      QVERIFY(form->FormSettings == nullptr);
      form.reset();
    }
  }
};

int main(int argc, char **argv) {
  // One fixed size from which blocks come straight from the system, from the start:
  // the allocator's own moving one, raised each time it sees such a block freed,
  // puts the grids' cells and drawing arrays in its heap on some loads and not on
  // others, and the resident size with them varies from run to run (by 10% and more
  // over the hundred loads, without a leak). With it fixed the memory case measures
  // the window, not the allocator. 32 MB (the largest allowed) keeps the cells and
  // arrays of the 1001^2 grid in the heap, as fast as before. (A sanitizer's
  // allocator ignores this.)
  (void)mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  return RunWindowTests<ResourcesTest>(argc, argv);
}

#include "Resources_guitest.moc"
