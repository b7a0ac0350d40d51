// Entity.cpp - the entity wrapper.
#include "draftkernel/Entity.h"

#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/TDbEntity.h"

#include <vector>

Entity Entity::FromHandle(const std::string& hex, AcDbDatabase* db) {
  if (db == nullptr)
    db = acdbWorkingDatabase();
  const AcDbHandle h{std::string_view(hex)};
  AcDbObjectId id;
  if (db == nullptr || h.isNull() || db->getAcDbObjectId(id, false, h) != Acad::eOk)
    return Entity();
  Entity e(id);
  return e.IsValid() ? e : Entity();
}

bool Entity::IsValid() const {
  AcDbEntity* ent = nullptr;
  if (m_id.isNull() || acdbOpenObject(ent, m_id, AcDb::kForRead) != Acad::eOk)
    return false;
  ent->close();
  return true;
}

bool Entity::Is(const AcRxClass* cls) const {
  AcDbEntity* ent = nullptr;
  if (cls == nullptr || m_id.isNull() || acdbOpenObject(ent, m_id, AcDb::kForRead) != Acad::eOk)
    return false;
  const bool is = ent->isKindOf(cls);
  ent->close();
  return is;
}

bool Entity::Is(const char* dxfName) const { return dxfName != nullptr && EqualsNoCase(GetDxfName(), dxfName); }

std::string Entity::GetDxfName() const {
  AcDbEntity* ent = nullptr;
  if (m_id.isNull() || acdbOpenObject(ent, m_id, AcDb::kForRead) != Acad::eOk)
    return std::string();
  std::string name = ent->isA()->dxfName();
  ent->close();
  return name;
}

std::string Entity::GetHandle() const { return m_id.isNull() ? std::string() : m_id.handle().ascii(); }

bool Entity::GetData(int code, AcDbResValue& value) const {
  AcDbEntity* ent = nullptr;
  if (m_id.isNull() || acdbOpenObject(ent, m_id, AcDb::kForRead) != Acad::eOk)
    return false;
  bool found = false;
  if (const TDbEntity* arch = TDbEntity::cast(ent)) {
    found = arch->GetData(code, value);
  } else {
    AcDbDxfFiler filer(ent->database());
    ent->dxfOutFields(&filer);
    for (const AcDbResValue& item : filer.items()) {
      if (item.code() == code && code != AcDb::kDxfSubclass) {
        value = item;
        found = true;
        break;
      }
    }
  }
  ent->close();
  return found;
}

Acad::ErrorStatus Entity::SetData(const AcDbResValue& value) {
  AcDbEntity* ent = nullptr;
  Acad::ErrorStatus es = m_id.isNull() ? Acad::eNullObjectId : acdbOpenObject(ent, m_id, AcDb::kForWrite);
  if (es != Acad::eOk)
    return es;
  if (TDbEntity* arch = TDbEntity::cast(ent)) {
    es = arch->SetData(value);
    ent->close();
    return es;
  }
  // Other entities: write their items, replace the first of that code, read them back; a value
  // they refuse leaves them as they were.
  AcDbDxfFiler out(ent->database());
  ent->dxfOutFields(&out);
  const std::vector<AcDbResValue> original = out.items();
  std::vector<AcDbResValue> items = original;
  bool replaced = false;
  for (AcDbResValue& item : items) {
    if (item.code() == value.code() && value.code() != AcDb::kDxfSubclass) {
      item = value;
      replaced = true;
      break;
    }
  }
  if (!replaced) {
    ent->close();
    return Acad::eInvalidInput;
  }
  AcDbDxfFiler in(items, ent->database());
  es = ent->dxfInFields(&in);
  if (es != Acad::eOk) {
    AcDbDxfFiler undo(original, ent->database());
    ent->dxfInFields(&undo);
    es = Acad::eInvalidInput;
  }
  ent->close();
  return es;
}

Acad::ErrorStatus Entity::Delete() {
  AcDbEntity* ent = nullptr;
  Acad::ErrorStatus es = m_id.isNull() ? Acad::eNullObjectId : acdbOpenObject(ent, m_id, AcDb::kForWrite);
  if (es != Acad::eOk)
    return es;
  es = ent->erase();
  ent->close();
  return es;
}
