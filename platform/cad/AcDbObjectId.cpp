// AcDbObjectId.cpp - ids over database stubs, and the registry of live stubs.
#include "cad/AcDbObjectId.h"

#include "cad/AcDbObject.h"
#include "cad/AcDbObjectStub.h"
#include "cad/AcRxClass.h"

#include <cstdint>
#include <unordered_set>

namespace {
std::unordered_set<const AcDbObjectStub*>& LiveStubs() {
  static std::unordered_set<const AcDbObjectStub*> stubs;
  return stubs;
}

// Stubs found live lately. Every open, close and id query asks about a stub, mostly one asked about
// a moment before; a look in the set of a large drawing's stubs misses the processor's caches. A stub
// answers from here while no stub has left the registry since it was found (the count below changes
// whenever one leaves, so an address used again for a new stub is never taken for the old one).
// Per thread, as the answers are.
struct RecentEntry {
  const AcDbObjectStub* stub = nullptr;
  std::uint64_t removals = 0;
};
constexpr std::size_t kRecent = 256;
std::uint64_t g_removals = 0;
thread_local RecentEntry t_recent[kRecent];

std::size_t RecentSlot(const AcDbObjectStub* stub) {
  return (reinterpret_cast<std::uintptr_t>(stub) / sizeof(AcDbObjectStub)) % kRecent;
}
} // namespace

void DbRegisterStub(AcDbObjectStub* stub) { LiveStubs().insert(stub); }
void DbUnregisterStub(AcDbObjectStub* stub) {
  LiveStubs().erase(stub);
  ++g_removals;
}
bool DbIsLiveStub(const AcDbObjectStub* stub) {
  if (stub == nullptr)
    return false;
  RecentEntry& recent = t_recent[RecentSlot(stub)];
  if (recent.stub == stub && recent.removals == g_removals)
    return true;
  if (LiveStubs().count(stub) == 0)
    return false;
  recent = {stub, g_removals};
  return true;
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
