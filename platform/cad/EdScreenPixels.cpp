// EdScreenPixels.cpp - world points as pixels of the virtual drawing window.
#include "cad/EdScreenPixels.h"

#include "cad/AcApDocManager.h"
#include "cad/EdViewState.h"

#include <cmath>

bool acedCoordFromWorldToPixel(int viewport, const ads_point world, int (&pixel)[2]) {
  (void)viewport;
  AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  if (doc == nullptr || world == nullptr)
    return false;
  const EdViewState& view = doc->viewState();
  const AcGePoint3d d = view.dcsToWorld().inverse() * AcGePoint3d(world[0], world[1], world[2]);
  const double height = view.view().height > 0.0 ? view.view().height : 1.0;
  const double perMm = kEdScreenHeightPx / height;
  const double x = kEdScreenWidthPx / 2.0 + (d.x - view.view().centre.x) * perMm;
  const double y = kEdScreenHeightPx / 2.0 - (d.y - view.view().centre.y) * perMm;
  pixel[0] = static_cast<int>(std::round(x));
  pixel[1] = static_cast<int>(std::round(y));
  return true;
}
