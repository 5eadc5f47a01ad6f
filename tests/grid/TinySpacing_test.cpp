// A grid whose spacing is 0 or below double's smallest normal number is refused
// ("Siatka zbyt mała: ..."), whichever source gives it: the grid itself, a
// "2d-grid.par", the file's own x and y columns.
#include "grid/GridInference.h"
#include "grid/GridParam.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

using namespace psiview;

namespace {

// Turns the outcome into text so that accepted and refused grids compare alike: empty when
// RequireFiniteExtent returns, the message when it throws PsiError. An exception of another type
// is not caught and fails the test.
std::string Refusal(const GridParam &g) {
  try {
    RequireFiniteExtent(g);
  } catch (const PsiError &e) {
    return e.what();
  }
  return "";
}

struct SpacingCase {
  const char *Name;
  double Xmin, Xmax;
  int Nx;
  double Ymin, Ymax;
  int Ny;
  const char *Says; // empty: accepted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpacingCase; failures then show the case's name.
void PrintTo(const SpacingCase &c, std::ostream *os) {
  *os << c.Name;
}

class TinySpacing : public testing::TestWithParam<SpacingCase> {};

TEST_P(TinySpacing, IsRefusedNamingTheAxisAndItsNumbers) {
  const SpacingCase &c = GetParam();
  const std::string why = Refusal(GridParam(c.Xmin, c.Xmax, c.Nx, c.Ymin, c.Ymax, c.Ny, 0, 0, 0));
  // The whole message is compared, so wording, axis, range, point count and number format are all
  // pinned.
  if (*c.Says == '\0')
    EXPECT_EQ(why, "");
  else
    EXPECT_EQ(why, c.Says);
}

// Halving this value ties between 0 and itself and rounds to 0, so the ZeroX case gets a spacing
// of 0 although its ends differ.
const double kSmallestDenormal = std::numeric_limits<double>::denorm_min();

// The spacing is the extent over the points less one: 1e-310 over 3 points gives 5e-311, refused.
// SmallestNormal has 2 points, so its spacing is exactly the limit, which is still accepted. An
// axis with one point has no interval to check.
INSTANTIATE_TEST_SUITE_P(
    Table, TinySpacing,
    testing::Values(
        SpacingCase{"Ordinary", 0, 1, 3, 0, 1, 3, ""},
        SpacingCase{"TinyButNormal", 0, 1e-300, 3, 0, 1, 3, ""},
        SpacingCase{"SmallestNormal", 0, std::numeric_limits<double>::min(), 2, 0, 1, 3, ""},
        SpacingCase{"DenormalX", 0, 1e-310, 3, 0, 1, 3,
                    "Siatka zbyt mała: krok na osi OX (od 0 do 1e-310, 3 punkty) wynosi 5e-311, "
                    "mniej niż najmniejsza liczba normalna double (2.2250738585072014e-308)."},
        SpacingCase{"ZeroX", 0, kSmallestDenormal, 3, 0, 1, 3,
                    "Siatka zbyt mała: krok na osi OX (od 0 do 5e-324, 3 punkty) wynosi 0, "
                    "mniej niż najmniejsza liczba normalna double (2.2250738585072014e-308)."},
        SpacingCase{"DenormalY", -1, 1, 3, 0, 1e-310, 3,
                    "Siatka zbyt mała: krok na osi OY (od 0 do 1e-310, 3 punkty) wynosi 5e-311, "
                    "mniej niż najmniejsza liczba normalna double (2.2250738585072014e-308)."},
        SpacingCase{"OnePointHasNoSpacing", 0, 1e-310, 1, 0, 1, 3, ""},
        SpacingCase{"SingleRowIgnoresY", 0, 1, 3, 0, 0, 1, ""}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(TinySpacing, AGridFileGivingItIsRefusedByName) {
  TempFolder dir;
  const std::string par = dir.Write("2d-grid.par", "2 3 0 1e-310 3 0 1\n");
  try {
    ReadGridFile(par);
    // Without this a normal return would skip the catch block and the test would pass having
    // checked nothing.
    FAIL() << "accepted";
  } catch (const PsiError &e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Siatka zbyt mała: krok na osi OX"), std::string::npos) << what;
    EXPECT_NE(what.find("2d-grid.par"), std::string::npos) << what;
  }
}

TEST(TinySpacing, TheFilesOwnColumnsOfferNoSuchGrid) {
  TempFolder dir;
  std::ostringstream text;
  // Seventeen significant digits bring each double back exactly when the text is read.
  text.precision(17);
  text << "# x y Psi\n";
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 4; ++ix)
      text << ix * 1e-310 << ' ' << iy << ' ' << ix + iy << '\n';
  const std::string path = dir.Write("tiny.dat", text.str());
  const InferredGrid inferred = InferGridFrom(path, 1, 3);
  // Here the refusal is no exception: the result comes back without a grid, and the reason is
  // asked for separately.
  EXPECT_FALSE(inferred.Grid);
  // The first letter is left out so that the text matches whether the sentence has it as a capital
  // or not.
  EXPECT_NE(NoInferenceSentence(inferred).find("iatka zbyt mała"), std::string::npos)
      << NoInferenceSentence(inferred);
}

} // namespace
