// PolyArena.h - the memory of one polygon overlay: every working record lives here and goes with it.
//
// An overlay copies both operands, inserts vertices, builds its sweep records, queues and rings,
// and throws all of it away when it returns. A monotonic arena hands that memory out by bumping a
// pointer and releases it in one go; the first kilobytes come from the arena object itself, so a
// small overlay does not touch the heap for its working data. Records placed here are never
// destroyed one by one, so they must be trivially destructible. Running out of memory raises
// std::bad_alloc, which the overlay's boundary turns into its status code.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <new>
#include <optional>
#include <type_traits>

class PolyArena {
public:
  /// An arena for about `expected` bytes. Beyond its own room it asks for that much in one piece:
  /// a large overlay then takes its memory in one block, which the C library keeps for the next
  /// call, rather than in a growing series of blocks that it hands back to the system after every
  /// call (and that the next call then faults in page by page).
  /// A small overlay starts in the arena's own room even when its estimate is somewhat larger (the
  /// estimate includes a fixed allowance): what does not fit comes from the heap as it is needed.
  explicit PolyArena(size_t expected = 0) {
    if (expected <= 2 * sizeof m_local)
      m_memory.emplace(m_local, sizeof m_local);
    else
      m_memory.emplace(expected);
  }
  PolyArena(const PolyArena&) = delete;
  PolyArena& operator=(const PolyArena&) = delete;

  std::pmr::memory_resource* Resource() { return &*m_memory; }

  /// Raw memory for objects the caller constructs.
  void* Allocate(size_t bytes, size_t align) { return m_memory->allocate(bytes, align); }

  /// A value-initialised T (all fields zero).
  template <class T> T* New() {
    static_assert(std::is_trivially_destructible_v<T>);
    return ::new (m_memory->allocate(sizeof(T), alignof(T))) T{};
  }

  /// n value-initialised Ts.
  template <class T> T* NewArray(size_t n) {
    static_assert(std::is_trivially_destructible_v<T>);
    T* p = static_cast<T*>(m_memory->allocate(sizeof(T) * n, alignof(T)));
    if constexpr (std::is_trivial_v<T>)
      std::memset(static_cast<void*>(p), 0, sizeof(T) * n); // zero is the value-initialised state
    else
      std::uninitialized_value_construct_n(p, n);
    return p;
  }

  /// n Ts left uninitialised, for a caller that sets every field.
  template <class T> T* NewArrayForOverwrite(size_t n) {
    static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_default_constructible_v<T>);
    return static_cast<T*>(m_memory->allocate(sizeof(T) * n, alignof(T)));
  }

private:
  alignas(std::max_align_t) std::byte m_local[16 * 1024];
  std::optional<std::pmr::monotonic_buffer_resource> m_memory;
};
