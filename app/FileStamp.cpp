/*
 * Builds a stamp from one stat call; any failure gives the default stamp with Exists false.
 */
#include "app/FileStamp.h"

#include <sys/stat.h>

namespace psiview {

FileStamp StampOf(const std::string &path) {
  struct stat st {};
  FileStamp stamp;
  if (::stat(path.c_str(), &st) != 0)
    return stamp;
  stamp.Exists = true;
  stamp.Size = static_cast<std::int64_t>(st.st_size);
  // Widened before multiplying: 2 s and 5 ns give 2000000005.
  stamp.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.Device = static_cast<std::uint64_t>(st.st_dev);
  stamp.Inode = static_cast<std::uint64_t>(st.st_ino);
  return stamp;
}

} // namespace psiview
