// AcDbDwgFiler.h - the binary filer that objects write their fields to and read them from.
//
// An object files its parent's fields first, then its own version number, then its fields, and
// reads them back in the same order with the same types. The filer keeps a status: the first
// failed read (end of data, or a value of another type than asked for) sets it, later reads then
// fail too and leave their targets unchanged, and the object returns filerStatus() at its end.
#pragma once

#include "cad/AcDbConstants.h"
#include "cad/AcDbHandle.h"
#include "cad/AcDbObjectId.h"
#include "cad/AcadErrorStatus.h"
#include "cad/Adesk.h"
#include "cad/DbGeometry.h"

#include <string>

class AcDbDatabase;

class AcDbDwgFiler {
public:
  virtual ~AcDbDwgFiler();

  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual void setFilerStatus(Acad::ErrorStatus es) = 0;
  virtual void resetFilerStatus() = 0;
  virtual AcDbDatabase* database() const { return nullptr; }

  virtual Acad::ErrorStatus readBool(Adesk::Boolean* v) = 0;
  virtual Acad::ErrorStatus writeBool(Adesk::Boolean v) = 0;
  virtual Acad::ErrorStatus readInt8(Adesk::Int8* v) = 0;
  virtual Acad::ErrorStatus writeInt8(Adesk::Int8 v) = 0;
  virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* v) = 0;
  virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 v) = 0;
  virtual Acad::ErrorStatus readInt16(Adesk::Int16* v) = 0;
  virtual Acad::ErrorStatus writeInt16(Adesk::Int16 v) = 0;
  virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* v) = 0;
  virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 v) = 0;
  virtual Acad::ErrorStatus readInt32(Adesk::Int32* v) = 0;
  virtual Acad::ErrorStatus writeInt32(Adesk::Int32 v) = 0;
  virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* v) = 0;
  virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 v) = 0;
  virtual Acad::ErrorStatus readInt64(Adesk::Int64* v) = 0;
  virtual Acad::ErrorStatus writeInt64(Adesk::Int64 v) = 0;
  virtual Acad::ErrorStatus readDouble(double* v) = 0;
  virtual Acad::ErrorStatus writeDouble(double v) = 0;
  // Texts: readString(char**) hands out a malloc'ed copy that the caller frees with acdbFree.
  virtual Acad::ErrorStatus readString(char** v) = 0;
  virtual Acad::ErrorStatus readString(std::string& v) = 0;
  virtual Acad::ErrorStatus writeString(const char* v) = 0;
  Acad::ErrorStatus writeString(const std::string& v) { return writeString(v.c_str()); }
  virtual Acad::ErrorStatus readBytes(void* buf, Adesk::UInt32 n) = 0;
  virtual Acad::ErrorStatus writeBytes(const void* buf, Adesk::UInt32 n) = 0;
  virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* v) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& v) = 0;
  // Ids of every kind (ownership or pointer, hard or soft) file alike.
  virtual Acad::ErrorStatus readObjectId(AcDbObjectId* v) = 0;
  virtual Acad::ErrorStatus writeObjectId(const AcDbObjectId& v) = 0;
  Acad::ErrorStatus readHardOwnershipId(AcDbObjectId* v) { return readObjectId(v); }
  Acad::ErrorStatus writeHardOwnershipId(const AcDbObjectId& v) { return writeObjectId(v); }
  Acad::ErrorStatus readSoftOwnershipId(AcDbObjectId* v) { return readObjectId(v); }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbObjectId& v) { return writeObjectId(v); }
  Acad::ErrorStatus readHardPointerId(AcDbObjectId* v) { return readObjectId(v); }
  Acad::ErrorStatus writeHardPointerId(const AcDbObjectId& v) { return writeObjectId(v); }
  Acad::ErrorStatus readSoftPointerId(AcDbObjectId* v) { return readObjectId(v); }
  Acad::ErrorStatus writeSoftPointerId(const AcDbObjectId& v) { return writeObjectId(v); }

  // 32-bit fields that a class keeps in a long (ids of 32 bits): filed as 32 bits.
  Acad::ErrorStatus readInt32(long* v);
  Acad::ErrorStatus readUInt32(unsigned long* v);

  Acad::ErrorStatus readPoint2d(AcGePoint2d* v);
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& v);
  Acad::ErrorStatus readPoint3d(AcGePoint3d* v);
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& v);
  Acad::ErrorStatus readVector3d(AcGeVector3d* v);
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& v);

  virtual Acad::ErrorStatus seek(Adesk::Int64 offset, int method) = 0;
  virtual Adesk::Int64 tell() const = 0;
};
