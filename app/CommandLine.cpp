#include "app/CommandLine.h"

#include "colormap/PaletteKinds.h"
#include "plot/PlotKinds.h"

#include "grid/PsiError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace psiview {

namespace {

// Numbers on the command line use the full stop, whatever the user's locale.
double ParseReal(const std::string &option, const std::string &text) {
  double value = 0;
  const char *end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    throw PsiError(option + ": '" + text + "' is not a number");
  return value;
}

// Camera values are floats: a number beyond float's range is refused, not made infinite.
float ParseFloat(const std::string &option, const std::string &text) {
  const float value = static_cast<float>(ParseReal(option, text));
  if (!std::isfinite(value))
    throw PsiError(option + ": " + text + " is too large");
  return value;
}

long long ParseInteger(const std::string &option, const std::string &text, long long lo,
                       long long hi) {
  long long value = 0;
  const char *end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end)
    throw PsiError(option + ": '" + text + "' is not a whole number");
  if (value < lo || value > hi)
    throw PsiError(option + ": " + text + " is outside " + std::to_string(lo) + ".." +
                   std::to_string(hi));
  return value;
}

void ParseSize(const std::string &text, CommandLine &line) {
  const auto x = text.find('x');
  if (x == std::string::npos)
    throw PsiError("--size: '" + text + "' is not of the form WxH");
  line.Width = static_cast<int>(ParseInteger("--size", text.substr(0, x), 1, 16384));
  line.Height = static_cast<int>(ParseInteger("--size", text.substr(x + 1), 1, 16384));
}

class ArgReader {
public:
  explicit ArgReader(const std::vector<std::string> &args) : args_(args) {}
  bool Done() const { return next_ >= args_.size(); }
  const std::string &Take() { return args_[next_++]; }
  const std::string &Value(const std::string &option) {
    if (Done())
      throw PsiError(option + " needs a value");
    return Take();
  }

private:
  const std::vector<std::string> &args_;
  std::size_t next_ = 0;
};

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &args) {
  CommandLine line;
  ArgReader in(args);
  bool sizeGiven = false;
  constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();
  while (!in.Done()) {
    const std::string arg = in.Take();
    if (arg == "-h" || arg == "--help") {
      line.Help = true;
    } else if (arg == "--no-axes") {
      line.NoAxes = true;
    } else if (arg == "--snapshot") {
      line.SnapshotPath = in.Value(arg);
      if (line.SnapshotPath.empty())
        throw PsiError("--snapshot wymaga nazwy pliku, a podano pusty tekst");
    } else if (arg == "--force") {
      line.Force = true;
    } else if (arg == "--size") {
      ParseSize(in.Value(arg), line);
      sizeGiven = true;
    } else if (arg == "--palette") {
      line.Palette = static_cast<std::int16_t>(
          ParseInteger(arg, in.Value(arg), PaletteKinds::Grey, PaletteKinds::Uniform));
    } else if (arg == "--plot") {
      line.Plot = static_cast<std::int16_t>(
          ParseInteger(arg, in.Value(arg), PlotKinds::Points, PlotKinds::Impulses));
    } else if (arg == "--psi2") {
      line.Psi2 = true;
    } else if (arg == "--load-step") {
      line.LoadStep = static_cast<std::int32_t>(ParseInteger(arg, in.Value(arg), 1, kIntMax));
    } else if (arg == "--step") {
      line.Step = static_cast<std::int32_t>(ParseInteger(arg, in.Value(arg), 1, kIntMax));
    } else if (arg == "--column") {
      line.Column = static_cast<std::int32_t>(ParseInteger(arg, in.Value(arg), 1, kIntMax));
    } else if (arg == "--range") {
      std::vector<double> range;
      range.reserve(4);
      for (int i = 0; i < 4; ++i)
        range.push_back(ParseReal(arg, in.Value(arg)));
      line.Range = range;
    } else if (arg == "--phi") {
      line.Phi = ParseFloat(arg, in.Value(arg));
    } else if (arg == "--theta") {
      line.Theta = ParseFloat(arg, in.Value(arg));
    } else if (arg == "--distance") {
      const std::string text = in.Value(arg);
      const float r = ParseFloat(arg, text);
      if (!(r > 0.0f))
        throw PsiError(arg + ": " + text + " nie jest odległością większą od 0");
      line.Distance = r;
    } else if (arg == "--pan") {
      std::vector<float> pan;
      pan.reserve(2);
      for (int i = 0; i < 2; ++i)
        pan.push_back(ParseFloat(arg, in.Value(arg)));
      line.Pan = pan;
    } else if (arg == "--no-fit") {
      line.NoFit = true;
    } else if (arg == "--watch") {
      line.Watch = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw PsiError("unknown option " + arg + " (see --help)");
    } else if (line.File.empty()) {
      line.File = arg;
    } else {
      throw PsiError("more than one data file given (see --help)");
    }
  }
  if (line.Help)
    return line;
  if (sizeGiven && !line.Snapshot())
    throw PsiError("--size needs --snapshot OUT.png (see --help)");
  if (line.Force && !line.Snapshot())
    throw PsiError("--force działa tylko z --snapshot OUT.png; okno samo o to pyta (zob. --help)");
  if (line.Snapshot() && line.File.empty())
    throw PsiError("--snapshot needs a data file (see --help)");
  if (line.Snapshot() && line.Watch)
    throw PsiError("--watch działa tylko w oknie, nie z --snapshot (zob. --help)");
  return line;
}

