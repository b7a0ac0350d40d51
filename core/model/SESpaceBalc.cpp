// SESpaceBalc.cpp - the room an enclosed balcony becomes.
#include "model/SESpace.h"

#include "model/PolygonShape.h"
#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {
// Balcony rooms made in this process; the codes keep rising across models so they never repeat.
int g_iBalcSpaceCount = 0;
} // namespace

void SESpace::MakeBalcSpace(const SEBalcony& balcony) {
  SEStorey* storey = balcony.GetStorey();
  SetStorey(storey);
  SetHandle("");
  const XPoly2D& outline = balcony.GetOutline2d();
  SetBoundary(outline);

  XPoint at = outline.Center();
  if ((at & outline) != XPoly2D::kInside) {
    XPoint inside;
    if (outline.GetInsidePoint(inside))
      at = inside;
  }
  SetLocation(at);

  const SEBuilding* b = storey ? storey->GetBuilding() : nullptr;
  const double m2 = b && b->GetUnitMode() == SEBuilding::kUnitMeter ? 1.0 : 1e-6;
  const double axis = std::fabs(outline.Area()) * m2;
  SetAxisAreaM2(axis);
  // The rails stand on the whole perimeter, the side along the building included.
  SetUseAreaM2(axis - balcony.GetRailWidth() * GetPolyPerimeter(outline) * m2);
  SetHeight(storey ? storey->GetHeight() : 0.0);
  SetCode(StrFormat("YT%d%03d", storey ? storey->GetStoreyIndex() : 0, ++g_iBalcSpaceCount));

  SetFloorStructId(balcony.GetFloorSlabId());
  SetUnHtFloorStructId(-1);
  SetExFloorStructId(-1);
  SetExGroundStructId(-1);
  SetInsideGroundStructId(-1);
  SetOpeningGrdTopFlrStructId(-1);
  SetTopTopRoofStructId(balcony.GetTopSlabId());
  SetOneFloorBottomStructId(balcony.GetBottomSlabId());
  SetAoBalc(balcony.GetAoBalcFlag());

  SetSysLabel("");
  SetUsage("封闭阳台");
  SetFeature(kNoFloor | kExtFloorInsulated | kHourlyReport | kCooled, false);
  const TWorkSet* ws = b ? b->GetWorkSet() : nullptr;
  const CCurEnvSetting* env = ws ? &ws->m_curEnvSetting : GetCurEnvSettingPtr();
  SetFeature(kHeated, env && env->GetBitInf(CCurEnvSetting::BI_BALC_HEATED));
  GetWalls().Reset();
}
