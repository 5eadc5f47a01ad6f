/*
 * Runs what OK in the range dialog does to a Form1State, without a window. A test fills
 * RangeDialogBoxes, PlanRangeDialogOk reads them against the state and ApplyRangeDialogOk carries
 * the plan out; the outcome tells whether the data file was read again and how that ended. Where
 * OK must fail, snapshots of the state from before and after are compared. The data are real files
 * in a temporary folder, and most hold counting values, so the value a cell must have follows from
 * its indices.
 */
#include "dialogs/RangeDialogModel.h"
#include "grid/LoadControl.h"
#include "grid/PsiError.h"
#include "plot/ReloadCandidate.h"
#include "tests/dialogs/DialogTestFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace psiview;

namespace {

// What OK may change, to check that a rejected OK changed nothing.
struct StateSnapshot {
  std::int32_t Step;
  bool HasGrid;
  // A copy, since OK may replace or change the state's own grid. HasGrid tells a missing grid from
  // a default one.
  GridParam Grid;
  bool HasCells;
  std::int32_t Nx, Ny;
  std::vector<float> Values;
  double XFrom, XTo, YFrom, YTo;
  int Column, MaxColumn;
  bool ColumnChanged;
  // Moves on when the cells are recoloured, even if the values stay the same. Tests that expect a
  // redraw overwrite this field before they compare.
  std::uint64_t Revision;

  // Copies by value, so nothing OK does later can reach the snapshot. PointsRead and Extremes are
  // not part of it; a test that cares about them checks them itself.
  explicit StateSnapshot(const Form1State &s)
      : Step(s.Step), HasGrid(s.Grid != nullptr), Grid(s.Grid ? *s.Grid : GridParam()),
        HasCells(s.Cells.IsAllocated()), Nx(s.Cells.Nx()), Ny(s.Cells.Ny()), XFrom(s.Range.XFrom),
        XTo(s.Range.XTo), YFrom(s.Range.YFrom), YTo(s.Range.YTo), Column(s.Column.Value()),
        MaxColumn(s.Column.MaxValue()), ColumnChanged(s.Column.ColumnChanged),
        Revision(s.CellsRevision()) {
    // HasCells stands in the loop condition so that the cell data are not touched when no cells
    // are allocated; Values then stays empty.
    for (std::size_t i = 0; HasCells && i < s.Cells.Size(); ++i)
      Values.push_back(s.Cells.Data()[i].Value);
  }
};

// Compares exactly, with no tolerance, because a refused OK must leave the very same numbers and
// not recomputed ones. EXPECT rather than ASSERT lists every field that differs in one run.
void ExpectSame(const StateSnapshot &a, const StateSnapshot &b) {
  EXPECT_EQ(a.Step, b.Step);
  EXPECT_EQ(a.HasGrid, b.HasGrid);
  EXPECT_EQ(a.Grid.xmin, b.Grid.xmin);
  EXPECT_EQ(a.Grid.xmax, b.Grid.xmax);
  EXPECT_EQ(a.Grid.ymin, b.Grid.ymin);
  EXPECT_EQ(a.Grid.ymax, b.Grid.ymax);
  EXPECT_EQ(a.Grid.nx, b.Grid.nx);
  EXPECT_EQ(a.Grid.ny, b.Grid.ny);
  EXPECT_EQ(a.Grid.dim, b.Grid.dim);
  EXPECT_EQ(a.HasCells, b.HasCells);
  EXPECT_EQ(a.Nx, b.Nx);
  EXPECT_EQ(a.Ny, b.Ny);
  EXPECT_EQ(a.Values, b.Values);
  EXPECT_EQ(a.XFrom, b.XFrom);
  EXPECT_EQ(a.XTo, b.XTo);
  EXPECT_EQ(a.YFrom, b.YFrom);
  EXPECT_EQ(a.YTo, b.YTo);
  EXPECT_EQ(a.Column, b.Column);
  EXPECT_EQ(a.MaxColumn, b.MaxColumn);
  EXPECT_EQ(a.ColumnChanged, b.ColumnChanged);
  EXPECT_EQ(a.Revision, b.Revision);
}

// The boxes as the dialog shows them at its first opening after start.
RangeDialogBoxes FirstOpening() {
  RangeDialogBoxes b;
  b.Edit1 = "-12";
  b.Edit2 = "12";
  b.Edit3 = "-12";
  b.Edit4 = "12";
  b.Edit11 = "1";
  // With no grid loaded the grid boxes are open for typing, and Edit5 to Edit10 are still empty.
  // OK fails until WithGridBoxes fills them.
  b.GridEditing = true;
  b.OpenedWithGrid = false;
  return b;
}

// Fills the grid boxes, x axis first and then y, each as min, max and count. The boxes are taken
// by value, so the call can wrap FirstOpening() directly.
RangeDialogBoxes WithGridBoxes(RangeDialogBoxes b, const char *xmin, const char *xmax,
                               const char *nx, const char *ymin, const char *ymax, const char *ny) {
  b.Edit5 = xmin;
  b.Edit6 = xmax;
  b.Edit7 = nx;
  b.Edit8 = ymin;
  b.Edit9 = ymax;
  b.Edit10 = ny;
  return b;
}

// The boxes of a dialog opened on the loaded grid, locked, as FormShow fills them.
RangeDialogBoxes OpenedOn(const GridParam &g) {
  // The range boxes keep their -12 to 12 from the first opening, which is wider than the grids
  // loaded here. OK cuts that window to the grid, so -5 to 5 is what tests see afterwards.
  RangeDialogBoxes b = FirstOpening();
  // std::to_string writes six decimals, so -5 becomes "-5.000000". That is exact for the bounds
  // used here, but a very small or finely divided bound would come out changed.
  b.Edit5 = std::to_string(g.xmin);
  b.Edit6 = std::to_string(g.xmax);
  b.Edit7 = std::to_string(g.nx);
  b.Edit8 = std::to_string(g.ymin);
  b.Edit9 = std::to_string(g.ymax);
  b.Edit10 = std::to_string(g.ny);
  // Locked boxes are not read. A test that types into the grid boxes has to set this to true, or
  // its text has no effect.
  b.GridEditing = false;
  b.OpenedWithGrid = true;
  return b;
}

// Plans and applies in one go with a full stop as the decimal separator. A PsiError from either
// step reaches the caller.
RangeDialogOutcome RunOk(Form1State &state, const RangeDialogBoxes &boxes) {
  return ApplyRangeDialogOk(state, PlanRangeDialogOk(state, boxes, "."));
}

// Only PsiError is turned into text; any other exception leaves the function and fails the test.
// An f that throws nothing gives a fixed text that matches no real message.
std::string MessageOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const PsiError &e) {
    return e.what();
  }
  return "(no error)";
}

