// BulkAllocator.h - an allocator for large tables that are filled at once (the lines of a parsed
// file).
//
// A block of at least kBulkBytes is mapped on its own, aligned to 2 MiB and advised to be backed by
// huge pages where the kernel offers them (transparent huge pages in "madvise" mode): filling a
// table of many megabytes then costs a few page faults instead of thousands, which on a virtual
// machine is most of the time a large settings file takes to read. Smaller blocks come from the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Blocks from this size on are mapped apart.
constexpr std::size_t kBulkBytes = std::size_t(1) << 20;

// A mapped block of `bytes` (at least kBulkBytes); throws std::bad_alloc when there is no memory.
void* BulkMap(std::size_t bytes);
// Gives back a block of BulkMap of that size.
void BulkUnmap(void* block, std::size_t bytes) noexcept;

template <class T>
struct BulkAllocator {
  using value_type = T;
  BulkAllocator() = default;
  template <class U> BulkAllocator(const BulkAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T))
      throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    return bytes >= kBulkBytes ? static_cast<T*>(BulkMap(bytes)) : std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kBulkBytes)
      BulkUnmap(p, bytes);
    else
      std::allocator<T>().deallocate(p, n);
  }
  template <class U> bool operator==(const BulkAllocator<U>&) const noexcept { return true; }
};

// Gives the pages the heap holds free back to the system (what a large model let go of stays
// resident otherwise, and the next one to be built grows the process past it).
void ReturnFreeHeapPages() noexcept;
