// QelPrWall.cpp - filing of the object-store wall data. DWG files the fields in the order of the
// data part; DXF writes the underground share (41) before girder height 2 (42). The three
// thermal-bridge texts are not filed.
#include "records/QelPrWall.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrWall, QelPrBase, AcDb::kDHL_1800, 0, 1, QEL_PR_WALL, "缺少核心解释器")

Acad::ErrorStatus QelPrWall::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  filer->writeBool(m_bIsUnHeatingCloseBalcony);
  filer->writeDouble(m_dGirderHeight1);
  filer->writeDouble(m_dGirderHeight2);
  filer->writeDouble(m_dUnderGroundAreaScale);
  filer->writeInt32(static_cast<Adesk::Int32>(m_lBorderType));
  filer->writeInt32(static_cast<Adesk::Int32>(m_lGirderStructID1));
  filer->writeInt32(static_cast<Adesk::Int32>(m_lGirderStructID2));
  filer->writeInt32(static_cast<Adesk::Int32>(m_lGirderAntiFireStructID1));
  filer->writeInt32(static_cast<Adesk::Int32>(m_lGirderAntiFireStructID2));
  filer->writeInt32(static_cast<Adesk::Int32>(m_lAntiFireStructID));
  filer->writeInt32(static_cast<Adesk::Int32>(m_iIsBalcExtWall));
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrWall::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DwgInVersion(filer)) != Acad::eOk)
    return es;
  Adesk::Boolean flag = false;
  filer->readBool(&flag);
  m_bIsUnHeatingCloseBalcony = flag;
  filer->readDouble(&m_dGirderHeight1);
  filer->readDouble(&m_dGirderHeight2);
  filer->readDouble(&m_dUnderGroundAreaScale);
  long* const ids[] = {&m_lBorderType, &m_lGirderStructID1, &m_lGirderStructID2, &m_lGirderAntiFireStructID1,
                       &m_lGirderAntiFireStructID2, &m_lAntiFireStructID};
  for (long* id : ids) {
    Adesk::Int32 v = 0;
    filer->readInt32(&v);
    *id = v;
  }
  Adesk::Int32 balc = 0;
  filer->readInt32(&balc);
  m_iIsBalcExtWall = balc;
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrWall::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrWall");
  filer->writeBool(290, m_bIsUnHeatingCloseBalcony);
  filer->writeDouble(40, m_dGirderHeight1);
  filer->writeDouble(41, m_dUnderGroundAreaScale);
  filer->writeDouble(42, m_dGirderHeight2);
  filer->writeInt32(90, static_cast<Adesk::Int32>(m_lBorderType));
  filer->writeInt32(91, static_cast<Adesk::Int32>(m_lGirderStructID1));
  filer->writeInt32(92, static_cast<Adesk::Int32>(m_lGirderStructID2));
  filer->writeInt32(93, static_cast<Adesk::Int32>(m_lGirderAntiFireStructID1));
  filer->writeInt32(94, static_cast<Adesk::Int32>(m_lGirderAntiFireStructID2));
  filer->writeInt32(95, static_cast<Adesk::Int32>(m_lAntiFireStructID));
  filer->writeInt32(96, static_cast<Adesk::Int32>(m_iIsBalcExtWall));
  return filer->filerStatus();
}

bool QelPrWall::TakeDxfItem(void* self, const AcDbResValue& item) {
  auto* w = static_cast<QelPrWall*>(self);
  switch (item.code()) {
  case 290: w->m_bIsUnHeatingCloseBalcony = item.intValue() != 0; return true;
  case 40: w->m_dGirderHeight1 = item.realValue(); return true;
  case 41: w->m_dUnderGroundAreaScale = item.realValue(); return true;
  case 42: w->m_dGirderHeight2 = item.realValue(); return true;
  case 90: w->m_lBorderType = static_cast<long>(item.intValue()); return true;
  case 91: w->m_lGirderStructID1 = static_cast<long>(item.intValue()); return true;
  case 92: w->m_lGirderStructID2 = static_cast<long>(item.intValue()); return true;
  case 93: w->m_lGirderAntiFireStructID1 = static_cast<long>(item.intValue()); return true;
  case 94: w->m_lGirderAntiFireStructID2 = static_cast<long>(item.intValue()); return true;
  case 95: w->m_lAntiFireStructID = static_cast<long>(item.intValue()); return true;
  case 96: w->m_iIsBalcExtWall = static_cast<int>(item.intValue()); return true;
  default: return false;
  }
}

Acad::ErrorStatus QelPrWall::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = QelPrBase::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DxfInOwn(filer, "QelPrWall", &TakeDxfItem, this);
}