class RangeDialogModelTest : public ::testing::Test {
protected:
  // A 101 x 51 grid from -5 to 5 (both axes) over a file of 201 x 51 counting values.
  void LoadCountingFile() {
    files.WriteGridFile(101, -5, 5, 51, -5, 5);
    // The file holds 201 x 51 = 10251 values and the grid takes only the first 101 x 51 = 5151.
    // Tests can therefore raise nx to 201 and still find a value for each cell.
    const std::string data = files.WriteCountingData("counting.dat", 201 * 51);
    state.LoadFile(data, nullptr);
    ASSERT_TRUE(state.HasData());
    ASSERT_EQ(state.Cells.Nx(), 101);
  }
  // The four-column file on a 3 x 2 grid.
  void LoadFourColumns() {
    files.WriteGridFile(3, -5, 5, 2, -5, 5);
    state.LoadFile(files.WriteFourColumns("four.dat"), nullptr);
    ASSERT_TRUE(state.HasData());
    // The load picks the last column, so the cells hold b, 10 to 60, until a test chooses another
    // column.
    ASSERT_EQ(state.Column.Value(), 4);
  }

  // Declared before the state, so the folder is removed only after the state is destroyed.
  DialogTestFiles files;
  Form1State state;
};

TEST_F(RangeDialogModelTest, EmptyGridBoxesAtFirstOpeningFailAndChangeNothing) {
  const StateSnapshot before(state);
  // All six grid boxes are empty; the message names the first of them, the x minimum.
  EXPECT_EQ(MessageOf([&] { RunOk(state, FirstOpening()); }),
            "Pole „Zakres sieci na osi OX: min” jest puste, a powinno zawierać liczbę.");
  ExpectSame(before, StateSnapshot(state));
  EXPECT_EQ(state.Grid, nullptr);
}

TEST_F(RangeDialogModelTest, FirstOpeningCreatesTheGridOnly) {
  RangeDialogBoxes b = WithGridBoxes(FirstOpening(), "-5", "5", "11", "-2", "2", "5");
  b.Edit11 = "3";
  const RangeDialogOutcome outcome = RunOk(state, b);
  ASSERT_NE(state.Grid, nullptr);
  EXPECT_EQ(state.Grid->GetNx(), 11);
  EXPECT_EQ(state.Grid->GetNy(), 5);
  EXPECT_EQ(state.Grid->dim, 2);
  // Eleven points from -5 to 5 have ten gaps between them: 10 / 10 = 1.
  EXPECT_DOUBLE_EQ(state.Grid->GetDx(), 1.0);
  EXPECT_EQ(state.Step, 3);
  EXPECT_EQ(outcome.Reload, RangeDialogOutcome::ReloadStatus::None);
  EXPECT_FALSE(state.Cells.IsAllocated());
  // The load command goes on with the form's own range, not the boxes'.
  EXPECT_EQ(state.Range.XFrom, -12.0);
}

TEST_F(RangeDialogModelTest, NewGridTruncatesFractionalCounts) {
  // For a new grid the counts are read as decimal numbers and cut: 100.9 gives 100 and 51.5 gives
  // 51. On a loaded grid such text is refused instead, as NxNotWhole below shows.
  RunOk(state, WithGridBoxes(FirstOpening(), "-5", "5", "100.9", "0", "2.5", "51.5"));
  EXPECT_EQ(state.Grid->GetNx(), 100);
  EXPECT_EQ(state.Grid->GetNy(), 51);
}

