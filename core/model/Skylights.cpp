// Skylights.cpp - which of the windows facing up are skylights.
#include "model/Skylights.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"

double KeepSkylights(SCalMeanValue& windows) {
  double removed = 0.0;
  for (int i = windows.Length() - 1; i >= 0; --i)
    if (windows[i]->m_iType != SCalItem::kElement) {
      removed += windows[i]->m_dWeight;
      windows.Remove(i);
    }
  return removed;
}

double CollectSkylights(const SEBuilding& building, SCalMeanValue& items, int kind, int season) {
  building.GetWinKSC(items, kind, Vesk::kUp, season);
  KeepSkylights(items);
  return items.CalTotalWeight();
}

double SkylightArea(const SEBuilding& building) {
  SCalMeanValue items;
  return CollectSkylights(building, items, 0);
}
