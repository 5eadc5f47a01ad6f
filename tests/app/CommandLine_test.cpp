// The command line: batch options with their values, and every malformed form
// rejected with a message.
#include "app/CommandLine.h"
#include "grid/PsiError.h"

#include <gtest/gtest.h>

using namespace psiview;

namespace {

// An argument that belongs to no option becomes File. Without --snapshot the line describes a
// window session, so Snapshot() must stay false.
TEST(CommandLine, PlainFileOpensInTheWindow) {
  const CommandLine line = ParseCommandLine({"data.dat"});
  EXPECT_EQ(line.File, "data.dat");
  EXPECT_FALSE(line.Snapshot());
  EXPECT_FALSE(line.Help);
}

TEST(CommandLine, SnapshotTakesEveryOption) {
  const CommandLine line = ParseCommandLine(
      {"--snapshot", "out.png", "--size", "320x200",  "--palette", "0",       "--plot", "2",
       "--psi2",     "--step",  "3",      "--column", "2",         "--range", "-1",     "1.5",
       "-2",         "2e0",     "--phi",  "30",       "--theta",   "-45.5",   "psi.dat"});
  EXPECT_EQ(line.SnapshotPath, "out.png");
  // The single argument 320x200 is split at the x into width and height, in that order.
  EXPECT_EQ(line.Width, 320);
  EXPECT_EQ(line.Height, 200);
  EXPECT_EQ(line.Palette, 0);
  EXPECT_EQ(line.Plot, 2);
  EXPECT_TRUE(line.Psi2);
  EXPECT_EQ(line.Step, 3);
  EXPECT_EQ(line.Column, 2);
  // ASSERT ends the test here when the range is missing, because the next line dereferences the
  // optional.
  ASSERT_TRUE(line.Range.has_value());
  // The four values keep their order on the command line, x from and to, then y from and to. 2e0
  // shows that exponent notation is accepted and gives 2.
  EXPECT_EQ(*line.Range, (std::vector<double>{-1, 1.5, -2, 2}));
  // 30 and -45.5 are exactly representable as float, so plain equality is enough for both angles.
  EXPECT_EQ(line.Phi, 30.0f);
  EXPECT_EQ(line.Theta, -45.5f);
  EXPECT_EQ(line.File, "psi.dat");
}

TEST(CommandLine, LoadStepThinsTheReadInBatchModeAndTheWindow) {
  // LoadStep is an optional, and an empty one never equals a number, so these comparisons also
  // prove that the option was stored.
  EXPECT_EQ(ParseCommandLine({"--snapshot", "o.png", "--load-step", "4", "f.dat"}).LoadStep, 4);
  EXPECT_EQ(ParseCommandLine({"--load-step", "2", "f.dat"}).LoadStep, 2);
  EXPECT_FALSE(ParseCommandLine({"f.dat"}).LoadStep.has_value());
  EXPECT_NE(UsageText().find("--load-step K"), std::string::npos);
}

// None of these options needs --snapshot or turns the line into a batch run. The ones that do
// belong to the picture, such as --size and --force, are refused without it in
// MalformedLinesAreRejected.
TEST(CommandLine, ViewOptionsServeTheWindowToo) {
  const CommandLine line =
      ParseCommandLine({"--palette", "3", "--plot", "2", "--distance", "42.5", "--pan", "-1",
                        "0.25", "--no-fit", "--theta", "300", "psi.dat"});
  EXPECT_FALSE(line.Snapshot());
  EXPECT_EQ(line.Palette, 3);
  EXPECT_EQ(line.Plot, 2);
  EXPECT_EQ(line.Distance, 42.5f);
  ASSERT_TRUE(line.Pan.has_value());
  // The first value is the x shift and the second the y shift; -1 is again a value and not an
  // option.
  EXPECT_EQ(*line.Pan, (std::vector<float>{-1.0f, 0.25f}));
  EXPECT_TRUE(line.NoFit);
  // The angle is kept as typed: 300 is not wrapped to -60 by the parser.
  EXPECT_EQ(line.Theta, 300.0f);
  EXPECT_EQ(line.File, "psi.dat");
  // Without a file the options set up the empty window.
  EXPECT_EQ(ParseCommandLine({"--palette", "1"}).Palette, 1);
}

// Numbers and names lead to the same palette index, so "5" and "uniform" both give 5. "Cividis"
// with a capital gives 7, so the case of a name's letters must not matter there.
TEST(CommandLine, PalettesByNumberOrByName) {
  const std::vector<std::pair<std::string, std::int16_t>> cases = {
      {"0", 0},     {"5", 5},       {"11", 11},   {"grey", 0},      {"viridis", 6}, {"Cividis", 7},
      {"magma", 8}, {"inferno", 9}, {"rdbu", 10}, {"twilight", 11}, {"uniform", 5}};
  for (const auto &[text, kind] : cases)
    EXPECT_EQ(ParseCommandLine({"--palette", text}).Palette, kind) << text;
}

// The colour range needs its low end strictly below its high end, both finite. With --log the low
// end must also be above zero, as a logarithm has no value at or below it.
TEST(CommandLine, ColourRangeAndDecadeScale) {
  const CommandLine line = ParseCommandLine({"--crange", "0.5", "2e3", "--log", "f.dat"});
  EXPECT_TRUE(line.Log);
  ASSERT_TRUE(line.ColorRange);
  EXPECT_EQ(*line.ColorRange, (std::vector<double>{0.5, 2e3}));
  EXPECT_TRUE(ParseCommandLine({"--log", "f.dat"}).Log);
  EXPECT_FALSE(ParseCommandLine({"f.dat"}).Log);
  // The range 0 to 1 passes here, so when the same range fails below together with --log, it is
  // the logarithmic scale that rules out the zero.
  EXPECT_TRUE(ParseCommandLine({"--crange", "0", "1", "--mark-outside"}).MarkOutside);
  // The two --log rows put the options in opposite orders. The check on the pair therefore has to
  // hold whichever comes first, which a test made only while reading --crange would miss. The last
  // row has --mark-outside with no range to be outside of.
  const std::vector<std::vector<std::string>> bad = {
      {"--crange", "1", "1"},   {"--crange", "2", "1"},          {"--crange", "1"},
      {"--crange", "0", "inf"}, {"--crange", "0", "1", "--log"}, {"--log", "--crange", "-1", "1"},
      {"--mark-outside"}};
  for (const auto &args : bad)
    EXPECT_THROW(ParseCommandLine(args), PsiError) << args[0] << " " << args.size();
  EXPECT_EQ(ParseCommandLine({"--font-scale", "1.5"}).FontScale, 1.5);
  EXPECT_TRUE(ParseCommandLine({"--light"}).Light);
  // 0.4 and 4.5 are numbers outside the accepted scale, and x is no number at all. nan needs care:
  // every ordered comparison with it is false, so a check that only rejects values below or above
  // the limits would let it through.
  for (const char *bad : {"0.4", "4.5", "x", "nan"})
    EXPECT_THROW(ParseCommandLine({"--font-scale", bad}), PsiError) << bad;
  // The help text is searched for the option together with its value names, so renaming a
  // placeholder means changing this list too.
  for (const char *option :
       {"--crange LO HI", "--log", "--mark-outside", "--font-scale F", "--light"})
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

TEST(CommandLine, GlContextsAreOneToEight) {
  // Without the option the value stays empty, which keeps "not given" apart from a chosen count.
  EXPECT_FALSE(ParseCommandLine({"a.dat"}).GlContexts);
  EXPECT_EQ(ParseCommandLine({"--gl-contexts", "3", "a.dat"}).GlContexts, 3u);
  // 0 and 9 are the nearest whole numbers on either side of the allowed range.
  for (const char *bad : {"0", "9", "-2", "x"})
    EXPECT_THROW(ParseCommandLine({"--gl-contexts", bad}), PsiError) << bad;
  EXPECT_NE(UsageText().find("--gl-contexts N"), std::string::npos);
}

TEST(CommandLine, WatchGoesWithTheWindow) {
  EXPECT_FALSE(ParseCommandLine({"data.dat"}).Watch);
  const CommandLine line = ParseCommandLine({"--watch", "data.dat"});
  EXPECT_TRUE(line.Watch);
  EXPECT_EQ(line.File, "data.dat");
  EXPECT_TRUE(ParseCommandLine({"--watch"}).Watch); // for files opened later
  // The same line without --watch is accepted in SnapshotDefaults, so only the combination can
  // cause this error.
  EXPECT_THROW(ParseCommandLine({"--watch", "--snapshot", "o.png", "f.dat"}), PsiError);
  EXPECT_NE(UsageText().find("--watch"), std::string::npos);
}

TEST(CommandLine, SnapshotDefaults) {
  const CommandLine line = ParseCommandLine({"--snapshot", "o.png", "f.dat"});
  // The default size is also written out in the usage text checked below, so a new default must be
  // changed in both places.
  EXPECT_EQ(line.Width, 673);
  EXPECT_EQ(line.Height, 470);
  EXPECT_NE(UsageText().find("(domyślnie 673x470)"), std::string::npos); // the help says so
  // Options that were not given stay empty instead of holding a default, so the code using them
  // can tell the two apart.
  EXPECT_FALSE(line.Palette.has_value());
  EXPECT_FALSE(line.Psi2);
  EXPECT_FALSE(line.Distance.has_value());
  EXPECT_FALSE(line.Pan.has_value());
  EXPECT_FALSE(line.NoFit);
  EXPECT_FALSE(line.Force);
  EXPECT_TRUE(ParseCommandLine({"--snapshot", "o.png", "--force", "f.dat"}).Force);
}

TEST(CommandLine, NoAxesInTheWindowAndInBatchMode) {
  EXPECT_FALSE(ParseCommandLine({"f.dat"}).NoAxes);
  const CommandLine window = ParseCommandLine({"--no-axes", "f.dat"});
  EXPECT_TRUE(window.NoAxes);
  EXPECT_FALSE(window.Snapshot()) << "not a picture option: the window takes it too";
  // The option comes after the data file here: options and the file may stand in either order.
  EXPECT_TRUE(ParseCommandLine({"--snapshot", "o.png", "f.dat", "--no-axes"}).NoAxes);
  EXPECT_NE(UsageText().find("--no-axes"), std::string::npos);
}

TEST(CommandLine, HelpWins) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).Help);
  // Help is also recognised after a file name, and in its short form.
  EXPECT_TRUE(ParseCommandLine({"f.dat", "-h"}).Help);
  EXPECT_NE(UsageText().find("--snapshot OUT.png"), std::string::npos);
  for (const char *option :
       {"--range XFROM XTO YFROM YTO", "--distance R", "--pan X Y", "--no-fit", "--force", "Home"})
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

