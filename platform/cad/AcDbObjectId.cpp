// AcDbObjectId.cpp - ids over database stubs, and the registry of live stubs.
#include "cad/AcDbObjectId.h"

#include "cad/AcDbObject.h"
#include "cad/AcDbObjectStub.h"
#include "cad/AcRxClass.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
struct StubBlock {
  std::uintptr_t first; // address of the first stub
  std::size_t capacity;
  const std::size_t* used;
};
// The registered blocks by address (a database of a hundred thousand objects has about a hundred).
std::vector<StubBlock>& Blocks() {
  static std::vector<StubBlock> blocks;
  return blocks;
}
} // namespace

void DbRegisterStubBlock(const AcDbObjectStub* first, std::size_t capacity, const std::size_t* used) {
  const auto at = reinterpret_cast<std::uintptr_t>(first);
  std::vector<StubBlock>& blocks = Blocks();
  const auto it = std::lower_bound(blocks.begin(), blocks.end(), at,
                                   [](const StubBlock& b, std::uintptr_t a) { return b.first < a; });
  blocks.insert(it, StubBlock{at, capacity, used});
}

void DbUnregisterStubBlock(const AcDbObjectStub* first) {
  const auto at = reinterpret_cast<std::uintptr_t>(first);
  std::vector<StubBlock>& blocks = Blocks();
  const auto it = std::lower_bound(blocks.begin(), blocks.end(), at,
                                   [](const StubBlock& b, std::uintptr_t a) { return b.first < a; });
  if (it != blocks.end() && it->first == at)
    blocks.erase(it);
}

bool DbIsLiveStub(const AcDbObjectStub* stub) {
  if (stub == nullptr)
    return false;
  const auto at = reinterpret_cast<std::uintptr_t>(stub);
  const std::vector<StubBlock>& blocks = Blocks();
  // The last block starting at or before the address.
  auto it = std::upper_bound(blocks.begin(), blocks.end(), at,
                             [](std::uintptr_t a, const StubBlock& b) { return a < b.first; });
  if (it == blocks.begin())
    return false;
  --it;
  const std::uintptr_t offset = at - it->first;
  return offset % sizeof(AcDbObjectStub) == 0 && offset / sizeof(AcDbObjectStub) < *it->used;
}

const AcDbObjectId AcDbObjectId::kNull;

bool AcDbObjectId::isValid() const { return DbIsLiveStub(m_stub) && m_stub->object != nullptr; }

bool AcDbObjectId::isErased() const { return isValid() && m_stub->object->isErased(); }

AcDbDatabase* AcDbObjectId::database() const { return DbIsLiveStub(m_stub) ? m_stub->db : nullptr; }

AcDbHandle AcDbObjectId::handle() const { return DbIsLiveStub(m_stub) ? m_stub->handle : AcDbHandle(); }

const char* AcDbObjectId::className() const {
  if (!isValid())
    return "";
  return m_stub->object->fileClassName();
}

AcDbObjectId AcDbObjectId::fromToken(std::int64_t token) {
  auto* stub = reinterpret_cast<AcDbObjectStub*>(static_cast<std::intptr_t>(token));
  return DbIsLiveStub(stub) ? AcDbObjectId(stub) : AcDbObjectId();
}
