#pragma once
// Geometry of the regular grid the data were sampled on: extents, point counts and
// the dimension derived from the extents; coordinate-to-index and spacing.
// Spacings and indices never divide by zero: a count below 2 or an axis beyond the
// dimension has spacing 0, and a spacing of 0 maps every coordinate to index 0.
#include <cmath>
#include <cstdint>

namespace psiview {

class GridParam {
public:
  double xmin = -1.0;
  double xmax = 1.0;
  double ymin = 0.0;
  double ymax = 0.0;
  double zmin = 0.0;
  double zmax = 0.0;
  std::int32_t nx = 10;
  std::int32_t ny = 0;
  std::int32_t nz = 0;
  std::int32_t dim = 1;

  GridParam() = default;
  // Throws PsiError("Xmin must be different from xmax") for an empty x range.
  GridParam(double xmin, double xmax, std::int32_t nx, double ymin, double ymax, std::int32_t ny,
            double zmin, double zmax, std::int32_t nz);

  // Store first, then validate: on failure the object keeps the rejected values.
  void SetX(double xmin, double xmax, std::int32_t nx);
  void SetY(double ymin, double ymax, std::int32_t ny);
  void Validate();

  std::int32_t GetNx() const { return nx; }
  std::int32_t GetNy() const { return ny; }
  double GetXmin() const { return xmin; }
  double GetXmax() const { return xmax; }
  double GetYmin() const { return ymin; }
  double GetYmax() const { return ymax; }

  double GetDx() const { return (dim < 1 || nx < 2) ? 0.0 : (xmax - xmin) / (nx - 1); }
  double GetDy() const { return (dim < 2 || ny < 2) ? 0.0 : (ymax - ymin) / (ny - 1); }

  std::int32_t IndexOfX(double x) const { return IndexFor(x - xmin, GetDx()); }
  std::int32_t IndexOfY(double y) const { return IndexFor(y - ymin, GetDy()); }

  // Halves round up for v >= 0, truncation toward zero for v < 0. NaN gives 0 and
  // values beyond the 32-bit range are clamped, so no conversion is undefined.
  friend bool operator==(const GridParam &, const GridParam &) = default;

  static std::int32_t RoundIndex(double v) {
    if (std::isnan(v))
      return 0;
    if (v >= 2147483647.0)
      return 2147483647;
    if (v <= -2147483648.0)
      return -2147483647 - 1;
    const double t = std::trunc(v) + 0.5;
    return static_cast<std::int32_t>(t > v ? std::trunc(t - 0.5) : std::trunc(t + 0.5));
  }

private:
  static std::int32_t IndexFor(double offset, double spacing) {
    return spacing == 0.0 ? 0 : RoundIndex(offset / spacing);
  }
};

// Throws PsiError when the x extent, or the y extent of a grid of dimension 2 or
// more, is not finite in the plot's 32-bit coordinates (say -1e308 to 1e308): its
// spacing and every drawn position would be infinite, a silent black plot; and
// ("Siatka zbyt mała: ...") when such an axis of two or more points has a spacing of
// 0 or one below double's smallest normal number.
void RequireFiniteExtent(const GridParam &grid);

// The text of the one geometry error.
inline constexpr const char *kEmptyXRangeMessage = "Xmin must be different from xmax";

} // namespace psiview