TEST_F(RangeDialogModelTest, CountOfOneIsASingleRowOrColumn) {
  // A single point has no neighbour, so the spacing is 0 and not the extent divided by nx - 1 = 0.
  // The equal y bounds are accepted too, because ny is 1.
  RunOk(state, WithGridBoxes(FirstOpening(), "-5", "5", "1", "0", "0", "1"));
  EXPECT_EQ(state.Grid->GetNx(), 1);
  EXPECT_EQ(state.Grid->GetNy(), 1);
  EXPECT_EQ(state.Grid->GetDx(), 0.0);
}

struct StepCase {
  const char *text;
  std::int32_t step;
};

class StepBox : public RangeDialogModelTest, public ::testing::WithParamInterface<StepCase> {};

// The fraction is dropped, never rounded: 2.9 gives 2 and 1.999 gives 1. A step that would come
// out below 1, such as 0.5, is refused; see StepBelowOne.
TEST_P(StepBox, IsTruncatedTowardZero) {
  RangeDialogBoxes b = WithGridBoxes(FirstOpening(), "-5", "5", "11", "-2", "2", "5");
  b.Edit11 = GetParam().text;
  RunOk(state, b);
  EXPECT_EQ(state.Step, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepBox,
                         ::testing::Values(StepCase{"2.9", 2}, StepCase{"1", 1},
                                           StepCase{"1.999", 1}, StepCase{"7", 7}));

// Each case spoils one thing on a dialog opened with a loaded grid; the state must
// come out exactly as it went in.
struct BadOk {
  const char *name;
  // Gets the state as well as the boxes, because some failures need a pending change in the state,
  // such as another column chosen.
  std::function<void(RangeDialogBoxes &, Form1State &)> spoil;
  const char *message;
};

class RejectedOk : public RangeDialogModelTest, public ::testing::WithParamInterface<BadOk> {};

TEST_P(RejectedOk, LeavesTheStateAsItWas) {
  LoadCountingFile();
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  // Opened on a loaded grid the boxes are locked, and spoiled text in them would go unread.
  b.GridEditing = true;
  GetParam().spoil(b, state);
  // Taken after spoil, which may change the state itself; taken earlier, the comparison would
  // blame OK for that change.
  const StateSnapshot before(state);
  EXPECT_EQ(MessageOf([&] { RunOk(state, b); }), GetParam().message);
  ExpectSame(before, StateSnapshot(state));
}

INSTANTIATE_TEST_SUITE_P(Failures, RejectedOk,
                         ::testing::
                             Values(BadOk{"StepZero",
                                          [](RangeDialogBoxes &b, Form1State &) { b.Edit11 = "0"; },
                                          "Krok wyświetlania musi wynosić od 1 do 2147483647."},
                                    BadOk{
                                        "StepBelowOne",
                                        [](RangeDialogBoxes &b, Form1State &) { b.Edit11 = "0.5"; },
                                        "Krok wyświetlania musi wynosić od 1 do 2147483647."},
                                    BadOk{
                                        "StepNegative",
                                        [](RangeDialogBoxes &b, Form1State &) { b.Edit11 = "-2"; },
                                        "Krok wyświetlania musi wynosić od 1 do 2147483647."},
                                    BadOk{
                                        "StepTooLarge",
                                        [](RangeDialogBoxes &b, Form1State &) { b.Edit11 = "3e9"; },
                                        "Krok wyświetlania musi wynosić od 1 do 2147483647."},
                                    BadOk{
                                        "StepNotANumber",
                                        [](RangeDialogBoxes &b, Form1State &) { b.Edit11 = "abc"; },
                                        "Pole „Krok” zawiera 'abc', co nie jest poprawną liczbą."},
                                    BadOk{"EqualXBounds",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            // Equal bounds are refused here, where the axis has
                                            // 101 points. CountOfOneIsASingleRowOrColumn shows
                                            // them accepted with a single point.
                                            b.Edit5 = "3";
                                            b.Edit6 = "3";
                                          },
                                          "Xmin must be different from xmax"},
                                    BadOk{"NxNotWhole",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            b.Edit7 = "100.5";
                                          },
                                          "Pole „nx” zawiera '100.5', co nie jest poprawną liczbą "
                                          "całkowitą."},
                                    BadOk{"NyNotWhole",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            // Whole in value, yet refused: on a loaded grid a
                                            // count must be written as a whole number, without a
                                            // decimal part.
                                            b.Edit10 = "51.0";
                                          },
                                          "Pole „ny” zawiera '51.0', co nie jest poprawną liczbą "
                                          "całkowitą."},
                                    // Checked even when nx already differs, though ny is then not
                                    // compared.
                                    BadOk{"NyNotWholeWhileNxDiffers",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            b.Edit7 = "201";
                                            b.Edit10 = "51.5";
                                          },
                                          "Pole „ny” zawiera '51.5', co nie jest poprawną liczbą "
                                          "całkowitą."},
                                    BadOk{
                                        "NxZero",
                                        [](RangeDialogBoxes &b, Form1State &) { b.Edit7 = "0"; },
                                        "Liczba punktów sieci nx musi wynosić od 1 do 2147483647."},
                                    BadOk{
                                        "NyNegative",
                                        [](RangeDialogBoxes &b, Form1State &) { b.Edit10 = "-3"; },
                                        "Liczba punktów sieci ny musi wynosić od 1 do 2147483647."},
                                    BadOk{"YMinNotANumber",
                                          [](RangeDialogBoxes &b, Form1State &) { b.Edit8 = "x"; },
                                          "Pole „Zakres sieci na osi OY: min” zawiera 'x', co nie "
                                          "jest poprawną liczbą."},
                                    BadOk{"EmptyXMax",
                                          [](RangeDialogBoxes &b, Form1State &) { b.Edit6 = ""; },
                                          "Pole „Zakres sieci na osi OX: max” jest puste, a "
                                          "powinno zawierać liczbę."},
                                    BadOk{
                                        "BlankStep",
                                        [](RangeDialogBoxes &b, Form1State &) { b.Edit11 = "  "; },
                                        "Pole „Krok” jest puste, a powinno zawierać liczbę."},
                                    BadOk{"EmptyNy",
                                          [](RangeDialogBoxes &b, Form1State &) { b.Edit10 = ""; },
                                          "Pole „ny” jest puste, a powinno zawierać liczbę "
                                          "całkowitą."},
                                    BadOk{"LongTextQuotedShort",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            // The text has 100001 characters. The message must
                                            // quote only the first 40, so that the error box stays
                                            // readable.
                                            b.Edit1 = std::string(100000, '7') + "x";
                                          },
                                          "Pole „Zakres dla osi OX: min” zawiera "
                                          "'7777777777777777777777777777777777777777…', co "
                                          "nie jest poprawną liczbą."},
                                    // Bounds whose extent overflows: an infinite spacing, a black
                                    // plot.
                                    BadOk{"GridExtentNotFinite",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            // Each bound fits in a double, but their distance of
                                            // 2e308 is above the largest double, about 1.8e308,
                                            // and becomes infinite.
                                            b.Edit5 = "-1e308";
                                            b.Edit6 = "1e308";
                                          },
                                          "Zakres sieci na osi OX od -1e+308 do 1e+308 jest za "
                                          "duży: rozpiętość i krok siatki "
                                          "muszą być liczbami skończonymi (najwyżej 3.4e38)."},
                                    BadOk{"GridExtentBeyondFloat",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            // The extent of 2e300 is finite as a double but far
                                            // beyond the largest float, about 3.4e38, which is the
                                            // limit the message gives.
                                            b.Edit8 = "-1e300";
                                            b.Edit9 = "1e300";
                                          },
                                          "Zakres sieci na osi OY od -1e+300 do 1e+300 jest za "
                                          "duży: rozpiętość i krok siatki "
                                          "muszą być liczbami skończonymi (najwyżej 3.4e38)."},
                                    BadOk{"GridSpacingDenormal",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            b.Edit5 = "0";
                                            b.Edit6 = "1e-306"; // 101 points: 1e-308 apart
                                          },
                                          "Siatka zbyt mała: krok na osi OX (od 0 do 1e-306, 101 "
                                          "punktów) wynosi 1e-308, mniej niż najmniejsza liczba "
                                          "normalna double (2.2250738585072014e-308)."},
                                    // The range boxes are checked before the counts' change
                                    // releases the cells.
                                    BadOk{"RangeBoxWithReload",
                                          [](RangeDialogBoxes &b, Form1State &) {
                                            // The new nx alone would start a reload. The bad text
                                            // in Edit2 has to be found first, or the old cells
                                            // would be gone by the time OK fails.
                                            b.Edit7 = "201";
                                            b.Edit2 = "12,5";
                                          },
                                          "Pole „Zakres dla osi OX: max” zawiera '12,5', co nie "
                                          "jest poprawną liczbą."},
                                    BadOk{
                                        "RangeBoxWithoutReload",
                                        [](RangeDialogBoxes &b, Form1State &) { b.Edit3 = "nan"; },
                                        "Pole „Zakres dla osi OY: min” zawiera 'nan', co nie jest "
                                        "poprawną liczbą."},
                                    BadOk{"RangeBoxWithColumnReload",
                                          [](RangeDialogBoxes &b, Form1State &s) {
                                            // Marks a column change as pending, so this OK would
                                            // read the file again; the empty range box must stop
                                            // it before that.
                                            s.Column.ColumnChanged = true;
                                            b.Edit4 = "";
                                          },
                                          "Pole „Zakres dla osi OY: max” jest puste, a powinno "
                                          "zawierać liczbę."}),
                         [](const ::testing::TestParamInfo<BadOk> &info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and each must be unique within the suite.
                           return std::string(info.param.name);
                         });

