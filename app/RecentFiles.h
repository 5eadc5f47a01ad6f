#pragma once
// The data files opened lately, newest first, each once, at most kMax of them.
#include <cstddef>
#include <string>
#include <vector>

namespace psiview {

class RecentFiles {
public:
  static constexpr std::size_t kMax = 8;

  // A stored list, as the settings store gave it: empty names, names longer than a
  // path can be (PATH_MAX) and repeats dropped, cut to kMax.
  explicit RecentFiles(const std::vector<std::string> &files = {});

  // path becomes the newest; an older entry of it goes, and the oldest beyond kMax.
  void Add(const std::string &path);
  // False when path was not listed.
  bool Remove(const std::string &path);

  const std::vector<std::string> &Files() const { return files_; }

private:
  std::vector<std::string> files_;
};

// Why a file of the list is taken off it: it no longer exists, or it is no regular
// file now (a folder, a FIFO ...); the message names it in full.
std::string RecentFileGoneMessage(const std::string &path);

} // namespace psiview
