// QelPrBayWindow.cpp - filing of the object-store bay-window data: bottom, side and top slab ids
// (90, 91, 92; 32 bits). The object holds the three ids only.
#include "records/QelPrBayWindow.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrBayWindow, QelPrBase, AcDb::kDHL_1800, 0, 1, QEL_PR_BAY_WINDOW, "缺少核心解释器")

Acad::ErrorStatus QelPrBayWindow::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  filer->writeInt32(static_cast<Adesk::Int32>(m_lBottomSlabStructID));
  filer->writeInt32(static_cast<Adesk::Int32>(m_lSideSlabStructID));
  filer->writeInt32(static_cast<Adesk::Int32>(m_lTopSlabStructID));
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrBayWindow::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DwgInVersion(filer)) != Acad::eOk)
    return es;
  for (long* id : {&m_lBottomSlabStructID, &m_lSideSlabStructID, &m_lTopSlabStructID}) {
    Adesk::Int32 v = 0;
    filer->readInt32(&v);
    *id = v;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrBayWindow::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrBayWindow");
  filer->writeInt32(90, static_cast<Adesk::Int32>(m_lBottomSlabStructID));
  filer->writeInt32(91, static_cast<Adesk::Int32>(m_lSideSlabStructID));
  filer->writeInt32(92, static_cast<Adesk::Int32>(m_lTopSlabStructID));
  return filer->filerStatus();
}

bool QelPrBayWindow::TakeDxfItem(void* self, const AcDbResValue& item) {
  auto* o = static_cast<QelPrBayWindow*>(self);
  switch (item.code()) {
  case 90: o->m_lBottomSlabStructID = static_cast<long>(item.intValue()); return true;
  case 91: o->m_lSideSlabStructID = static_cast<long>(item.intValue()); return true;
  case 92: o->m_lTopSlabStructID = static_cast<long>(item.intValue()); return true;
  default: return false;
  }
}

Acad::ErrorStatus QelPrBayWindow::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = QelPrBase::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DxfInOwn(filer, "QelPrBayWindow", &TakeDxfItem, this);
}
