/*
 * Gets zero-filled memory by one of two routes and remembers which, since each has its own release
 * call. A nonzero mapped_ means data_ came from mmap and goes back through munmap; zero means
 * calloc and free, or no memory at all.
 */
#include "grid/ZeroedBlock.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <utility>

namespace psiview {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes) {
  if (bytes < kHugePage) {
    data_ = std::calloc(bytes == 0 ? 1 : bytes, 1);
    return;
  }
  // Rounding up and the spare page together add less than two huge pages, so this bound keeps both
  // sums from wrapping.
  if (bytes > SIZE_MAX - 2 * kHugePage)
    return;
  const std::size_t length = RoundUp(bytes);
  // One huge page more than needed, so that an aligned run of `length` lies within;
  // the rest is given back at once.
  void *raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED)
    return;
  auto *const base = static_cast<char *>(raw);
  // With raw 4096 bytes past a boundary, lead is 2 MiB - 4096 and the tail given back is 4096;
  // with raw aligned, the tail is the whole spare page.
  const std::size_t lead =
      (kHugePage - reinterpret_cast<std::uintptr_t>(raw) % kHugePage) % kHugePage;
  if (lead > 0)
    ::munmap(base, lead);
  ::munmap(base + lead + length, kHugePage - lead);
  data_ = base + lead;
  mapped_ = length;
#ifdef MADV_HUGEPAGE
  (void)::madvise(data_, length, MADV_HUGEPAGE); // a hint: without it, ordinary pages
#endif
}

ZeroedBlock::~ZeroedBlock() {
  Free();
}

ZeroedBlock::ZeroedBlock(ZeroedBlock &&other) noexcept
    : data_(std::exchange(other.data_, nullptr)), mapped_(std::exchange(other.mapped_, 0)) {}

ZeroedBlock &ZeroedBlock::operator=(ZeroedBlock &&other) noexcept {
  if (this != &other) {
    Free();
    data_ = std::exchange(other.data_, nullptr);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

void ZeroedBlock::Free() {
  if (mapped_ > 0)
    ::munmap(data_, mapped_);
  else
    std::free(data_);
  data_ = nullptr;
  mapped_ = 0;
}

} // namespace psiview
