// AcDbDxfFiler.cpp - item lists with a read position and push-back.
#include "cad/AcDbDxfFiler.h"

#include "base/StrFormat.h"
#include "cad/AcutResbuf.h"

#include <cstdarg>
#include <cstring>

Acad::ErrorStatus AcDbDxfFiler::setError(Acad::ErrorStatus es, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  m_message = StrFormatV(format, ap);
  va_end(ap);
  m_status = es;
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::setError(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  m_message = StrFormatV(format, ap);
  va_end(ap);
  if (m_status == Acad::eOk)
    m_status = Acad::eFilerError;
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::readValue(AcDbResValue& item) {
  if (m_pos >= m_items.size()) {
    m_canPushBack = false;
    return Acad::eEndOfFile;
  }
  item = m_items[m_pos++];
  m_canPushBack = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::readItem(resbuf* rb) {
  if (rb == nullptr)
    return Acad::eNullPtr;
  AcDbResValue v;
  const Acad::ErrorStatus es = readValue(v);
  if (es != Acad::eOk)
    return es;
  // The caller owns what the item points to (texts are released with acdbFree).
  resbuf* tmp = v.toResbuf();
  rb->restype = tmp->restype;
  rb->resval = tmp->resval;
  std::free(tmp);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDxfFiler::pushBackItem() {
  if (!m_canPushBack || m_pos == 0)
    return Acad::eInvalidInput;
  --m_pos;
  m_canPushBack = false;
  return Acad::eOk;
}

bool AcDbDxfFiler::atSubclassData(const char* subClassName) {
  if (m_pos >= m_items.size() || subClassName == nullptr)
    return false;
  const AcDbResValue& v = m_items[m_pos];
  if (v.code() != AcDb::kDxfSubclass || v.type() != AcDbResValue::kText || v.textValue() != subClassName)
    return false;
  ++m_pos;
  m_canPushBack = true;
  return true;
}

Acad::ErrorStatus AcDbDxfFiler::writeItem(const AcDbResValue& item) {
  m_items.push_back(item);
  m_pos = m_items.size();
  return m_status;
}

Acad::ErrorStatus AcDbDxfFiler::writeItem(const resbuf& rb) {
  resbuf copy = rb;
  copy.rbnext = nullptr;
  AcDbResValue v;
  if (!AcDbResValue::fromResbuf(&copy, v))
    return setError(Acad::eInvalidResBuf, "invalid item of group code %d", rb.restype);
  return writeItem(v);
}

Acad::ErrorStatus AcDbDxfFiler::writeString(int code, const char* v) {
  return writeItem(AcDbResValue::text(code, v ? v : ""));
}
Acad::ErrorStatus AcDbDxfFiler::writeBool(int code, bool v) {
  return writeItem(AcDbResValue::integer(code, v, AcDbResValue::kBool));
}
Acad::ErrorStatus AcDbDxfFiler::writeInt8(int code, Adesk::Int8 v) {
  return writeItem(AcDbResValue::integer(code, v, AcDbResValue::kInt8));
}
Acad::ErrorStatus AcDbDxfFiler::writeUInt8(int code, Adesk::UInt8 v) {
  // Unsigned bytes travel in 16 bits so that 128..255 keep their value.
  return writeItem(AcDbResValue::integer(code, v, AcDbResValue::kInt16));
}
Acad::ErrorStatus AcDbDxfFiler::writeInt16(int code, Adesk::Int16 v) {
  return writeItem(AcDbResValue::integer(code, v, AcDbResValue::kInt16));
}
Acad::ErrorStatus AcDbDxfFiler::writeUInt16(int code, Adesk::UInt16 v) {
  return writeItem(AcDbResValue::integer(code, v, AcDbResValue::kInt32));
}
Acad::ErrorStatus AcDbDxfFiler::writeInt32(int code, Adesk::Int32 v) {
  return writeItem(AcDbResValue::integer(code, v, AcDbResValue::kInt32));
}
Acad::ErrorStatus AcDbDxfFiler::writeUInt32(int code, Adesk::UInt32 v) {
  return writeItem(AcDbResValue::integer(code, v, AcDbResValue::kInt64));
}
Acad::ErrorStatus AcDbDxfFiler::writeInt64(int code, Adesk::Int64 v) {
  return writeItem(AcDbResValue::integer(code, v, AcDbResValue::kInt64));
}
Acad::ErrorStatus AcDbDxfFiler::writeDouble(int code, double v, int) { return writeItem(AcDbResValue::real(code, v)); }
Acad::ErrorStatus AcDbDxfFiler::writePoint2d(int code, const AcGePoint2d& v, int) {
  return writeItem(AcDbResValue::point(code, v.x, v.y, 0.0));
}
Acad::ErrorStatus AcDbDxfFiler::writePoint3d(int code, const AcGePoint3d& v, int) {
  return writeItem(AcDbResValue::point(code, v.x, v.y, v.z));
}
Acad::ErrorStatus AcDbDxfFiler::writeVector3d(int code, const AcGeVector3d& v, int) {
  return writeItem(AcDbResValue::point(code, v.x, v.y, v.z));
}
Acad::ErrorStatus AcDbDxfFiler::writeObjectId(int code, const AcDbObjectId& v) {
  return writeItem(AcDbResValue::id(code, v));
}
