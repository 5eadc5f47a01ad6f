#include "app/CommandLine.h"

#include "grid/PsiError.h"

#include <charconv>
#include <cmath>
#include <limits>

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
  bool batchOptions = false;
  constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();
  while (!in.Done()) {
    const std::string arg = in.Take();
    if (arg == "-h" || arg == "--help") {
      line.Help = true;
    } else if (arg == "--snapshot") {
      line.SnapshotPath = in.Value(arg);
      if (line.SnapshotPath.empty())
        throw PsiError("--snapshot needs a file name, not an empty text");
    } else if (arg == "--size") {
      ParseSize(in.Value(arg), line);
      batchOptions = true;
    } else if (arg == "--palette") {
      line.Palette = static_cast<std::int16_t>(ParseInteger(arg, in.Value(arg), 0, 5));
      batchOptions = true;
    } else if (arg == "--plot") {
      line.Plot = static_cast<std::int16_t>(ParseInteger(arg, in.Value(arg), 0, 3));
      batchOptions = true;
    } else if (arg == "--psi2") {
      line.Psi2 = true;
      batchOptions = true;
    } else if (arg == "--step") {
      line.Step = static_cast<std::int32_t>(ParseInteger(arg, in.Value(arg), 1, kIntMax));
      batchOptions = true;
    } else if (arg == "--column") {
      line.Column = static_cast<std::int32_t>(ParseInteger(arg, in.Value(arg), 1, kIntMax));
      batchOptions = true;
    } else if (arg == "--range") {
      std::vector<double> range;
      for (int i = 0; i < 4; ++i)
        range.push_back(ParseReal(arg, in.Value(arg)));
      line.Range = range;
      batchOptions = true;
    } else if (arg == "--phi") {
      line.Phi = static_cast<float>(ParseReal(arg, in.Value(arg)));
      batchOptions = true;
    } else if (arg == "--theta") {
      line.Theta = static_cast<float>(ParseReal(arg, in.Value(arg)));
      batchOptions = true;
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
  if (batchOptions && !line.Snapshot())
    throw PsiError("the picture options need --snapshot OUT.png (see --help)");
  if (line.Snapshot() && line.File.empty())
    throw PsiError("--snapshot needs a data file (see --help)");
  return line;
}

std::string UsageText() {
  return "Usage: psiview [FILE]\n"
         "       psiview --snapshot OUT.png [options] FILE\n"
         "\n"
         "Shows a function sampled on a regular 2-D grid, read from the text data file\n"
         "FILE (or opened later from the pop-up menu's \"Wczytaj\"), as a 3-D plot.\n"
         "\n"
         "Batch mode: --snapshot loads FILE (grid from its header or a 2d-grid.par\n"
         "beside it), renders one frame without showing a window (an X display is\n"
         "needed, e.g. xvfb-run) and writes it as PNG.\n"
         "  --snapshot OUT.png   write the picture to OUT.png and exit\n"
         "  --size WxH           picture size in pixels (default 673x470)\n"
         "  --palette K          0 grey, 1 N5, 2 N7, 3 wavelength, 4 temperature,\n"
         "                       5 uniform (default)\n"
         "  --plot K             0 points (default), 1 lines, 2 surface, 3 impulses\n"
         "  --psi2               show |Psi|^2 instead of Psi\n"
         "  --step N             draw every N-th grid point\n"
         "  --column C           show data column C (default: the last of three or more)\n"
         "  --range XFROM XTO YFROM YTO\n"
         "                       display window in grid coordinates\n"
         "  --phi DEG            turn the plot about the vertical axis\n"
         "  --theta DEG          tilt the plot about the x axis\n"
         "\n"
         "  -h, --help           show this text and exit\n"
         "\n"
         "Keys in the window: F5 reads the data file again with every setting kept\n"
         "(\"Odśwież\"), F1 shows the OpenGL versions, Enter maximises, Esc quits.\n"
         "\n"
         "Exit status: 0 on success; 1 when the data could not be read in full (the\n"
         "picture is still written) or the picture could not be made; 2 for a bad\n"
         "command line.\n";
}
