/*
 * Reads a file by absolute offset and finds line and blank boundaries in it. Each search goes
 * through Read, which keeps no file position, so searches do not disturb one another. They end at
 * the size taken in the constructor, even if the file grows later, and a search that finds nothing
 * yields that size.
 */
#include "grid/ChunkFile.h"

#include "grid/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace psiview {

ChunkFile::ChunkFile(const std::string &path) {
  fd_ = OpenRegularFile(path);
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0)
    size_ = st.st_size;
}

std::int64_t ChunkFile::CurrentSize() const {
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? st.st_size : 0;
}

ChunkFile::~ChunkFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

std::size_t ChunkFile::Read(char *dst, std::size_t count, std::int64_t offset) const {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd_, dst + done, count - done, offset + done);
    // A signal may interrupt pread before any byte arrives, so that call is repeated; end of file
    // or another error keeps the bytes read so far.
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::int64_t ChunkFile::SkipLines(std::int32_t lines) const {
  std::vector<char> buf(std::size_t{64} * 1024);
  std::int64_t pos = 0;
  while (lines > 0 && pos < size_) {
    const std::size_t got = Read(buf.data(), buf.size(), pos);
    if (got == 0)
      return size_;
    const char *p = buf.data();
    const char *end = p + got;
    while (lines > 0 && (p = static_cast<const char *>(std::memchr(p, '\n', end - p)))) {
      ++p;
      --lines;
    }
    // A block with too few line feeds is passed whole. p is null in that case, so it may be used
    // only once the count has reached 0.
    pos += lines > 0 ? static_cast<std::int64_t>(got) : p - buf.data();
  }
  // Read is not bounded by size_, so in a file that has grown the position could lie beyond it.
  return std::min(pos, size_);
}

namespace {

template <class Pred>
std::int64_t FindByte(const ChunkFile &file, std::int64_t from, Pred pred,
                      std::int64_t to = std::numeric_limits<std::int64_t>::max()) {
  std::vector<char> buf(4096);
  std::int64_t pos = from;
  to = std::min(to, file.Size());
  while (pos < to) {
    const std::size_t got = file.Read(
        buf.data(), static_cast<std::size_t>(std::min<std::int64_t>(buf.size(), to - pos)), pos);
    if (got == 0)
      break;
    const char *hit = std::find_if(buf.data(), buf.data() + got, pred);
    if (hit != buf.data() + got)
      return pos + (hit - buf.data());
    pos += static_cast<std::int64_t>(got);
  }
  return to;
}

} // namespace

std::int64_t ChunkFile::NextSpace(std::int64_t from) const {
  return FindByte(*this, from, [](char c) { return IsStreamSpace(c); });
}

std::int64_t ChunkFile::NextLineFeed(std::int64_t from, std::int64_t within) const {
  // Compared by subtraction, so that a huge `within` cannot overflow the sum: with size 100, from
  // 90 and within 20, 90 > 80 picks 100.
  const std::int64_t to = from > size_ - within ? size_ : from + within;
  const std::int64_t feed = FindByte(
      *this, from, [](char c) { return c == '\n'; }, to);
  return feed < to ? feed : NextSpace(from);
}

std::int64_t ChunkFile::NextNonSpace(std::int64_t from) const {
  return FindByte(*this, from, [](char c) { return !IsStreamSpace(c); });
}

} // namespace psiview
