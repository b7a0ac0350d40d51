// AcDbObjectId.cpp - ids over database stubs, and the registry of live stubs.
#include "cad/AcDbObjectId.h"

#include "cad/AcDbObject.h"
#include "cad/AcDbObjectStub.h"
#include "cad/AcRxClass.h"

#include <unordered_set>

namespace {
std::unordered_set<const AcDbObjectStub*>& LiveStubs() {
  static std::unordered_set<const AcDbObjectStub*> stubs;
  return stubs;
}
} // namespace

void DbRegisterStub(AcDbObjectStub* stub) { LiveStubs().insert(stub); }
void DbUnregisterStub(AcDbObjectStub* stub) { LiveStubs().erase(stub); }
bool DbIsLiveStub(const AcDbObjectStub* stub) { return stub != nullptr && LiveStubs().count(stub) != 0; }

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
