// SEWindowBalc.cpp - the window of an enclosed balcony's wall, as long as the wall.
#include "model/SEWindow.h"

#include "model/FaceGeometry.h"
#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEGirderData.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "cad/AcDbPolyline.h"
#include "base/StrFormat.h"

#include <cmath>

void SEWindow::MakeBalcWin(const SEBalcony& balcony, SEWall& wall) {
  SetStorey(balcony.GetStorey());
  SetHandle("");
  SetHost(&wall);
  SetStructureId(balcony.GetWinPart().GetStructureId());

  const XPoint s = wall.GetStartPoint(), e = wall.GetEndPoint();
  XPoint at = (s + e) * 0.5;
  at.z += balcony.GetRailHeight();
  SetLocation(at);
  const double w = s.Distance(e);
  const double h = balcony.GetWinHeight();

  // The label gives width and height in decimetres, whole numbers cut.
  const SEBuilding* b = GetBuilding();
  const double dm = b && b->GetUnitMode() == SEBuilding::kUnitMeter ? 10.0 : 0.01;
  SetLabel(StrFormat("CB%ld%ld", static_cast<long>(std::trunc(w * dm)), static_cast<long>(std::trunc(h * dm))).c_str());

  // Along the wall: the first axis of the wall face's own coordinate system, horizontal.
  const XPoint normal(wall.GetPolygon().normal());
  XPoint along = CrossProduct(XPoint(0.0, 0.0, 1.0), normal);
  if (const double len = along.Length(); len > 0.0)
    along = along * (1.0 / len);
  AcDbPolyline face;
  MakeVerticalFacePoly(at - along * (w / 2.0), at + along * (w / 2.0), h, normal, face);
  SetPolygon(face);
  ClearGeoCache();

  if (SEGirderData* lintel = GetLintel())
    lintel->Reset();
  SetBaywin(nullptr);
}
