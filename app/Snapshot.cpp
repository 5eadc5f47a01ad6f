#include "app/Snapshot.h"

#include "app/Unit1.h"
#include "dialogs/RangeDialogModel.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"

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

// A column, a step or a range given on the command line, applied through the range
// dialog's OK: a new column reloads the file, otherwise the window (the dialog's
// range boxes, -12..12 unless given) is set and the plot rescaled and recoloured.
RangeDialogOutcome ApplyRangeOptions(const CommandLine &line, Form1State &state) {
  RangeDialogPlan plan;
  plan.Step = line.Step ? *line.Step : state.Step;
  const std::vector<double> range =
      line.Range ? *line.Range : std::vector<double>{-12.0, 12.0, -12.0, 12.0};
  plan.XFrom = range[0];
  plan.XTo = range[1];
  plan.YFrom = range[2];
  plan.YTo = range[3];
  if (line.Column && *line.Column != state.Column.Value()) {
    if (*line.Column > state.Column.MaxValue())
      throw PsiError("--column " + std::to_string(*line.Column) + ": the file has " +
                     std::to_string(state.Column.MaxValue()) + " column(s)");
    state.Column.SetValue(*line.Column);
    plan.Reload = true;
  } else {
    plan.Rewindow = true;
  }
  const RangeDialogOutcome outcome = ApplyRangeDialogOk(state, plan);
  if (outcome.Reload == RangeDialogOutcome::ReloadStatus::ScanFailed)
    throw PsiError(OpenFailedMessage(line.File));
  return outcome;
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

    if (line.Palette)
      form.SetPaletteKind(*line.Palette);
    if (line.Plot)
      form.SetPlotKind(*line.Plot);
    if (line.Psi2)
      form.SetShowPsi2(true);
    const RangeDialogOutcome applied = ApplyRangeOptions(line, state);
    if (applied.Reload == RangeDialogOutcome::ReloadStatus::Reloaded)
      report = applied.Report; // the column asked for replaces the default one
    if (!report.Complete())
      status = 1;
    if (const std::string text = LoadMessage(line.File, report); !text.empty())
      Complain(OneLine(text));
    if (line.Phi)
      form.Camera.CameraPhi = *line.Phi;
    if (line.Theta)
      form.Camera.CameraTheta = *line.Theta;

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
