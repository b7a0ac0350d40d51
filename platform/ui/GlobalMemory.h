// GlobalMemory.h - memory blocks handed over by handle, and streams that read them.
//
// A block is allocated with its size, locked to reach its bytes and unlocked again; the handle is
// what loaders pass around (a picture read from a file or a resource into a block, then handed to
// a stream). A stream reads a block from its start; made with `deleteOnRelease`, the stream owns
// the block and frees it when it goes. Blocks never move here, so "movable" and "fixed" differ only
// in name; the lock count is kept so that a block is not freed while locked.
//
// Blocks are plain memory and not locked against threads: one thread at a time uses a block.
#pragma once

#include "ui/UiDefs.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct SGlobalBlock;
using HGLOBAL = SGlobalBlock*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Largest block (bytes): a picture file or resource larger than this is refused before it is read.
constexpr std::size_t kMaxGlobalBlock = std::size_t{512} * 1024 * 1024;

// A new block of `bytes` bytes (zeroed; every block is, whatever the flags); null when the size is
// over kMaxGlobalBlock or the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's first byte, counting one more lock; null for a null handle.
void* GlobalLock(HGLOBAL block);
// Counts one lock less; true while the block is still locked.
bool GlobalUnlock(HGLOBAL block);
// Frees the block; null when freed, the handle itself when it is still locked (nothing freed).
HGLOBAL GlobalFree(HGLOBAL block);
// The block's size in bytes; 0 for a null handle.
std::size_t GlobalSize(HGLOBAL block);
// How many locks the block holds.
int GlobalLockCount(HGLOBAL block);

// A stream over a block's bytes.
class IStream {
public:
  ~IStream();
  IStream(const IStream&) = delete;
  IStream& operator=(const IStream&) = delete;

  // Copies up to `bytes` bytes from the position on and advances; how many were copied.
  std::size_t Read(void* out, std::size_t bytes);
  // Moves to `offset` from the start; false (position unchanged) past the end.
  bool Seek(std::size_t offset);
  std::size_t Tell() const { return m_pos; }
  std::size_t Size() const;
  // The block's bytes (Size() of them).
  const std::uint8_t* Data() const;

private:
  friend std::unique_ptr<IStream> CreateStreamOnHGlobal(HGLOBAL block, bool deleteOnRelease);
  IStream(HGLOBAL block, bool deleteOnRelease) : m_block(block), m_delete(deleteOnRelease) {}

  HGLOBAL m_block;
  bool m_delete;
  std::size_t m_pos = 0;
};

// A stream on the block; null for a null handle. With `deleteOnRelease` the stream frees the block
// when it is destroyed; otherwise the caller keeps and frees it (after the stream).
std::unique_ptr<IStream> CreateStreamOnHGlobal(HGLOBAL block, bool deleteOnRelease);
