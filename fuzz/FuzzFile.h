#pragma once
// The parsers read files by path, so each fuzz input is written to a file of this
// process in /dev/shm (memory, no disk wear) and read back from there. The file is
// rewritten for every input and removed when the process ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class FuzzFile {
public:
  // `name` is the file's own name; the folder is per process, so a par file can be
  // given its fixed name beside a data file.
  explicit FuzzFile(const std::string &name) : dir_(Folder()), path_(dir_ + "/" + name) {}
  ~FuzzFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    std::filesystem::remove(dir_, ec); // only once empty
  }
  FuzzFile(const FuzzFile &) = delete;
  FuzzFile &operator=(const FuzzFile &) = delete;

  const std::string &Path() const { return path_; }

  void Write(const std::uint8_t *data, std::size_t size) const {
    std::FILE *f = std::fopen(path_.c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size)) {
      std::perror(path_.c_str());
      std::abort();
    }
    std::fclose(f);
  }

private:
  static std::string Folder() {
    std::string dir = "/dev/shm/psiview-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    return dir;
  }
  std::string dir_;
  std::string path_;
};

// A failed property: says which and stops the run, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                           \
  do {                                                                                             \
    if (!(cond)) {                                                                                 \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                \
      std::abort();                                                                                \
    }                                                                                              \
  } while (0)
