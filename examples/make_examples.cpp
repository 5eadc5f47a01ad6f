// Writes the example data files: eigenstates of the 2-D harmonic oscillator
// (hbar = m = omega = 1) on regular grids, columns x y Psi, x fastest. One file
// carries its grid in the header, the other beside it in "2d-grid.par". And a vortex
// as a Gross-Pitaevskii code writes it: Psi = (x + i y) exp(-r^2/8), columns x y
// density re im.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Normalised 1-D eigenfunction of order n, by the Hermite recurrence.
double Eigen1D(int n, double x) {
  double h0 = 1.0;
  double h1 = 2.0 * x;
  if (n == 0)
    h1 = h0;
  for (int k = 1; k < n; ++k) {
    const double h2 = 2.0 * x * h1 - 2.0 * k * h0;
    h0 = h1;
    h1 = h2;
  }
  const double norm = 1.0 / std::sqrt(std::pow(2.0, n) * std::tgamma(n + 1.0) * std::sqrt(M_PI));
  return norm * h1 * std::exp(-x * x / 2.0);
}

struct State {
  int nxOrder, nyOrder;
  int points;
  double half; // grid spans [-half, half] on both axes
};

void WritePoints(std::FILE *f, const State &s) {
  const double step = 2.0 * s.half / (s.points - 1);
  for (int iy = 0; iy < s.points; ++iy) {
    const double y = -s.half + iy * step;
    for (int ix = 0; ix < s.points; ++ix) {
      const double x = -s.half + ix * step;
      std::fprintf(f, "%.6f %.6f %.8e\n", x, y, Eigen1D(s.nxOrder, x) * Eigen1D(s.nyOrder, y));
    }
  }
}

bool WriteHeaderFile(const std::filesystem::path &path, const State &s) {
  std::FILE *f = std::fopen(path.c_str(), "w");
  if (!f)
    return false;
  std::fprintf(f, "# 2-D harmonic oscillator, n = (%d, %d): x y Psi\n", s.nxOrder, s.nyOrder);
  std::fprintf(f, "# nx = %d, ny = %d, Lx = %g, Ly = %g\n", s.points, s.points, s.half, s.half);
  WritePoints(f, s);
  return std::fclose(f) == 0;
}

bool WriteParFiles(const std::filesystem::path &folder, const State &s) {
  std::filesystem::create_directories(folder);
  std::FILE *f = std::fopen((folder / "oscillator.dat").c_str(), "w");
  if (!f)
    return false;
  std::fprintf(f, "# 2-D harmonic oscillator, n = (%d, %d): x y Psi\n", s.nxOrder, s.nyOrder);
  WritePoints(f, s);
  if (std::fclose(f) != 0)
    return false;
  std::FILE *par = std::fopen((folder / "2d-grid.par").c_str(), "w");
  if (!par)
    return false;
  std::fprintf(par, "2\n%d\n%g\n%g\n%d\n%g\n%g\n", s.points, -s.half, s.half, s.points, -s.half,
               s.half);
  return std::fclose(par) == 0;
}

bool WriteVortexFile(const std::filesystem::path &path, int points, double half) {
  std::FILE *f = std::fopen(path.c_str(), "w");
  if (!f)
    return false;
  std::fprintf(f, "#!/usr/bin/gpe-solver --state vortex\n");
  std::fprintf(f, "# nx = %d, ny = %d, Lx = %g, Ly = %g\n", points, points, half, half);
  std::fprintf(f, "# x y density re im\n");
  const double step = 2.0 * half / (points - 1);
  for (int iy = 0; iy < points; ++iy) {
    const double y = -half + iy * step;
    for (int ix = 0; ix < points; ++ix) {
      const double x = -half + ix * step;
      const double g = std::exp(-(x * x + y * y) / 8.0);
      const double re = x * g, im = y * g;
      std::fprintf(f, "%.6f %.6f %.8e %.8e %.8e\n", x, y, re * re + im * im, re, im);
    }
    std::fprintf(f, "\n");
  }
  return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char **argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  const bool ok = WriteHeaderFile(folder / "oscillator-header.dat", {2, 1, 101, 5.0}) &&
                  WriteParFiles(folder / "oscillator-par", {1, 3, 81, 6.0}) &&
                  WriteVortexFile(folder / "vortex.dat", 101, 6.0);
  if (!ok)
    std::fprintf(stderr, "make_examples: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
