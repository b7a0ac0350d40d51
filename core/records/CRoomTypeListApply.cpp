// CRoomTypeListApply.cpp - writing the room types of a list onto the space entities of the current
// drawing.
#include "records/CRoomTypeList.h"

#include "records/CPrRoom.h"

#include "cad/AcDbEntity.h"
#include "draftkernel/DocData.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"

namespace {

// Holds the document's auto-update setting at 0 while spaces are rewritten one after the other, and
// puts the former value back.
class CAutoUpdateOff {
public:
  CAutoUpdateOff() : m_data(GetCurDocData()) {
    if (m_data) {
      m_former = m_data->m_iAutoUpdate;
      m_data->m_iAutoUpdate = 0;
    }
  }
  ~CAutoUpdateOff() {
    if (m_data)
      m_data->m_iAutoUpdate = m_former;
  }
  CAutoUpdateOff(const CAutoUpdateOff&) = delete;
  CAutoUpdateOff& operator=(const CAutoUpdateOff&) = delete;

private:
  SDocData* m_data;
  int m_former = 0;
};

} // namespace

int CRoomTypeList::ApplyToSpaceEntity() {
  PickSet spaces;
  const RBList filter(RTDXF0, "QEL_SPACE");
  if (spaces.Get("X", filter) != RTNORM)
    return 0;
  const CAutoUpdateOff autoUpdateOff;
  int count = 0;
  for (const AcDbObjectId& id : spaces.GetIds()) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    if (CPrRoom::IsNormalSpace(entity)) {
      const std::string usage = CPrRoom::GetUsing(entity);
      if (const CPrRoomType* type = GetRoomType(usage.c_str())) {
        type->SetDataTo(entity);
        ++count;
      }
    }
    entity->close();
  }
  return count;
}
