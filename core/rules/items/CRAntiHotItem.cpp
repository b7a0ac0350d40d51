// CRAntiHotItem.cpp - the summer heat-insulation check item and its report lines.
#include "rules/items/CRAntiHotItem.h"

#include "rules/framework/CFilterItem.h"
#include "rules/items/GetStructDatByKey.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/ModelModes.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"
#include "library/TPeriodicThermal.h"
#include "library/TThermalParams.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "base/SaidOnce.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <cmath>
#include <limits>

namespace {

// An orientation's area at or below this is no use of the construction there (m²).
constexpr double kLeastArea = 1e-6;
constexpr int kAllOrients = 6;

bool StartsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// The earliest of the given texts in `text` from `from` on: its position and length; npos when
// none occurs.
std::pair<size_t, size_t> FirstOf(const std::string& text, std::initializer_list<const char*> marks, size_t from = 0) {
  size_t best = std::string::npos, len = 0;
  for (const char* m : marks) {
    const size_t p = text.find(m, from);
    if (p < best) {
      best = p;
      len = std::char_traits<char>::length(m);
    }
  }
  return {best, len};
}

// The attribute keys that carry a construction's K, D and mass per area into a group's filter.
struct FilterKeys {
  const char* k;
  const char* d;
  const char* mass;
  const char* massFallback; // null: none
};

// The group key of a construction: the name of its group directly under the library's root, else
// its usage name.
std::string StructGroupKeyOf(const TMatStruct& st) {
  const TTreeItem* item = &st;
  while (item->GetParent() && item->GetParent()->GetParent())
    item = item->GetParent();
  return item != &st && item->GetParent() ? item->GetName() : st.GetUsageName();
}

} // namespace

CRAntiHotItem::CRAntiHotItem() : m_filters(1), m_lines(1) {}

CRAntiHotItem::~CRAntiHotItem() = default;

bool CRAntiHotItem::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  m_pWallFilter = m_pRoofFilter = m_pOutFloorFilter = nullptr;
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v)
      continue;
    const std::string& name = v->GetName();
    if (EqualsNoCase(name, "FILTER")) {
      if (v->GetKind() == CROperand::kText)
        m_sFilter = v->GetText();
      else
        ok = false;
    } else if (EqualsNoCase(name, "PROTRUDE")) {
      double value = 0.0;
      if (v->EvaluateAs(CRVarableList(), value))
        m_dProtrude = value;
      else
        ok = false;
    } else if (EqualsNoCase(name, "WALL_FILTER")) {
      m_pWallFilter = v;
    } else if (EqualsNoCase(name, "ROOF_FILTER")) {
      m_pRoofFilter = v;
    } else if (EqualsNoCase(name, "OUTFLOOR_FILTER")) {
      m_pOutFloorFilter = v;
    }
  }
  return ok;
}

void CRAntiHotItem::InitFilterLst(const char* text) {
  m_filters.Reset();
  std::string rest = Trim(text ? text : "");
  while (!rest.empty()) {
    const auto [sep, sepLen] = FirstOf(rest, {",", "，"});
    const auto [open, openLen] = FirstOf(rest, {"(", "（"});
    std::string term;
    if (open != std::string::npos && open < sep) {
      const auto [close, closeLen] = FirstOf(rest, {")", "）"});
      if (close == std::string::npos) {
        // A bracket that never closes: the rest of the text is its term, so that the orientations
        // listed after it still count (CFilterItem reads the open list).
        term = rest;
        rest.clear();
      } else {
        if (close > 0)
          term = rest.substr(0, close + closeLen);
        rest = rest.substr(close + closeLen);
      }
    } else if (sep != std::string::npos) {
      term = rest.substr(0, sep);
      rest = rest.substr(sep + sepLen);
    } else {
      term = rest;
      rest.clear();
    }
    if (!Trim(term).empty())
      m_filters.Append(new CFilterItem(term.c_str()));
  }
}

int CRAntiHotItem::Int2OrientStr(int o, std::string& text) {
  static const char* const kTexts[] = {"东", "南", "西", "北", "上", "下"};
  if (o >= 0 && o < kAllOrients)
    text = kTexts[o];
  return o;
}

double CRAntiHotItem::SummerMaxT() const {
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  // A record without summer temperatures has no maximum to compare with: none, never the stand-in.
  if (!env || !env->GetQXCS().HasEncSummerTemps())
    return std::numeric_limits<double>::quiet_NaN();
  return env->GetQXCS().GetEncSummerMaxTemp();
}

