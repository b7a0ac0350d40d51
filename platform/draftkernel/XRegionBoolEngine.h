// XRegionBoolEngine.h - the polygon engine of the geometry layer serving the host's region
// booleans (AcDbRegion::booleanOper).
//
// Loops are taken into the object coordinate system of the regions' normal, combined there by the
// engine in use (GetPolyBoolEngine, tolerance _distSnap) and taken back to world points. The
// geometry layer installs it when it loads.
#pragma once

#include "cad/AcDbRegion.h"

class XRegionBoolEngine : public AcDbRegionBoolEngine {
public:
  Acad::ErrorStatus Execute(AcDb::BoolOperType op, const AcGeVector3d& normal, const std::vector<DbLoop>& a,
                            const std::vector<DbLoop>& b, std::vector<DbLoop>& result) override;
};