TEST_F(RangeDialogModelTest, FirstOpeningNeedsNoRangeBoxes) {
  // Without a grid the range boxes are not applied, so what they hold does not matter.
  RangeDialogBoxes b = WithGridBoxes(FirstOpening(), "-5", "5", "11", "-2", "2", "5");
  // Would throw if it were read.
  b.Edit1 = "abc";
  EXPECT_NO_THROW(RunOk(state, b));
}

TEST_F(RangeDialogModelTest, OkWithoutChangesAppliesTheRangeBoxesAgain) {
  LoadCountingFile();
  // Narrows the window first. Otherwise the range would already be -5 to 5, and the test could not
  // tell whether OK applied the boxes.
  state.SetDisplayRange(-1, 1, -1, 1);
  const RangeDialogOutcome outcome = RunOk(state, OpenedOn(*state.Grid));
  EXPECT_EQ(outcome.Reload, RangeDialogOutcome::ReloadStatus::None);
  EXPECT_EQ(state.Range.XFrom, -5.0);
  EXPECT_EQ(state.Range.XTo, 5.0);
  EXPECT_EQ(state.Range.YFrom, -5.0);
  EXPECT_EQ(state.Range.YTo, 5.0);
  // The upper indices are inclusive: 101 points in x end at 100 and 51 in y at 50.
  EXPECT_EQ(state.Range.Index.IxTo, 100);
  EXPECT_EQ(state.Range.Index.IyTo, 50);
  // Extremes over the whole grid again: values 0 .. 101 * 51 - 1.
  EXPECT_EQ(state.Extremes.PsiMin, 0.0);
  EXPECT_EQ(state.Extremes.PsiMax, 101.0 * 51 - 1);
}

