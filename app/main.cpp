// Start-up: the command line, then either batch mode or the application with its
// error handler, the main window and an optional data file to open.
#include "app/CommandLine.h"
#include "app/DisplayConnection.h"
#include "app/PsiApplication.h"
#include "app/Snapshot.h"
#include "app/Unit1.h"
#include "app/ViewOptions.h"
#include "dialogs/ErrorBox.h"
#include "dialogs/LoadMessageBox.h"
#include "grid/PsiError.h"
#include "grid/ValueLoader.h"

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv) {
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
  if (line.Snapshot()) {
    // Held open for the whole run (see DisplayConnection); up to 2 s of retries.
    DisplayConnection display;
    if (!display.Open(5, std::chrono::milliseconds(500)))
      return 1;
    QuietToolkitMessages();
    PsiApplication app(argc, argv);
    return RunSnapshot(line);
  }

  PsiApplication app(argc, argv);
  int status = 0;
  RunGuarded([&] {
    TForm1 form;
    form.show();
    form.SetWatching(line.Watch);
    // After the first events, so that the window has its size and messages their owner.
    QTimer::singleShot(0, &form, [&form, &line] {
      RunGuarded([&] {
        if (!line.File.empty()) {
          form.LoadDataFile(QString::fromStdString(line.File));
          if (!form.State.HasData())
            return; // the load said why
        }
        if (const std::optional<LoadReport> reload = ApplyViewOptions(form, line))
          ShowLoadMessage(&form, line.File, *reload); // of the column asked for
        form.update();
      });
    });
    status = app.exec();
  });
  return status;
}
