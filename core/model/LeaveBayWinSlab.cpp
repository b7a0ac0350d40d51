// LeaveBayWinSlab.cpp - the filter of shallow bay-window parts out of a list of weighted items.
#include "model/LeaveBayWinSlab.h"

#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"

#include "library/CompareFloat.h"
#include "settings/CVesStdSetting.h"

#include <vector>

namespace {

// The depth (model units) of a bay-window part: a slab's reach, a side wall's width; -1 for a part
// that is neither.
double BayPartDepth(SEEnclosure& e) {
  if (e.GetEnclosureType() == SEEnclosure::kRoof)
    return e.GetHeight();
  if (e.IsExterior() && e.IsWall())
    return e.GetWidth();
  return -1.0;
}

// True while the element's building is still in drawing millimetres; metres otherwise (also
// without a building: a model is converted before its means are taken).
bool InMillimetres(const SEEnclosure& e) {
  const SEBuilding* b = e.GetBuilding();
  return b && b->GetUnitMode() == SEBuilding::kUnitMM;
}

} // namespace

void LeaveBayWinSlab(SCalMeanValue& items) {
  const double limitM = CVesStdSetting::g_stdSet.GetBayWinProtrude();
  std::vector<SCalItem*> shallow;
  for (int i = 0; i < items.Length(); ++i) {
    SCalItem* item = items[i];
    if (!item || item->m_iType != SCalItem::kElement)
      continue;
    SEEnclosure* e = item->GetEnclosure();
    if (!e || !e->HasFeature(SEEnclosure::kBayWindowPart) || e->HasFeature(SEEnclosure::kBayMainWindow))
      continue;
    const double depth = BayPartDepth(*e);
    const bool mm = InMillimetres(*e);
    const double limit = mm ? limitM * 1000.0 : limitM;
    if (CompareFloat(depth, limit, mm ? 0 : 3) <= 0)
      shallow.push_back(item);
  }
  for (SCalItem* item : shallow)
    items.Remove(item);
}
