// CLinTherItems.cpp - linear thermal bridges summed by kind: merging, ordering, look-ups, total.
#include "rules/means/CLinTherItems.h"

#include "base/Cp936.h"
#include "model/SCalMeanValue.h"
#include "model/SELinearThermal.h"
#include "model/SEWall.h"

#include "library/CLinearThermalType.h"
#include "library/ThermalTol.h"

#include <cmath>

namespace {

bool SamePsi(double a, double b) { return std::fabs(a - b) < kTolPsiMerge; }

// Report order of orientations: undecided, south, north, east, west, up, down, other; others last.
int OrientRank(int orient) {
  static const int kOrder[] = {-1, 1, 3, 0, 2, 4, 5, 6};
  for (int i = 0; i < 8; ++i)
    if (kOrder[i] == orient)
      return i;
  return 8;
}

int CompareItems(const CLinTherItem* a, const CLinTherItem* b) {
  if (a->m_type != b->m_type)
    return a->m_type < b->m_type ? -1 : 1;
  const int ra = OrientRank(a->m_orient), rb = OrientRank(b->m_orient);
  if (ra != rb)
    return ra < rb ? -1 : 1;
  if (const int byName = Cp936Compare(a->m_sName, b->m_sName); byName != 0)
    return byName < 0 ? -1 : 1;
  const double ha = a->Heat(), hb = b->Heat();
  if (std::fabs(ha - hb) < kTolPsiMerge)
    return 0;
  return ha < hb ? -1 : 1;
}

} // namespace

CLinTherItem* CLinTherItems::FindSame(int type, int orient, std::string_view name, double psi) const {
  for (const DListNode<CLinTherItem>* n = m_head; n; n = n->next)
    if (n->data && n->data->m_type == type && n->data->m_orient == orient && n->data->m_sName == name &&
        SamePsi(n->data->m_dPsi, psi))
      return n->data;
  return nullptr;
}

void CLinTherItems::AddItem(int type, int orient, std::string_view name, double psi, double length) {
  if (CLinTherItem* same = FindSame(type, orient, name, psi)) {
    same->m_dLength += length;
    return;
  }
  auto* item = new CLinTherItem;
  item->m_type = type;
  item->m_orient = orient;
  item->m_sName = std::string(name);
  item->m_dPsi = psi;
  item->m_dLength = length;
  Append(item);
}

void CLinTherItems::AddItem(const SELinearThermal& bridge) {
  SEWall* wall = bridge.GetWall();
  const int orient = wall ? wall->CalOrientType1() : Vesk::kSouth;
  AddItem(bridge.GetType(), orient, bridge.GetIndexName(), bridge.GetTran(), bridge.GetLength() * bridge.GetCount());
}

void CLinTherItems::Add(const SCalMeanValue& items) {
  for (int i = 0; i < items.Length(); ++i) {
    const SCalItem& item = items[i];
    for (int j = 0; j < item.m_linearThermals.Length(); ++j)
      AddItem(item.m_linearThermals[j]);
  }
  SortItems();
}

void CLinTherItems::Add(const SCalMeanValue& items, bool uniteOri) {
  Add(items);
  if (uniteOri)
    UniteOri();
}

void CLinTherItems::UniteOri() {
  for (int i = Length() - 1; i >= 1; --i) {
    CLinTherItem* item = (*this)[i];
    for (int j = 0; j < i; ++j) {
      CLinTherItem* earlier = (*this)[j];
      if (earlier->m_type == item->m_type && earlier->m_sName == item->m_sName && SamePsi(earlier->m_dPsi, item->m_dPsi)) {
        earlier->m_dLength += item->m_dLength;
        Remove(i);
        break;
      }
    }
  }
}

void CLinTherItems::SortItems() {
  QuickSort([](const CLinTherItem* a, const CLinTherItem* b) { return CompareItems(a, b) > 0 ? 1 : 0; });
}

template <class P> CLinTherItem* CLinTherItems::FindNth(int orient, int n, P typeMatches) const {
  int seen = 0;
  for (const DListNode<CLinTherItem>* node = m_head; node; node = node->next) {
    const CLinTherItem* item = node->data;
    if (!item || !typeMatches(*item) || (orient != -1 && item->m_orient != orient))
      continue;
    if (seen++ == n)
      return node->data;
  }
  return nullptr;
}

CLinTherItem* CLinTherItems::FindItem(int type, int orient, int n) const {
  return FindNth(orient, n, [type](const CLinTherItem& item) { return item.m_type == type; });
}

CLinTherItem* CLinTherItems::FindItemByChsType(std::string_view typeName, int orient, int n) const {
  return FindNth(orient, n, [typeName](const CLinTherItem& item) {
    return CLinearThermalType(item.m_type).GetTypeChsStr() == typeName;
  });
}

double CLinTherItems::TolTran() const {
  double sum = 0.0;
  for (const DListNode<CLinTherItem>* n = m_head; n; n = n->next)
    if (n->data)
      sum += n->data->Heat();
  return sum;
}