const CRVarable* CRAntiHotItem::GroupFilter(const std::string& groupKey) const {
  if (StartsWith(groupKey, "外墙"))
    return m_pWallFilter;
  if (StartsWith(groupKey, "屋顶"))
    return m_pRoofFilter;
  if (StartsWith(groupKey, "挑空楼板"))
    return m_pOutFloorFilter;
  return nullptr;
}

int CRAntiHotItem::NeedCheck(const std::string& groupKey, TMatStruct& st) const {
  const CRVarable* filter = GroupFilter(groupKey);
  if (!filter)
    return 1;
  const FilterKeys keys = StartsWith(groupKey, "外墙")   ? FilterKeys{"外墙K", "外墙D", "外墙密度", "外墙M"}
                          : StartsWith(groupKey, "屋顶") ? FilterKeys{"屋顶K", "屋顶D", "屋顶密度", "屋顶M"}
                                                         : FilterKeys{"挑空楼板K", "挑空楼板D", "挑空楼板M", nullptr};
  CRVarableList vars;
  AppendParameters(vars);
  auto put = [&](const CRItemAttrib* a, double value) {
    if (!a)
      return;
    CRVarable* v = vars.FindVarByDesc(a->m_sKey);
    if (v && v->GetKind() == CROperand::kDouble)
      *v = CROperand(value, v->GetPrecision());
    else if (!v)
      vars.Add(a->m_sBrief, CROperand(value, a->m_nPrec))->SetDesc(a->m_sKey);
  };
  put(FindAttribByKey(keys.k), st.GetUValue(0));
  put(FindAttribByKey(keys.d), st.GetDValue());
  const CRItemAttrib* mass = FindAttribByKey(keys.mass);
  if (!mass && keys.massFallback)
    mass = FindAttribByKey(keys.massFallback);
  put(mass, st.CalcWeightPerArea());
  CROperand result;
  if (!filter->EvaluateAs(vars, result))
    return 0;
  return result.GetKind() == CROperand::kInt && result.GetInt() == 1 ? 1 : 0;
}

void CRAntiHotItem::StatStruct(SEBuilding& building, TMatStruct& st, const std::vector<int>& orients, int needCheck) {
  const std::string groupKey = StructGroupKeyOf(st);
  // Walls beside unheated balconies are no part of an external wall's area here.
  const bool skipBalcWalls = groupKey == "外墙" || groupKey == "阳台隔墙";
  CModelModeGuard skip(g_iSkipBalcWallArea, skipBalcWalls ? 1 : g_iSkipBalcWallArea);

  CAntiHotRptDat line;
  line.m_sStructName = st.GetName();
  line.m_sGroupAlias = CVesStdSetting::g_stdSet.StructGrpKey2Alias(groupKey);
  line.m_dK = st.GetUValue(0);
  line.m_dD = st.GetDValue();
  line.m_dMass = st.CalcWeightPerArea();
  line.m_iNeedCheck = needCheck;

  const bool bayWin = groupKey.find("凸窗") != std::string::npos && CompareFloat(m_dProtrude, 0.0, 2) > 0;
  const double protrude = bayWin ? m_dProtrude : -1.0;
  for (int o : orients) {
    Int2OrientStr(o, line.m_sOrient);
    const double area = building.CalStructArea(static_cast<int>(st.GetId()), o, std::string(), protrude, -1);
    if (!(area > kLeastArea))
      continue;
    bool known = false;
    for (int i = 0; i < m_lines.Length() && !known; ++i) {
      const CAntiHotRptDat& l = m_lines[i];
      known = l.m_sStructName == line.m_sStructName && l.m_sGroupAlias == line.m_sGroupAlias &&
              l.m_sOrient == line.m_sOrient;
    }
    if (known)
      continue;
    line.m_dArea = area;
    line.m_dMaxT = std::numeric_limits<double>::quiet_NaN();
    // The inner surface maximum needs the city's solar radiation and summer temperatures: without
    // them (the stand-in values give no result) the line has no figure and concludes nothing.
    CCurEnvSetting* env = GetCurEnvSettingPtr();
    if (env && !env->GetQXCS().HasSolarRadData())
      SayOnce("\n " + env->GetCity() + "没有太阳辐射数据，隔热验算未知结论");
    else if (env && !env->GetQXCS().HasEncSummerTemps())
      SayOnce("\n " + env->GetCity() + "没有夏季室外最高温度和平均温度，隔热验算未知结论");
    else if (env) {
      const SSummerClimate climate = SSummerClimate::FromRecord(env->GetQXCS(), st.GetRou(true), st.CalMatK_Summer(),
                                                                veskSet.GetGRJS_LimitBeltaInTable());
      line.m_dMaxT = TPeriodicThermal(st).CalcInnerSurfMaxT(static_cast<Vesk::OrientType>(o), climate);
    }
    m_lines.Append(new CAntiHotRptDat(line));
  }
}

