#pragma once
// Data files a watched window sees change, and the writers that change them.
#include "app/Unit1.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace psiview;

// n x n points of three columns (x, y, Psi), header grid line, blank lines between
// rows; Psi at (ix, iy) is amplitude * (1 + ix + n * iy), so every cell tells where
// it came from and which version of the file.
inline std::string Wave(int n, double amplitude) {
  std::ostringstream out;
  out.precision(10);
  out << "#! written by a test\n# nx = " << n << ", ny = " << n << ", Lx = 10, Ly = 10\n";
  const double d = 20.0 / (n - 1);
  for (int iy = 0; iy < n; ++iy) {
    for (int ix = 0; ix < n; ++ix)
      out << -10 + d * ix << ' ' << -10 + d * iy << ' ' << amplitude * (1 + ix + n * iy) << '\n';
    out << '\n';
  }
  return out.str();
}

inline void WriteInPlace(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// As editors and many programs save: a new file beside, renamed over the old one.
inline void WriteByRename(const std::string &path, const std::string &text) {
  const std::string temporary = path + ".tmp";
  std::ofstream(temporary, std::ios::binary | std::ios::trunc) << text;
  std::filesystem::rename(temporary, path);
}

// Every cell holds the value the file of this amplitude gives it.
inline bool ShowsWave(const TForm1 &form, int n, double amplitude) {
  const CellArray &c = form.State.Cells;
  if (!form.State.HasData() || c.Nx() != n || c.Ny() != n)
    return false;
  for (int iy = 0; iy < n; ++iy)
    for (int ix = 0; ix < n; ++ix)
      if (c[ix][iy].Value != static_cast<float>(amplitude * (1 + ix + n * iy)))
        return false;
  return true;
}
