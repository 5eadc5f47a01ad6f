#pragma once
// Small data files and frame measures shared by the main window's tests.
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>

// A 21 x 21 grid of a smooth bump (peak 1 at the centre) with a header grid line.
inline QString WriteBump(const QTemporaryDir &dir, const char *name = "bump.dat") {
  const QString path = dir.filePath(name);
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
