/*
 * Turns the argument list into a checked CommandLine and builds the help text, without touching
 * files or the window. ParseCommandLine walks the arguments once, from left to right, through an
 * ArgReader that it shares with the map option parser, so every option takes its own values off
 * the same position. Small parsers check a value's form and range as soon as it is read. Rules
 * between options wait until the loop has ended, because options may come in any order. Bad input
 * leaves as a PsiError with a Polish message naming the option or argument, so a caller never
 * receives a half-checked result.
 */
#include "app/CommandLine.h"

#include "colormap/PaletteKinds.h"
#include "colormap/PaletteNames.h"
#include "plot/PlotKinds.h"

#include "grid/PsiError.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace psiview {

namespace {

// Numbers on the command line use the full stop, whatever the user's locale.
double ParseReal(const std::string &option, const std::string &text) {
  double value = 0;
  const char *end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "1.5abc" and "1,5" are refused instead of being cut to 1.5
  // and 1. from_chars also reads the words inf and nan, which isfinite turns away; empty text
  // fails through ec.
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    throw PsiError(option + ": '" + text + "' nie jest liczbą");
  return value;
}

// Camera values are floats: a number beyond float's range is refused, not made infinite.
float ParseFloat(const std::string &option, const std::string &text) {
  const float value = static_cast<float>(ParseReal(option, text));
  if (!std::isfinite(value))
    throw PsiError(option + ": " + text + " to za dużo");
  return value;
}

// Both limits are inclusive. Callers cast the result to int, int16 or int32 without a further
// test, so the limits they pass must fit the narrower type.
long long ParseInteger(const std::string &option, const std::string &text, long long lo,
                       long long hi) {
  long long value = 0;
  const char *end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Text too big even for long long fails through ec and gets this message; the range message
  // below is for numbers that could be read.
  if (ec != std::errc() || ptr != end)
    throw PsiError(option + ": '" + text + "' nie jest liczbą całkowitą");
  if (value < lo || value > hi)
    throw PsiError(option + ": " + text + " leży poza " + std::to_string(lo) + ".." +
                   std::to_string(hi));
  return value;
}

// Splits at the first x: "800x600" gives "800" and "600". A missing side, as in "800x", becomes
// empty text and a second x, as in "800x600x2", stays in the height; ParseInteger refuses both.
void ParseSize(const std::string &text, CommandLine &line) {
  const auto x = text.find('x');
  if (x == std::string::npos)
    throw PsiError("--size: '" + text + "' nie ma postaci WxH");
  line.Width = static_cast<int>(ParseInteger("--size", text.substr(0, x), 1, 16384));
  line.Height = static_cast<int>(ParseInteger("--size", text.substr(x + 1), 1, 16384));
}

// A palette by its number or by its name (--help lists both).
std::int16_t ParsePalette(const std::string &option, const std::string &text) {
  // Names are tried first, so the number branch sees only text that PaletteByName does not know.
  if (const auto kind = PaletteByName(text))
    return *kind;
  // A leading minus is sent to ParseInteger too, so "-1" is reported as out of range rather than
  // as an unknown name. The cast to unsigned char is needed because isdigit is undefined for
  // negative char values, which bytes of UTF-8 letters can be.
  if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
    return static_cast<std::int16_t>(
        ParseInteger(option, text, PaletteKinds::Grey, PaletteKinds::Last));
  throw PsiError(option + ": '" + text + "' nie jest numerem ani nazwą palety (zob. --help)");
}

// As the range dialog takes a typed grid: counts of at least one point, finite
// bounds, an x range that is not empty.
GridParam ParseGrid(const std::string &option, const std::vector<std::string> &v) {
  // Point counts are stored as int32, so this upper limit is what makes the two casts below
  // lossless.
  constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();
  // The indexes follow the order NX XMIN XMAX NY YMIN YMAX, and v must hold all six texts. The
  // field's name is added to the option, so a bad third value is reported as "--grid XMAX".
  const auto nx = static_cast<std::int32_t>(ParseInteger(option + " NX", v[0], 1, kIntMax));
  const double xmin = ParseReal(option + " XMIN", v[1]), xmax = ParseReal(option + " XMAX", v[2]);
  const auto ny = static_cast<std::int32_t>(ParseInteger(option + " NY", v[3], 1, kIntMax));
  const double ymin = ParseReal(option + " YMIN", v[4]), ymax = ParseReal(option + " YMAX", v[5]);
  // Only equality is refused, so XMIN may be greater than XMAX. The y bounds have no such test and
  // may be equal.
  if (xmin == xmax)
    throw PsiError(option + ": XMIN i XMAX muszą się różnić");
  GridParam grid(xmin, xmax, nx, ymin, ymax, ny, 0, 0, 0);
  try {
    // The bounds are each finite by now, but their extent is still to be checked. The error is
    // caught only to put the option's name in front of its message.
    RequireFiniteExtent(grid);
  } catch (const PsiError &e) {
    throw PsiError(option + ": " + e.what());
  }
  return grid;
}

// A forward-only cursor over the arguments. It keeps a reference, not a copy, so the vector must
// outlive the reader and stay unchanged while it is in use.
class ArgReader {
public:
  explicit ArgReader(const std::vector<std::string> &args) : args_(args) {}
  bool Done() const { return next_ >= args_.size(); }
  // Has no bounds check: call it only when Done() is false. The reference returned points into the
  // argument vector, so it stays good after further calls.
  const std::string &Take() { return args_[next_++]; }
  // Takes the next argument whatever it looks like, which is what lets "--phi -30" work. It also
  // means that "--snapshot --force" takes "--force" as the picture's name. The option text serves
  // only for the error message.
  const std::string &Value(const std::string &option) {
    if (Done())
      throw PsiError(option + " wymaga wartości");
    return Take();
  }

private:
  const std::vector<std::string> &args_;
  std::size_t next_ = 0;
};

// --contours N (round levels) or a,b,c (those values; "0.5," for a single one).
void ParseContours(const std::string &text, MapOptions &map) {
  map.Contours = true;
  // The comma alone decides the meaning: "5" asks for five round levels, while "5," asks for one
  // level at the value 5.
  if (text.find(',') == std::string::npos) {
    map.ContourCount = static_cast<int>(ParseInteger("--contours", text, 1, 100));
    return;
  }
  // Zero tells users of the options that the levels are listed in ContourLevels, and it cancels a
  // count set by an earlier --contours.
  map.ContourCount = 0;
  std::size_t from = 0;
  // With "0.5," the first pass reads 0.5 and moves from to 4, the text's length. The second pass
  // finds an empty piece, skips it and moves to 5, which ends the loop.
  while (from <= text.size()) {
    // After the last comma find gives npos; min turns that into the text's end, so the last piece
    // is handled like the others and from cannot overflow below.
    const std::size_t comma = std::min(text.find(',', from), text.size());
    // Empty pieces are skipped, not refused: "1,,2" gives the levels 1 and 2.
    if (comma > from)
      map.ContourLevels.push_back(ParseReal("--contours", text.substr(from, comma - from)));
    from = comma + 1;
  }
  // Reached with text made of commas only, such as ",", where every piece was empty.
  if (map.ContourLevels.empty())
    throw PsiError("--contours: '" + text + "' nie podaje żadnego poziomu");
}

// The map's and the cut's options; false for any other argument.
bool ParseMapOption(const std::string &arg, ArgReader &in, MapOptions &map) {
  // An argument that matches nothing here returns false without taking a value from the reader, so
  // the caller can go on to treat it as an unknown option or the data file.
  if (arg == "--map")
    map.Show = true;
  else if (arg == "--smooth")
    map.Smooth = true;
  else if (arg == "--contours")
    ParseContours(in.Value(arg), map);
  else if (arg == "--cut-x")
    map.CutX = ParseReal(arg, in.Value(arg));
  else if (arg == "--cut-y")
    map.CutY = ParseReal(arg, in.Value(arg));
  else if (arg == "--cut-data") {
    map.CutDataPath = in.Value(arg);
    // An empty path is how CommandLine says that --cut-data was not given, so accepting one would
    // silently drop the request.
    if (map.CutDataPath.empty())
      throw PsiError("--cut-data wymaga nazwy pliku, a podano pusty tekst");
  } else
    return false;
  return true;
}

} // namespace

