// CWinSheetFillers.cpp - rows of windows, skylights, glass and openings in the drawing tables.
#include "forms/CWinSheetFillers.h"

#include "forms/CDwgSheetTable.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEOpening.h"
#include "model/Skylights.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {

constexpr auto kAllFacades = static_cast<Vesk::OrientType>(-1);

// The building's window items of the facades (or of the roof), equal constructions merged.
void CollectWindows(SEBuilding& b, SCalMeanValue& acc, Vesk::OrientType o) {
  b.GetWinKSC(acc, 1, o, 0);
  acc.SumList(false, false, false);
}

const CWinStructTrans* Composition(TWorkSet* ws, TMatStruct& st) {
  return ws ? ws->GetWinStructTrans(st.GetId()) : nullptr;
}

// A window construction's U to 3 decimals; one the library gives no U (a product whose figure
// comes from its test report, not yet entered) reads "－" rather than a zero.
void SetU(CDwgSheetTable& table, int row, int col, double u) {
  if (u < 1e-5)
    table.SetCellText(row, col, "－", false);
  else
    table.SetCellDouble(row, col, u, 3);
}

bool Equal(double a, double b, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::llround(a * f) == std::llround(b * f);
}

} // namespace

void CWinSheetFiller::Fill(CDwgSheetTable& table) {
  SEBuilding* b = Building();
  if (!b)
    return;
  SCalMeanValue acc;
  CollectWindows(*b, acc, kAllFacades);
  const int n = acc.Length();
  if (n == 0)
    return;
  table.SetRowCount(n + 1, 2, 1);
  TWorkSet* ws = WorkSet();
  const int cols = table.GetColCount();
  std::string runName;
  int runStart = 0;
  for (int k = 1; k <= n; ++k) {
    const SCalItem& item = *acc[k - 1];
    const int r = k + 1;
    TMatStruct* st = item.GetStruct();
    if (!st)
      continue;
    const CWinStructTrans* comp = Composition(ws, *st);
    const double trans = comp ? comp->m_dTrans : 1.0;
    const double u = st->GetUValue(0);
    const double sc = st->GetSC();
    switch (m_layout) {
    case kLayout1:
    case kLayout2:
      table.SetCellText(r, 1, st->GetName(), false);
      SetU(table, r, 2, u);
      table.SetCellDouble(r, 3, sc, 3);
      if (m_layout == kLayout1 && cols > 3)
        table.SetCellDouble(r, 4, trans, 3);
      if (m_layout == kLayout2 && cols > 4)
        table.SetCellDouble(r, 5, trans, 3);
      break;
    case kLayout4:
      table.SetCellText(r, 1, st->GetName(), false);
      table.SetCellDouble(r, 2, trans, 3);
      table.SetCellDouble(r, 4, sc, 3);
      SetU(table, r, 5, u);
      table.SetCellText(r, 6, item.m_orients.GetOrientsStr(), false);
      table.SetCellDouble(r, 7, item.m_dWeight, 2);
      break;
    case kLayout6:
    case kLayout8: {
      const std::string group = GroupName(*st);
      if (m_layout == kLayout8) {
        table.SetCellText(r, 1, group, false);
      } else if (runStart == 0 || group != runName) {
        // A new run of equal group names: the name on its first row, merged when the run ends.
        if (runStart != 0 && r - 1 > runStart)
          table.MergeCells(runStart, 1, r - 1, 1);
        table.SetCellText(r, 1, group, false);
        runName = group;
        runStart = r;
      }
      if (comp) {
        table.SetCellText(r, 2, comp->m_sFrameMat, false);
        if (m_layout == kLayout6)
          table.SetCellDouble(r, 5, comp->m_dWinSc, 3);
      }
      table.SetCellText(r, 3, st->GetName(), false);
      table.SetCellDouble(r, 4, trans, 3);
      table.SetCellDouble(r, 6, sc, 3);
      SetU(table, r, 7, u);
      table.SetCellText(r, 8, item.m_orients.GetOrientsStr(), false);
      table.SetCellDouble(r, 9, item.m_dWeight, 2);
      break;
    }
    }
  }
  if (m_layout == kLayout6 && runStart != 0 && n + 1 > runStart)
    table.MergeCells(runStart, 1, n + 1, 1);
  table.EndTable();
}

void CSkyWinSheetFiller::Fill(CDwgSheetTable& table) {
  SEBuilding* b = Building();
  if (!b)
    return;
  SCalMeanValue acc;
  CollectSkylights(*b, acc, 1);
  acc.SumList(false, false, false);
  const int n = acc.Length();
  if (n == 0)
    return;
  const double roof = b->CalEnvelopArea(Vesk::kUp);
  table.SetRowCount(n + 1, 2, 1);
  for (int k = 1; k <= n; ++k) {
    const SCalItem& item = *acc[k - 1];
    const int r = k + 1;
    const double area = item.m_dWeight;
    TMatStruct* st = item.GetStruct();
    const int areaCol = m_layout == kLayout4 ? 5 : 4;
    if (st) {
      table.SetCellText(r, 1, st->GetName(), false);
      const double u = st->GetUValue(0);
      const double sc = st->GetSC();
      SetU(table, r, m_layout == kLayout4 ? 4 : 2, u);
      table.SetCellDouble(r, 3, sc, 3);
    }
    table.SetCellDouble(r, areaCol, area, 2);
    if (roof > 1e-6) {
      if (m_layout == kLayout1)
        table.SetCellDouble(r, 5, area / roof, 3);
      else if (m_layout == kLayout4)
        table.SetCellDouble(r, 6, 100.0 * area / roof, 2);
    }
  }
  table.EndTable();
}

