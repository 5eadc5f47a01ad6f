#pragma once
// Only regular files are read as data, grid or picture files: a FIFO would block the
// open, a device such as /dev/zero never ends, a directory reads as empty. The check
// follows symbolic links and never blocks.
#include <string>

namespace psiview {

// A descriptor open for reading (close-on-exec) when `path` is a regular file; -1
// when it cannot be opened (errno tells why). Throws PsiError naming the file when
// it exists but is something else, so nothing is read from it.
int OpenRegularFile(const std::string &path);

// True when `path` names a regular file (through links); false for anything else,
// missing included.
bool IsRegularFile(const std::string &path);

// What `path` is when it exists and is no regular file ("katalog", "potok FIFO", ...);
// empty when it is one, or does not exist.
std::string NonRegularKind(const std::string &path);

// Throws the same PsiError as OpenRegularFile when `path` exists and is no regular
// file; does nothing when it is one or does not exist.
void RefuseIfNotRegular(const std::string &path);

} // namespace psiview
