// CWinScStat.cpp - the facade tables of the windows, the building's composite coefficients and the
// distinct shading devices.
#include "rules/items/CWinScStat.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "draftkernel/FloorTable.h"
#include "library/ThermalTol.h"
#include "records/SEExtShading.h"
#include "settings/CVesStdSetting.h"

#include <memory>
#include <vector>

namespace {

// Bay-window modes of the window means (g_iBayWinMode).
constexpr int kAllWindows = 0;
constexpr int kNoBayWindows = 1;
constexpr int kOnlyBayWindows = 2;
// Item kind of the window means that gives shading-coefficient entries.
constexpr int kScItems = 1;
// The window mode -1 keeps the global one.
constexpr int kKeepMode = -1;

// The natural storey numbers of every floor-table entry whose list begins with `s` are added to
// `out`; false when no entry begins with it.
template <class Row> bool AddRowStoreys(const XList<Row>& rows, int s, XIntList& out) {
  bool found = false;
  for (int i = 0; i < rows.Length(); ++i) {
    std::vector<int> numbers;
    if (!StrToIntList(rows[i].m_sFloors, numbers) || numbers.empty() || numbers.front() != s)
      continue;
    found = true;
    for (int n : numbers)
      out.Add(n);
  }
  return found;
}

} // namespace

void CWinScStat::StatWinInfo(SEBuilding* building, int flag, int mode) {
  if (!building)
    return;
  CModelModeGuard<> winMode(g_nCalWinMode, mode == kKeepMode ? g_nCalWinMode : mode);
  StatWinKSC(m_eastWins, Vesk::kEast, *building, flag);
  StatWinKSC(m_southWins, Vesk::kSouth, *building, flag);
  StatWinKSC(m_westWins, Vesk::kWest, *building, flag);
  StatWinKSC(m_northWins, Vesk::kNorth, *building, flag);
  StatShadType(*building);
}

double CWinScStat::TotalArea() const {
  return m_eastWins.m_dTotalArea + m_westWins.m_dTotalArea + m_southWins.m_dTotalArea + m_northWins.m_dTotalArea;
}

int CWinScStat::TotalCount() const {
  return m_eastWins.Length() + m_westWins.Length() + m_southWins.Length() + m_northWins.Length();
}

double CWinScStat::CalComplexSc() const {
  return CVesStdSetting::g_stdSet.GetUseScaleArea() != 0 ? CalComplexSc_ScaleArea() : CalComplexSc_NoScaleArea();
}

double CWinScStat::WeightedByOrient(double CRptOpenList::*value, bool scaled) const {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const struct {
    const CRptOpenList& list;
    double weight;
  } facades[] = {
      {m_eastWins, std.GetScWeight(CVesStdSetting::W_EAST)},
      {m_westWins, std.GetScWeight(CVesStdSetting::W_WEST)},
      {m_southWins, std.GetScWeight(CVesStdSetting::W_SOUTH)},
      {m_northWins, std.GetScWeight(CVesStdSetting::W_NORTH)},
  };
  double sum = 0.0;
  double denominator = 0.0;
  for (const auto& f : facades) {
    sum += f.weight * f.list.m_dTotalArea * (f.list.*value);
    denominator += (scaled ? f.weight : 1.0) * f.list.m_dTotalArea;
  }
  return denominator > kTolWeight ? sum / denominator : 0.0;
}

double CWinScStat::CalComplexSc_ScaleArea() const { return WeightedByOrient(&CRptOpenList::m_dComplexSc, true); }
double CWinScStat::CalComplexSc_NoScaleArea() const { return WeightedByOrient(&CRptOpenList::m_dComplexSc, false); }
double CWinScStat::CalComplexSummerSc() const { return WeightedByOrient(&CRptOpenList::m_dComplexScSummer, true); }
double CWinScStat::CalComplexWinterSc() const { return WeightedByOrient(&CRptOpenList::m_dComplexScWinter, true); }

double CWinScStat::CalComplexK() const {
  double sum = 0.0;
  double area = 0.0;
  for (const CRptOpenList* l : {&m_eastWins, &m_westWins, &m_southWins, &m_northWins}) {
    sum += l->m_dTotalArea * l->m_dK;
    area += l->m_dTotalArea;
  }
  return area > kTolWeight ? sum / area : 0.0;
}

void CWinScStat::GetStructIds(XIntList& ids) const {
  m_eastWins.GetStructIds(ids);
  m_westWins.GetStructIds(ids);
  m_southWins.GetStructIds(ids);
  m_northWins.GetStructIds(ids);
}

