// Fuzzes the "2d-grid.par" reader: seven finite-or-rejected numbers, counts that fit
// 32 bits, and only PsiError for a file that does not hold them.
#include "fuzz/FuzzFile.h"
#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include <cmath>
#include <cstring>

using namespace psiview;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const FuzzFile file("2d-grid.par");
  file.Write(data, size);
  try {
    const auto numbers = ReadGridNumbers(file.Path());
    for (double v : numbers)
      FUZZ_CHECK(std::isfinite(v)); // out-of-range text is rejected, never infinite
  } catch (const PsiError &e) {
    FUZZ_CHECK(std::strlen(e.what()) > 0);
  }
  try {
    const GridParam g = ReadGridFile(file.Path());
    FUZZ_CHECK(g.xmin != g.xmax && !std::isnan(g.xmin) && !std::isnan(g.xmax));
    FUZZ_CHECK(g.nz == 0 && g.dim >= 1 && g.dim <= 2);
    (void)g.IndexOfX(0.0);
    (void)g.IndexOfY(0.0);
  } catch (const PsiError &e) {
    FUZZ_CHECK(std::strlen(e.what()) > 0);
  }
  return 0;
}
