// CShadeSheetFillers.cpp - rows of windows per orientation in the shading coefficient tables.
#include "forms/CShadeSheetFillers.h"

#include "forms/CDwgSheetTable.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "model/SOrients.h"
#include "records/SEExtShading.h"
#include "rules/items/CWinScStat.h"
#include "settings/CCurEnvSetting.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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

// Every exterior window of the building with an external shading device, in model order.
void ForEachShadedWindow(SEBuilding& b, const std::function<void(SEWindow&, const SEExtShading&)>& visit) {
  XList<SEStorey>& storeys = b.GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    XList<SEWall>& walls = storeys[s].GetWalls();
    for (int w = 0; w < walls.Length(); ++w) {
      XList<SEOpening>& ops = walls[w].GetOpenings();
      for (int o = 0; o < ops.Length(); ++o) {
        auto* win = dynamic_cast<SEWindow*>(&ops[o]);
        if (!win || win->GetEnclosureType2() != SEEnclosure::kExtWindow)
          continue;
        if (const SEExtShading* dev = win->GetShading())
          visit(*win, *dev);
      }
    }
  }
}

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

void CShadeDeviceSheetFiller::Fill(CDwgSheetTable& table) {
  if (m_bByRoom)
    FillRooms(table);
  else
    FillDevices(table);
}

void CShadeDeviceSheetFiller::FillDevices(CDwgSheetTable& t) {
  SEBuilding* b = Building();
  if (!b)
    return;
  CWinScStat stat;
  // Device name to its windows' orientations, both in order of first appearance.
  std::vector<std::pair<std::string, std::vector<int>>> orients;
  ForEachShadedWindow(*b, [&](SEWindow& win, const SEExtShading& dev) {
    const int o = win.CalOrientType1();
    auto it = orients.begin();
    while (it != orients.end() && it->first != dev.Name)
      ++it;
    if (it == orients.end())
      it = orients.insert(orients.end(), {dev.Name, {}});
    bool known = false;
    for (int have : it->second)
      known = known || have == o;
    if (!known)
      it->second.push_back(o);
    switch (dev.GetShadingType()) {
    case SEExtShading::kSlab: stat.m_slabShads.NewAppend(dev.Slab, dev.Name, dev.Acti); break;
    case SEExtShading::kShutter: stat.m_shutShads.NewAppend(dev.Shutter, dev.Name); break;
    case SEExtShading::kUserInput: stat.m_inputShads.NewAppend(dev.UserInput, dev.Name); break;
    default: break;
    }
  });
  std::vector<std::string> names;
  for (int i = 0; i < stat.m_slabShads.Length(); ++i)
    names.push_back(stat.m_slabShads[i].m_sName);
  for (int i = 0; i < stat.m_shutShads.Length(); ++i)
    names.push_back(stat.m_shutShads[i].m_sName);
  for (int i = 0; i < stat.m_inputShads.Length(); ++i)
    names.push_back(stat.m_inputShads[i].m_sName);
  const int n = static_cast<int>(names.size());
  if (n == 0)
    return;
  t.SetRowCount(n + 1, 2, 2);
  t.SetCellText(2, 1, "外遮阳", false);
  int r = 2;
  for (const std::string& name : names) {
    t.SetCellText(r, 2, name, false);
    std::string text;
    for (const auto& [device, codes] : orients) {
      if (device != name)
        continue;
      for (int code : codes) {
        const char* oname = SOrients::GetOrientStr(code);
        text += (text.empty() ? "" : "、") + std::string(oname ? oname : "");
      }
      break;
    }
    t.SetCellText(r, 4, text, false);
    ++r;
  }
  if (n > 1)
    t.MergeCells(2, 1, n + 1, 1);
  t.EndTable();
}

void CShadeDeviceSheetFiller::FillRooms(CDwgSheetTable& t) {
  SEBuilding* b = Building();
  if (!b)
    return;
  struct SGroup {
    std::string device, code;
    double sc = 1.0;
  };
  std::vector<SGroup> groups;
  ForEachShadedWindow(*b, [&](SEWindow& win, const SEExtShading& dev) {
    const int o = win.CalOrientType1();
    if (o != Vesk::kEast && o != Vesk::kWest)
      return;
    const SESpace* room = win.GetLeftSpace();
    if (!room)
      room = win.GetRightSpace();
    if (!room)
      return;
    for (const SGroup& g : groups)
      if (g.device == dev.Name)
        return;
    groups.push_back({dev.Name, room->GetCode(), win.CalShadeCoef(0)});
  });
  const int g = static_cast<int>(groups.size());
  if (g == 0)
    return;
  t.SetRowCount(g + 1, 2, 2);
  for (int k = 1; k <= g; ++k) {
    const SGroup& grp = groups[static_cast<size_t>(k - 1)];
    t.SetCellText(k + 1, 1, grp.code, false);
    t.SetCellDouble(k + 1, 2, grp.sc, 2);
    t.SetCellText(k + 1, 3, grp.device, false);
  }
  t.EndTable();
}
