// Entity.h - an entity of a drawing named by its id, read and changed by data code.
//
// The wrapper opens the entity for each call and closes it again, so it may be kept across
// commands. Data codes are those an entity files: for the architecture entities their own field
// codes (TDbEntity::GetData), for every other entity the first (code, value) item of that code
// that its DXF filing writes after the entity part (layer 8 and colour 62 included).
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcDbResValue.h"
#include "cad/AcadErrorStatus.h"

#include <string>

class AcDbDatabase;
class AcRxClass;

class Entity {
public:
  Entity() = default;
  explicit Entity(AcDbObjectId id) : m_id(id) {}
  // The entity of a handle (hex text) in the database (the working one for null); an invalid
  // wrapper when there is none.
  static Entity FromHandle(const std::string& hex, AcDbDatabase* db = nullptr);

  AcDbObjectId GetId() const { return m_id; }
  // True when the id names a live (not erased) entity.
  bool IsValid() const;
  bool Is(const AcRxClass* cls) const;
  // Compares the DXF name of the entity's class ("QEL_WALL", "LWPOLYLINE"), ignoring case.
  bool Is(const char* dxfName) const;
  std::string GetDxfName() const;
  std::string GetHandle() const;

  bool GetData(int code, AcDbResValue& value) const;
  // Sets the value of the item of value.code(); eInvalidInput when the entity has no such item
  // or refuses the value, the entity's own error otherwise (eNotOpenForWrite when it is open).
  Acad::ErrorStatus SetData(const AcDbResValue& value);
  // Erases the entity.
  Acad::ErrorStatus Delete();

private:
  AcDbObjectId m_id;
};
