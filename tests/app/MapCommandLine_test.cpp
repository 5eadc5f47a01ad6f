// The map's and the cut's options: their values, batch mode for the cut's
// numbers, and the malformed forms rejected.
#include "app/CommandLine.h"
#include "grid/PsiError.h"

#include <gtest/gtest.h>

using namespace psiview;

namespace {

// A whole number after --contours is a count, so the list of levels stays empty. None of these
// options writes a file, so Batch() stays false.
TEST(MapCommandLine, MapSmoothAndContourCount) {
  const CommandLine line = ParseCommandLine({"--map", "--smooth", "--contours", "8", "f.dat"});
  EXPECT_TRUE(line.Map.Show);
  EXPECT_TRUE(line.Map.Smooth);
  EXPECT_TRUE(line.Map.Contours);
  EXPECT_EQ(line.Map.ContourCount, 8);
  EXPECT_TRUE(line.Map.ContourLevels.empty());
  EXPECT_FALSE(line.Batch());
}

TEST(MapCommandLine, ContourListGivesTheLevels) {
  struct Case {
    const char *Text;
    std::vector<double> Levels;
  };
  // The comma makes the text a list: "3," gives the single level 3, where a bare "8" above is a
  // count of eight. An empty item at either end adds no level.
  for (const Case &c : {Case{"0.5,1,-2e-3", {0.5, 1, -2e-3}}, Case{"3,", {3}}, Case{",7", {7}}}) {
    const CommandLine line = ParseCommandLine({"--contours", c.Text, "f.dat"});
    // A count of 0 goes with explicit levels, so the two forms never mix.
    EXPECT_EQ(line.Map.ContourCount, 0) << c.Text;
    EXPECT_EQ(line.Map.ContourLevels, c.Levels) << c.Text;
  }
}

TEST(MapCommandLine, CutDataIsBatchModeAndSnapshotsTakeTheCut) {
  const CommandLine data = ParseCommandLine({"--cut-x", "0.25", "--cut-data", "c.txt", "f.dat"});
  EXPECT_TRUE(data.Batch());
  EXPECT_FALSE(data.Snapshot());
  EXPECT_EQ(*data.Map.CutX, 0.25);
  EXPECT_EQ(data.Map.CutDataPath, "c.txt");
  // The "-1" must be taken as the value of --cut-y, not as another option.
  const CommandLine picture = ParseCommandLine({"--snapshot", "o.png", "--cut-y", "-1", "f.dat"});
  EXPECT_TRUE(picture.Batch());
  EXPECT_EQ(*picture.Map.CutY, -1);
  EXPECT_TRUE(ParseCommandLine({"--cut-y", "2", "f.dat"}).Map.Cut()); // a window with the cut
}

TEST(MapCommandLine, MalformedFormsAreRejected) {
  // Each row breaks one rule. "," is refused because it holds no level at all, unlike "3,", and
  // --watch because it cannot go with batch output.
  const std::vector<std::vector<std::string>> bad = {
      {"--contours", "0", "f.dat"},
      {"--contours", "101", "f.dat"},
      {"--contours", "x", "f.dat"},
      {"--contours", ",", "f.dat"},
      {"--contours", "1,nan", "f.dat"},
      {"--contours"},
      {"--cut-x", "a", "f.dat"},
      {"--cut-x", "1", "--cut-y", "2", "f.dat"},
      {"--cut-data", "c.txt", "f.dat"},            // no cut
      {"--cut-x", "1", "--cut-data", "c.txt"},     // no data file
      {"--cut-x", "1", "--cut-data", "", "f.dat"}, // no output file
      {"--cut-x", "1", "--cut-data", "c.txt", "--watch", "f.dat"},
  };
  // Only PsiError passes; another exception type fails the row.
  for (const auto &args : bad)
    EXPECT_THROW(ParseCommandLine(args), PsiError) << args[0] << " " << args.size();
}

} // namespace
