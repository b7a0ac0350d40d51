// CDewChkRpt.cpp - the dew-point results of the building's constructions by group.
#include "rules/items/CDewChkRpt.h"

#include "draftkernel/Ftoa.h"

#include "rules/items/CRDewChkItem.h"
#include "rules/items/DewPointCalc.h"
#include "rules/items/GetStructDatByKey.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr const char* kDefaultChkType = "外墙,梁柱,屋顶";
// Margins (K) closer than this are the same margin: the texts they come from carry two decimals.
constexpr double kMarginTie = 1e-5;

// The dew-point results of one construction of the library.
void Fill(CDewChkStructData& e, TMatStruct& st, const std::string params[5]) {
  const std::string& p = params[0];
  const std::string& te = params[1];
  const std::string& ti = params[2];
  const std::string& fa = params[4];
  const bool noRe = CVesStdSetting::g_stdSet.IsDewCheckNoRe();
  const double k = st.GetUValue(noRe ? 1 : 0);
  // A K of 0 or below (or none) has no resistance: the text stays empty and the check gives no
  // verdict rather than an infinite one.
  const bool usable = std::isfinite(k) && k > 0.0;
  const double ro = usable ? 1.0 / k : 0.0;
  const std::string roText = usable ? ftoa(ro, 3) : std::string();
  std::string td, tSurIn, conclusion;
  DewCheckMainDlgCalc(p, te, ti, fa, roText, td, tSurIn, conclusion);
  e.Set(td, tSurIn, conclusion);
  double rIn = 0.0, rOut = 0.0;
  st.CalcAirR(rIn, rOut);
  const double surfaces = rIn + st.GetExR() + (noRe ? 0.0 : rOut);
  e.m_sRZX = StrFormat("热阻Ro=%.2f+∑R", surfaces);
  e.m_sRZ = usable ? ftoa(ro, 2) : std::string();
}

} // namespace

CDewChkGrpItm& CDewChkGrp::operator[](const std::string& name) {
  for (CDewChkGrpItm& g : m_groups)
    if (g.m_sName == name)
      return g;
  m_groups.emplace_back(name);
  return m_groups.back();
}

void CDewChkRpt::OrderByMargin(std::vector<CDewChkStructData>& items) {
  const size_t n = items.size();
  if (n < 2)
    return;
  auto d = [&](size_t k) { return items[k].GetTLSubTSurIn(); };
  for (size_t i = 1; i < n; ++i) {
    if (std::fabs(d(0) - d(i)) < kMarginTie) {
      // A tie with the least favourable entry moves forward, before the first larger margin.
      for (size_t k = 1; i >= 2 && k < i; ++k)
        if (d(k) > d(i) + kMarginTie) {
          std::swap(items[k], items[i]);
          break;
        }
    } else if (d(i) < d(0)) {
      std::swap(items[0], items[i]);
    }
  }
}

void CDewChkRpt::KeepLeastFavourable(std::vector<CDewChkStructData>& items, bool keepExFloor) {
  if (items.size() < 2)
    return;
  const double d0 = items[0].GetTLSubTSurIn();
  size_t k = 1;
  while (k < items.size() && !(std::fabs(items[k].GetTLSubTSurIn() - d0) > kMarginTie))
    ++k;
  std::vector<CDewChkStructData> kept(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(k));
  for (size_t i = k; i < items.size(); ++i)
    if (keepExFloor && items[i].m_sGroupKey == "挑空楼板")
      kept.push_back(items[i]);
  items = std::move(kept);
}

void CDewChkRpt::ArrangeGroup(std::vector<CDewChkStructData>& items, bool all, bool keepExFloor) {
  // Entries without a verdict have no margin: kept out of the ordering (an empty surface text would
  // read as 0 °C and push the real least favourable constructions out) and listed after the rest.
  std::vector<CDewChkStructData> undecided;
  std::vector<CDewChkStructData> decided;
  for (CDewChkStructData& e : items)
    (e.HasVerdict() ? decided : undecided).push_back(std::move(e));
  OrderByMargin(decided);
  if (!all)
    KeepLeastFavourable(decided, keepExFloor);
  items = std::move(decided);
  for (CDewChkStructData& e : undecided)
    items.push_back(std::move(e));
}

void CDewChkRpt::GetData(SEBuilding* building) {
  RemoveAll();
  // 1. Grouping: the constructions of each type, each weighted item's construction once.
  std::string types = m_pItem ? m_pItem->GetChkType() : std::string(kDefaultChkType);
  std::set<int> seen;
  for (const std::string& type : Split(types, ",")) {
    SCalMeanValue items;
    DStack<TMatStruct> used;
    if (!GetStructDatByKey(building, type.c_str(), items, used, Vesk::kOrientUndetermined))
      continue;
    CDewChkGrpItm& group = (*this)[type == "屋顶" ? "屋顶" : "外墙梁柱"];
    if (items.Length() == 0) {
      for (int i = 0; i < used.Length(); ++i)
        group.m_items.emplace_back(static_cast<int>(used[i]->GetId()), type);
      continue;
    }
    for (int i = 0; i < items.Length(); ++i) {
      const int id = items[i]->m_iStructId;
      if (seen.insert(id).second)
        group.m_items.emplace_back(id, type);
    }
  }
  // 2. Filling.
  std::string params[5];
  GetJLJCPara(params[0], params[1], params[2], params[3], params[4]);
  TWorkSet* ws = GetCurWorkSetPtr();
  for (CDewChkGrpItm& g : m_groups)
    for (CDewChkStructData& e : g.m_items)
      if (TMatStruct* st = ws ? ws->m_structLib.GetStruct(e.m_iStructId, nullptr) : nullptr)
        Fill(e, *st, params);
  // 3. and 4. Ordering and thinning.
  const bool all = m_pItem && m_pItem->IsExpAllStruct() != 0;
  const bool exFloor = m_pItem && m_pItem->IsExpExFloorStruct() != 0;
  for (CDewChkGrpItm& g : m_groups)
    ArrangeGroup(g.m_items, all, exFloor);
}
