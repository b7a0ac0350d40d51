// SCalMeanValue.cpp - weighted means over the items, totals, condensing, ordering and thinning.
#include "model/SCalMeanValue.h"

#include "model/SEEnclosure.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "library/CompareFloat.h"
#include "settings/TWorkSet.h"
#include "library/ThermalTol.h"

namespace {

// The storey number of an element item's left-hand space; false when the item has no element or
// the element no such space on a storey.
bool LeftSpaceStorey(const SCalItem& item, int& number) {
  const SESpace* space = item.m_pElement ? item.m_pElement->GetLeftSpace() : nullptr;
  if (!space || !space->GetStorey())
    return false;
  number = space->GetStorey()->GetStoreyIndex();
  return true;
}

// Same window data at 3 decimals and byte-equal texts; true when either item is not a window item.
bool SameWindowData(const SCalItem& a, const SCalItem& b) {
  const auto* wa = dynamic_cast<const SCalWinSC*>(&a);
  const auto* wb = dynamic_cast<const SCalWinSC*>(&b);
  if (!wa || !wb)
    return true;
  return wa->m_sLabel == wb->m_sLabel && wa->m_sShadeDesc == wb->m_sShadeDesc &&
         CompareFloat(wa->m_dSCw, wb->m_dSCw, 3) == 0 && CompareFloat(wa->m_dScExtSum, wb->m_dScExtSum, 3) == 0 &&
         CompareFloat(wa->m_dScExtWin, wb->m_dScExtWin, 3) == 0;
}

} // namespace

int SCalMeanValue::GetMultiplier(const SCalItem& item) const {
  return m_bCount && item.m_pStorey && !item.IsCount1() ? item.m_pStorey->GetStoreyCount() : 1;
}

double SCalMeanValue::CalMeanValue(SCalItem::TValueType type, double& totalWeight) const {
  double sum = 0.0, weight = 0.0;
  for (const DListNode<SCalItem>* n = m_head; n; n = n->next) {
    if (!n->data)
      continue;
    const double w = GetMultiplier(*n->data) * n->data->m_dWeight;
    sum += n->data->GetValue(type) * w;
    weight += w;
  }
  totalWeight = weight;
  return weight >= kTolWeight ? sum / weight : 0.0;
}

double SCalMeanValue::CalMeanValue(SCalItem::TValueType type) const {
  double weight = 0.0;
  return CalMeanValue(type, weight);
}

double SCalMeanValue::CalTotalWeight() const {
  double weight = 0.0;
  for (const DListNode<SCalItem>* n = m_head; n; n = n->next)
    if (n->data)
      weight += GetMultiplier(*n->data) * n->data->m_dWeight;
  return weight;
}

double SCalMeanValue::GetLinearThermalHeat() const {
  double heat = 0.0;
  for (const DListNode<SCalItem>* n = m_head; n; n = n->next)
    if (n->data)
      heat += n->data->GetLinearThermalHeat();
  return heat;
}

double SCalMeanValue::CalMeanValueWithLinearThermalHeat() const {
  double weight = 0.0;
  const double k = CalMeanValue(weight);
  return weight <= kTolWeight ? k : k + GetLinearThermalHeat() / weight;
}

bool SCalMeanValue::HasExR_Insulate_HaiNan() const {
  for (const DListNode<SCalItem>* n = m_head; n; n = n->next)
    if (n->data && n->data->HasExR_Insulate_HaiNan())
      return true;
  return false;
}

void SCalMeanValue::SortByWeight() {
  QuickSort([](const SCalItem* a, const SCalItem* b) { return b->m_dWeight - a->m_dWeight > kTolWeight ? 1 : 0; });
}

void SCalMeanValue::SumList(bool byStorey, bool byType, bool byValue) {
  DList<SCalItem> moved(1);
  moved << *this;
  for (int i = 0; i < moved.Length(); ++i) {
    SCalItem* a = moved[i];
    if (!a)
      continue;
    const int m = GetMultiplier(*a);
    SCalItem* same = nullptr;
    for (DListNode<SCalItem>* n = m_head; n && !same; n = n->next) {
      SCalItem* b = n->data;
      if (!b || !b->IsSameStructWith(*a))
        continue;
      if (byValue && (CompareFloat(a->m_dValue2, b->m_dValue2, 3) != 0 || !SameWindowData(*a, *b)))
        continue;
      if (byType && !b->TypeIsSameAs(*a))
        continue;
      if (byStorey && b->m_pStorey != a->m_pStorey)
        continue;
      same = b;
    }
    if (same) {
      same->m_dWeight += m * a->m_dWeight;
      same->m_orients.AddOrients(a->m_orients);
      same->m_linearThermals << a->m_linearThermals;
    } else {
      SCalItem* kept = a->Clone();
      kept->m_dWeight *= m;
      Append(kept);
    }
  }
  m_bCount = false;
}

int SCalMeanValue::RemoveItemByStorey(int n) {
  for (int i = Length() - 1; i >= 0; --i) {
    const SCalItem* item = (*this)[i];
    if (!item || item->m_iType != SCalItem::kElement || !item->m_pElement)
      continue;
    int number = 0;
    if (!LeftSpaceStorey(*item, number) || number > n)
      Remove(i);
  }
  return Length();
}

int SCalMeanValue::RemoveItemByStoreyLessEqual(int n) {
  for (int i = Length() - 1; i >= 0; --i) {
    const SCalItem* item = (*this)[i];
    if (!item || item->m_iType != SCalItem::kElement || !item->m_pElement)
      continue;
    int number = 0;
    if (LeftSpaceStorey(*item, number) && number <= n)
      Remove(i);
  }
  return Length();
}

void SCalMeanValue::LeaveItemsByStructKey(const char* groupKey, TWorkSet* ws) {
  for (int i = Length() - 1; i >= 0; --i) {
    const SCalItem* item = (*this)[i];
    if (item && !(ws && ws->m_structLib.GetStruct(item->m_iStructId, groupKey)))
      Remove(i);
  }
}

int SCalMeanValue::RemoveSameSideSpcItems() {
  for (int i = Length() - 1; i >= 0; --i) {
    const SCalItem* item = (*this)[i];
    const SEEnclosure* e = item ? item->GetEnclosure() : nullptr;
    const SESpace* left = e ? e->GetLeftSpace() : nullptr;
    if (!left) {
      Remove(i);
      continue;
    }
    const SESpace* right = e->GetRightSpace();
    const std::string& a = left->GetSysLabel();
    const std::string b = right ? right->GetSysLabel() : std::string();
    if (!a.empty() && a == b)
      Remove(i);
  }
  return Length();
}

SEBuilding* SCalMeanValue::FirstBuilding() const {
  const SCalItem* first = Head();
  return first ? first->GetBuilding() : nullptr;
}