bool CRAntiHotItem::EvaluateAttrib(SEBuilding& building) {
  // The Hainan coating's extra resistance is no part of the K of this check.
  const CModelModeGuard haiNan(g_iK_Insulate_HaiNan, 0);
  CReportItem::EvaluateAttrib(building);

  m_sFilter.clear();
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (v && EqualsNoCase(v->GetName(), "FILTER") && v->GetKind() == CROperand::kText)
      m_sFilter = v->GetText();
  }
  m_dSummerMaxT = SummerMaxT();
  InitFilterLst(m_sFilter.c_str());
  m_lines.Reset();

  for (int f = 0; f < m_filters.Length(); ++f) {
    const CFilterItem& filter = m_filters[f];
    const std::string& key = filter.GetName();
    SCalMeanValue items;
    DStack<TMatStruct> used;
    std::vector<int> orients;
    if (static_cast<int>(filter.GetOrients().size()) == kAllOrients) {
      if (!GetStructDatByKey(&building, key.c_str(), items, used, Vesk::kOrientUndetermined))
        continue;
      orients = filter.GetOrients();
    } else {
      for (int o : filter.GetOrients()) {
        SCalMeanValue one;
        DStack<TMatStruct> oneUsed;
        GetStructDatByKey(&building, key.c_str(), one, oneUsed, static_cast<Vesk::OrientType>(o));
        if (one.Length() == 0)
          continue;
        orients.push_back(o);
        items << one;
      }
    }
    items.SumList(false, false, false);
    for (int i = 0; i < items.Length(); ++i) {
      const SCalItem* item = items[i];
      TMatStruct* st = item ? item->GetStruct() : nullptr;
      if (!st)
        continue;
      StatStruct(building, *st, orients, NeedCheck(key, *st));
    }
  }
  return m_lines.Length() > 0;
}

Vesk::CheckStatus CRAntiHotItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckSatisfied;
  auto* head = new CRItemCheck;
  head->m_sTitle = m_sTitle;
  head->m_sRequire = m_validation.m_sDesc;
  head->m_pItem = this;
  rows.Append(head);

  Vesk::CheckStatus overall = Vesk::kCheckSatisfied;
  for (int i = 0; i < m_lines.Length(); ++i) {
    const CAntiHotRptDat& line = m_lines[i];
    auto* row = new CRItemCheck;
    row->m_sTitle = m_sTitle + "\\" + line.m_sOrient + "-" + line.m_sGroupAlias + "-" + line.m_sStructName;
    row->m_pItem = this;
    rows.Append(row);

    CRVarableList vars;
    const CRVarable* maxT = nullptr;
    const CRVarable* limit = nullptr;
    for (int a = 0; a < m_attribs.Length(); ++a) {
      const CRItemAttrib& attrib = m_attribs[a];
      const bool isMax = attrib.m_sKey == "内表面最高温度";
      const bool isLimit = attrib.m_sKey == "内表面最高温度限值";
      if (!isMax && !isLimit)
        continue;
      // A temperature that is not known is no figure: the line concludes nothing.
      const double t = isMax ? line.m_dMaxT : m_dSummerMaxT;
      CRVarable* v = vars.Add(attrib.m_sBrief.empty() ? attrib.m_sKey : attrib.m_sBrief,
                              std::isfinite(t) ? CROperand(t, attrib.m_nPrec) : CROperand());
      v->SetDesc(attrib.m_sKey);
      (isMax ? maxT : limit) = v;
    }
    Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
    if (line.m_iNeedCheck == 1)
      s = TradeOffStatus(*this, m_validation.m_table.Evaluate(vars));
    row->m_status = s;
    row->m_sResult = ItemStatusText(*this, s);
    if (maxT && limit && s != Vesk::kCheckNotNeeded) {
      const auto text = [](double t, int prec) { return std::isfinite(t) ? ftoa(t, prec) : std::string(kMissingFigure); };
      row->m_sValue = "Tmax=" + text(line.m_dMaxT, maxT->GetPrecision());
      row->m_sRequire = "Tmax≤" + text(m_dSummerMaxT, limit->GetPrecision());
    }
    overall = CombineCheckStatus(overall, s);
  }
  head->m_status = overall;
  head->m_sResult = ItemStatusText(*this, overall);
  return overall;
}