// For an option that holds one value the last use wins: "--phi 10 --phi 20" leaves 20. Values left
// out stay as empty optionals, so the caller can tell "not given" from a value equal to the
// default.
CommandLine ParseCommandLine(const std::vector<std::string> &args) {
  CommandLine line;
  ArgReader in(args);
  // Width and Height start with the default size, so their values cannot show whether --size was
  // used; the check after the loop needs this flag.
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
      // Snapshot() tests for a non-empty path, so an empty name would otherwise open the window
      // instead of being reported.
      if (line.SnapshotPath.empty())
        throw PsiError("--snapshot wymaga nazwy pliku, a podano pusty tekst");
    } else if (arg == "--force") {
      line.Force = true;
    } else if (arg == "--size") {
      ParseSize(in.Value(arg), line);
      sizeGiven = true;
    } else if (arg == "--palette") {
      line.Palette = ParsePalette(arg, in.Value(arg));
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
      // A number, or else a name the file's header gives its column.
      const std::string text = in.Value(arg);
      // Text that starts with a digit or a sign is held to be a number, and "2nd" is refused by
      // ParseInteger instead of being looked up as a name. The test for empty text comes first
      // because it guards text[0]. Whether the column exists cannot be known here, since the file
      // is not read yet.
      const bool number =
          !text.empty() && std::string_view("+-0123456789").find(text[0]) != std::string_view::npos;
      if (number)
        line.Column = static_cast<std::int32_t>(ParseInteger(arg, text, 1, kIntMax));
      else if (text.empty())
        throw PsiError("--column wymaga numeru lub nazwy kolumny, a podano pusty tekst");
      else
        line.ColumnName = text;
    } else if (arg == "--grid") {
      // All six values are collected before ParseGrid looks at any, so a short list is reported as
      // a missing value, with the expected order in the message, even if an earlier one is
      // malformed.
      std::vector<std::string> values;
      values.reserve(6);
      for (int i = 0; i < 6; ++i)
        values.push_back(in.Value(arg + " (NX XMIN XMAX NY YMIN YMAX)"));
      line.Grid = ParseGrid(arg, values);
    } else if (arg == "--matrix") {
      line.Matrix = true;
    } else if (arg == "--range") {
      // Order is x from, x to, y from, y to. Each value must be a finite number, but the ends are
      // not compared with each other here.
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
      // The test is made on the float, not on the text: 1e-60 is a valid double above zero, yet it
      // rounds to 0 as a float and is refused here.
      if (!(r > 0.0f))
        throw PsiError(arg + ": " + text + " nie jest odległością większą od 0");
      line.Distance = r;
    } else if (arg == "--pan") {
      std::vector<float> pan;
      pan.reserve(2);
      for (int i = 0; i < 2; ++i)
        pan.push_back(ParseFloat(arg, in.Value(arg)));
      line.Pan = pan;
    } else if (arg == "--crange") {
      const double lo = ParseReal(arg, in.Value(arg));
      const double hi = ParseReal(arg, in.Value(arg));
      // Strictly smaller: "--crange 1 1" is refused, as a range of no width has nothing to spread
      // the colours over.
      if (!(lo < hi))
        throw PsiError("--crange: dolna granica musi być mniejsza od górnej");
      line.ColorRange = std::vector<double>{lo, hi};
    } else if (arg == "--font-scale") {
      const std::string text = in.Value(arg);
      const double f = ParseReal(arg, text);
      // Both ends are allowed, so 0.5 and 4 pass while 0.49 does not.
      if (!(f >= 0.5 && f <= 4.0))
        throw PsiError(arg + ": " + text + " leży poza 0.5..4");
      line.FontScale = f;
    } else if (arg == "--light") {
      line.Light = true;
    } else if (arg == "--log") {
      line.Log = true;
    } else if (arg == "--mark-outside") {
      line.MarkOutside = true;
    } else if (arg == "--complex") {
      // Kept as text because each may be a number or a header name, and the names can be matched
      // only once the file is open. Both are read before the test for empty text, so a missing
      // second value is reported first.
      const std::string re = in.Value(arg + " (RE IM)");
      const std::string im = in.Value(arg + " (RE IM)");
      if (re.empty() || im.empty())
        throw PsiError("--complex wymaga dwóch kolumn (numerów lub nazw), a podano pusty tekst");
      line.Complex = std::pair{re, im};
    } else if (arg == "--quantity") {
      const std::string word = in.Value(arg);
      // An unknown word leaves the optional empty, which the next test turns into an error; past
      // this point Quantity holds a real choice.
      line.Quantity = QuantityFromWord(word);
      if (!line.Quantity)
        throw PsiError("--quantity: " + word + " nie jest jednym z: re, im, abs, abs2, arg");
    } else if (arg == "--phase-colour") {
      line.PhaseColour = true;
    } else if (arg == "--darken") {
      line.Darken = true;
    } else if (arg == "--gl-contexts") {
      line.GlContexts = static_cast<unsigned>(ParseInteger(arg, in.Value(arg), 1, 8));
    } else if (arg == "--no-fit") {
      line.NoFit = true;
    } else if (arg == "--aspect") {
      const std::string text = in.Value(arg);
      // The word is checked before it is turned into a flag; otherwise a misspelt "data" would
      // quietly mean box. A later "--aspect box" sets the flag back to false.
      if (text != "box" && text != "data")
        throw PsiError(arg + ": '" + text + "' nie jest ani box, ani data (zob. --help)");
      line.AspectData = text == "data";
    } else if (arg == "--turntable") {
      line.Turntable = true;
    } else if (arg == "--watch") {
      line.Watch = true;
    } else if (ParseMapOption(arg, in, line.Map)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      // Comes after all known options, so what is left with a leading dash is a mistake. A lone
      // "-" is too short for this test and is taken as the data file's name.
      throw PsiError("nieznana opcja " + arg + " (zob. --help)");
    } else if (line.File.empty()) {
      // The data file may stand anywhere among the options, since those have already taken their
      // own values. A name that begins with a dash has to be written with a path, as in
      // "./-data.txt".
      line.File = arg;
    } else {
      throw PsiError("podano więcej niż jeden plik danych (zob. --help)");
    }
  }
  // Help skips the rules between options, so "--help --size 800x600" still shows the text. A
  // malformed value or unknown option has already thrown in the loop, even after --help.
  if (line.Help)
    return line;
  // Asks for Snapshot() rather than Batch(): --cut-data alone writes numbers and has no picture to
  // size.
  if (sizeGiven && !line.Snapshot())
    throw PsiError("--size działa tylko z --snapshot OUT.png (zob. --help)");
  // Batch() is also true for --cut-data without --snapshot, so --force is accepted there as well.
  if (line.Force && !line.Batch())
    throw PsiError("--force działa tylko z --snapshot OUT.png; okno samo o to pyta (zob. --help)");
  if (line.Snapshot() && line.File.empty())
    throw PsiError("--snapshot wymaga pliku danych (zob. --help)");
  // A logarithmic scale has no place for zero or below: "--log --crange 0 10" is refused and
  // "--log --crange 0.1 10" passes. It is checked here because the two options may come in either
  // order.
  if (line.Log && line.ColorRange && !((*line.ColorRange)[0] > 0))
    throw PsiError("--crange z --log: dolna granica musi być większa od 0");
  // Without a fixed range the colours span the data, and no value could lie outside.
  if (line.MarkOutside && !line.ColorRange)
    throw PsiError("--mark-outside działa tylko z --crange LO HI (zob. --help)");
  // The window can still be given complex columns after the start, so there these options are
  // allowed alone. A snapshot has only the command line to name the columns. When both options are
  // present the message names --quantity.
  if (line.Snapshot() && !line.Complex && (line.Quantity || line.PhaseColour))
    throw PsiError(std::string(line.Quantity ? "--quantity" : "--phase-colour") +
                   " w trybie wsadowym wymaga --complex RE IM (zob. --help)");
  if (line.Darken && !line.PhaseColour)
    throw PsiError("--darken działa tylko z --phase-colour (zob. --help)");
  if (line.Snapshot() && line.Watch)
    throw PsiError("--watch działa tylko w oknie, nie z --snapshot (zob. --help)");
  // These are optionals, so the test is for presence and not for value: "--cut-x 0" counts as a
  // cut like any other.
  if (line.Map.CutX && line.Map.CutY)
    throw PsiError("--cut-x i --cut-y wykluczają się: jeden przekrój naraz (zob. --help)");
  // CutDataPath only says where the numbers go; without one of the cuts there is no row or column
  // to write.
  if (!line.Map.CutDataPath.empty() && !line.Map.Cut())
    throw PsiError("--cut-data wymaga --cut-x Y albo --cut-y X (zob. --help)");
  if (!line.Map.CutDataPath.empty() && line.File.empty())
    throw PsiError("--cut-data wymaga pliku danych (zob. --help)");
  // Writing a cut's numbers ends the program, so there is no window left to follow the file. The
  // same clash with --snapshot has its own test above, which lets each message name the option
  // actually used.
  if (!line.Map.CutDataPath.empty() && line.Watch)
    throw PsiError("--watch działa tylko w oknie, nie z --cut-data (zob. --help)");
  return line;
}