TEST_F(RangeDialogModelTest, MoreXPointsReleaseAndReloadTheCells) {
  LoadCountingFile();
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  b.GridEditing = true;
  // The loaded nx is 101. The file's 10251 values exactly fill 201 x 51 cells, so the report must
  // be complete.
  b.Edit7 = "201";
  const RangeDialogOutcome outcome = RunOk(state, b);
  EXPECT_EQ(outcome.Reload, RangeDialogOutcome::ReloadStatus::Reloaded);
  EXPECT_TRUE(outcome.Report.Complete());
  EXPECT_EQ(state.Grid->GetNx(), 201);
  ASSERT_EQ(state.Cells.Nx(), 201);
  ASSERT_EQ(state.Cells.Ny(), 51);
  EXPECT_EQ(state.Cells[200][0].Value, 200.0f);
  // Cell (ix, iy) holds iy * 201 + ix after the reload. With the old row length this cell would
  // have held 101, so the check shows that rows are split at the new nx.
  EXPECT_EQ(state.Cells[0][1].Value, 201.0f);
  EXPECT_EQ(state.Cells[200][50].Value, 201.0f * 51 - 1);
  EXPECT_EQ(state.Extremes.PsiMax, 201.0 * 51 - 1);
}

// New counts whose cells cannot be had, or that the user would not have allocated
// for a file that could never fill them: the loaded grid, window and cells stay.
struct KeptCase {
  const char *Name;
  // Kept as the typed text: it goes into the boxes, and the question put to the user is searched
  // for it in the form "20000 x 20000".
  const char *Nx, *Ny;
  bool Decline; // the large-grid question is answered no
  RangeDialogOutcome::ReloadStatus Status;
  const char *Error; // part of the error's text; empty for none
};

class DataKept : public RangeDialogModelTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(DataKept, WhenTheNewCellsCannotBeHad) {
  const KeptCase &c = GetParam();
  LoadCountingFile();
  std::string asked;
  // Takes the place of the question to the user: it keeps the text for the check below and answers
  // yes unless the case declines.
  state.ConfirmLargeGrid = [&](const std::string &reason) {
    asked = reason;
    return !c.Decline;
  };
  const StateSnapshot before(state);
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  b.GridEditing = true;
  b.Edit7 = c.Nx;
  b.Edit10 = c.Ny;
  // Declared outside the lambda because RunOk may throw. It then keeps its default value, whose
  // Reload is the None that the failing case expects.
  RangeDialogOutcome outcome;
  const std::string error = MessageOf([&] { outcome = RunOk(state, b); });
  if (*c.Error != '\0')
    EXPECT_NE(error.find(c.Error), std::string::npos) << error;
  else
    EXPECT_EQ(error, "(no error)");
  EXPECT_EQ(outcome.Reload, c.Status);
  // The question is checked only where the user declines it; the other case ends in an error
  // instead.
  if (c.Decline) {
    EXPECT_NE(asked.find(std::string(c.Nx) + " x " + c.Ny), std::string::npos) << asked;
  }
  StateSnapshot after(state);
  after.Revision = before.Revision; // redrawn, but showing the same
  ExpectSame(before, after);
  ASSERT_TRUE(state.HasData());
  // The last cell of the loaded 101 x 51 grid, 5150, is still there to read.
  EXPECT_EQ(state.Cells[100][50].Value, 101.0f * 51 - 1);
}

// The first case asks for 10^10 cells, which cannot be allocated. The second asks for 4 * 10^8,
// against the 10251 values in the file, and the user says no.
INSTANTIATE_TEST_SUITE_P(Table, DataKept,
                         ::testing::Values(KeptCase{"TooLargeToAllocate", "100000", "100000", false,
                                                    RangeDialogOutcome::ReloadStatus::None,
                                                    "Brak pamięci na siatkę 100000 x 100000"},
                                           KeptCase{"LargeClaimDeclined", "20000", "20000", true,
                                                    RangeDialogOutcome::ReloadStatus::Declined,
                                                    ""}),
                         [](const auto &info) { return std::string(info.param.Name); });

