// CPrWindow.cpp - window and skylight-outline predicates, the curtain-wall flag.
#include "records/CPrWindow.h"

#include "records/CPrRoof.h"
#include "records/CPrThermoObject.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbCurtainWall.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

namespace {
constexpr const char* kCurtainKey = "VESK_WIN_IS_CURTAIN";
constexpr const char* kSkylightLayerKey = "建筑-门窗-天窗";
} // namespace

int CPrWindow::IsWindow(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  if (TDbCurtainWall::cast(entity))
    return true;
  if (const TDbOpening* opening = TDbOpening::cast(entity)) {
    const int kind = opening->GetKind();
    return kind >= 1 && kind <= 6;
  }
  if (TDbCornerWin::cast(entity) || QelLouver::cast(entity))
    return true;
  if (AcDbCircle::cast(entity) || AcDbPolyline::cast(entity))
    if (IsLouver(entity))
      return true;
  if (const TDbWall* wall = TDbWall::cast(entity))
    if (wall->GetWindowFlag() != 0)
      return true;
  const int usage = CPrThermoObject::GetFaceUsageByEntity(entity, true);
  if (usage == CPrThermoObject::kGlassCurtain || usage == CPrThermoObject::kSkylight ||
      usage == CPrThermoObject::kWindow)
    return true;
  return CPrRoof::GetBordType(entity) == 3;
}

int CPrWindow::IsLouver(const AcDbEntity* entity) {
  XPoly2D outline;
  if (const AcDbPolyline* pline = AcDbPolyline::cast(entity)) {
    if (!PolyConvert(pline, outline))
      return false;
  } else if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
    // A circle is a closed outline that never crosses itself.
    (void)circle;
    return entity->layer() == LayerKey2Name(kSkylightLayerKey, 1);
  } else {
    return false;
  }
  return outline.IsClosed() && !outline.IsSelfIntersect() && entity->layer() == LayerKey2Name(kSkylightLayerKey, 1);
}

int CPrWindow::GetIsCurtain(const AcDbEntity* entity) {
  int on = 0;
  CPrBase::GetRefValue(entity, kCurtainKey, on);
  return on;
}

void CPrWindow::SetIsCurtain(AcDbEntity* entity, int on) { CPrBase::SetRefValue(entity, kCurtainKey, on); }
