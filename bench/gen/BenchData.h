#pragma once
// Data files for the load benchmarks, written at bench time into a temporary folder
// (never kept in the tree): n x n points of x, y and a smooth Psi, x fastest, with a
// two-line header whose second line is the grid line; and complex ones, of x, y,
// density, re and im of a vortex.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

class BenchData {
public:
  BenchData()
      : dir_(std::filesystem::temp_directory_path() /
             ("psiview-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~BenchData() { std::filesystem::remove_all(dir_); }
  BenchData(const BenchData &) = delete;
  BenchData &operator=(const BenchData &) = delete;

  // The file of n x n points over [-5, 5]^2, made on first use.
  std::string File(int n) {
    const std::filesystem::path path = dir_ / ("grid-" + std::to_string(n) + ".dat");
    if (!std::filesystem::exists(path))
      Write(path, n);
    return path.string();
  }

  // n x n points of x y density re im of Psi = (x + i y) exp(-r^2/8) over [-5, 5]^2.
  std::string ComplexFile(int n) {
    const std::filesystem::path path = dir_ / ("vortex-" + std::to_string(n) + ".dat");
    if (!std::filesystem::exists(path))
      WriteComplex(path, n);
    return path.string();
  }

private:
  static void WriteComplex(const std::filesystem::path &path, int n) {
    std::FILE *f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
      return;
    std::fprintf(f, "# x y density re im\n# nx = %d, ny = %d, Lx = 5, Ly = 5\n", n, n);
    const double step = 10.0 / (n - 1);
    for (int iy = 0; iy < n; ++iy) {
      const double y = -5.0 + iy * step;
      for (int ix = 0; ix < n; ++ix) {
        const double x = -5.0 + ix * step;
        const double g = std::exp(-(x * x + y * y) / 8.0);
        const double re = x * g, im = y * g;
        std::fprintf(f, "%.8e %.8e %.8e %.8e %.8e\n", x, y, re * re + im * im, re, im);
      }
    }
    std::fclose(f);
  }

  static void Write(const std::filesystem::path &path, int n) {
    std::FILE *f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
      return;
    std::fprintf(f, "# x y Psi\n# nx = %d, ny = %d, Lx = 5, Ly = 5\n", n, n);
    const double step = 10.0 / (n - 1);
    for (int iy = 0; iy < n; ++iy) {
      const double y = -5.0 + iy * step;
      for (int ix = 0; ix < n; ++ix) {
        const double x = -5.0 + ix * step;
        const double psi = x * y * std::exp(-(x * x + y * y) / 2.0);
        std::fprintf(f, "%.8e %.8e %.8e\n", x, y, psi);
      }
    }
    std::fclose(f);
  }

  std::filesystem::path dir_;
};
