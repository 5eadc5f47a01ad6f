#pragma once
// A block of zero bytes that frees itself. Blocks of a huge page and more come straight
// from the kernel, aligned to huge pages and asking for them: their pages are then
// faulted in 512 at a time, by whichever threads first write them, and given back in
// one call, whatever the allocator's thresholds; smaller ones come from calloc.
#include <cstddef>

namespace psiview {

class ZeroedBlock {
public:
  ZeroedBlock() = default;
  // At least one byte; Data() is null when the memory cannot be had.
  explicit ZeroedBlock(std::size_t bytes);
  ~ZeroedBlock();
  ZeroedBlock(ZeroedBlock &&other) noexcept;
  ZeroedBlock &operator=(ZeroedBlock &&other) noexcept;
  ZeroedBlock(const ZeroedBlock &) = delete;
  ZeroedBlock &operator=(const ZeroedBlock &) = delete;

  void *Data() const { return data_; }
  // The bytes mapped from the kernel for it; 0 when it came from calloc (or is empty).
  std::size_t Mapped() const { return mapped_; }

private:
  void Free();
  void *data_ = nullptr;
  std::size_t mapped_ = 0;
};

} // namespace psiview
