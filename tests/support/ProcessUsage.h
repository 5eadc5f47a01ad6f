#pragma once
// What the test process holds now, read from /proc: for tests that a long run of
// loads leaves memory and file descriptors flat.
#include <cstdio>
#include <filesystem>
#include <unistd.h>

// Resident memory in bytes; -1 when it cannot be read.
inline long ResidentBytes() {
  long pages = 0, resident = 0;
  std::FILE *f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr)
    return -1;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
    resident = -1;
  std::fclose(f);
  return resident * ::sysconf(_SC_PAGESIZE);
}

// Open file descriptors.
inline long OpenDescriptors() {
  long n = 0;
  for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}
