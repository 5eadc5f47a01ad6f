// Start-up: the command line, then either batch mode or the application with its
// error handler, the main window and an optional data file to open.
#include "app/CommandLine.h"
#include "app/ComplexOptions.h"
#include "app/DisplayConnection.h"
#include "app/FirstFrame.h"
#include "app/PsiApplication.h"
#include "app/Snapshot.h"
#include "app/Unit1.h"
#include "app/ViewOptions.h"
#include "app/WindowSize.h"
#include "dialogs/ErrorBox.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"
#include "plot/Theme.h"

#include <QOpenGLWidget>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

using namespace psiview;

namespace {

// glibc moves its mmap threshold up whenever a mapped block is freed, after which
// llvmpipe's per-draw buffers come from the heap and go back to the kernel at the
// next trim: a first frame of millions of vertices faulted in several times its
// peak. Fixed thresholds keep large blocks mapped (freed at once, nothing held) and
// the heap's freed top kept for the next draw.
void KeepFreedMemory() {
  (void)mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  (void)mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

// llvmpipe starts a rasteriser thread per CPU, and as many again for compute work,
// when the context is made; a small file's picture keeps them busy for a millisecond
// or two, less than starting them takes. A batch picture of a file under 4 MB gets
// two (unless LP_NUM_THREADS is set already); the window keeps them all, as it may
// open a large file later.
void FewRasterThreadsForSmallFiles(const std::string &file) {
  constexpr std::uintmax_t kSmallFile = 4u << 20;
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(file, error);
  if (!error && bytes < kSmallFile)
    (void)setenv("LP_NUM_THREADS", "2", 0);
}

// A batch picture's program ends once its files are written, without freeing the
// grid, the arrays and the GL context one by one; the sanitizer build ends the
// ordinary way, so that it still finds what was never freed.
#ifdef PSIVIEW_SANITIZED
constexpr bool kEndWithoutFreeing = false;
#else
constexpr bool kEndWithoutFreeing = true;
#endif

// Shows the window and, once its first (empty) frame is on the screen, hides the
// plain frame, reads the file and applies the command line, so that the window is
// seen before the file is read and messages have their owner; a second later at
// the latest, should no frame be reported.
void OpenMainWindow(TForm1 &form, FirstFrame &front, const CommandLine &line) {
  form.SetLightTheme(line.Light); // the first frame in the theme the plain frame showed
  form.show();
  form.SetWatching(line.Watch);
  form.State.RequestedLoadStep = line.LoadStep.value_or(0);
  form.State.GivenGrid = line.Grid;
  form.State.MatrixFile = line.Matrix;
  ApplyComplexOptions(form.State, line);
  auto started = std::make_shared<bool>(false);
  const auto start = [&form, &front, &line, started] {
    if (*started)
      return;
    *started = true;
    front.hide();
    form.RunCommand([&] {
      if (!line.File.empty()) {
        form.LoadDataFile(QString::fromStdString(line.File));
        if (!form.State.HasData())
          return; // the load said why
      }
      if (const std::optional<LoadReport> reload = ApplyViewOptions(form, line))
        form.ReportLoad(*reload); // of the column asked for
      form.update();
      if (line.Map.CutX)
        form.OpenCutThrough(CutAxis::AlongX, *line.Map.CutX);
      else if (line.Map.CutY)
        form.OpenCutThrough(CutAxis::AlongY, *line.Map.CutY);
    });
  };
  QObject::connect(
      &form, &QOpenGLWidget::frameSwapped, &form, [start] { QTimer::singleShot(0, start); },
      Qt::SingleShotConnection);
  QTimer::singleShot(1000, &form, start);
}

} // namespace

int main(int argc, char **argv) {
  KeepFreedMemory();
  CommandLine line;
  try {
    line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const PsiError &e) {
    std::fprintf(stderr, "psiview: %s\n", e.what());
    return 2;
  }
  if (line.Help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (line.Batch()) {
    // Held open for the whole run (see DisplayConnection); up to 2 s of retries.
    DisplayConnection display;
    if (!display.Open(5, std::chrono::milliseconds(500)))
      return 1;
    QuietToolkitMessages();
    FewRasterThreadsForSmallFiles(line.File);
    PsiApplication app(argc, argv);
    return RunSnapshot(line, [](int status) {
      if (kEndWithoutFreeing) {
        std::fflush(nullptr);
        std::_Exit(status);
      }
    });
  }

  PsiApplication app(argc, argv);
  int status = 0;
  // The GL context and the graphics library take a tenth of a second and more to
  // start, the window's parts a few hundredths: a plain frame in the window's place
  // is seen first; the window is made once that frame is on the screen, and hides it
  // with its own first frame.
  FirstFrame front(TForm1::OpeningCaption(),
                   QRect(kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight),
                   ThemeFor(line.Light).Background);
  std::unique_ptr<TForm1> form;
  QObject::connect(
      &front, &FirstFrame::Painted, &front,
      [&] {
        QTimer::singleShot(0, &front, [&] {
          RunGuarded([&] {
            form = std::make_unique<TForm1>();
            form->SetShowAxes(!line.NoAxes);
            OpenMainWindow(*form, front, line);
          });
          if (form == nullptr)
            QCoreApplication::exit(1); // the error box said why
        });
      },
      Qt::SingleShotConnection);
  front.show();
  RunGuarded([&] { status = app.exec(); });
  form.reset(); // before the application it belongs to
  return status;
}
