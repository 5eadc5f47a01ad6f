#include "app/Snapshot.h"

#include "app/BatchLoad.h"
#include "app/ComplexOptions.h"
#include "app/PictureFile.h"
#include "app/Unit1.h"
#include "app/ViewOptions.h"
#include "cuts/CutPicture.h"
#include "cuts/CutText.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"
#include "plot/PlotLattice.h"

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace psiview {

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
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context,
                            const QString &text) {
    // The platform's warnings say why the toolkit could not start; kept for that case.
    static std::string platformNotes;
    const bool platform =
        context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa");
    if (type == QtWarningMsg && platform && platformNotes.size() < 2000)
      platformNotes += text.toStdString() + "; ";
    if (type == QtCriticalMsg)
      Complain(OneLine(text.toStdString()));
    if (type == QtFatalMsg) {
      // The toolkit would abort next: end with a failure status instead.
      Complain(
          OneLine("nie można uruchomić biblioteki okien: " + platformNotes + text.toStdString()));
      std::fflush(stderr);
      std::_Exit(1);
    }
  });
}

int RunSnapshot(const CommandLine &line, const std::function<void(int)> &written) {
  int status = 0;
  try {
    TForm1 form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.setFixedSize(line.Width, line.Height);
    form.SetShowAxes(!line.NoAxes);
    form.show();
    if (!form.HasContext())
      throw PsiError("na tym ekranie nie da się utworzyć kontekstu OpenGL");

    Form1State &state = form.State;
    state.RequestedLoadStep = line.LoadStep.value_or(0);
    state.ConfirmLargeGrid = [&line](const std::string &reason) {
      if (!line.Force)
        throw PsiError(reason + " Nie wczytano go; --force wczytuje mimo to.");
      return true;
    };
    state.OfferComplex = nullptr; // nobody to ask: --complex reads two columns as one
    state.GivenGrid = line.Grid;
    state.MatrixFile = line.Matrix;
    ApplyComplexOptions(state, line);
    const BatchLoad load = LoadForBatch(state, line.File);
    for (const std::string &note : load.Notes)
      Complain(note);
    const Form1State::LoadOutcome &outcome = load.Outcome;
    if (outcome.Status == Form1State::LoadStatus::OpenFailed)
      throw PsiError(OpenFailedMessage(line.File));
    LoadReport report = outcome.Report;

    if (const std::optional<LoadReport> reload = ApplyViewOptions(form, line))
      report = *reload; // the column asked for replaces the default one
    if (!report.Complete() || !report.GridMismatch.empty())
      status = 1;
    if (const std::string text = LoadMessage(line.File, report); !text.empty())
      Complain(OneLine(text));
    // A picture of the frame box alone would pass for a plot.
    if (!WindowHoldsPoints(state.View()))
      throw PsiError("Żaden punkt siatki nie leży w oknie wyświetlania.");

    if (line.Map.Cut()) {
      // The cut asked for replaces the plot's picture; its numbers go to their file.
      const CutAxis axis = line.Map.CutX ? CutAxis::AlongX : CutAxis::AlongY;
      const CutProfile cut =
          CutAt(state.View(), axis, line.Map.CutX ? *line.Map.CutX : *line.Map.CutY);
      if (!line.Map.CutDataPath.empty())
        WriteCutText(cut, line.Map.CutDataPath);
      if (line.Snapshot())
        WritePicture(CutImage(cut, line.Width, line.Height),
                     QString::fromStdString(line.SnapshotPath));
    } else {
      form.SavePicture(QString::fromStdString(line.SnapshotPath));
    }
    if (written)
      written(status);
  } catch (const std::bad_alloc &) {
    Complain("out of memory");
    return 1;
  } catch (const std::exception &e) {
    Complain(OneLine(e.what()));
    return 1;
  }
  return status;
}

} // namespace psiview
