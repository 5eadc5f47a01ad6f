#pragma once
// A data file as a Gross-Pitaevskii code writes it: a vortex Psi = (x + i y)
// exp(-r^2/8) on an n x n grid over [-half, half]^2, columns x y density re im (x
// fastest), under a "#!" line, the grid line and a line naming the columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

class VortexFile {
public:
  explicit VortexFile(int n = 41, double half = 6.0, const char *names = "x y density re im")
      : n_(n), half_(half) {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char &c : name)
      if (c == '/')
        c = '_';
    path_ =
        (std::filesystem::temp_directory_path() / ("psiview-vortex-" + std::to_string(::getpid()) +
                                                   "-" + name + "-" + std::to_string(n) + ".dat"))
            .string();
    std::FILE *f = std::fopen(path_.c_str(), "w");
    std::fprintf(f, "#!/usr/bin/gpe-solver --state vortex\n");
    std::fprintf(f, "# nx = %d, ny = %d, Lx = %g, Ly = %g\n", n, n, half, half);
    std::fprintf(f, "# %s\n", names);
    for (int iy = 0; iy < n; ++iy) {
      for (int ix = 0; ix < n; ++ix) {
        const double x = X(ix), y = X(iy);
        const double re = Re(x, y), im = Im(x, y);
        std::fprintf(f, "%.6f %.6f %.8e %.8e %.8e\n", x, y, re * re + im * im, re, im);
      }
      std::fprintf(f, "\n");
    }
    std::fclose(f);
  }
  ~VortexFile() { std::filesystem::remove(path_); }
  VortexFile(const VortexFile &) = delete;
  VortexFile &operator=(const VortexFile &) = delete;

  const std::string &Path() const { return path_; }
  int N() const { return n_; }
  double X(int i) const { return -half_ + 2.0 * half_ * i / (n_ - 1); }
  static double Re(double x, double y) { return x * std::exp(-(x * x + y * y) / 8.0); }
  static double Im(double x, double y) { return y * std::exp(-(x * x + y * y) / 8.0); }

private:
  int n_;
  double half_;
  std::string path_;
};