void CWinScStat::StatShadType(SEBuilding& building) {
  m_slabShads.Reset();
  m_shutShads.Reset();
  m_inputShads.Reset();
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& storey = storeys[i];
    auto walk = [this](XList<SEOpening>& openings) {
      for (int k = 0; k < openings.Length(); ++k) {
        auto* win = dynamic_cast<SEWindow*>(&openings[k]);
        if (!win || win->GetEnclosureType() != SEEnclosure::kExtWindow)
          continue;
        const SEExtShading* dev = win->GetShading();
        if (!dev)
          continue;
        switch (dev->GetShadingType()) {
        case SEExtShading::kSlab: m_slabShads.NewAppend(dev->Slab, dev->Name, dev->Acti); break;
        case SEExtShading::kShutter: m_shutShads.NewAppend(dev->Shutter, dev->Name); break;
        case SEExtShading::kUserInput: m_inputShads.NewAppend(dev->UserInput, dev->Name); break;
        default: break;
        }
      }
    };
    for (int j = 0; j < storey.GetWalls().Length(); ++j)
      walk(storey.GetWalls()[j].GetOpenings());
    for (int j = 0; j < storey.GetFloors().Length(); ++j)
      walk(storey.GetFloors()[j].GetOpenings());
  }
}

void CWinScStat::StatWinKSC(CRptOpenList& list, Vesk::OrientType o, SEBuilding& building, int flag) {
  list.Reset();
  int bayMode = kAllWindows;
  if (flag == 0)
    bayMode = m_bBayWin ? kOnlyBayWindows : CVesStdSetting::g_stdSet.IsBayGlass() ? kNoBayWindows : kAllWindows;
  SCalMeanValue acc;
  {
    CModelModeGuard<> bay(g_iBayWinMode, bayMode);
    building.GetWinKSC(acc, kScItems, o, SEWindow::kWholeYear);
  }
  for (int i = 0; i < acc.Length(); ++i)
    if (const auto* entry = dynamic_cast<const SCalWinSC*>(acc[i]))
      AddWinDat(list, *entry);
  ResetStoreyDesc(list, building);
  CalAreaKSC(list);
  list.QuickSort(&CRptOpen::CompByLbl);
}

void CWinScStat::AddWinDat(CRptOpenList& list, const SCalWinSC& entry) {
  auto row = std::make_unique<CRptOpen>(entry);
  for (int i = 0; i < list.Length(); ++i)
    if (list[i].AddCount(*row))
      return;
  list.Append(row.release());
}

void CWinScStat::CalAreaKSC(CRptOpenList& list) {
  double area = 0.0, scw = 0.0, sc = 0.0, summer = 0.0, winter = 0.0, k = 0.0, extSummer = 0.0;
  for (int i = 0; i < list.Length(); ++i) {
    const CRptOpen& row = list[i];
    const double a = row.TotalArea();
    area += a;
    scw += a * row.m_dSCw;
    sc += a * row.ComplexSc();
    summer += a * row.ComplexScSummer();
    winter += a * row.ComplexScWinter();
    k += a * row.m_dK;
    extSummer += a * row.GetExtSummerSC();
  }
  list.m_dTotalArea = area;
  const bool some = area > kTolWeight;
  auto mean = [&](double sum) { return some ? sum / area : 0.0; };
  list.m_dSCw = mean(scw);
  list.m_dComplexSc = mean(sc);
  list.m_dComplexScSummer = mean(summer);
  list.m_dComplexScWinter = mean(winter);
  list.m_dK = mean(k);
  list.m_dScExtSum = mean(extSummer);
  list.m_dSHGC = CRptOpen::kShgcPerSc * list.m_dComplexSc;
}

void CWinScStat::ResetStoreyDesc(CRptOpenList& list, SEBuilding& building) {
  for (int i = 0; i < list.Length(); ++i)
    list[i].m_sStoreyDesc = GetStoreyDesc(list[i].m_storeys, building);
}

std::string CWinScStat::GetStoreyDesc(const XIntList& storeys, SEBuilding& building) {
  XIntList natural;
  for (int i = 0; i < storeys.Length(); ++i) {
    const int s = storeys[i];
    // Frame mode (storeys framed in this drawing) keeps the second table.
    const bool found = building.IsAllInside() ? AddRowStoreys(building.GetLstNatureFloor2(), s, natural)
                                              : AddRowStoreys(building.GetLstNatureFloor1(), s, natural);
    // A storey that no entry begins with (a model without floor table, or a storey split off a
    // standard storey) still shows its own number rather than vanishing from the text.
    if (!found)
      natural.Add(s);
  }
  return natural.StrDesc();
}
