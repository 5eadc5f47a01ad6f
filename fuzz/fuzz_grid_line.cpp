// Fuzzes the header grid line parser: any file either gives a grid that keeps the
// line's promises (counts without a sign, bounds symmetric about 0 and not empty
// along x) or is rejected with a PsiError that says why. Nothing else may escape.
#include "fuzz/FuzzFile.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include <cstring>

using namespace psiview;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const FuzzFile file("grid.dat");
  file.Write(data, size);
  try {
    const GridParam g = ParseHeaderGrid(file.Path());
    FUZZ_CHECK(g.nx >= 0 && g.ny >= 0 && g.nz >= 0);
    FUZZ_CHECK(g.xmax > 0.0 && g.xmin == -g.xmax);
    FUZZ_CHECK(g.ymin == -g.ymax && g.zmin == -g.zmax);
    FUZZ_CHECK(g.dim >= 1 && g.dim <= 3);
    // Every index the plot may ask for is defined, whatever the coordinate.
    (void)g.IndexOfX(-1e300);
    (void)g.IndexOfY(1e300);
  } catch (const PsiError &e) {
    FUZZ_CHECK(std::strlen(e.what()) > 0);
  }
  return 0;
}
