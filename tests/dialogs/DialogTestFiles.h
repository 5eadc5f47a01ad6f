#pragma once
// Small data files for the dialog tests, written into a fresh temporary folder that
// is removed again with the object.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class DialogTestFiles {
public:
  DialogTestFiles() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() /
           ("psiview-dialogs-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
  }
  ~DialogTestFiles() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  DialogTestFiles(const DialogTestFiles &) = delete;
  DialogTestFiles &operator=(const DialogTestFiles &) = delete;

  std::string Path(const std::string &name) const { return (dir_ / name).string(); }

  std::string Write(const std::string &name, const std::string &text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  // A "2d-grid.par" beside the data files.
  void WriteGridFile(int nx, double xmin, double xmax, int ny, double ymin, double ymax) const {
    Write("2d-grid.par", "2 " + std::to_string(nx) + " " + Num(xmin) + " " + Num(xmax) + " " +
                             std::to_string(ny) + " " + Num(ymin) + " " + Num(ymax) + "\n");
  }

  // One column; point k (x fastest) holds the value k.
  std::string WriteCountingData(const std::string &name, int points) const {
    std::string text;
    for (int k = 0; k < points; ++k)
      text += std::to_string(k) + "\n";
    return Write(name, text);
  }

  // Four columns x, y, a, b on a 3 x 2 grid: a = 1..6, b = 10 a.
  std::string WriteFourColumns(const std::string &name) const {
    return Write(name, "-5 -5 1 10\n0 -5 2 20\n5 -5 3 30\n-5 5 4 40\n0 5 5 50\n5 5 6 60\n");
  }

private:
  static std::string Num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
  std::filesystem::path dir_;
};
