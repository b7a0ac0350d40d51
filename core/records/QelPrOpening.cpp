// QelPrOpening.cpp - filing of the object-store opening data: lintel height (40), extension (41)
// and construction id (90, 32 bits). The three thermal-bridge names are not filed.
#include "records/QelPrOpening.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrOpening, QelPrBase, AcDb::kDHL_1800, 0, 1, QEL_PR_OPENING, "缺少核心解释器")

Acad::ErrorStatus QelPrOpening::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  filer->writeDouble(m_dLintelHeight);
  filer->writeDouble(m_dLintelOverWidth);
  filer->writeInt32(static_cast<Adesk::Int32>(m_lLintelStructID));
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrOpening::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DwgInVersion(filer)) != Acad::eOk)
    return es;
  filer->readDouble(&m_dLintelHeight);
  filer->readDouble(&m_dLintelOverWidth);
  Adesk::Int32 id = 0;
  filer->readInt32(&id);
  m_lLintelStructID = id;
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrOpening::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrOpening");
  filer->writeDouble(40, m_dLintelHeight);
  filer->writeDouble(41, m_dLintelOverWidth);
  filer->writeInt32(90, static_cast<Adesk::Int32>(m_lLintelStructID));
  return filer->filerStatus();
}

bool QelPrOpening::TakeDxfItem(void* self, const AcDbResValue& item) {
  auto* o = static_cast<QelPrOpening*>(self);
  switch (item.code()) {
  case 40: o->m_dLintelHeight = item.realValue(); return true;
  case 41: o->m_dLintelOverWidth = item.realValue(); return true;
  case 90: o->m_lLintelStructID = static_cast<long>(item.intValue()); return true;
  default: return false;
  }
}

Acad::ErrorStatus QelPrOpening::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = QelPrBase::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DxfInOwn(filer, "QelPrOpening", &TakeDxfItem, this);
}