// The user cancels the reload OK started (of new counts, or of another column): the
// plot shown stays, and the reason says so.
class CancelledReload : public RangeDialogModelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CancelledReload, KeepsThePlotShown) {
  // True cancels a reload caused by another column, false one caused by a new count. Each needs
  // its own file and its own change.
  const bool columnChange = GetParam();
  if (columnChange)
    LoadFourColumns();
  else
    LoadCountingFile();
  const StateSnapshot before(state);
  // Not part of the snapshot, so it is kept and compared separately.
  const std::int64_t points = state.PointsRead;
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  if (columnChange) {
    // The flag is cleared before the new value is set, because setting a different column is what
    // raises it. In the reverse order the change would be lost and nothing would be reloaded.
    state.Column.ColumnChanged = false;
    state.Column.SetValue(2);
  } else {
    b.GridEditing = true;
    b.Edit10 = "26";
  }
  // Runs the read in place of the normal progress handling, with a control whose Cancel is already
  // set, so the load stops as if the user had cancelled at once.
  state.RunRead = [](const std::string &, const Form1State::ValueRead &read) {
    LoadControl control;
    control.Cancel = true;
    return read(&control);
  };
  const std::string error = MessageOf([&] { RunOk(state, b); });
  EXPECT_NE(error.find("wczytywanie przerwano"), std::string::npos) << error;
  // The message must give both the cancellation as the reason and the note that the plot shown is
  // kept.
  EXPECT_NE(error.find(kReloadKeepsPlot), std::string::npos) << error;
  StateSnapshot after(state);
  after.Revision = before.Revision; // redrawn, but showing the same
  after.Column = before.Column;     // the box keeps what the user chose
  after.ColumnChanged = before.ColumnChanged;
  ExpectSame(before, after);
  EXPECT_EQ(state.PointsRead, points);
}

