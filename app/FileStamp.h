#pragma once
// What a file looks like from outside without reading it: whether it exists, its
// size, its modification time and which file (device, inode) the path names. Two
// equal stamps mean "nothing seen to change"; a rename-replace changes the inode.
#include <cstdint>
#include <string>

namespace psiview {

struct FileStamp {
  bool Exists = false;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0; // nanoseconds since the epoch
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  bool operator==(const FileStamp &) const = default;
};

// The stamp of the file the path names now (following symbolic links).
FileStamp StampOf(const std::string &path);

} // namespace psiview
