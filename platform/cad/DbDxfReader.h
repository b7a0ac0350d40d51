// DbDxfReader.h - reading the DXF fields of the database's own classes in their written order.
//
// The database's classes write their fields in a fixed order; on reading, each field is taken when
// the next item carries its group code and left at its current value otherwise, so hand-written
// drawings may leave out fields that keep their defaults. An item of the right code but a value
// that does not convert (a text where a number belongs) sets the filer's error.
#pragma once

#include "cad/AcDbDxfFiler.h"

#include <string>

class DbDxfReader {
public:
  explicit DbDxfReader(AcDbDxfFiler* filer) : m_f(filer) {}

  // True when the next item has this code (nothing is read).
  bool next(int code);
  bool opt(int code, std::string& v);
  bool opt(int code, double& v);
  bool opt(int code, Adesk::Int16& v);
  bool opt(int code, Adesk::Int32& v);
  bool opt(int code, Adesk::UInt16& v);
  bool opt(int code, bool& v);
  bool opt(int code, AcGePoint3d& v);
  bool opt(int code, AcGePoint2d& v);
  bool opt(int code, AcGeVector3d& v);
  bool opt(int code, AcDbObjectId& v);
  // A required subclass marker: eBadDxfSequence with a message when it is not next.
  bool marker(const char* name);
  Acad::ErrorStatus status() const { return m_f->filerStatus(); }

private:
  bool take(int code, AcDbResValue& item);
  bool fail(int code, const char* what);
  AcDbDxfFiler* m_f;
};
