// QelPrDoor.cpp - filing of the object-store door data: gap coefficient (140), gap length (300,
// text) and heat-pressure coefficient (142). Door type and addition rate are not filed; the object
// holds the door fields only.
#include "records/QelPrDoor.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrDoor, QelPrBase, AcDb::kDHL_1800, 0, 1, QEL_PR_DOOR, "缺少核心解释器")

Acad::ErrorStatus QelPrDoor::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  filer->writeDouble(m_dGapCo);
  filer->writeString(m_sGapLen);
  filer->writeDouble(m_dHeatPressCo);
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrDoor::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DwgInVersion(filer)) != Acad::eOk)
    return es;
  filer->readDouble(&m_dGapCo);
  filer->readString(m_sGapLen);
  filer->readDouble(&m_dHeatPressCo);
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrDoor::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrDoor");
  filer->writeDouble(140, m_dGapCo);
  filer->writeString(300, m_sGapLen);
  filer->writeDouble(142, m_dHeatPressCo);
  return filer->filerStatus();
}

bool QelPrDoor::TakeDxfItem(void* self, const AcDbResValue& item) {
  auto* o = static_cast<QelPrDoor*>(self);
  switch (item.code()) {
  case 140: o->m_dGapCo = item.realValue(); return true;
  case 300: o->m_sGapLen = item.textValue(); return true;
  case 142: o->m_dHeatPressCo = item.realValue(); return true;
  default: return false;
  }
}

Acad::ErrorStatus QelPrDoor::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = QelPrBase::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DxfInOwn(filer, "QelPrDoor", &TakeDxfItem, this);
}
