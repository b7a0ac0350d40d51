// CBalcWinShadeScanner.cpp - closed-balcony windows shaded by their balcony.
#include "model/CBalcWinShadeScanner.h"

#include "model/BalcSlabShadeData.h"
#include "model/OpeningShadeAh.h"
#include "model/SEStorey.h"
#include "model/SEStoreyPopulate.h"
#include "model/SESpace.h"
#include "model/SEWindow.h"

#include "records/CPrExtShadeData.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbHandle.h"
#include "cad/AcGeVector3d.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XPoly2D.h"

namespace {

// The window's drawing entity by its handle; null id when it has none.
AcDbObjectId WindowEntityId(const SEWindow& w) {
  AcDbObjectId id;
  AcDbDatabase* db = acdbWorkingDatabase();
  if (!w.IsEmptyHandle() && db)
    db->getAcDbObjectId(id, false, AcDbHandle(w.GetHandle().c_str()));
  return id;
}

} // namespace

CBalcWinShadeScanner::~CBalcWinShadeScanner() = default;

CScanner::TNextAction CBalcWinShadeScanner::OnWindowBegin(SEWindow& w) {
  if (w.GetEnclosureType2() != SEEnclosure::kClosedBalconyWindow)
    return CScanner::kContinue;
  SESpace* balcony = w.GetLeftSpace();
  if (!balcony || !balcony->IsClosedBalc())
    balcony = w.GetRightSpace();
  if (!balcony || !balcony->IsClosedBalc())
    return CScanner::kContinue;
  CPrExtShadeData record;
  double depth = 0.0;
  if (GetBalcDepthAtWindow(*balcony, w, depth)) {
    SetBalcSlabShadeData(record, depth);
  } else {
    // The outline from the storey's place in the model (origin at its elevation) back to the
    // storey's base point in the drawing, where the window's entity lies.
    XPoly2D outline = balcony->GetBoundary();
    if (const SEStorey* storey = balcony->GetStorey()) {
      const XPoint& base = storey->GetBasePoint();
      outline.TransformBy(AcGeMatrix3d::translation(
          AcGeVector3d(base.x, base.y, base.z - storey->GetElevation())));
    }
    GetOpeningShadeAh(outline, WindowEntityId(w), record, false);
  }
  w.DeleteShading();
  w.SetShading(record);
  return CScanner::kContinue;
}
