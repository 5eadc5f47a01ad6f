#pragma once
// What the test process holds now, read from /proc: for tests that a long run of
// loads leaves memory and file descriptors flat.
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define PSIVIEW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PSIVIEW_ASAN 1
#endif
#endif
#ifdef PSIVIEW_ASAN
// The sanitizer runtime's own (its header does not come with every compiler).
extern "C" void __sanitizer_purge_allocator();
#endif

// Resident memory in bytes; -1 when it cannot be read. Under AddressSanitizer the
// freed blocks it holds back to catch late uses (its quarantine, 256 MB) are handed
// back first: else the quarantine's filling would read as growth.
inline long ResidentBytes() {
#ifdef PSIVIEW_ASAN
  __sanitizer_purge_allocator();
#endif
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
