#pragma once
// Small data files and frame measures shared by the main window's tests.
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>

// A 21 x 21 grid of a smooth bump (peak 1 at the centre) with a header grid line.
inline QString WriteBump(const QTemporaryDir &dir, const char *name = "bump.dat") {
  QString path = dir.filePath(name);
  std::ofstream out(path.toStdString());
  out << "# bump\n# nx = 21, ny = 21, Lx = 5, Ly = 5\n";
  for (int iy = 0; iy < 21; ++iy)
    for (int ix = 0; ix < 21; ++ix) {
      const double x = -5 + 0.5 * ix, y = -5 + 0.5 * iy;
      out << x << ' ' << y << ' ' << std::exp(-(x * x + y * y) / 8) << '\n';
    }
  return path;
}

// Pixels of a frame that are not black.
inline int LitPixels(const QImage &frame) {
  int lit = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if ((frame.pixel(x, y) & 0xFFFFFF) != 0)
        ++lit;
  return lit;
}

// A grid over [x0, x1] x [y0, y1] as a simulation program writes it: a folder with a
// "2d-grid.par" and psi.dat, whose "#!" header names the columns x, y, Psi, with a
// blank line after each row; Psi is one period of sin(x) cos(y) across the grid.
// Returns the data file's path.
inline QString WriteGridFolder(const QTemporaryDir &dir, const char *name, int nx, double x0,
                               double x1, int ny, double y0, double y1) {
  QDir(dir.path()).mkpath(name);
  const QString folder = dir.filePath(name);
  {
    std::ofstream par((folder + "/2d-grid.par").toStdString());
    par.precision(17);
    par << 2 << ' ' << nx << ' ' << x0 << ' ' << x1 << ' ' << ny << ' ' << y0 << ' ' << y1 << '\n';
  }
  QString path = folder + "/psi.dat";
  std::ofstream out(path.toStdString());
  out.precision(17);
  out << "#! x y Psi\n";
  const double pi2 = 6.283185307179586;
  for (int iy = 0; iy < ny; ++iy) {
    for (int ix = 0; ix < nx; ++ix) {
      const double u = static_cast<double>(ix) / (nx - 1), v = static_cast<double>(iy) / (ny - 1);
      out << x0 + (x1 - x0) * u << ' ' << y0 + (y1 - y0) * v << ' '
          << std::sin(pi2 * u) * std::cos(pi2 * v) << '\n';
    }
    out << '\n';
  }
  return path;
}

// The smallest rectangle holding every pixel that is not black (empty when none is).
inline QRect LitBounds(const QImage &frame) {
  QRect bounds;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if ((frame.pixel(x, y) & 0xFFFFFF) != 0)
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}
