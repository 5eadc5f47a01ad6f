// A narrow grid far from 0 keeps its shape on the way to GL: its points are taken
// relative to the display window's centre in double precision before they become
// floats; and its frame box, so taken, is what the camera fit frames.
#include "glview/CameraFit.h"
#include "plot/DisplayWindow.h"
#include "plot/PlotLattice.h"
#include "plot/ViewFit.h"

#include <gtest/gtest.h>
#include <set>

using namespace psiview;

namespace {

struct FarGrid {
  double X0, Width;
};

class NarrowFarGrid : public testing::TestWithParam<FarGrid> {};

TEST_P(NarrowFarGrid, KeepsItsShapeAndFitsTheWindow) {
  const FarGrid g = GetParam();
  constexpr int kN = 41;
  const GridParam grid(g.X0, g.X0 + g.Width, kN, -g.Width / 2, g.Width / 2, kN, 0, 0, 1);
  PlotView view;
  view.Grid = &grid;
  SetDisplayRange(view.Range, grid, grid.xmin, grid.xmax, grid.ymin, grid.ymax);
  view.ZMin = -6;
  view.ZMax = 6;

  // Every column lands where it belongs, to float precision of the offset from the
  // centre, not of the coordinate: evenly spaced and all distinct.
  const PlotCoordinates at(view);
  std::set<float> xs;
  const double spacing = g.Width / (kN - 1);
  for (int ix = 0; ix < kN; ++ix) {
    const float x = static_cast<float>(at.X(ix));
    EXPECT_NEAR(x, -g.Width / 2 + spacing * ix, spacing * 1e-4) << ix;
    xs.insert(x);
  }
  EXPECT_EQ(xs.size(), static_cast<std::size_t>(kN));

  const FitBox box = FrameBoxExtent(view);
  EXPECT_NEAR(box.X0, -g.Width / 2, g.Width * 1e-5);
  EXPECT_NEAR(box.X1, g.Width / 2, g.Width * 1e-5);
  EXPECT_EQ(box.Z0, -6.0);
  EXPECT_EQ(box.Z1, 6.0);
  CameraState camera;
  camera.CameraPhi = 30;
  camera.CameraTheta = 300;
  camera.CameraR = FitCameraDistance(box, 30, 300, 0.7f);
  for (double x : {box.X0, box.X1})
    for (double y : {box.Y0, box.Y1})
      for (double z : {box.Z0, box.Z1}) {
        const ProjectedPoint p = ProjectPoint(camera, 0.7f, x, y, z);
        EXPECT_TRUE(p.InDepth);
        EXPECT_LE(std::max(std::fabs(p.X), std::fabs(p.Y)), 1 - kFitMargin + 1e-5);
      }
}

INSTANTIATE_TEST_SUITE_P(Grids, NarrowFarGrid,
                         testing::Values(FarGrid{1000, 1e-3}, FarGrid{-2e5, 1e-2},
                                         FarGrid{1e4, 1e4}, FarGrid{-10, 20}));

} // namespace
