// QelPrWindow.cpp - filing of the object-store window data. DWG: the shading record, then the
// valid-area, glass and inner-shading coefficients. DXF: 40, 41, 42 the coefficients, then the
// shading record's part behind its own marker.
#include "records/QelPrWindow.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrWindow, QelPrBase, AcDb::kDHL_1800, 0, 1, QEL_PR_WINDOW, "缺少核心解释器")

Acad::ErrorStatus QelPrWindow::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  m_ExtShade.dwgOutFields(filer);
  filer->writeDouble(m_dValidAreaCo);
  filer->writeDouble(m_dGlassCo);
  filer->writeDouble(m_dInShadeCo);
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrWindow::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DwgInVersion(filer)) != Acad::eOk)
    return es;
  // A newer shading record leaves the rest unread.
  if ((es = m_ExtShade.dwgInFields(filer)) != Acad::eOk)
    return es;
  filer->readDouble(&m_dValidAreaCo);
  filer->readDouble(&m_dGlassCo);
  filer->readDouble(&m_dInShadeCo);
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrWindow::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrWindow");
  filer->writeDouble(40, m_dValidAreaCo);
  filer->writeDouble(41, m_dGlassCo);
  filer->writeDouble(42, m_dInShadeCo);
  m_ExtShade.dxfOutFields(filer);
  return filer->filerStatus();
}

bool QelPrWindow::TakeDxfItem(void* self, const AcDbResValue& item) {
  auto* o = static_cast<QelPrWindow*>(self);
  switch (item.code()) {
  case 40: o->m_dValidAreaCo = item.realValue(); return true;
  case 41: o->m_dGlassCo = item.realValue(); return true;
  case 42: o->m_dInShadeCo = item.realValue(); return true;
  default: return false;
  }
}

Acad::ErrorStatus QelPrWindow::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DxfInOwn(filer, "QelPrWindow", &TakeDxfItem, this)) != Acad::eOk)
    return es;
  // A shading record of a newer version keeps the whole object a proxy, so that nothing of it is
  // lost; otherwise (a record without its marker stays unread) the filer's status stands.
  if (m_ExtShade.dxfInFields(filer) == Acad::eMakeMeProxy)
    return Acad::eMakeMeProxy;
  return filer->filerStatus();
}
