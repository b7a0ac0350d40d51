// AcDbObjectId.h - the identity of a database object for as long as its database lives.
//
// An id is a small token that names an object of one database. It stays the same when the object
// is erased (the id then answers isErased) and compares by identity; the null id names nothing.
// Ids turn into handles for files and back through the database.
#pragma once

#include "cad/AcArray.h"
#include "cad/AcDbHandle.h"

class AcDbDatabase;
class AcDbObject;
struct AcDbObjectStub;

class AcDbObjectId {
public:
  AcDbObjectId() = default;
  static const AcDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  // Not null and naming an object that still exists in a live database (erased or not).
  bool isValid() const;
  bool isErased() const;
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  // The object's class name ("AcDbPolyline"), or empty for a null or invalid id.
  const char* className() const;

  bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
  bool operator!=(const AcDbObjectId& o) const { return m_stub != o.m_stub; }
  bool operator<(const AcDbObjectId& o) const { return m_stub < o.m_stub; }

  // The token form that travels in entity names (ads_name) and LISP values.
  std::int64_t asToken() const { return reinterpret_cast<std::intptr_t>(m_stub); }
  static AcDbObjectId fromToken(std::int64_t token);

  // Used by the database only.
  explicit AcDbObjectId(AcDbObjectStub* stub) : m_stub(stub) {}
  AcDbObjectStub* stub() const { return m_stub; }

private:
  AcDbObjectStub* m_stub = nullptr;
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
// Ids that a field holds in the sense the DXF pointer codes give them (ownership or reference).
using AcDbHardOwnershipId = AcDbObjectId;
using AcDbSoftOwnershipId = AcDbObjectId;
using AcDbHardPointerId = AcDbObjectId;
using AcDbSoftPointerId = AcDbObjectId;