INSTANTIATE_TEST_SUITE_P(Reloads, CancelledReload, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Column" : "Counts"; });

TEST_F(RangeDialogModelTest, OnlyNyChangedReloadsToo) {
  LoadCountingFile();
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  b.GridEditing = true;
  // Goes from 51 rows to 26 and leaves nx alone: a change in either count is enough for a reload.
  b.Edit10 = "26";
  EXPECT_EQ(RunOk(state, b).Reload, RangeDialogOutcome::ReloadStatus::Reloaded);
  EXPECT_EQ(state.Cells.Nx(), 101);
  EXPECT_EQ(state.Cells.Ny(), 26);
}

TEST_F(RangeDialogModelTest, ReloadPastTheFileEndReportsAPartialLoad) {
  LoadCountingFile();
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  b.GridEditing = true;
  // 202 x 51 needs 10302 values and the file has 10251, so 51 cells stay unfilled. The load still
  // counts as Reloaded, and only the report shows that it is partial.
  b.Edit7 = "202"; // the file holds 201 x 51 points only
  const RangeDialogOutcome outcome = RunOk(state, b);
  EXPECT_EQ(outcome.Reload, RangeDialogOutcome::ReloadStatus::Reloaded);
  EXPECT_FALSE(outcome.Report.Complete());
  EXPECT_EQ(state.Cells.Nx(), 202);
}

TEST_F(RangeDialogModelTest, OnlyXBoundsChangedKeepsTheStoredValues) {
  LoadCountingFile();
  const StateSnapshot before(state);
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  b.GridEditing = true;
  b.Edit5 = "-10";
  b.Edit6 = "10";
  EXPECT_EQ(RunOk(state, b).Reload, RangeDialogOutcome::ReloadStatus::None);
  // The values belong to grid indices, not to coordinates. Wider bounds only change the spacing,
  // here from 0.1 to 0.2, so the file need not be read again.
  EXPECT_EQ(StateSnapshot(state).Values, before.Values);
  EXPECT_EQ(state.Grid->GetXmin(), -10.0);
  EXPECT_EQ(state.Grid->GetXmax(), 10.0);
  EXPECT_EQ(state.Range.XFrom, -10.0); // the new extent is drawn
  EXPECT_EQ(state.Range.XTo, 10.0);
}

TEST_F(RangeDialogModelTest, AChangedColumnReloadsThatColumn) {
  LoadFourColumns();
  state.Column.ColumnChanged = false; // as the dialog's opening does
  state.Column.SetValue(2);
  const RangeDialogOutcome outcome = RunOk(state, OpenedOn(*state.Grid));
  EXPECT_EQ(outcome.Reload, RangeDialogOutcome::ReloadStatus::Reloaded);
  EXPECT_EQ(state.Column.Value(), 2);
  // Column 2 of the file is y, which is -5 along the first row and 5 along the second. Column 4,
  // shown before, had 10 and 40 in these cells.
  EXPECT_EQ(state.Cells[0][0].Value, -5.0f);
  EXPECT_EQ(state.Cells[0][1].Value, 5.0f);

  // The next opening clears the flag: OK without touching the column loads nothing.
  state.Column.ColumnChanged = false;
  // Only planned, not applied: the plan alone tells that the file would not be read, while the
  // range boxes would still be applied.
  const RangeDialogPlan again = PlanRangeDialogOk(state, OpenedOn(*state.Grid), ".");
  EXPECT_FALSE(again.Reload);
  EXPECT_TRUE(again.Rewindow);
}

TEST_F(RangeDialogModelTest, ColumnKeptAtMostAtTheRescannedMaximum) {
  LoadFourColumns();
  state.Column.ColumnChanged = false;
  // Column 3 exists when it is chosen, but not in the file written next. The reload counts the
  // columns again and lowers the choice to the new maximum of 2.
  state.Column.SetValue(3);
  // The file now holds two columns per point.
  files.Write("four.dat", "1 10\n2 20\n3 30\n4 40\n5 50\n6 60\n");
  RunOk(state, OpenedOn(*state.Grid));
  EXPECT_EQ(state.Column.MaxValue(), 2);
  EXPECT_EQ(state.Column.Value(), 2);
  // The sixth point of the rewritten file, 60 in its second column.
  EXPECT_EQ(state.Cells[2][1].Value, 60.0f);
}

TEST_F(RangeDialogModelTest, ColumnChangeWithoutAFileLoadsNothing) {
  // The column counts as changed, but no data file has been loaded, so OK creates the grid and has
  // nothing to read.
  state.Column.SetMaxValue(3);
  state.Column.SetValue(3);
  RunOk(state, WithGridBoxes(FirstOpening(), "-5", "5", "11", "-2", "2", "5"));
  EXPECT_FALSE(state.Cells.IsAllocated());
  ASSERT_NE(state.Grid, nullptr);
}

TEST_F(RangeDialogModelTest, ReloadOfAVanishedFileStopsAfterTheScan) {
  LoadCountingFile();
  // The state still names the file, so OK tries to reload it and fails at the scan that comes
  // before the read.
  std::filesystem::remove(state.DataFile);
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  b.GridEditing = true;
  b.Edit7 = "201";
  const RangeDialogOutcome outcome = RunOk(state, b);
  EXPECT_EQ(outcome.Reload, RangeDialogOutcome::ReloadStatus::ScanFailed);
  // The counts changed, so the old cells are gone; the grid is the one set.
  EXPECT_FALSE(state.Cells.IsAllocated());
  EXPECT_EQ(state.Grid->GetNx(), 201);
}

// Unlike new counts, another column leaves the cells the same size, so they are not released
// before the scan. When the scan fails, the old plot is still whole.
TEST_F(RangeDialogModelTest, ColumnReloadOfAVanishedFileKeepsTheCells) {
  LoadFourColumns();
  std::filesystem::remove(state.DataFile);
  state.Column.ColumnChanged = false;
  state.Column.SetValue(2);
  EXPECT_EQ(RunOk(state, OpenedOn(*state.Grid)).Reload,
            RangeDialogOutcome::ReloadStatus::ScanFailed);
  ASSERT_TRUE(state.Cells.IsAllocated());
  EXPECT_EQ(state.Cells[0][0].Value, 10.0f); // still column 4
}

TEST_F(RangeDialogModelTest, LockedGridBoxesAreNotRead) {
  LoadCountingFile();
  RangeDialogBoxes b = OpenedOn(*state.Grid);
  // Both texts would be refused if the boxes were open: one is no number and the other is empty.
  b.Edit5 = "junk";
  b.Edit7 = "";
  EXPECT_NO_THROW(RunOk(state, b));
  EXPECT_EQ(state.Grid->GetNx(), 101);
}

TEST_F(RangeDialogModelTest, DecimalCommaLocale) {
  RangeDialogBoxes b = WithGridBoxes(FirstOpening(), "-0,5", "0,5", "3", "0", "2,5", "2");
  b.Edit11 = "2,9";
  // Calls the two steps itself, because RunOk passes a full stop and every box with a comma in it
  // would then be refused.
  ApplyRangeDialogOk(state, PlanRangeDialogOk(state, b, ","));
  EXPECT_EQ(state.Step, 2);
  EXPECT_EQ(state.Grid->GetXmin(), -0.5);
  EXPECT_EQ(state.Grid->GetYmax(), 2.5);
}

// After a thinned load the dialog shows the lattice, and its unlocked grid boxes the
// file's whole grid: what they are typed with is the file's grid. Other counts are a
// new description of the file, read as a load reads one (thinned anew only when its
// cells would not fit); the same counts keep the lattice read, with the new extents.
struct ThinnedEditCase {
  const char *Name;
  const char *Xmax, *Nx, *Ny; // typed into the file's grid (-5..5, 101 x 51 as loaded)
  bool Reloaded;
  // Step is the distance between the points kept, counted in file points. The lattice counts
  // follow from it, rounded up: 101 points at step 2 give 51.
  std::int32_t Step, LatticeNx, LatticeNy, FileNx; // FileNx: the row the values come from
  // Where the last lattice point lies. It falls short of the typed maximum when the step does not
  // divide the file's last index.
  double LatticeXmax;
  // How often OK must ask about thinning; the question asked by the first load is not counted.
  int Questions;
};

class ThinnedGridEdit : public RangeDialogModelTest,
                        public ::testing::WithParamInterface<ThinnedEditCase> {};

TEST_P(ThinnedGridEdit, ReadsTheLatticeOfTheGridTyped) {
  const ThinnedEditCase &c = GetParam();
  // 101 x 51 = 5151 cells over a budget of 1500: every 2nd point, 51 x 26 = 1326 cells.
  std::vector<std::string> questions;
  // The budget is in bytes, so it is written as the size of 1500 cells.
  state.CellBudget = 1500 * sizeof(GridCell);
  state.ConfirmThinning = [&](const std::string &q) {
    questions.push_back(q);
    return true;
  };
  files.WriteGridFile(101, -5, 5, 51, -5, 5);
  state.LoadFile(files.WriteCountingData("counting.dat", 201 * 51), nullptr);
  ASSERT_TRUE(state.HasData());
  ASSERT_EQ(state.LoadStep, 2);
  ASSERT_EQ(state.Grid->GetNx(), 51);
  ASSERT_EQ(state.Grid->GetNy(), 26);
  // Drops the question asked by the load above, so that only those asked by OK are counted.
  questions.clear();

  // Filled from the file's whole grid and not from state.Grid, which after thinning holds the 51 x
  // 26 lattice. Typing over the lattice's counts would describe a different file.
  RangeDialogBoxes b = OpenedOn(*state.WholeFileGrid());
  EXPECT_EQ(b.Edit7, "101"); // the file's counts, not the lattice's
  EXPECT_EQ(b.Edit10, "51");
  b.Edit1 = "-5";
  // Beyond the x maximum of every case, 15 included, so the window is cut to the grid and the last
  // x index must be that of the lattice's last column.
  b.Edit2 = "100";
  b.Edit3 = "-5";
  b.Edit4 = "100";
  b.GridEditing = true;
  b.Edit6 = c.Xmax;
  b.Edit7 = c.Nx;
  b.Edit10 = c.Ny;
  const std::uint64_t before = state.CellsRevision();
  const RangeDialogOutcome outcome = RunOk(state, b);
  EXPECT_EQ(outcome.Reload, c.Reloaded ? RangeDialogOutcome::ReloadStatus::Reloaded
                                       : RangeDialogOutcome::ReloadStatus::None);
  EXPECT_EQ(questions.size(), static_cast<std::size_t>(c.Questions));
  EXPECT_EQ(state.LoadStep, c.Step);
  EXPECT_EQ(state.Grid->GetNx(), c.LatticeNx);
  EXPECT_EQ(state.Grid->GetNy(), c.LatticeNy);
  // Compared with a tolerance because the position is worked out from the spacing and may differ
  // in the last digits.
  EXPECT_NEAR(state.Grid->GetXmax(), c.LatticeXmax, 1e-9);
  // The state must remember the counts as typed for the whole file, however few of its points the
  // lattice keeps.
  EXPECT_EQ(state.WholeFileGrid()->GetNx(), std::stoi(c.Nx));
  EXPECT_EQ(state.WholeFileGrid()->GetNy(), std::stoi(c.Ny));
  ASSERT_EQ(state.Cells.Nx(), c.LatticeNx);
  ASSERT_EQ(state.Cells.Ny(), c.LatticeNy);
  // Point k of the file holds k: cell (ix, iy) is the file's point (ix Step, iy Step).
  for (std::int32_t ix = 0; ix < c.LatticeNx; ++ix)
    for (std::int32_t iy = 0; iy < c.LatticeNy; ++iy)
      ASSERT_EQ(state.Cells[ix][iy].Value,
                static_cast<float>((std::int64_t{iy} * c.FileNx + ix) * c.Step))
          << ix << "," << iy;
  // Without a reload the outcome has no load to report on.
  if (c.Reloaded) {
    EXPECT_TRUE(outcome.Report.Complete());
    EXPECT_EQ(outcome.Report.LoadStep, c.Step);
  }
  EXPECT_NE(state.CellsRevision(), before); // recoloured in the new window
  EXPECT_EQ(state.Range.Index.IxTo, c.LatticeNx - 1);
}

// For 201 x 51 step 2 would leave 101 x 26 = 2626 cells, over the budget of 1500, while step 3
// leaves 67 x 17 = 1139. File points are then 0.05 apart and lattice points 0.15, so the last one,
// at index 198 of 200, lies at 4.9. In ExtentOnly step 2 reaches index 100 exactly, so the lattice
// ends at the typed 15.
INSTANTIATE_TEST_SUITE_P(
    Table, ThinnedGridEdit,
    ::testing::Values(
        // The file's rows are really 201 long: 201 x 51 needs every 3rd point (67 x 17).
        ThinnedEditCase{"RowsOf201", "5", "201", "51", true, 3, 67, 17, 201, -5 + 66 * 0.15, 1},
        // 40 x 30 = 1200 cells fit: the whole grid, nothing asked.
        ThinnedEditCase{"SmallGridWhole", "5", "40", "30", true, 1, 40, 30, 40, 5, 0},
        // The same counts, a wider x extent: the same points on the lattice, spaced anew.
        ThinnedEditCase{"ExtentOnly", "15", "101", "51", false, 2, 51, 26, 101, 15, 0}),
    [](const ::testing::TestParamInfo<ThinnedEditCase> &info) { return info.param.Name; });

} // namespace
