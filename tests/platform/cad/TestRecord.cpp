// TestRecord.cpp - the test custom class.
#include "TestRecord.h"

#include "cad/AcutResbuf.h"

#include <cstdlib>

ACRX_DXF_DEFINE_MEMBERS(TestRecord, AcDbObject, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, TEST_RECORD, "测试应用")

void RegisterTestRecord() {
  TestRecord::rxInit();
  acrxBuildClassHierarchy();
}

Acad::ErrorStatus TestRecord::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  f->writeUInt8(kVersion);
  f->writeInt32(m_id);
  f->writeDouble(m_value);
  f->writeString(m_name);
  f->writeSoftPointerId(m_ref);
  return f->filerStatus();
}

Acad::ErrorStatus TestRecord::dwgInFields(AcDbDwgFiler* f) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(f);
  if (es != Acad::eOk)
    return es;
  Adesk::UInt8 version = 0;
  f->readUInt8(&version);
  if (version > kVersion)
    return Acad::eMakeMeProxy;
  f->readInt32(&m_id);
  f->readDouble(&m_value);
  f->readString(m_name);
  f->readSoftPointerId(&m_ref);
  return f->filerStatus();
}

Acad::ErrorStatus TestRecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeItem(AcDb::kDxfSubclass, "TestRecord");
  f->writeInt8(280, kVersion);
  f->writeInt32(90, m_id);
  f->writeDouble(40, m_value);
  f->writeString(300, m_name);
  f->writeObjectId(330, m_ref);
  // A code outside its usual type, as some records file theirs.
  f->writeInt16(320, static_cast<Adesk::Int16>(m_id & 0x7fff));
  return f->filerStatus();
}

Acad::ErrorStatus TestRecord::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(f);
  if (es != Acad::eOk)
    return es;
  if (!f->atSubclassData("TestRecord"))
    return Acad::eBadDxfSequence;
  resbuf rb;
  f->readItem(&rb);
  if (rb.restype != 280) {
    f->pushBackItem();
    f->setError(Acad::eInvalidDxfCode, "\nError: expected group code %d (version)", 280);
    return f->filerStatus();
  }
  if (rb.resval.rint > kVersion)
    return Acad::eMakeMeProxy;
  for (;;) {
    es = f->readItem(&rb);
    if (es == Acad::eEndOfFile)
      return f->filerStatus();
    if (es != Acad::eOk)
      return Acad::eInvalidResBuf;
    switch (rb.restype) {
    case 90: m_id = static_cast<Adesk::Int32>(rb.resval.rlong); break;
    case 40: m_value = rb.resval.rreal; break;
    case 300:
      m_name = rb.resval.rstring;
      acdbFree(rb.resval.rstring);
      break;
    case 330: acdbGetObjectId(m_ref, rb.resval.rlname); break;
    case 320: break; // derived from the id
    default: f->pushBackItem(); return f->filerStatus();
    }
  }
}
