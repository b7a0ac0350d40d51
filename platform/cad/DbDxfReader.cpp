// DbDxfReader.cpp - optional, ordered field reading.
#include "cad/DbDxfReader.h"

#include <cstdint>

bool DbDxfReader::next(int code) {
  AcDbResValue item;
  if (m_f->filerStatus() != Acad::eOk || m_f->readValue(item) != Acad::eOk)
    return false;
  m_f->pushBackItem();
  return item.code() == code;
}

bool DbDxfReader::take(int code, AcDbResValue& item) {
  if (m_f->filerStatus() != Acad::eOk || m_f->readValue(item) != Acad::eOk)
    return false;
  if (item.code() != code) {
    m_f->pushBackItem();
    return false;
  }
  return true;
}

bool DbDxfReader::fail(int code, const char* what) {
  m_f->setError(Acad::eInvalidResBuf, "group code %d: the value is not %s", code, what);
  return false;
}

bool DbDxfReader::opt(int code, std::string& v) {
  AcDbResValue item;
  if (!take(code, item))
    return false;
  if (item.type() != AcDbResValue::kText)
    return fail(code, "a text");
  v = item.textValue();
  return true;
}

bool DbDxfReader::opt(int code, double& v) {
  AcDbResValue item;
  if (!take(code, item))
    return false;
  if (item.type() != AcDbResValue::kReal && !AcDbResValue::isIntegerType(item.type()))
    return fail(code, "a number");
  v = item.realValue();
  return true;
}

bool DbDxfReader::opt(int code, Adesk::Int16& v) {
  AcDbResValue item;
  if (!take(code, item))
    return false;
  if (!AcDbResValue::isIntegerType(item.type()) || item.intValue() < -32768 || item.intValue() > 32767)
    return fail(code, "a 16-bit integer");
  v = static_cast<Adesk::Int16>(item.intValue());
  return true;
}

bool DbDxfReader::opt(int code, Adesk::UInt16& v) {
  AcDbResValue item;
  if (!take(code, item))
    return false;
  if (!AcDbResValue::isIntegerType(item.type()) || item.intValue() < 0 || item.intValue() > 65535)
    return fail(code, "an unsigned 16-bit integer");
  v = static_cast<Adesk::UInt16>(item.intValue());
  return true;
}

bool DbDxfReader::opt(int code, Adesk::Int32& v) {
  AcDbResValue item;
  if (!take(code, item))
    return false;
  if (!AcDbResValue::isIntegerType(item.type()) || item.intValue() < INT32_MIN || item.intValue() > INT32_MAX)
    return fail(code, "a 32-bit integer");
  v = static_cast<Adesk::Int32>(item.intValue());
  return true;
}

bool DbDxfReader::opt(int code, bool& v) {
  AcDbResValue item;
  if (!take(code, item))
    return false;
  if (!AcDbResValue::isIntegerType(item.type()))
    return fail(code, "a boolean");
  v = item.intValue() != 0;
  return true;
}

bool DbDxfReader::opt(int code, AcGePoint3d& v) {
  AcDbResValue item;
  if (!take(code, item))
    return false;
  if (item.type() != AcDbResValue::kPoint)
    return fail(code, "a point");
  const auto& p = item.pointValue();
  v = AcGePoint3d(p[0], p[1], p[2]);
  return true;
}

bool DbDxfReader::opt(int code, AcGePoint2d& v) {
  AcGePoint3d p;
  if (!opt(code, p))
    return false;
  v = AcGePoint2d(p.x, p.y);
  return true;
}

bool DbDxfReader::opt(int code, AcGeVector3d& v) {
  AcGePoint3d p;
  if (!opt(code, p))
    return false;
  v = AcGeVector3d(p.x, p.y, p.z);
  return true;
}

bool DbDxfReader::opt(int code, AcDbObjectId& v) {
  AcDbResValue item;
  if (!take(code, item))
    return false;
  if (item.type() != AcDbResValue::kId)
    return fail(code, "an object reference");
  v = item.idValue();
  return true;
}

bool DbDxfReader::marker(const char* name) {
  if (m_f->filerStatus() != Acad::eOk)
    return false;
  if (m_f->atSubclassData(name))
    return true;
  m_f->setError(Acad::eBadDxfSequence, "expected the subclass marker %s", name);
  return false;
}
