#pragma once
// Line numbers of byte offsets in a file, for telling the user where reading stopped.
// The descriptor forms count in the very file that was read, even when its name has
// since been given to another file.
#include <cstdint>
#include <string>

namespace psiview {

// 1 + the line feeds before `offset`.
std::int64_t LineAtOffset(int fd, std::int64_t offset);
// The number of the last line within the first `end` bytes (a final line without a
// line feed counts); at least 1.
std::int64_t LastLineBefore(int fd, std::int64_t end);

// The same for a file named by path (a regular file; PsiError otherwise); the last
// line of the whole file.
std::int64_t LineAtOffset(const std::string &path, std::int64_t offset);
std::int64_t LastLine(const std::string &path);

} // namespace psiview
