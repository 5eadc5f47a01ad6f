#include "app/Snapshot.h"

#include "app/Unit1.h"
#include "app/ViewOptions.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"
#include "plot/PlotLattice.h"

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

void Complain(const std::string &message) {
  std::fprintf(stderr, "psiview: %s\n", message.c_str());
}

// The one-line form of a message that may span lines.
std::string OneLine(std::string text) {
  for (char &c : text)
    if (c == '\n' || c == '\r')
      c = ' ';
  return text;
}

} // namespace

void QuietToolkitMessages() {
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "psiview: %s\n", text.toLocal8Bit().constData());
  });
}

bool DisplayAvailable() {
  const char *display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    Complain("--snapshot needs an X display and DISPLAY is not set; run it under xvfb-run");
    return false;
  }
  // Qt ends the process when it cannot reach the display, so ask first.
  using Connect = void *(*)(const char *, int *);
  using HasError = int (*)(void *);
  using Disconnect = void (*)(void *);
  void *xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (xcb == nullptr)
    return true; // cannot check here; let the toolkit try
  auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
  auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
  bool ok = true;
  if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
    void *connection = connect(display, nullptr);
    ok = hasError(connection) == 0;
    disconnect(connection);
  }
  dlclose(xcb);
  if (!ok)
    Complain(std::string("cannot reach the X display '") + display + "'; run it under xvfb-run");
  return ok;
}

int RunSnapshot(const CommandLine &line) {
  int status = 0;
  try {
    TForm1 form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.setFixedSize(line.Width, line.Height);
    form.show();
    if (!form.HasContext())
      throw PsiError("no OpenGL context could be made on this display");

    Form1State &state = form.State;
    const Form1State::LoadOutcome outcome =
        state.LoadFile(line.File, [&line] { throw PsiError(MissingGridMessage(line.File)); });
    if (outcome.Status == Form1State::LoadStatus::OpenFailed)
      throw PsiError(OpenFailedMessage(line.File));
    LoadReport report = outcome.Report;

    if (const std::optional<LoadReport> reload = ApplyViewOptions(form, line))
      report = *reload; // the column asked for replaces the default one
    if (!report.Complete())
      status = 1;
    if (const std::string text = LoadMessage(line.File, report); !text.empty())
      Complain(OneLine(text));
    // A picture of the frame box alone would pass for a plot.
    if (!WindowHoldsPoints(state.View()))
      throw PsiError("no grid point lies in the display window");

    const QImage frame = form.GrabFrame();
    if (frame.isNull() || !frame.save(QString::fromStdString(line.SnapshotPath), "PNG"))
      throw PsiError("cannot write the picture to " + line.SnapshotPath);
  } catch (const std::bad_alloc &) {
    Complain("out of memory");
    return 1;
  } catch (const std::exception &e) {
    Complain(OneLine(e.what()));
    return 1;
  }
  return status;
}
