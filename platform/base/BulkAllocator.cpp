// BulkAllocator.cpp - mapped blocks for large tables, backed by huge pages where offered.
#include "base/BulkAllocator.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

} // namespace

void* BulkMap(std::size_t bytes) {
  const std::size_t size = Rounded(bytes);
  // Mapped with one huge page more, then cut to a start on a huge-page boundary.
  void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED)
    throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start)
    ::munmap(raw, aligned - start);
  const std::size_t tail = (start + size + kHugePage) - (aligned + size);
  if (tail > 0)
    ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  void* block = reinterpret_cast<void*>(aligned);
  // Only advice: without huge pages the block works the same.
  ::madvise(block, size, MADV_HUGEPAGE);
  return block;
}

void BulkUnmap(void* block, std::size_t bytes) noexcept { ::munmap(block, Rounded(bytes)); }

void ReturnFreeHeapPages() noexcept {
#ifdef __GLIBC__
  ::malloc_trim(0);
#endif
}
