// QelPrThermoObject.cpp - filing of the object-store construction id (DWG 32-bit, DXF 90).
#include "records/QelPrThermoObject.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrThermoObject, QelPrBase, AcDb::kDHL_1800, 0, 1, QEL_PR_THERMO_OBJECT, "缺少核心解释器")

Acad::ErrorStatus QelPrThermoObject::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  filer->writeInt32(static_cast<Adesk::Int32>(m_lStructID));
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrThermoObject::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DwgInVersion(filer)) != Acad::eOk)
    return es;
  Adesk::Int32 id = -1;
  filer->readInt32(&id);
  m_lStructID = id;
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrThermoObject::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrThermoObject");
  filer->writeInt32(90, static_cast<Adesk::Int32>(m_lStructID));
  return filer->filerStatus();
}

bool QelPrThermoObject::TakeDxfItem(void* self, const AcDbResValue& item) {
  if (item.code() != 90)
    return false;
  static_cast<QelPrThermoObject*>(self)->m_lStructID = static_cast<long>(item.intValue());
  return true;
}

Acad::ErrorStatus QelPrThermoObject::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = QelPrBase::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DxfInOwn(filer, "QelPrThermoObject", &TakeDxfItem, this);
}
