// CShadeSheetFillers.cpp - rows of windows per orientation in the shading coefficient tables.
#include "forms/CShadeSheetFillers.h"

#include "forms/CDwgSheetTable.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"

#include <cmath>

namespace {

int LayoutOf(const std::string& layer) {
  if (layer == "遮阳系数计算表")
    return 1;
  static const char* const kNumbered[] = {"2", "4", "5", "6", "8"};
  for (const char* n : kNumbered)
    if (layer == std::string("遮阳系数计算表") + n)
      return n[0] - '0';
  return 0;
}

bool NotOne(double v) { return std::fabs(v - 1.0) > 0.001; }

} // namespace

CShadeSheetFiller::CShadeSheetFiller(CRptEnergyData* owner, const std::string& layer)
    : CAuditSheetFiller(owner), m_nLayout(LayoutOf(layer)) {}

bool CShadeSheetFiller::HasLayout(const std::string& layer) { return LayoutOf(layer) != 0; }

void CShadeSheetFiller::Fill(CDwgSheetTable& t) {
  const int n = m_groups.RowCount();
  if (n == 0 || m_nLayout == 0)
    return;
  const int L = m_nLayout;
  const bool wide = L == 4 || L == 6 || L == 8;
  const int firstRow = L == 4 ? 5 : (L == 6 || L == 8) ? 4 : 3;
  t.SetRowCount(n + firstRow - 1, firstRow, 2);
  int r = firstRow;
  for (const auto& g : m_groups.m_groups) {
    const int first = r;
    t.SetCellText(first, 1, g->OrientName(), false);
    if (wide) {
      t.SetCellDouble(first, 7, g->m_dArea, 1);
      t.SetCellDouble(first, 17, g->m_dMeanSD, 3);
      t.SetCellDouble(first, 18, g->m_dMeanSC, 3);
    } else if (L != 2) {
      t.SetCellDouble(first, 12, g->m_dMeanSC, 3);
    }
    for (const auto& item : g->m_items) {
      const CShadeWinItem& it = *item;
      const double hvo = it.m_dH * it.m_dV * it.m_dO;
      const double total = it.m_nCount * it.m_dArea;
      t.SetCellText(r, 2, it.m_sLabel, false);
      t.SetCellDouble(r, 3, it.m_dArea, 2);
      if (wide) {
        t.SetCellDouble(r, 4, it.m_dOpenArea, 2);
        t.SetCellInt(r, 5, it.m_nCount);
        t.SetCellDouble(r, 6, total, 2);
        t.SetCellDouble(r, 8, it.m_dSCz, 3);
        const int hvCol = L == 4 ? 13 : 12;
        if (L == 4) {
          if (it.HasHorzShading()) {
            t.SetCellDouble(r, 9, it.m_dHorz[0], 2);
            t.SetCellDouble(r, 10, it.m_dHorz[1], 2);
          }
          if (it.HasVertShading()) {
            t.SetCellDouble(r, 11, it.m_dVert[0], 2);
            t.SetCellDouble(r, 12, it.m_dVert[1], 2);
          }
        } else {
          const double depths[] = {it.m_dHorz[0], it.m_dVert[0], it.m_dBoard};
          for (int c = 0; c < 3; ++c)
            if (std::fabs(depths[c]) > 0.001)
              t.SetCellDouble(r, 9 + c, depths[c], 2);
        }
        const double coefs[] = {it.m_dH, it.m_dV, it.m_dO};
        for (int c = 0; c < 3; ++c)
          if (NotOne(coefs[c]))
            t.SetCellDouble(r, hvCol + c, coefs[c], 3);
        t.SetCellDouble(r, hvCol + 3, hvo, 3);
      } else {
        t.SetCellInt(r, 4, it.m_nCount);
        t.SetCellDouble(r, 5, it.m_dSCz, 3);
        t.SetCellDouble(r, 6, it.m_dH, 3);
        if (L == 5) {
          t.SetCellDouble(r, 7, it.m_dV, 3);
          t.SetCellDouble(r, 8, it.m_dO, 3);
          t.SetCellDouble(r, 9, hvo, 3);
          t.SetCellDouble(r, 10, it.m_dSC, 3);
          t.SetCellDouble(r, 11, total, 2);
        } else {
          t.SetCellDouble(r, 7, it.m_dV * it.m_dO, 3);
          t.SetCellDouble(r, 8, hvo, 3);
          if (L == 1) {
            t.SetCellDouble(r, 9, it.m_dOpenArea, 2);
            t.SetCellDouble(r, 10, it.m_dSC, 3);
            t.SetCellDouble(r, 11, total, 2);
          } else {
            t.SetCellDouble(r, 9, it.m_dSC, 3);
            t.SetCellDouble(r, 10, total, 2);
          }
        }
      }
      ++r;
    }
    const int last = r - 1;
    if (last > first) {
      if (wide) {
        for (int col : {1, 7, 18, 17})
          t.MergeCells(first, col, last, col);
      } else {
        t.MergeCells(first, 1, last, 1);
        if (L != 2)
          t.MergeCells(first, 12, last, 12);
      }
    }
    t.EndTable();
  }
  const int lastRow = r - 1;
  const int overallCol = wide ? 19 : L == 2 ? 0 : 13;
  if (overallCol) {
    const bool write = L != 8 || GetCurEnvSetting().GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL;
    if (write)
      t.SetCellDouble(firstRow, overallCol, m_groups.OverallValue(), 3);
    if (lastRow > firstRow)
      t.MergeCells(firstRow, overallCol, lastRow, overallCol);
  }
}
