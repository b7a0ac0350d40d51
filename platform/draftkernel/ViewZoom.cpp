// ViewZoom.cpp - the window zoom over the document's view state.
#include "draftkernel/ViewZoom.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/EdCodes.h"

#include <cmath>

int arxZoom(const XPoint& corner1, const XPoint& corner2) {
  AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  if (!doc)
    return RTERROR;
  for (double v : {corner1.x, corner1.y, corner1.z, corner2.x, corner2.y, corner2.z})
    if (!std::isfinite(v))
      return RTERROR;
  doc->viewState().zoomWindow(AcGePoint3d(corner1.x, corner1.y, corner1.z),
                              AcGePoint3d(corner2.x, corner2.y, corner2.z));
  return RTNORM;
}
