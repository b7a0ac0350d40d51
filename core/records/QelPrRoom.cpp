// QelPrRoom.cpp - filing of the object-store room record.
#include "records/QelPrRoom.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrRoom, QelPrBase, AcDb::kDHL_1800, 0, 1, QEL_PR_ROOM, "缺少核心解释器")

namespace {

// The filed ids in DWG order.
long tagPrRoom::*const kDwgIds[] = {&tagPrRoom::m_lFloorStructID,    &tagPrRoom::m_lUnHtFloorStructID,
                                    &tagPrRoom::m_lExFloorStructID,  &tagPrRoom::m_lExGroundStructID,
                                    &tagPrRoom::m_lInsideGroundStructID, &tagPrRoom::m_lRoofStructID};

// The DXF group code of each filed id, in DXF order.
struct SDxfId {
  int code;
  long tagPrRoom::*field;
};
const SDxfId kDxfIds[] = {{90, &tagPrRoom::m_lFloorStructID},    {91, &tagPrRoom::m_lRoofStructID},
                          {92, &tagPrRoom::m_lUnHtFloorStructID}, {93, &tagPrRoom::m_lExFloorStructID},
                          {94, &tagPrRoom::m_lExGroundStructID},  {95, &tagPrRoom::m_lInsideGroundStructID}};

} // namespace

Acad::ErrorStatus QelPrRoom::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  filer->writeBool(m_bHasFloor);
  filer->writeBool(m_bIsHeating);
  filer->writeBool(m_bIsAC);
  filer->writeString(m_sAcSys);
  filer->writeString(m_sUsing);
  for (long tagPrRoom::*id : kDwgIds)
    filer->writeInt32(static_cast<Adesk::Int32>(this->*id));
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrRoom::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = QelPrBase::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = DwgInVersion(filer)) != Acad::eOk)
    return es;
  bool* const flags[] = {&m_bHasFloor, &m_bIsHeating, &m_bIsAC};
  for (bool* flag : flags) {
    Adesk::Boolean v = false;
    filer->readBool(&v);
    *flag = v;
  }
  filer->readString(m_sAcSys);
  filer->readString(m_sUsing);
  for (long tagPrRoom::*id : kDwgIds) {
    Adesk::Int32 v = 0;
    filer->readInt32(&v);
    this->*id = v;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrRoom::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = QelPrBase::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrRoom");
  filer->writeBool(290, m_bHasFloor);
  filer->writeBool(291, m_bIsHeating);
  filer->writeBool(292, m_bIsAC);
  filer->writeString(300, m_sAcSys);
  filer->writeString(301, m_sUsing);
  for (const SDxfId& id : kDxfIds)
    filer->writeInt32(id.code, static_cast<Adesk::Int32>(this->*id.field));
  return filer->filerStatus();
}

bool QelPrRoom::TakeDxfItem(void* self, const AcDbResValue& item) {
  auto* o = static_cast<QelPrRoom*>(self);
  switch (item.code()) {
  case 290: o->m_bHasFloor = item.intValue() != 0; return true;
  case 291: o->m_bIsHeating = item.intValue() != 0; return true;
  case 292: o->m_bIsAC = item.intValue() != 0; return true;
  case 300: o->m_sAcSys = item.textValue(); return true;
  case 301: o->m_sUsing = item.textValue(); return true;
  default: break;
  }
  for (const SDxfId& id : kDxfIds)
    if (item.code() == id.code) {
      o->*id.field = static_cast<long>(item.intValue());
      return true;
    }
  return false;
}

Acad::ErrorStatus QelPrRoom::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = QelPrBase::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DxfInOwn(filer, "QelPrRoom", &TakeDxfItem, this);
}