void CGlassSheetFiller::Fill(CDwgSheetTable& table) {
  SEBuilding* b = Building();
  if (!b)
    return;
  SCalMeanValue acc;
  CollectWindows(*b, acc, kAllFacades);
  const int n = acc.Length();
  if (n == 0)
    return;
  table.SetRowCount(n + 1, 2, 1);
  TWorkSet* ws = WorkSet();
  for (int k = 1; k <= n; ++k) {
    const SCalItem& item = *acc[k - 1];
    const int r = k + 1;
    TMatStruct* st = item.GetStruct();
    if (!st)
      continue;
    const CWinStructTrans* comp = Composition(ws, *st);
    const std::string glass = comp && !comp->m_sWinMat.empty() ? comp->m_sWinMat : st->GetName();
    table.SetCellText(r, 1, glass, false);
    SetU(table, r, 2, st->GetUValue(0));
    table.SetCellDouble(r, 3, comp ? comp->m_dWinSc : 1.0, 3);
    table.SetCellDouble(r, 4, st->GetSC(), 3);
    table.SetCellDouble(r, 5, comp ? comp->m_dTrans : 1.0, 3);
  }
  table.EndTable();
}

bool SOpeningRow::SameAs(const SOpeningRow& o, bool ignoreSc) const {
  return label == o.label && size == o.size && Equal(area, o.area, 1) && Equal(openArea, o.openArea, 1) &&
         structName == o.structName && Equal(k, o.k, 3) && (ignoreSc || Equal(sc, o.sc, 3));
}

std::vector<SOpeningRow> COpeningSheetFiller::CollectRows() const {
  std::vector<SOpeningRow> rows;
  SEBuilding* b = Building();
  if (!b)
    return rows;
  SCalMeanValue acc;
  switch (m_openings) {
  case kWindows:
  case kCurtainWalls:
    b->GetWinKSC(acc, 1, kAllFacades, 0);
    break;
  case kDoors:
    b->GetEnclosureK(acc, kAllFacades, SEEnclosure::kExtDoor, false);
    b->GetEnclosureK(acc, kAllFacades, SEEnclosure::kBalconyExtDoor, false);
    break;
  case kEntranceDoors:
    b->GetEnclosureK(acc, kAllFacades, SEEnclosure::kEntranceDoor, false);
    break;
  }
  const bool curtain = m_openings == kCurtainWalls;
  for (int i = 0; i < acc.Length(); ++i) {
    const SCalItem& item = *acc[i];
    auto* op = dynamic_cast<SEOpening*>(item.GetEnclosure());
    if (!op)
      continue;
    const int kind = op->GetEnclosureType2();
    if (kind != SEEnclosure::kExtWindow && kind != SEEnclosure::kExtDoor && kind != SEEnclosure::kEntranceDoor &&
        kind != SEEnclosure::kBalconyExtDoor)
      continue;
    if (op->HasFeature(SEEnclosure::kCurtainWall) != curtain)
      continue;
    SOpeningRow row;
    row.label = op->GetLabel();
    row.size = StrFormat("%.0fX%.0f", op->GetWidth() * 1000.0, op->GetHeight() * 1000.0);
    row.area = op->GetBodyArea();
    row.openArea = op->GetOpenArea(true);
    if (TMatStruct* st = item.GetStruct())
      row.structName = st->GetName();
    row.k = item.m_dK;
    row.sc = item.m_dValue2;
    bool listed = false;
    for (const SOpeningRow& r : rows)
      listed = listed || r.SameAs(row, m_bIgnoreSc);
    if (!listed)
      rows.push_back(row);
  }
  return rows;
}

void COpeningSheetFiller::Fill(CDwgSheetTable& table) {
  const std::vector<SOpeningRow> rows = CollectRows();
  if (rows.empty())
    return;
  table.SetRowCount(static_cast<int>(rows.size()), 1, 1);
  int r = 1;
  for (const SOpeningRow& row : rows) {
    if (m_writer == kWriterA) {
      table.SetCellText(r, 1, row.label, false);
      table.SetCellText(r, 2, row.size, false);
      table.SetCellDouble(r, 4, row.area, 1);
      table.SetCellDouble(r, 5, row.openArea, 1);
      table.SetCellText(r, 6, row.structName, false);
      table.SetCellDouble(r, 8, row.k, 3);
      if (m_bWithSc)
        table.SetCellDouble(r, 9, row.sc, 3);
    } else {
      table.SetCellText(r, 1, "外窗", false);
      table.SetCellText(r, 2, row.label, false);
      table.SetCellText(r, 3, row.size, false);
      table.SetCellDouble(r, 4, row.area, 1);
      table.SetCellDouble(r, 5, row.openArea, 1);
      table.SetCellDouble(r, 7, row.k, 3);
      table.SetCellDouble(r, 8, row.sc, 3);
    }
    ++r;
  }
  table.EndTable();
}
