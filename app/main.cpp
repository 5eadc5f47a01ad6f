// Start-up: the application with its error handler, the main window, and an
// optional data file named on the command line.
#include "app/PsiApplication.h"
#include "app/Unit1.h"
#include "dialogs/ErrorBox.h"

#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

void PrintUsage() {
  std::puts("Usage: psiview [FILE]\n"
            "\n"
            "Shows a function sampled on a regular 2-D grid, read from the text data\n"
            "file FILE (or from the pop-up menu's \"Wczytaj\"), as a 3-D plot.\n"
            "\n"
            "  -h, --help   show this text and exit");
}

} // namespace

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintUsage();
      return 0;
    }
  }
  PsiApplication app(argc, argv);
  QString file;
  const QStringList args = app.arguments();
  if (args.size() > 2) {
    std::fputs("psiview: too many arguments (see --help)\n", stderr);
    return 2;
  }
  if (args.size() == 2)
    file = args[1];

  int status = 0;
  RunGuarded([&] {
    TForm1 form;
    form.show();
    if (!file.isEmpty())
      QTimer::singleShot(0, &form, [&form, file] { RunGuarded([&] { form.LoadDataFile(file); }); });
    status = app.exec();
  });
  return status;
}
