// AcDbDwgFiler.cpp - the geometric values of the binary filer, filed as their coordinates.
#include "cad/AcDbDwgFiler.h"

AcDbDwgFiler::~AcDbDwgFiler() = default;

Acad::ErrorStatus AcDbDwgFiler::readPoint2d(AcGePoint2d* v) {
  double x = 0, y = 0;
  readDouble(&x);
  readDouble(&y);
  if (filerStatus() == Acad::eOk && v)
    *v = AcGePoint2d(x, y);
  return filerStatus();
}

Acad::ErrorStatus AcDbDwgFiler::writePoint2d(const AcGePoint2d& v) {
  writeDouble(v.x);
  return writeDouble(v.y);
}

Acad::ErrorStatus AcDbDwgFiler::readPoint3d(AcGePoint3d* v) {
  double x = 0, y = 0, z = 0;
  readDouble(&x);
  readDouble(&y);
  readDouble(&z);
  if (filerStatus() == Acad::eOk && v)
    *v = AcGePoint3d(x, y, z);
  return filerStatus();
}

Acad::ErrorStatus AcDbDwgFiler::writePoint3d(const AcGePoint3d& v) {
  writeDouble(v.x);
  writeDouble(v.y);
  return writeDouble(v.z);
}

Acad::ErrorStatus AcDbDwgFiler::readVector3d(AcGeVector3d* v) {
  double x = 0, y = 0, z = 0;
  readDouble(&x);
  readDouble(&y);
  readDouble(&z);
  if (filerStatus() == Acad::eOk && v)
    *v = AcGeVector3d(x, y, z);
  return filerStatus();
}

Acad::ErrorStatus AcDbDwgFiler::writeVector3d(const AcGeVector3d& v) {
  writeDouble(v.x);
  writeDouble(v.y);
  return writeDouble(v.z);
}

Acad::ErrorStatus AcDbDwgFiler::readInt32(long* v) {
  Adesk::Int32 i = 0;
  if (readInt32(&i) == Acad::eOk && v)
    *v = i;
  return filerStatus();
}

Acad::ErrorStatus AcDbDwgFiler::readUInt32(unsigned long* v) {
  Adesk::UInt32 i = 0;
  if (readUInt32(&i) == Acad::eOk && v)
    *v = i;
  return filerStatus();
}
