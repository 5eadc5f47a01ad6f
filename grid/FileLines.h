#pragma once
// Line numbers of byte offsets in a file, for telling the user where reading stopped.
#include <cstdint>
#include <string>

// 1 + the line feeds before `offset`.
std::int64_t LineAtOffset(const std::string &path, std::int64_t offset);
// The number of the file's last line (a final line without a line feed counts); at
// least 1.
std::int64_t LastLine(const std::string &path);
