// TDbEntity.h - the base of the architecture entities: filing, data codes, transformation and
// extents from one list of fields.
//
// A derived class lists its fields in FileFields (TDbFieldIO.h) and gives its version. Filing
// writes the entity part, then the class name as subclass marker (DXF) and the version (280), then
// the fields; a newer version than the class knows makes the object a proxy, so a drawing of a
// later release loses nothing. GetData/SetData read and write one field by its data code.
//
// Setters of the derived classes refuse (eNotOpenForWrite) on a resident entity that is not open
// for write, as the database's own classes do.
#pragma once

#include "cad/AcDbEntity.h"
#include "cad/AcDbResValue.h"
#include "draftkernel/TDbFieldIO.h"

class TDbEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbEntity);
  TDbEntity();
  ~TDbEntity() override;

  // The value of the field with this data code; false when the class has none.
  bool GetData(int code, AcDbResValue& value) const;
  // Sets the field with the value's code; eInvalidInput when no field takes it (no such code or a
  // value of the wrong type), eNotOpenForWrite when the entity is not open for write.
  Acad::ErrorStatus SetData(const AcDbResValue& value);

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // The extents are the positions of the entity's own fields (TDbWall and TDbRect measure their own
  // outline).
  bool extentsFollowOwnData() const override { return true; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  // The class's fields in filing order. The walk may change them (reading, transforming); const
  // callers go through Walk.
  virtual void FileFields(TDbFieldIO& io);
  virtual int Version() const { return 1; }
  // The subclass marker (DXF) of the fields FileFields lists: the class's own name, unless the
  // class files further data of its own after those fields under its own marker.
  virtual const char* FieldsMarker() const { return isA()->name(); }
  // Called after the fields were read or set, to rebuild what derives from them.
  virtual void FieldsChanged() {}
  void Walk(TDbFieldIO& io) const { const_cast<TDbEntity*>(this)->FileFields(io); }

  // Assigns a field when the entity may be changed.
  template <class T, class U>
  Acad::ErrorStatus SetField(T& field, const U& value) {
    if (!assertWriteEnabled())
      return Acad::eNotOpenForWrite;
    field = value;
    return Acad::eOk;
  }
};
