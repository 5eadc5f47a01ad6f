/*
 * Tells regular files from other kinds by their mode bits. OpenRegularFile tests the descriptor it
 * has just opened, so the check and later reads concern the same file; the other functions test
 * the path and open nothing.
 */
#include "grid/RegularFile.h"

#include "grid/GridSources.h"
#include "grid/PsiError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace psiview {

namespace {

// Callers have already ruled out a regular file, so the last return covers only unusual kinds.
const char *KindOf(mode_t mode) {
  if (S_ISDIR(mode))
    return "katalog";
  if (S_ISFIFO(mode))
    return "potok FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "urządzenie";
  if (S_ISSOCK(mode))
    return "gniazdo";
  return "plik specjalny";
}

[[noreturn]] void NotRegular(const std::string &path, mode_t mode) {
  throw PsiError(BareFileName(path) + " nie jest zwykłym plikiem (to " + KindOf(mode) + ").");
}

} // namespace

int OpenRegularFile(const std::string &path) {
  // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // close may overwrite errno, which the caller reads to learn why fstat failed.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    NotRegular(path, st.st_mode);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The caller owns the descriptor, now back in blocking mode, and must close it.
  return fd;
}

bool IsRegularFile(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string NonRegularKind(const std::string &path) {
  struct stat st {};
  // Any stat failure, not just a missing file, gives the empty string.
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
    return {};
  return KindOf(st.st_mode);
}

void RefuseIfNotRegular(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    NotRegular(path, st.st_mode);
}

} // namespace psiview
