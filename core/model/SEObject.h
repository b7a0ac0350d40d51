// SEObject.h - the base of every object of the building model: its running id and source handle.
#pragma once

#include "model/CScanner.h"

#include <functional>
#include <string>

class AcDbEntity;
class AcDbObjectId;
class AcGeMatrix3d;
class CBldgScanner;

class SEObject {
public:
  SEObject() = default;
  SEObject(const SEObject&) = default;
  SEObject& operator=(const SEObject&) = default;

  // Slot order of the model classes: Clone, destructor, InitExtra, UnitConvert, TransformBy,
  // GetObjDesc, Scan.
  virtual SEObject* Clone() const { return new SEObject(*this); }
  virtual ~SEObject() = default;
  // The class's own set-up from its source entity; 1 accepts.
  virtual int InitExtra(const AcDbEntity*) { return 1; }
  // Scales every length by f (drawing units to metres: 0.001).
  virtual void UnitConvert(double) {}
  virtual void TransformBy(const AcGeMatrix3d&) {}
  // Appends nothing: classes describe themselves.
  virtual void GetObjDesc(std::string&) const {}
  // OnObjectBegin, then OnObjectEnd; 3 when either answers 3, else 0.
  virtual CScanner::TNextAction Scan(CBldgScanner& scanner);

  // Binds the object to its drawing entity: takes the entity's handle text; 0 when the entity gives
  // none (the object is then unbound), else InitExtra's answer. Null: 0, nothing changed.
  int InitFrom(const AcDbEntity* entity);
  // Opens the object for reading and binds to it when it is an entity; 0 otherwise or when it
  // cannot be opened.
  int InitFrom(const AcDbObjectId& id);

  // Opens the object for reading, hands it to `init` when it is an entity and closes it again;
  // 0 when it cannot be opened or is not an entity, else init's answer.
  static int WithEntity(const AcDbObjectId& id, const std::function<int(const AcDbEntity*)>& init);

  int GetID() const { return m_iId; }
  void SetID(int id) { m_iId = id; }
  const std::string& GetHandle() const { return m_sHandle; }
  void SetHandle(const std::string& h) { m_sHandle = h; }
  bool IsEmptyHandle() const { return m_sHandle.empty(); }
  // The id of the object in the file it was read from (a gbXML CADObjectId naming the drawing object
  // of the file's own drawing); empty for an object of the current drawing. Never a handle of the
  // current drawing: nothing opens an entity by it.
  const std::string& GetSourceId() const { return m_sSourceId; }
  void SetSourceId(std::string id) { m_sSourceId = std::move(id); }

private:
  int m_iId = 0;          // running number in the model (SEBuilding::ReCodeEObjectId)
  std::string m_sHandle;  // hexadecimal handle text of the source entity; empty without one
  std::string m_sSourceId;
};
