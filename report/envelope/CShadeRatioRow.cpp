// CShadeRatioRow.cpp - the rows of the shading-ratio table.
#include "envelope/CShadeRatioRow.h"

#include "library/CompareFloat.h"
#include "model/SCalItem.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

// Gathers like windows into the rows of the shading-ratio table. Add turns one calculation item
// into a row carrying its storey's repeat count, and AddRow merges that row into the first one
// IsSameGroup accepts or appends it. The totals rest on the merged counts.
bool CShadeRatioRow::IsSameGroup(const CShadeRatioRow& other) const {
  return m_sLabel == other.m_sLabel && CompareFloat(m_dArea, other.m_dArea, 2) == 0 &&
         m_sShadeLabel == other.m_sShadeLabel && CompareFloat(m_dRatio, other.m_dRatio, 2) == 0;
}

void CShadeRatioRowList::Add(const SCalItem& item) {
  auto row = std::make_unique<CShadeRatioRow>();
  row->m_dArea = item.m_dWeight;
  row->m_nCount = 1;
  if (item.m_pStorey) {
    row->m_storeys.AddFloorCode(item.m_pStorey->GetStoreyIndex());
    row->m_nCount = item.m_pStorey->GetStoreyCount();
  }
  if (const auto* win = dynamic_cast<const SCalWinSC*>(&item)) {
    if (const auto* window = dynamic_cast<const SEWindow*>(item.m_pElement)) {
      row->m_sLabel = win->m_sLabel;
      row->m_sShadeLabel = win->m_sShadeDesc;
      row->m_dRatio = window->CalShadeRadRatio();
    }
  }
  AddRow(std::move(row));
}

void CShadeRatioRowList::AddRow(std::unique_ptr<CShadeRatioRow> row) {
  for (const auto& kept : m_rows)
    if (kept->IsSameGroup(*row)) {
      // Only storeys and count are taken over; label, area and ratio stay those of the row that
      // came first.
      const DList<int>& codes = row->m_storeys.GetCodes();
      for (int i = 0; i < codes.Length(); ++i)
        kept->m_storeys.AddFloorCode(codes[i]);
      kept->m_storeys.SortInc();
      kept->m_nCount += row->m_nCount;
      return;
    }
  m_rows.push_back(std::move(row));
}

int CShadeRatioRowList::TotalCount() const {
  int n = 0;
  for (const auto& r : m_rows)
    n += r->m_nCount;
  return n;
}

double CShadeRatioRowList::TotalArea() const {
  double a = 0.0;
  // m_dArea is one window's area, so merging must not add areas: 2.25 m² with a count of 4 gives 9
  // m².
  for (const auto& r : m_rows)
    a += r->m_nCount * r->m_dArea;
  return a;
}
