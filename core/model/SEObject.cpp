// SEObject.cpp - binding a model object to its drawing entity and its default walk.
#include "model/SEObject.h"

#include "model/CBldgScanner.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbHandle.h"
#include "cad/AcDbObject.h"

CScanner::TNextAction SEObject::Scan(CBldgScanner& scanner) {
  return ScanWrapped([&] { return scanner.OnObjectBegin(*this); }, [] { return CScanner::kContinue; },
                     [&] { return scanner.OnObjectEnd(*this); });
}

int SEObject::InitFrom(const AcDbEntity* entity) {
  if (!entity)
    return 0;
  char buf[17] = {};
  if (!entity->getAcDbHandle().getIntoAsciiBuffer(buf, sizeof buf))
    buf[0] = '\0';
  m_sHandle = buf;
  if (m_sHandle.empty())
    return 0;
  return InitExtra(entity);
}

int SEObject::InitFrom(const AcDbObjectId& id) {
  return WithEntity(id, [this](const AcDbEntity* e) { return InitFrom(e); });
}

int SEObject::WithEntity(const AcDbObjectId& id, const std::function<int(const AcDbEntity*)>& init) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
    return 0;
  int result = 0;
  if (const auto* entity = AcDbEntity::cast(obj))
    result = init(entity);
  obj->close();
  return result;
}
