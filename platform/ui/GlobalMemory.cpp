// GlobalMemory.cpp - blocks with a lock count, and streams over them.
#include "ui/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

struct SGlobalBlock {
  std::vector<std::uint8_t> bytes;
  int locks = 0;
};

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
  (void)flags;
  if (bytes > kMaxGlobalBlock)
    return nullptr;
  try {
    auto b = std::make_unique<SGlobalBlock>();
    b->bytes.assign(bytes, 0);
    return b.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* GlobalLock(HGLOBAL block) {
  if (!block)
    return nullptr;
  ++block->locks;
  // A block of no bytes still has an address to hand out.
  return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

bool GlobalUnlock(HGLOBAL block) {
  if (!block || block->locks == 0)
    return false;
  return --block->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (!block)
    return nullptr;
  if (block->locks > 0)
    return block;
  delete block;
  return nullptr;
}

std::size_t GlobalSize(HGLOBAL block) { return block ? block->bytes.size() : 0; }

int GlobalLockCount(HGLOBAL block) { return block ? block->locks : 0; }

IStream::~IStream() {
  if (m_delete && m_block) {
    m_block->locks = 0; // a stream that owns its block frees it whatever locks were left on it
    GlobalFree(m_block);
  }
}

std::size_t IStream::Size() const { return GlobalSize(m_block); }

const std::uint8_t* IStream::Data() const { return m_block->bytes.data(); }

std::size_t IStream::Read(void* out, std::size_t bytes) {
  const std::size_t n = std::min(bytes, Size() - m_pos);
  if (n)
    std::memcpy(out, Data() + m_pos, n);
  m_pos += n;
  return n;
}

bool IStream::Seek(std::size_t offset) {
  if (offset > Size())
    return false;
  m_pos = offset;
  return true;
}

std::unique_ptr<IStream> CreateStreamOnHGlobal(HGLOBAL block, bool deleteOnRelease) {
  if (!block)
    return nullptr;
  return std::unique_ptr<IStream>(new IStream(block, deleteOnRelease));
}
