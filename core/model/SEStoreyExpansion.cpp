// SEStoreyExpansion.cpp - whether a block of identical storeys must be split into natural storeys:
// exterior floors or ceilings, or heated and unheated spaces meeting at the block's ends.
#include "model/SEStorey.h"

#include "model/SEFloor.h"
#include "model/SESpace.h"

namespace {

// An enclosure that gives the block's end storeys other surroundings than its middle ones.
bool Counts(SEFloor& f) {
  // Bay window slabs do not count even when exterior, so a bay window alone never forces a block
  // to be split.
  return !f.IsEmpty() && !f.HasFeature(SEEnclosure::kBayWindowPart) && f.IsExterior();
}

bool AnyCounts(DStack<SEFloor>& list) {
  for (int i = 0; i < list.Length(); ++i)
    if (list[i] && Counts(*list[i]))
      return true;
  return false;
}

// Exactly one of the two spaces is air-conditioned.
bool HeatMeetsUnheated(const SESpace& a, const SESpace* b) { return b && a.IsAirControl() != b->IsAirControl(); }

} // namespace

// Both bounds are inclusive. When an index list exists it alone decides, and an empty one gives
// false; m_iIndex is used only without a list. With 3, 5 and 7 listed, the range 4 to 6 gives true
// and 8 to 9 false.
bool SEStorey::HasStoreyBetween(int lowest, int highest) const {
  if (m_pFloorIndexLst) {
    for (int i = 0; i < m_pFloorIndexLst->Length(); ++i) {
      const int n = (*m_pFloorIndexLst)[i];
      if (n >= lowest && n <= highest)
        return true;
    }
    return false;
  }
  return m_iIndex >= lowest && m_iIndex <= highest;
}

// True when either the split-down or the split-up test below would be; a block of fewer than two
// storeys has nothing to split.
bool SEStorey::NeedExpandStoreys() const {
  if (m_iCount < 2)
    return false;
  for (int i = 0; i < m_spaces.Length(); ++i)
    if (AnyCounts(m_spaces[i].GetFloors()) || AnyCounts(m_spaces[i].GetCeilings()))
      return true;
  return false;
}

bool SEStorey::NeedExpandStoreysSplitDown() const {
  if (m_iCount < 2)
    return false;
  for (int i = 0; i < m_spaces.Length(); ++i)
    if (AnyCounts(m_spaces[i].GetFloors()))
      return true;
  return false;
}

bool SEStorey::NeedExpandStoreysSplitUp() const {
  if (m_iCount < 2)
    return false;
  for (int i = 0; i < m_spaces.Length(); ++i)
    if (AnyCounts(m_spaces[i].GetCeilings()))
      return true;
  return false;
}

// Compares each space with the one beneath each of its floors. A floor with no space below does
// not count, and the storey count is not checked here.
bool SEStorey::IsDownHeatUnHeatStorey() const {
  for (int i = 0; i < m_spaces.Length(); ++i) {
    DStack<SEFloor>& floors = m_spaces[i].GetFloors();
    for (int k = 0; k < floors.Length(); ++k)
      if (floors[k] && HeatMeetsUnheated(m_spaces[i], floors[k]->GetDownSpace()))
        return true;
  }
  return false;
}

bool SEStorey::IsUpHeatUnHeatStorey() const {
  for (int i = 0; i < m_spaces.Length(); ++i) {
    DStack<SEFloor>& ceilings = m_spaces[i].GetCeilings();
    for (int k = 0; k < ceilings.Length(); ++k)
      if (ceilings[k] && HeatMeetsUnheated(m_spaces[i], ceilings[k]->GetUpSpace()))
        return true;
  }
  return false;
}

// Appends the numbers of the end storeys to be split off and returns whether any were added;
// existing entries stay. For index 3 and count 5, the lower end gives 3 and the upper end 3 + 5 -
// 1 = 7.
bool SEStorey::ChkHeatUnHeatExpStorey(XList<int>& numbers) const {
  int c = m_iCount;
  if (c < 2)
    return false;
  bool added = false;
  if (IsDownHeatUnHeatStorey()) {
    numbers.Append(new int(m_iIndex));
    // The split-off bottom storey leaves the block. With a count of 2 only one storey remains, so
    // the upper end is no longer tested; had the bottom not matched, it would be.
    --c;
    added = true;
  }
  if (c >= 2 && IsUpHeatUnHeatStorey()) {
    numbers.Append(new int(m_iIndex + m_iCount - 1));
    return true;
  }
  return added;
}
