// SEBuildingRoofSlabOutput.cpp - the roof slabs of the top storey drawn for inspection.
#include "model/SEBuilding.h"

#include "model/SEStorey.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcDbRegion.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/DrawingSpace.h"
#include "foundation/SVeskUtil.h"

namespace {

// Moves the region and adds it to model space; frees it when it cannot be added.
void AddMoved(AcDbRegion* region, const AcGeMatrix3d& move) {
  if (region == nullptr)
    return;
  region->transformBy(move);
  if (AddToModelSpace(region, 1).isNull())
    delete region;
}

} // namespace

void SEBuilding::OutputRoofSlab(const XPoint& offset, int selector) const {
  if (m_storeys.Length() == 0)
    return;
  const SEStorey& top = m_storeys[m_storeys.Length() - 1];
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(offset.x, offset.y, offset.z));
  if (selector == 0) {
    for (int i = 0; i < top.GetRoofGeoms().Length(); ++i)
      AddMoved(SVeskUtil::AsRegion(top.GetRoofGeoms()[i].m_outline), move);
  } else {
    for (int i = 0; i < top.GetRoofSlabs().Length(); ++i)
      AddMoved(SVeskUtil::AsRegion(top.GetRoofSlabs()[i]), move);
  }
}
