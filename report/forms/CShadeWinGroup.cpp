// CShadeWinGroup.cpp - merging alike windows and the means of a group.
#include "forms/CShadeWinGroup.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"
#include "records/SESlabShading.h"
#include "settings/CVesStdSetting.h"

#include <cmath>

namespace {

bool Eq(double a, double b, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::llround(a * f) == std::llround(b * f);
}

// The kind of the items a dormer makes of its window.
constexpr int kDormerWindowItem = 7;

} // namespace

CShadeWinItem::CShadeWinItem(const SCalItem& item) {
  m_sLabel = item.m_sName;
  m_dArea = item.m_dWeight;
  m_dSCz = item.GetValueSCz();
  m_dSC = item.m_dValue2;
  m_dK = item.m_dK;
  if (const auto* sc = dynamic_cast<const SCalWinSC*>(&item))
    m_sLabel = sc->m_sLabel;
  SEEnclosure* e = item.GetEnclosure();
  // A dormer's window item carries the dormer's storey itself.
  const SEStorey* storey = item.m_iType == SCalItem::kElement && e ? e->GetStorey()
                           : item.m_iType == kDormerWindowItem   ? item.m_pStorey
                                                                 : nullptr;
  if (storey) {
    m_nCount = storey->GetStoreyCount();
    if (const XList<int>* floors = storey->GetFloorIndexLst(); floors && floors->Length() > 0) {
      for (int i = 0; i < floors->Length(); ++i)
        m_storeys.AddFloorCode((*floors)[i]);
    } else {
      m_storeys.AddFloorCode(storey->GetStoreyIndex());
    }
  }
  auto* win = item.m_iType == SCalItem::kElement ? dynamic_cast<SEWindow*>(e) : nullptr;
  if (!win)
    return;
  m_dOpenArea = win->GetOpenArea(false);
  const SEExtShading* dev = win->GetShading();
  if (!dev)
    return;
  m_sDevice = dev->Name;
  const double width = win->GetWidth();
  const double height = win->GetHeight();
  const double azimuth = win->GetAzimuth();
  m_dH = dev->GetHSc(width, height, azimuth);
  m_dV = dev->GetVSc(width, height, azimuth);
  m_dO = dev->GetOSc(width, height, azimuth);
  SESlabShading slab;
  double w = width, h = height;
  if (!dev->Convert2SlabShd(slab, w, h))
    return;
  m_dHorz[0] = slab.Ah;
  m_dHorz[1] = slab.Eh + height;
  m_dVert[0] = slab.Av;
  m_dVert[1] = slab.Ev + width;
  m_dBoard = slab.Dh;
  if (HasBoard()) {
    m_dBoardSize = slab.Ah > 0.0001 ? height : width;
    m_dBoardTrans = 1.0 - dev->CalShadowRatio(width, height, azimuth, 1);
  }
  m_dSlab6 = slab.nStar;
}

bool CShadeWinItem::HasHorzShading() const { return std::fabs(m_dHorz[0]) > 0.001 && std::fabs(m_dHorz[1]) > 0.001; }

bool CShadeWinItem::HasVertShading() const { return std::fabs(m_dVert[0]) > 0.001 && std::fabs(m_dVert[1]) > 0.001; }

bool CShadeWinItem::IsSameAs(const CShadeWinItem& o) const {
  return m_sLabel == o.m_sLabel && m_sDevice == o.m_sDevice && Eq(m_dArea, o.m_dArea, 3) && Eq(m_dSCz, o.m_dSCz, 3) &&
         Eq(m_dH, o.m_dH, 3) && Eq(m_dV, o.m_dV, 3) && Eq(m_dO, o.m_dO, 3) && Eq(m_dSC, o.m_dSC, 3) &&
         Eq(m_dHorz[0], o.m_dHorz[0], 2) && Eq(m_dHorz[1], o.m_dHorz[1], 2) && Eq(m_dVert[0], o.m_dVert[0], 2) &&
         Eq(m_dVert[1], o.m_dVert[1], 2) && Eq(m_dBoard, o.m_dBoard, 2) && Eq(m_dBoardSize, o.m_dBoardSize, 2) &&
         Eq(m_dSlab6, o.m_dSlab6, 2);
}