std::string UsageText() {
  return "Usage: psiview [--watch] [view options] [FILE]\n"
         "       psiview --snapshot OUT.png [--size WxH] [view options] FILE\n"
         "\n"
         "Shows a function sampled on a regular 2-D grid, read from the text data file\n"
         "FILE (or opened later from the pop-up menu's \"Wczytaj\"), as a 3-D plot.\n"
         "A FILE given here is shown whole: the display window is the whole grid, the\n"
         "plot is tilted 60 degrees from the vertical and turned 30 about it, and the\n"
         "camera is placed so that the plot fills the window (as the menu's \"Dopasuj\n"
         "widok\" or the Home key do). The options below override the part they name.\n"
         "\n"
         "  --no-axes            start without the axes and the file's name (the pop-up\n"
         "                       menu's \"Osie\" turns them on); also in batch mode\n"
         "  --watch              read the data file again, every setting kept, whenever\n"
         "                       it changes on disk and its writer has finished (the\n"
         "                       menu's \"Obserwuj plik\"); also files opened later\n"
         "\n"
         "Batch mode: --snapshot loads FILE (grid from its header or a 2d-grid.par\n"
         "beside it), renders one frame without showing a window (an X display is\n"
         "needed, e.g. xvfb-run) and writes it in the format OUT's suffix names\n"
         "(png, jpg, bmp, ...; PNG without one), whole or not at all.\n"
         "  --snapshot OUT.png   write the picture to OUT.png and exit\n"
         "  --size WxH           picture size in pixels (default 673x470)\n"
         "\n"
         "View options (the window and --snapshot alike):\n"
         "  --palette K          0 grey, 1 N5, 2 N7, 3 wavelength, 4 temperature,\n"
         "                       5 uniform (default)\n"
         "  --plot K             0 points (default), 1 lines, 2 surface, 3 impulses\n"
         "  --psi2               show |Psi|^2 instead of Psi\n"
         "  --step N             draw every N-th grid point\n"
         "  --load-step K        read only every K-th point of each row and column of\n"
         "                       the file (for grids too large for memory)\n"
         "  --column C           show data column C (default: the last of three or more)\n"
         "  --range XFROM XTO YFROM YTO\n"
         "                       display window in grid coordinates (default: the\n"
         "                       whole grid; -12 12 -12 12 with --no-fit)\n"
         "  --phi DEG            turn the plot about the vertical axis (default 30;\n"
         "                       0 with --no-fit)\n"
         "  --theta DEG          tilt the plot about the x axis (default 300, i.e.\n"
         "                       -60; 0 with --no-fit)\n"
         "  --distance R         camera distance from the plot's centre (default:\n"
         "                       fitted; 10 with --no-fit)\n"
         "  --pan X Y            shift of the plot in the view plane (default 0 0)\n"
         "  --no-fit             keep the start view: camera 10 units above the plot,\n"
         "                       display window -12..12, angles 0\n"
         "  --force              load a grid even when the file could not hold a tenth\n"
         "                       of its points and the cells need more than 1 GB\n"
         "\n"
         "  -h, --help           show this text and exit\n"
         "\n"
         "Keys in the window: Home fits the view (\"Dopasuj widok\"), F5 reads the data\n"
         "file again with every setting kept (\"Odśwież\"), F1 shows the OpenGL\n"
         "versions, Enter maximises, Esc quits.\n"
         "\n"
         "Exit status: 0 on success; 1 when the data could not be read in full or the\n"
         "file's x and y columns disagree with the grid (the picture is still written),\n"
         "no grid point lies in the display window, or the picture could not be made\n"
         "(no display, no OpenGL); 2 for a bad command line.\n";
}

} // namespace psiview