// The palette and plot numbers, the limits and the defaults in this text are typed by hand, apart
// from the picture size. A change to the parser's ranges or option names must be repeated here, as
// nothing ties the two together.
std::string UsageText() {
  // The literals on either side of each plus sign are joined first; adding the std::string from
  // to_string then makes the whole expression a std::string. The picture size comes from the same
  // constants as CommandLine's defaults, so the two cannot drift apart.
  return "Użycie: psiview [--watch] [opcje widoku] [FILE]\n"
         "       psiview --snapshot OUT.png [--size WxH] [opcje widoku] FILE\n"
         "       psiview --cut-x Y|--cut-y X [--cut-data OUT.txt] [--snapshot OUT.png] FILE\n"
         "\n"
         "Pokazuje jako wykres 3-D funkcję próbkowaną na regularnej siatce 2-D, wczytaną\n"
         "z tekstowego pliku danych FILE (lub otwartego później przez \"Wczytaj\" w menu\n"
         "podręcznym). FILE podany tutaj jest pokazany w całości: okno wyświetlania\n"
         "obejmuje całą siatkę, wykres jest odchylony o 60 stopni od pionu i obrócony\n"
         "o 30 wokół niego, a kamera stoi tak, by wykres wypełnił okno (jak po \"Dopasuj\n"
         "widok\" w menu lub klawiszu Home). Opcje niżej zmieniają to, co nazywają.\n"
         "\n"
         "  --no-axes            start bez osi i nazwy pliku (włącza je \"Osie\" w menu\n"
         "                       podręcznym); działa też w trybie wsadowym\n"
         "  --watch              wczytuj plik danych ponownie, z zachowaniem wszystkich\n"
         "                       ustawień, gdy zmieni się na dysku, a jego zapis się\n"
         "                       skończy (\"Obserwuj plik\" w menu); także pliki\n"
         "                       otwarte później\n"
         "\n"
         "Tryb wsadowy: --snapshot wczytuje FILE (skąd siatka: zob. niżej), rysuje jedną\n"
         "klatkę bez pokazywania okna (potrzebny jest ekran X, np. xvfb-run) i zapisuje\n"
         "ją w formacie, który wskazuje rozszerzenie OUT (png, jpg, bmp, ...; bez\n"
         "rozszerzenia PNG), w całości albo wcale; .pdf, .svg i .eps dają obraz\n"
         "wektorowy (linie jako linie, napisy jako tekst; duży wykres jako osadzony\n"
         "obraz pod napisami).\n"
         "  --snapshot OUT.png   zapisz obraz do OUT.png i zakończ\n"
         "  --size WxH           rozmiar obrazu w pikselach (domyślnie " +
         std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight) +
         ")\n"
         "\n"
         "Opcje widoku (dla okna i dla --snapshot):\n"
         "  --palette K          numer albo nazwa: 0 grey (szara), 1 n5, 2 n7,\n"
         "                       3 wavelength (długość fali), 4 temperature,\n"
         "                       5 uniform (jednolita, domyślna), 6 viridis,\n"
         "                       7 cividis, 8 magma, 9 inferno, 10 rdbu (rozbieżna,\n"
         "                       niebiesko-biało-czerwona, zakres symetryczny wokół 0),\n"
         "                       11 twilight (cykliczna, dla fazy)\n"
         "  --plot K             0 punkty (domyślnie), 1 linie, 2 powierzchnia,\n"
         "                       3 impulsy\n"
         "  --psi2               pokaż |Psi|^2 zamiast Psi\n"
         "  --step N             rysuj co N-ty punkt siatki\n"
         "  --load-step K        wczytaj tylko co K-ty punkt każdego wiersza i każdej\n"
         "                       kolumny pliku (dla siatek za dużych na pamięć)\n"
         "  --column C           pokaż kolumnę danych C: numer albo nazwę z nagłówka\n"
         "                       pliku (np. --column free); domyślnie ostatnią z trzech\n"
         "                       lub więcej\n"
         "  --range XFROM XTO YFROM YTO\n"
         "                       okno wyświetlania we współrzędnych siatki (domyślnie\n"
         "                       cała siatka; -12 12 -12 12 z --no-fit)\n"
         "  --phi DEG            obrót wykresu wokół osi pionowej (domyślnie 30;\n"
         "                       0 z --no-fit)\n"
         "  --theta DEG          pochylenie wykresu wokół osi x (domyślnie 300, czyli\n"
         "                       -60; 0 z --no-fit)\n"
         "  --distance R         odległość kamery od środka wykresu (domyślnie\n"
         "                       dopasowana; 10 z --no-fit)\n"
         "  --pan X Y            przesunięcie wykresu w płaszczyźnie widoku\n"
         "                       (domyślnie 0 0)\n"
         "  --no-fit             zachowaj widok startowy: kamera 10 jednostek nad\n"
         "                       wykresem, okno wyświetlania -12..12, kąty 0,\n"
         "                       x i y w jednostkach siatki, obrót wokół osi ekranu\n"
         "  --aspect box|data    proporcje dopasowanego widoku: box (domyślnie) skaluje\n"
         "                       x i y tak, że okno wyświetlania ma zawsze ten sam\n"
         "                       kwadrat w scenie; data zachowuje proporcje siatki;\n"
         "                       wysokość ustala suwak \"Skala\" w obu razach\n"
         "  --turntable          obracaj wykres wokół jego własnej osi pionowej (z)\n"
         "                       także z --no-fit; z plikiem bez --no-fit tak jest\n"
         "                       domyślnie (\"Obrót wokół osi pionowej\" w ustawieniach)\n"
         "  --font-scale F       wielkość napisów (osie, pasek barw, tytuł) razy F,\n"
         "                       od 0.5 do 4 (domyślnie 1); w oknie: \"Ustawienia\"\n"
         "  --light              jasne tło: białe tło, czarna ramka, osie i napisy\n"
         "                       (do druku); w oknie \"Jasne tło\"\n"
         "  --crange LO HI       stały zakres kolorów i paska barw (domyślnie zakres\n"
         "                       danych); wartości spoza niego mają kolory końców,\n"
         "                       także po każdym ponownym wczytaniu (--watch)\n"
         "  --mark-outside       wartości spoza --crange w kolorze purpurowym\n"
         "  --log                skala logarytmiczna kolorów (dekady) dla wielkości\n"
         "                       dodatnich; wartości <= 0 pominięte jak brakujące\n"
         "                       (luki w wykresie, mapie, izoliniach i przekrojach)\n"
         "  --complex RE IM      dwie kolumny (numery albo nazwy z nagłówka) jako\n"
         "                       część rzeczywista i urojona zespolonej Psi (\"Psi\n"
         "                       zespolone...\" w menu); okno samo proponuje kolumny\n"
         "                       nazwane re/real i im/imag, tryb wsadowy tylko z tą\n"
         "                       opcją\n"
         "  --quantity Q         co pokazać z zespolonej Psi: re, im, abs (|Psi|), abs2\n"
         "                       (|Psi|^2 = re^2 + im^2, domyślnie), arg (faza w\n"
         "                       (-pi, pi])\n"
         "  --phase-colour       koloruj punkty fazą arg Psi na kole barw (\"Kolor:\n"
         "                       faza\" w menu); pasek barw od -pi do pi\n"
         "  --darken             z --phase-colour: przyciemniaj kolor według |Psi|,\n"
         "                       do czerni tam, gdzie Psi znika\n"
         "  --gl-contexts N      rysuj duże powierzchnie nieruchomych obrazów w N\n"
         "                       kontekstach GL naraz, każdy w swoim wątku (od 1 do 8;\n"
         "                       domyślnie 1): ten sam obraz, szybciej na wielu\n"
         "                       rdzeniach, ok. 90 MB pamięci więcej na każdy\n"
         "                       kontekst ponad pierwszy\n"
         "  --force              wczytaj siatkę nawet wtedy, gdy plik nie mieści\n"
         "                       dziesiątej części jej punktów, a komórki zajęłyby\n"
         "                       więcej niż 1 GB\n"
         "\n"
         "\n"
         "Plik danych (dla okna i dla --snapshot):\n"
         "  --grid NX XMIN XMAX NY YMIN YMAX\n"
         "                       siatka pliku: NX punktów x od XMIN do XMAX, NY punktów\n"
         "                       y od YMIN do YMAX (kolejność jak w 2d-grid.par bez\n"
         "                       pierwszej liczby); ma pierwszeństwo przed każdym\n"
         "                       innym źródłem siatki\n"
         "  --matrix             plik to macierz wartości (format matrix programu\n"
         "                       gnuplot): wiersz j to y o indeksie j, liczba i w\n"
         "                       wierszu to x o indeksie i; siatka ze źródeł niżej, a bez\n"
         "                       nich x = 0..nx-1, y = 0..ny-1\n"
         "\n"
         "Skąd siatka, po kolei: --grid; wiersz sieci w nagłówku (\"nx = \" w drugim\n"
         "wierszu); wiersze \"#! SET min_X, max_X, nbins_X, periodic_X\" nagłówka PLUMED\n"
         "dla dwóch pierwszych pól \"#! FIELDS\", jeśli kolumny x, y pliku im nie\n"
         "przeczą; plik 2d-grid.par w folderze pliku; w oknie okno dialogowe siatki\n"
         "z siatką odczytaną z kolumn x, y pliku, a w trybie wsadowym ta siatka wprost\n"
         "(z jednym wierszem na standardowym wyjściu błędów). Plik, w którym najszybciej\n"
         "zmienia się y, jest czytany w swojej kolejności (okno o to pyta).\n"
         "\n"
         "Mapa i przekroje (dla okna i dla trybu wsadowego):\n"
         "  --map                płaska mapa 2-D zamiast wykresu 3-D (\"Mapa\" w menu):\n"
         "                       widok z góry, x w prawo, y w górę, równa skala osi,\n"
         "                       każda komórka w swoim kolorze, osie i pasek kolorów\n"
         "  --smooth             mapa wygładzona między punktami siatki (\"Gładka\n"
         "                       mapa\"); domyślnie każda komórka jednym kolorem\n"
         "  --contours N         izolinie na N okrągłych poziomach w zakresie kolorów\n"
         "                       (\"Izolinie\" w menu), na mapie i na wykresie 3-D\n"
         "  --contours A,B,...   izolinie na podanych poziomach (jeden: \"A,\")\n"
         "  --cut-x Y            przekrój wzdłuż x przez wiersz siatki najbliższy y = Y,\n"
         "                       w osobnym oknie; z --snapshot obraz przekroju zamiast\n"
         "                       wykresu\n"
         "  --cut-y X            przekrój wzdłuż y przez kolumnę najbliższą x = X\n"
         "  --cut-data OUT.txt   zapisz przekrój jako dwie kolumny tekstu (współrzędna,\n"
         "                       wartość; brak wartości jako nan) i zakończ; dla\n"
         "                       --complex pięć kolumn: współrzędna, Re, Im, |Psi|^2, arg\n"
         "\n"
         "  -h, --help           pokaż ten tekst i zakończ\n"
         "\n"
         "Klawisze w oknie: Home dopasowuje widok (\"Dopasuj widok\"), F5 wczytuje plik\n"
         "danych ponownie z zachowaniem ustawień (\"Odśwież\"), F1 pokazuje wersje\n"
         "OpenGL, Enter maksymalizuje okno, Esc kończy program. Na mapie: przeciąganie\n"
         "lewym przyciskiem przesuwa mapę, kółko myszy przybliża wokół wskaźnika, Home\n"
         "dopasowuje ją do okna. Ctrl+klik na punkcie siatki (na mapie i na wykresie\n"
         "3-D) otwiera okno przekroju przez ten punkt; w nim Spacja przełącza między\n"
         "wierszem a kolumną, Q (dla --complex) zmienia rysowaną wielkość (Re, Im, |Psi|,\n"
         "|Psi|^2, arg), \"Zapisz dane...\" zapisuje liczby.\n"
         "\n"
         "Kod wyjścia: 0 po powodzeniu; 1, gdy danych nie wczytano w całości lub kolumny\n"
         "x i y pliku nie zgadzają się z siatką (obraz i tak jest zapisany), gdy siatki\n"
         "nie ma skąd wziąć (komunikat mówi dlaczego), gdy żaden punkt siatki nie leży\n"
         "w oknie wyświetlania albo gdy obrazu nie dało się zrobić\n"
         "(brak ekranu, brak OpenGL); 2 przy błędnym wierszu poleceń.\n";
}

} // namespace psiview
