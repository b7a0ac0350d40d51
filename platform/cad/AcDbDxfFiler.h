// AcDbDxfFiler.h - the filer of (group code, value) items that objects write and read by code.
//
// Writing appends typed items. Reading hands them out one by one; pushBackItem returns the last
// item read so that the next read yields it again, which is how a reader stops at the first code it
// does not own. At the end of an object's items a read fails with eEndOfFile and leaves the filer's
// status alone; setError records a status and a message that the caller of the object reports.
// Values keep the type they were written with, also under codes that normally hold another type.
#pragma once

#include "cad/AcDbConstants.h"
#include "cad/AcDbResValue.h"
#include "cad/AcadErrorStatus.h"
#include "cad/Adesk.h"
#include "cad/DbGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

class AcDbDatabase;
struct resbuf;

class AcDbDxfFiler {
public:
  enum { kDfltPrec = -1 };

  AcDbDxfFiler() = default;
  explicit AcDbDxfFiler(AcDbDatabase* db) : m_db(db) {}
  // A reading filer over given items.
  AcDbDxfFiler(std::vector<AcDbResValue> items, AcDbDatabase* db = nullptr) : m_db(db), m_items(std::move(items)) {}

  AcDbDatabase* database() const { return m_db; }
  AcDb::FilerType filerType() const { return AcDb::kFileFiler; }
  Acad::ErrorStatus filerStatus() const { return m_status; }
  void resetFilerStatus() {
    m_status = Acad::eOk;
    m_message.clear();
  }
  // Records a failure and its message (printf-style); returns the status.
  Acad::ErrorStatus setError(Acad::ErrorStatus es, const char* format, ...) __attribute__((format(printf, 3, 4)));
  Acad::ErrorStatus setError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  const std::string& errorMessage() const { return m_message; }

  // Reading.
  Acad::ErrorStatus readItem(resbuf* item);
  Acad::ErrorStatus readResBuf(resbuf* item) { return readItem(item); }
  // The next item as a typed value (what readItem converts); eEndOfFile at the end.
  Acad::ErrorStatus readValue(AcDbResValue& item);
  Acad::ErrorStatus pushBackItem();
  bool atEOF() const { return m_pos >= m_items.size(); }
  // True when the next item is the subclass marker (100) with this name; the marker is then read.
  bool atSubclassData(const char* subClassName);
  // Items not read yet (after an object's reading, what it left).
  std::size_t remaining() const { return m_items.size() - m_pos; }

  // Writing.
  Acad::ErrorStatus writeItem(const AcDbResValue& item);
  Acad::ErrorStatus writeItem(const resbuf& item);
  Acad::ErrorStatus writeResBuf(const resbuf& item) { return writeItem(item); }
  Acad::ErrorStatus writeItem(int code, const char* v) { return writeString(code, v); }
  Acad::ErrorStatus writeItem(int code, const std::string& v) { return writeString(code, v.c_str()); }
  Acad::ErrorStatus writeItem(int code, double v, int prec = kDfltPrec) { return writeDouble(code, v, prec); }
  Acad::ErrorStatus writeItem(int code, Adesk::Int32 v) { return writeInt32(code, v); }
  Acad::ErrorStatus writeItem(int code, Adesk::Int16 v) { return writeInt16(code, v); }
  // A long holds a 32-bit value (ids); one beyond 32 bits is kept whole as a 64-bit item.
  Acad::ErrorStatus writeItem(int code, long v) {
    return v >= INT32_MIN && v <= INT32_MAX ? writeInt32(code, static_cast<Adesk::Int32>(v)) : writeInt64(code, v);
  }
  Acad::ErrorStatus writeItem(int code, const AcDbObjectId& v) { return writeObjectId(code, v); }
  Acad::ErrorStatus writeItem(int code, const AcGePoint3d& v, int prec = kDfltPrec) { return writePoint3d(code, v, prec); }
  Acad::ErrorStatus writeString(int code, const char* v);
  Acad::ErrorStatus writeString(int code, const std::string& v) { return writeString(code, v.c_str()); }
  Acad::ErrorStatus writeBool(int code, bool v);
  Acad::ErrorStatus writeInt8(int code, Adesk::Int8 v);
  Acad::ErrorStatus writeUInt8(int code, Adesk::UInt8 v);
  Acad::ErrorStatus writeInt16(int code, Adesk::Int16 v);
  Acad::ErrorStatus writeUInt16(int code, Adesk::UInt16 v);
  Acad::ErrorStatus writeInt32(int code, Adesk::Int32 v);
  Acad::ErrorStatus writeUInt32(int code, Adesk::UInt32 v);
  Acad::ErrorStatus writeInt64(int code, Adesk::Int64 v);
  // Reals are kept exactly; the precision argument only exists for callers that pass one.
  Acad::ErrorStatus writeDouble(int code, double v, int prec = kDfltPrec);
  Acad::ErrorStatus writePoint2d(int code, const AcGePoint2d& v, int prec = kDfltPrec);
  Acad::ErrorStatus writePoint3d(int code, const AcGePoint3d& v, int prec = kDfltPrec);
  Acad::ErrorStatus writeVector3d(int code, const AcGeVector3d& v, int prec = kDfltPrec);
  Acad::ErrorStatus writeObjectId(int code, const AcDbObjectId& v);
  Acad::ErrorStatus writeSubclassMarker(const char* name) { return writeString(AcDb::kDxfSubclass, name); }

  const std::vector<AcDbResValue>& items() const { return m_items; }
  std::vector<AcDbResValue> takeItems() { return std::move(m_items); }

private:
  AcDbDatabase* m_db = nullptr;
  std::vector<AcDbResValue> m_items;
  std::size_t m_pos = 0;
  bool m_canPushBack = false;
  Acad::ErrorStatus m_status = Acad::eOk;
  std::string m_message;
};