CShadeWinGroup::CShadeWinGroup(SCalMeanValue& acc, int orientation) : m_nOrient(orientation) {
  for (int i = 0; i < acc.Length(); ++i)
    if (const auto* item = dynamic_cast<const SCalWinSC*>(acc[i]))
      AddItem(*item);
}

void CShadeWinGroup::AddItem(const SCalItem& item) {
  auto added = std::make_unique<CShadeWinItem>(item);
  const double a = added->m_nCount * added->m_dArea;
  const double sc = added->m_dSC, k = added->m_dK, sd = added->m_dH * added->m_dV * added->m_dO;
  bool merged = false;
  for (auto& have : m_items) {
    if (have->IsSameAs(*added)) {
      for (int i = 0; i < added->m_storeys.GetCodes().Length(); ++i)
        have->m_storeys.AddFloorCode(added->m_storeys.GetCodes()[i]);
      have->m_nCount += added->m_nCount;
      merged = true;
      break;
    }
  }
  if (!merged)
    m_items.push_back(std::move(added));
  m_dArea += a;
  m_dSumSC += a * sc;
  m_dSumSD += a * sd;
  m_dSumK += a * k;
  if (m_dArea > 0.0001) {
    m_dMeanSD = m_dSumSD / m_dArea;
    m_dMeanSC = m_dSumSC / m_dArea;
    m_dMeanK = m_dSumK / m_dArea;
  }
}

int CShadeWinGroup::CountShaded() const {
  int n = 0;
  for (const auto& item : m_items)
    n += item->HasShading() ? 1 : 0;
  return n;
}

const char* CShadeWinGroup::OrientName() const {
  static const char* const kNames[] = {"东", "南", "西", "北", "上", "下", "其它"};
  return m_nOrient >= 0 && m_nOrient <= 6 ? kNames[m_nOrient] : "";
}

double CShadeWinGroup::OrientWeight() const {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  switch (m_nOrient) {
  case 0: return std.GetScWeight(CVesStdSetting::W_EAST);
  case 1: return std.GetScWeight(CVesStdSetting::W_SOUTH);
  case 2: return std.GetScWeight(CVesStdSetting::W_WEST);
  case 3: return std.GetScWeight(CVesStdSetting::W_NORTH);
  default: return 1.0;
  }
}

void CShadeWinGroupList::Build(const SEBuilding& building) {
  Reset();
  SCalMeanValue acc;
  building.GetWinKSC(acc, 1, static_cast<Vesk::OrientType>(-1), 0);
  if (acc.Length() > 0)
    m_groups.push_back(std::make_unique<CShadeWinGroup>(acc, -1));
}

void CShadeWinGroupList::BuildByOrientation(const SEBuilding& building) {
  Reset();
  for (int o = 0; o < 4; ++o) {
    SCalMeanValue acc;
    building.GetWinKSC(acc, 1, static_cast<Vesk::OrientType>(o), 0);
    if (acc.Length() > 0)
      m_groups.push_back(std::make_unique<CShadeWinGroup>(acc, o));
  }
}

double CShadeWinGroupList::OverallValue() const {
  const bool scaled = CVesStdSetting::g_stdSet.GetUseScaleArea() != 0;
  double num = 0.0, den = 0.0;
  for (const auto& g : m_groups) {
    const double w = g->OrientWeight();
    num += w * g->m_dMeanSC * g->m_dArea;
    den += g->m_dArea * (scaled ? w : 1.0);
  }
  return den > 0.0001 ? num / den : 1.0;
}

int CShadeWinGroupList::RowCount() const {
  int n = 0;
  for (const auto& g : m_groups)
    n += static_cast<int>(g->m_items.size());
  return n;
}
