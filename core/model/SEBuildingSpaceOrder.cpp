// SEBuildingSpaceOrder.cpp - the spaces of every storey put in the order of their codes.
#include "model/SEBuilding.h"

#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/Cp936.h"

int SEBuilding::CompareSpaceCode(const SESpace* a, const SESpace* b) { return Cp936Compare(a->GetCode(), b->GetCode()); }

void SEBuilding::SortSpaceByCode() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].GetSpaces().QuickSort(
        [](const SESpace* a, const SESpace* b) { return CompareSpaceCode(a, b) > 0 ? 1 : 0; });
  // Key answers listing spaces in storey order may depend on the order.
  DropCachedList();
}
