#include "grid/FileLines.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

struct LineCount {
  std::int64_t Feeds = 0;
  char Last = '\n';
};

// Line feeds in the first `limit` bytes (all of them for a negative limit).
LineCount CountFeeds(const std::string &path, std::int64_t limit) {
  LineCount count;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return count;
  std::vector<char> buf(64 * 1024);
  std::int64_t done = 0;
  while (limit < 0 || done < limit) {
    std::size_t want = buf.size();
    if (limit >= 0)
      want = static_cast<std::size_t>(std::min<std::int64_t>(limit - done, want));
    const ssize_t got = ::pread(fd, buf.data(), want, done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    count.Feeds += std::count(buf.data(), buf.data() + got, '\n');
    count.Last = buf[static_cast<std::size_t>(got) - 1];
    done += got;
  }
  ::close(fd);
  return count;
}

} // namespace

std::int64_t LineAtOffset(const std::string &path, std::int64_t offset) {
  return 1 + CountFeeds(path, std::max<std::int64_t>(offset, 0)).Feeds;
}

std::int64_t LastLine(const std::string &path) {
  const LineCount count = CountFeeds(path, -1);
  return std::max<std::int64_t>(1, count.Feeds + (count.Last != '\n' ? 1 : 0));
}
