#pragma once
// A data file read by byte ranges through pread, so several threads can share one
// descriptor and each stream its own range through a small reused buffer.
#include "grid/NumberToken.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace psiview {

class ChunkFile {
public:
  // Throws PsiError when `path` exists but is no regular file.
  explicit ChunkFile(const std::string &path);
  ~ChunkFile();
  ChunkFile(const ChunkFile &) = delete;
  ChunkFile &operator=(const ChunkFile &) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The size when the file was opened.
  std::int64_t Size() const { return size_; }
  int Descriptor() const { return fd_; }
  // The size now: smaller when the file was cut while being read.
  std::int64_t CurrentSize() const;

  // Reads up to `count` bytes at `offset`; fewer only at the file's end or on a read
  // error, which both end the data.
  std::size_t Read(char *dst, std::size_t count, std::int64_t offset) const;

  // Offset just past the `lines`-th line feed, or the size when there are fewer.
  std::int64_t SkipLines(std::int32_t lines) const;
  // The first offset at or after `from` holding whitespace, or the size.
  std::int64_t NextSpace(std::int64_t from) const;
  // The first line feed at or after `from` within `within` bytes; NextSpace(from)
  // when there is none that near.
  std::int64_t NextLineFeed(std::int64_t from, std::int64_t within) const;
  // The first offset at or after `from` holding no whitespace, or the size.
  std::int64_t NextNonSpace(std::int64_t from) const;

  // Feeds [from, to) to fn(begin, end, offsetOfBegin) in pieces that each end at
  // whitespace or at `to`, so no run of non-blank characters is split; a run longer
  // than the buffer grows it. Stops early when fn returns false.
  template <class Fn>
  void ForEachPiece(std::int64_t from, std::int64_t to, std::vector<char> &buf, Fn &&fn) const;

private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

template <class Fn>
void ChunkFile::ForEachPiece(std::int64_t from, std::int64_t to, std::vector<char> &buf,
                             Fn &&fn) const {
  constexpr std::size_t kMinRead = std::size_t{64} * 1024;
  std::size_t carry = 0;
  std::int64_t pos = from;
  while (true) {
    if (buf.size() < carry + kMinRead)
      buf.resize(std::max(2 * buf.size(), carry + kMinRead));
    const auto want =
        static_cast<std::size_t>(std::min<std::int64_t>(buf.size() - carry, to - pos));
    const std::size_t got = Read(buf.data() + carry, want, pos);
    pos += static_cast<std::int64_t>(got);
    const std::size_t have = carry + got;
    const bool last = got < want || pos >= to;
    std::size_t cut = have;
    if (!last) {
      while (cut > 0 && !IsStreamSpace(buf[cut - 1]))
        --cut;
      if (cut == 0) { // one run fills the buffer: read on behind it
        carry = have;
        continue;
      }
    }
    if (!fn(buf.data(), buf.data() + cut, pos - static_cast<std::int64_t>(have)) || last)
      return;
    std::memmove(buf.data(), buf.data() + cut, have - cut);
    carry = have - cut;
  }
}

} // namespace psiview
