/*
 * Numbers lines by counting line feeds from the start of the file in blocks. CountFeeds does the
 * reading for both kinds of question: LineAtOffset adds one to its count, while LastLineOf also
 * looks at the last byte read. The path forms open the file just for the call and close it through
 * PathFd.
 */
#include "grid/FileLines.h"

#include "grid/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace psiview {

namespace {

struct LineCount {
  std::int64_t Feeds = 0;
  char Last = '\n';
};

// Line feeds in the first `limit` bytes (all of them for a negative limit).
LineCount CountFeeds(int fd, std::int64_t limit) {
  LineCount count;
  if (fd < 0)
    return count;
  std::vector<char> buf(std::size_t{64} * 1024);
  std::int64_t done = 0;
  while (limit < 0 || done < limit) {
    std::size_t want = buf.size();
    if (limit >= 0)
      want = static_cast<std::size_t>(std::min<std::int64_t>(limit - done, want));
    // pread takes its own position, so the descriptor's file offset is left where it was.
    const ssize_t got = ::pread(fd, buf.data(), want, done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    count.Feeds += std::count(buf.data(), buf.data() + got, '\n');
    count.Last = buf[static_cast<std::size_t>(got) - 1];
    done += got;
  }
  return count;
}

std::int64_t LastLineOf(const LineCount &count) {
  // For "a\nb" one feed and a last byte other than a feed give 2; "a\n" gives 1, and so does an
  // empty file.
  return std::max<std::int64_t>(1, count.Feeds + (count.Last != '\n' ? 1 : 0));
}

class PathFd {
public:
  explicit PathFd(const std::string &path) : fd_(OpenRegularFile(path)) {}
  ~PathFd() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  PathFd(const PathFd &) = delete;
  PathFd &operator=(const PathFd &) = delete;
  int Get() const { return fd_; }

private:
  int fd_;
};

} // namespace

std::int64_t LineAtOffset(int fd, std::int64_t offset) {
  return 1 + CountFeeds(fd, std::max<std::int64_t>(offset, 0)).Feeds;
}

std::int64_t LastLineBefore(int fd, std::int64_t end) {
  return LastLineOf(CountFeeds(fd, std::max<std::int64_t>(end, 0)));
}

std::int64_t LineAtOffset(const std::string &path, std::int64_t offset) {
  const PathFd fd(path);
  return LineAtOffset(fd.Get(), offset);
}

std::int64_t LastLine(const std::string &path) {
  const PathFd fd(path);
  return LastLineOf(CountFeeds(fd.Get(), -1));
}

} // namespace psiview
