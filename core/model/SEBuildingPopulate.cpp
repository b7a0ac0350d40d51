// SEBuildingPopulate.cpp - the four front ends of the storey population: a storey made from a
// floor-table row or setting, moved into place and filled; the question whether a row names one
// natural storey alone; the door-to-window links after a frame storey.
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/DrawingLookup.h"
#include "model/SEDoor.h"
#include "model/SEFloorSetting1.h"
#include "model/SEFloorSetting2.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/PickSet.h"

#include <vector>

namespace {
// Links each door of the building with the window beside it.
class CDoorLinkScanner : public CBldgScanner {
public:
  CScanner::TNextAction OnDoorBegin(SEDoor& door) override {
    door.TreatWithDoorLnkWin();
    return CScanner::kContinue;
  }
};

// The frame's base point carried to (0, 0, elevation).
AcGeMatrix3d FrameToModel(const XPoint& base, double elevation) {
  AcGeMatrix3d m;
  m.setToTranslation(AcGeVector3d(-base.x, -base.y, elevation - base.z));
  return m;
}

template <class Rows> bool NamesOnly(const Rows& rows, int storeyNo) {
  for (int i = 0; i < rows.Length(); ++i) {
    const XList<int>& list = rows[i].GetFloorIndexLst();
    if (list.Length() == 1 && list[0] == storeyNo)
      return true;
  }
  return false;
}
} // namespace

bool IsSingleNaturalStorey(const SEBuilding& b, int storeyNo) {
  if (b.GetLstFloorSet2().Length() > 0)
    return NamesOnly(b.GetLstFloorSet2(), storeyNo);
  return NamesOnly(b.GetLstFloorSet1(), storeyNo);
}

SEStorey* SEBuilding::SetupAStorey(const XList<AcDbObjectId>& ids, const XFloorData& row, const XPoint& base) {
  const AcGeMatrix3d m = FrameToModel(base, row.m_dElevation);
  SEStorey* storey = AddStorey(row);
  if (!storey)
    return nullptr;
  if (IsSingleNaturalStorey(*this, storey->GetStoreyIndex()))
    storey->SetRepeated(false);
  storey->SetBasePoint(base);
  PickSet set(2);
  IdListToPickSet(ids, set);
  SetupAStorey(set, storey, m);
  return storey;
}

SEStorey* SEBuilding::SetupAStorey(const XList<AcDbObjectId>& ids, const SEFloorSetting1& setting, const XPoint& base,
                                   double elevation) {
  const AcGeMatrix3d m = FrameToModel(base, elevation);
  SEStorey* storey = AddStorey(setting, elevation);
  if (!storey)
    return nullptr;
  storey->SetBasePoint(base);
  PickSet set(2);
  IdListToPickSet(ids, set);
  SetupAStorey(set, storey, m);
  return storey;
}

SEStorey* SEBuilding::SetupAStorey(const PickSet& set, const SFloorData3& row) {
  const AcGeMatrix3d m = FrameToModel(row.m_ptBase, row.m_dElevation);
  SEStorey* storey = AddStorey(row);
  if (!storey)
    return nullptr;
  std::vector<int> numbers;
  if (IsSingleNaturalStorey(*this, storey->GetStoreyIndex()) && StrToIntList(row.m_sFloors, numbers) &&
      numbers.size() == 1)
    storey->SetRepeated(false);
  SetupAStorey(set, storey, m);
  return storey;
}

SEStorey* SEBuilding::SetupAStorey(const PickSet& set, const SEFloorSetting2& setting, double elevation) {
  const AcGeMatrix3d m = FrameToModel(setting.GetBasePoint(), elevation);
  SEStorey* storey = AddStorey(setting, elevation);
  if (!storey)
    return nullptr;
  SetupAStorey(set, storey, m);
  CDoorLinkScanner links;
  Scan(links);
  return storey;
}