// The argument of --column is sorted by its form: a number fills Column and leaves ColumnName
// empty, other text does the reverse. Here file.free is a column name although it looks like a
// file, and f.dat remains the data file.
TEST(CommandLine, GridMatrixAndColumnByName) {
  const CommandLine line = ParseCommandLine(
      {"--grid", "11", "0", "62.83", "6", "-1", "1", "--matrix", "--column", "file.free", "f.dat"});
  ASSERT_TRUE(line.Grid.has_value());
  EXPECT_EQ(line.Grid->nx, 11);
  EXPECT_EQ(line.Grid->xmin, 0.0);
  EXPECT_EQ(line.Grid->xmax, 62.83);
  EXPECT_EQ(line.Grid->ny, 6);
  EXPECT_EQ(line.Grid->ymin, -1.0);
  EXPECT_EQ(line.Grid->ymax, 1.0);
  // The dimension is not among the six values typed after --grid; a grid read from the command
  // line has 2.
  EXPECT_EQ(line.Grid->dim, 2);
  EXPECT_TRUE(line.Matrix);
  EXPECT_EQ(line.ColumnName, "file.free");
  EXPECT_FALSE(line.Column.has_value());
  EXPECT_EQ(line.File, "f.dat");
  const CommandLine numbered = ParseCommandLine({"--snapshot", "o.png", "--column", "4", "f.dat"});
  EXPECT_EQ(numbered.Column, 4);
  EXPECT_EQ(numbered.ColumnName, "");
  EXPECT_FALSE(numbered.Grid.has_value());
  EXPECT_FALSE(numbered.Matrix);
  for (const char *option : {"--grid NX XMIN XMAX NY YMIN YMAX", "--matrix", "--column free",
                             "#! SET min_X", "2d-grid.par"})
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

// Two columns as one complex value, by number or header name, with what is shown of
// it and the phase colours; in batch mode these need --complex, in the window the
// header's offer may make a value complex later.
TEST(CommandLine, ComplexValueQuantityAndPhaseColours) {
  const CommandLine line =
      ParseCommandLine({"--snapshot", "o.png", "--complex", "re", "5", "--quantity", "ARG",
                        "--phase-colour", "--darken", "f.dat"});
  ASSERT_TRUE(line.Complex.has_value());
  // Both columns are kept as text, even the number 5, because a name such as re can only be
  // matched once a data file's header is known.
  EXPECT_EQ(line.Complex->first, "re");
  EXPECT_EQ(line.Complex->second, "5");
  // ARG in capitals is accepted here and abs in small letters below, so the quantity's name is
  // matched without regard to case.
  EXPECT_EQ(line.Quantity, ComplexQuantity::Arg);
  EXPECT_TRUE(line.PhaseColour);
  EXPECT_TRUE(line.Darken);
  const CommandLine window = ParseCommandLine({"--phase-colour", "--quantity", "abs", "f.dat"});
  EXPECT_FALSE(window.Complex.has_value());
  EXPECT_EQ(window.Quantity, ComplexQuantity::Abs);
  EXPECT_TRUE(window.PhaseColour);
  EXPECT_FALSE(window.Darken);
  EXPECT_FALSE(ParseCommandLine({"f.dat"}).Complex.has_value());
  for (const char *option : {"--complex", "--quantity", "--phase-colour", "--darken"})
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

TEST(CommandLine, MalformedLinesAreRejected) {
  // Any PsiError satisfies the check below, so a new row should contain just one mistake, or
  // another error could hide a lost check. Missing values show up in different ways: in --range 1
  // 2 3 f.dat the file name lands in the fourth place and is no number. For the grid from -1e308
  // to 1e308 both ends are finite, but their difference, 2e308, exceeds the largest double.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus", "f.dat"},
      {"--snapshot"},
      {"--snapshot", "o.png"},        // no data file
      {"--snapshot", "", "f.dat"},    // no picture file
      {"--size", "320x200", "f.dat"}, // the picture size without --snapshot
      {"--force", "f.dat"},           // --force without --snapshot
      {"--snapshot", "o.png", "--palette", "12", "f.dat"},
      {"--snapshot", "o.png", "--palette", "-1", "f.dat"},
      {"--snapshot", "o.png", "--palette", "x", "f.dat"},
      {"--snapshot", "o.png", "--palette", "viridis2", "f.dat"},
      {"--snapshot", "o.png", "--plot", "-1", "f.dat"},
      {"--snapshot", "o.png", "--size", "640", "f.dat"},
      {"--snapshot", "o.png", "--size", "0x10", "f.dat"},
      {"--snapshot", "o.png", "--size", "10x99999", "f.dat"},
      {"--snapshot", "o.png", "--step", "0", "f.dat"},
      {"--snapshot", "o.png", "--step", "2.5", "f.dat"},
      {"--snapshot", "o.png", "--load-step", "0", "f.dat"},
      {"--snapshot", "o.png", "--load-step", "x", "f.dat"},
      {"--snapshot", "o.png", "--column", "0", "f.dat"},
      {"--snapshot", "o.png", "--range", "1", "2", "3", "f.dat"},
      {"--snapshot", "o.png", "--range", "1", "2", "nan", "4", "f.dat"},
      {"--snapshot", "o.png", "--phi", "1,5", "f.dat"},
      {"a.dat", "b.dat"},
      {"--distance", "0", "f.dat"},
      {"--distance", "-3", "f.dat"},
      {"--distance", "1e-60", "f.dat"}, // no float above 0
      {"--distance", "1e60", "f.dat"},  // no finite float
      {"--distance", "f.dat"},
      {"--pan", "1", "f.dat"},
      {"--pan", "1", "inf", "f.dat"},
      {"--column", "2.5", "f.dat"}, // a number, and not a whole one
      {"--column", "", "f.dat"},
      // The grid is checked as the range dialog checks its boxes.
      {"--grid", "11", "0", "1", "6", "0", "f.dat"},       // five numbers
      {"--grid", "0", "0", "1", "6", "0", "1", "f.dat"},   // no point along x
      {"--grid", "11", "0", "1", "-2", "0", "1", "f.dat"}, // nor along y
      {"--grid", "11.5", "0", "1", "6", "0", "1", "f.dat"},
      {"--grid", "11", "2", "2", "6", "0", "1", "f.dat"}, // empty x range
      {"--grid", "11", "0", "inf", "6", "0", "1", "f.dat"},
      {"--grid", "11", "-1e308", "1e308", "6", "0", "1", "f.dat"}, // no finite extent
      {"--grid", "11", "0", "1", "6", "0", "x", "f.dat"},
      {"--complex", "4"},                                     // one column
      {"--complex", "", "5", "f.dat"},                        // an empty one
      {"--quantity", "phase", "f.dat"},                       // no such quantity
      {"--darken", "f.dat"},                                  // without --phase-colour
      {"--snapshot", "o.png", "--phase-colour", "f.dat"},     // batch without --complex
      {"--snapshot", "o.png", "--quantity", "abs2", "f.dat"}, // likewise
  };
  for (const auto &args : bad) {
    // The arguments are joined to name the failing row in the message; an empty argument shows as
    // two spaces in a row.
    std::string joined;
    for (const auto &a : args)
      joined += a + " ";
    // The exception must be a PsiError: one of another type, such as std::invalid_argument
    // escaping from a number conversion, fails the test too.
    EXPECT_THROW(ParseCommandLine(args), PsiError) << joined;
  }
}

} // namespace
