// CCalcQHeat.cpp - the heating-consumption engine: the settings' variables and coefficients, the
// items' K, area and solar gain, and the balance q_H = q_HT + q_INF - 3.8 (W/m²).
#include "checktools/CCalcQHeat.h"

#include "checktools/CHeatTranSubItem.h"

#include "settings/CQxcsItemEx.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "library/TMatStruct.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/items/CRShapeCoefItem.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CDornHeatPara.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "rules/framework/CReportRule.h"
#include "simulation/ModelBuilders.h"
#include "simulation/SimSetupFuncs.h"

#include "cad/EdCommandLine.h"
#include "ui/MessageBoxService.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

bool CCalcQHeat::s_bCNJN = false;

namespace {

// Internal heat gain of a dwelling, W per m² of building area.
constexpr double kInternalGain = 3.8;
// m³: a stored volume not above this is none.
constexpr double kNoStoredVolume = 1e-6;

// The value as written with `prec` decimals, read back (a value that is no finite number stays).
double Round(double v, int prec) { return ParseFiniteDouble(FormatFixed(v, prec < 0 ? 0 : prec)).value_or(v); }

bool IsBalconyWindow(const CQHeatItem& item) {
  if (item.SubItems.empty())
    return false;
  const int t = item.SubItems.front()->m_iEnclsType;
  return t == 19 || t == 304 || t == 307;
}

} // namespace

double CCalcQHeat::RadiationCoef(int method, double c0, double sc, double balconySC, bool balconyWindow) {
  const double cr = c0 * 0.87 * sc;
  if (method == 1)
    return balconyWindow ? balconySC * 0.87 * cr : cr;
  if (method == 3)
    return balconyWindow ? sc * 0.34 * balconySC : sc * 0.39;
  if (method == 2 && sc > 0.00001)
    return balconyWindow ? 0.53 : 0.61;
  return cr;
}

void CCalcQHeat::GetModCoefsFrom(const IEnTradeOffParams* item) {
  SEnergySimulator::GetModCoefsFrom(item);
  const auto* tradeOff = dynamic_cast<const CRTradeOffItem*>(item);
  double city = 0.0;
  if (!tradeOff || !GetBuilding() || GetBuilding()->CalAttrib("城市编号", city) != 1)
    return;
  if (const CRItemAttrib* a = tradeOff->FindAttribByKey("空气渗透耗热量系数"))
    m_dB = a->m_dValue;
}

void CCalcQHeat::InsertRes(SSimResTypeSet& types) {
  for (SSimRes::Type t : {SSimRes::WD, SSimRes::Qh, SSimRes::Qc, SSimRes::Limit, SSimRes::QEnclosure,
                          SSimRes::QAirInfiltration})
    types.InsertRes(t);
}

double CCalcQHeat::OutsideTemp() { return QHeatOutsideTemp(*this); }

bool CCalcQHeat::IsOn(const std::string& filter) {
  return filter.empty() || std::fabs(m_settings.EvaluateFormula(filter, &m_missing)) > 0.0001;
}

void CCalcQHeat::AddMissing(const std::string& what) {
  if (std::find(m_missing.begin(), m_missing.end(), what) == m_missing.end())
    m_missing.push_back(what);
}

bool CCalcQHeat::SayMissing() const {
  if (m_missing.empty())
    return false;
  adsout << "\n 耗热量计算缺少数据：";
  for (const std::string& what : m_missing)
    adsout << "\n   " << what;
  adsout << "\n 不计算耗热量指标。\n";
  return true;
}

void CCalcQHeat::ResolveVars() {
  SEBuilding* b = GetBuilding();
  CCurEnvSetting* env = GetEnvSetting();
  // A building attribute: its figure, or none when the model does not know the key or answers no
  // number. An answer of 0 (known, none in this building: no window on a facade) is the figure 0.
  auto attrib = [&](const std::string& key, double& value) {
    double v = 0.0;
    const int answer = b ? b->CalAttrib(key, v) : -1;
    if (answer < 0 || !std::isfinite(v))
      return false;
    value = v;
    return true;
  };
  static const std::pair<const char*, const char*> kAttribVars[] = {
      {"M", "天窗屋顶比"},     {"Cm", "窗墙比-平均"},  {"CmE", "窗墙比-东向"},
      {"CmS", "窗墙比-南向"}, {"CmW", "窗墙比-西向"}, {"CmN", "窗墙比-北向"}};
  for (CQHeatVar& v : m_settings.m_vars) {
    double value = v.Value;
    const std::string& n = v.Name;
    double d = 0.0;
    std::string missing;
    const char* attribKey = nullptr;
    for (const auto& [name, key] : kAttribVars)
      if (n == name)
        attribKey = key;
    if (n == "t") {
      value = OutsideTemp();
    } else if (n == "NumFloor") {
      const int storeys = env ? env->GetNumStoreyAboveGround(b) : -1;
      value = storeys;
      if (storeys <= 0)
        missing = "NumFloor(地上层数)：未能得出";
    } else if (n == "hdd" || n == "cdd") {
      const bool hdd = n == "hdd";
      if (env && (hdd ? env->GetQXCS().GetHDD18(d) : env->GetQXCS().GetCDD26(d)))
        value = d;
      else if (!v.ValueGiven)
        missing = hdd ? "hdd(采暖度日数)：当前城市的气象数据中没有" : "cdd(空调度日数)：当前城市的气象数据中没有";
    } else if (n == "S") {
      // The stored coefficient of the building-data command, a figure only with the figures it is
      // stored with.
      value = env ? env->GetBuildingShapeCoe() : 0.0;
      if (const char* why = env ? CRShapeCoefItem::StoredShapeCoefMissing(b) : kNoShapeCoefText)
        missing = std::string("S(体形系数)：") + why;
    } else if (attribKey) {
      value = 0.0;
      if (!attrib(attribKey, value))
        missing = n + "(" + attribKey + ")：建筑模型未能得出";
    } else {
      // The names of the file write the em dash where the attribute keys have a hyphen.
      static const std::string kDash = "—";
      std::string key;
      for (size_t i = 0; i < v.ChsName.size();) {
        if (v.ChsName.compare(i, kDash.size(), kDash) == 0) {
          key += '-';
          i += kDash.size();
        } else {
          key += v.ChsName[i++];
        }
      }
      if (attrib(key, d))
        value = d;
      else if (!v.ValueGiven)
        missing = key.empty() ? n + "：建筑模型与设置文件均未给出数值" : n + "(" + key + ")：建筑模型未能得出";
    }
    v.Value = missing.empty() ? Round(value, v.Prec) : 0.0;
    v.Missing = missing;
  }
  for (CQHeatModCoefGroup& g : m_settings.m_groups)
    for (CQHeatModCoef& c : g.ModCoefs)
      if (!c.Value.empty()) {
        std::vector<std::string> named;
        c.dValue = m_settings.EvaluateFormula(c.Value, &named);
        c.Missing.clear();
        for (const std::string& why : named)
          c.Missing += (c.Missing.empty() ? "" : "；") + why;
      }
}

const CQHeatModCoefGroup* CCalcQHeat::ChooseGroup() {
  CCurEnvSetting* env = GetEnvSetting();
  for (const CQHeatModCoefGroup& g : m_settings.m_groups) {
    if (!IsOn(g.Filter))
      continue;
    const CQHeatCityList& cl = g.CityList;
    auto listed = [&](const std::string& city) {
      for (const std::string& c : cl.Cities)
        if (c == city)
          return true;
      return false;
    };
    if (!cl.Province.empty()) {
      if (!env || env->GetQXCS().m_sProvince != cl.Province)
        continue;
      if (!cl.Cities.empty() && !listed(env->GetQXCS().m_sCity))
        continue;
    } else if (!cl.Cities.empty()) {
      if (!env || !listed(env->GetCity()))
        continue;
    }
    return &g;
  }
  return nullptr;
}

double CCalcQHeat::GroupValue(const std::string& text) {
  if (const CQHeatModCoefGroup* g = ChooseGroup())
    return m_settings.EvaluateFormula(text, *g, &m_missing);
  // Without a group the text is a number of the settings file, read whole: one that is not is named
  // among the missing data, and nothing is computed from it. An empty text is an item without the
  // figure (an item with no "Ity"): 0.
  if (text.empty())
    return 0.0;
  if (const std::optional<double> value = ParseFiniteDouble(text))
    return *value;
  AddMissing(FieldRefusal("修正系数", text, FiniteNumberRefusal(text)));
  return 0.0;
}

bool CCalcQHeat::CalcHeat(double& qh, double& sumEKF, double& qht, double& qinf) {
  qh = sumEKF = qht = qinf = 0.0;
  m_missing.clear();
  const std::string path = m_sSettingsFile.empty() ? FindQHeatSettingsFile() : m_sSettingsFile;
  m_settings.Clear();
  if (!m_settings.Load(path)) {
    adsout << "\n加载文件“" << path << "”失败！";
    if (!m_settings.GetError().empty())
      adsout << "\n" << m_settings.GetError();
    return false;
  }
  // The perimeter ground's K and every sum after it depend on the heating-period temperature: without
  // one nothing is computed, and nothing is printed as if it had been.
  if (OutsideTemp() < kQHeatNoOutsideTemp) {
    adsout << "\n 没有找到合适的采暖期平均外温，请检查当前城市是否在采暖区。\n";
    return false;
  }
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  SCalMeanValue acc;
  for (auto& list : m_settings.m_lists)
    for (auto& item : list->Items) {
      acc.Reset();
      for (const auto& sub : item->SubItems)
        sub->CollectSC(*this, acc);
      acc.SumList(false, false);
      acc.SortByWeight();
      item->SC = acc.CalMeanValueEx();
      item->SCz = acc.CalMeanValueExSCz();
      item->SCw = acc.CalMeanValueExSCw();
      acc.Reset();
      for (const auto& sub : item->SubItems)
        sub->CollectBalconySC(*this, acc);
      acc.SumList(false, false);
      acc.SortByWeight();
      item->BalcSC = acc.CalMeanValueEx();
      item->BalcSCz = acc.CalMeanValueExSCz();
      item->BalcSCw = acc.CalMeanValueExSCw();
      item->BalcArea = acc.CalTotalWeight();
    }
  ResolveVars();

  const double c0 = std.GetDirtShadeCoe();
  const int m = std.GetRadiationModiMethod();
  for (auto& list : m_settings.m_lists) {
    list->bEnabled = IsOn(list->Filter);
    list->SumEKF = list->SumRadHeat = 0.0;
    double kf = 0.0, f = 0.0;
    for (auto& itp : list->Items) {
      CQHeatItem& it = *itp;
      it.bActive = IsOn(it.Filter);
      it.dModCoef = GroupValue(it.ModCoef);
      it.dModCoef2 = GroupValue(it.ModCoef2);
      it.dIty = GroupValue(it.Ity);
      it.dTn = it.Tn.empty() ? 9996.0 : GroupValue(it.Tn);
      it.dTe = it.Te.empty() ? 9996.0 : GroupValue(it.Te);
      CalcQHeatItemKF(*this, it, acc);
      it.StructName.clear();
      for (int k = 0; k < acc.Length() && it.StructName.empty(); ++k)
        if (const SCalItem* ci = acc[k])
          if (const TMatStruct* st = ci->GetStruct())
            it.StructName = st->GetName();
      it.EKF = it.K * it.F * it.dModCoef2 * it.dModCoef;
      it.F_I = it.F;
      if (!it.ModifyFI.empty()) {
        double v = 0.0;
        if (GetBuilding() && GetBuilding()->CalAttrib(it.ModifyFI, v) >= 0 && std::isfinite(v)) {
          it.F_I = v;
        } else {
          it.F_I = 0.0;
          AddMissing(it.Name + "的辐射面积(" + it.ModifyFI + ")：建筑模型未能得出");
        }
      }
      if (m == 3)
        it.SC = it.SCw * it.SCz;
      const double cr = RadiationCoef(m, c0, it.SC, it.BalcSC, IsBalconyWindow(it));
      it.RadCoef = cr;
      it.RadHeat = it.dIty * cr * it.F_I;
      if (!it.bActive)
        it.EKF = 0.0;
      list->SumEKF += it.EKF;
      list->SumRadHeat += it.RadHeat;
      kf += it.K * it.F;
      f += it.F;
    }
    list->TotalF = f;
    list->MeanK = f > 1e-6 ? kf / f : 0.0;
  }
  if (m_settings.m_lists.empty())
    return false;
  // Sums over a figure that is no figure are none either, the limit's sums included.
  if (SayMissing())
    return false;
  const CQHeatItemList& first = *m_settings.m_lists.front();
  m_settings.m_dSumEKF = first.SumEKF;
  m_settings.m_dMeanK = first.MeanK;
  m_settings.m_dTotalF = first.TotalF;
  m_settings.m_dRadHeat =
      std.GetGetHeatMode() == 1 && m_settings.m_lists.size() > 1 ? m_settings.m_lists[1]->SumRadHeat : first.SumRadHeat;
  sumEKF = m_settings.m_dSumEKF;

  adsout << "\n";
  if (m_Results.Has(SSimRes::Limit))
    return true;
  const bool label = veskSet.IsTARN() != 0;
  if (!label)
    PrintItemLog();

  CCurEnvSetting* env = GetEnvSetting();
  const double a0 = env ? env->GetBuildingArea(GetBuilding()) : 0.0;
  const double v0 = env ? env->GetBuildingVolumn() : 0.0;
  const double ti = m_dModCoefs[0];
  const double te = OutsideTemp();
  if (!(a0 >= 0.001)) { // also an area that could not be computed
    adsout << "\n建筑面积为零，无法计算单位面积耗热量。";
    return false;
  }
  // The infiltration is over the stored volume, and under the standard's method 1 over b: a volume
  // the building data could not give, or a b no item gave, would leave it out of q_H.
  if (!(v0 > kNoStoredVolume))
    AddMissing("建筑体积：工程的建筑数据中没有(请先用[数据提取]命令计算并确定保存)");
  if (std.GetQinfCalcMethod() == 1 && !(m_dB > 0.0))
    AddMissing("空气渗透耗热量系数b：权衡判断项未给出");
  if (SayMissing())
    return false;
  double rho = m_dModCoefs[5];
  if (rho < 0.001)
    rho = 353.0163 / (te + 273.15);
  if (std.GetAirRow() > 1e-6)
    rho = std.GetAirRow();

  double qt = 0.0;
  for (const auto& itp : first.Items) {
    const CQHeatItem& it = *itp;
    double ekf = it.EKF;
    if (ekf < 1e-6)
      ekf = it.bActive ? it.K * it.F * it.dModCoef2 * it.dModCoef : 0.0;
    const double tn = it.dTn < 9995.0 ? it.dTn : ti;
    const double tel = it.dTe < 9995.0 ? it.dTe : te;
    qt += ekf * (tn - tel);
  }
  qht = (qt - m_settings.m_dRadHeat) / a0;
  const bool stairHeated = env && env->GetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED);
  const double v = v0 * (stairHeated ? 0.65 : 0.60);
  const double d = std.GetQinfCalcMethod() == 1 ? m_dB : (ti - te) * 0.28 * rho * 0.5;
  qinf = d * v / a0;
  qh = qinf + qht - kInternalGain;
  if (!label) {
    if (s_bCNJN)
      adsout << "整楼围护结构平均传热系数K=" << m_settings.m_dMeanK << "整楼围护结构传热面积之和F="
             << m_settings.m_dTotalF << "\n";
    adsout << "单位建筑面积通过围护结构的耗热量=" << qht << "单位面积空气渗透耗热量=" << qinf;
  } else {
    qht = qinf = 0.0;
  }
  return true;
}

void CCalcQHeat::PrintItemLog() const {
  const bool split = CVesStdSetting::g_stdSet.GetGetHeatMode() == 1;
  auto full = [](const CQHeatItemList& list, bool withRad) {
    for (const auto& itp : list.Items) {
      const CQHeatItem& it = *itp;
      if (!it.bActive || it.EKF <= 1e-6)
        continue;
      adsout << it.Name << ":" << " 修正系数=" << it.dModCoef;
      if (std::fabs(it.dModCoef2 - 1.0) > 0.001)
        adsout << " 修正系数2=" << it.dModCoef2;
      adsout << " 传热系数=" << it.K << " 传热面积=" << it.F << " EKF=" << it.EKF;
      if (withRad && it.RadHeat > 1e-6)
        adsout << "\n                辐射热=" << it.dIty << " 辐射修正系数=" << it.RadCoef << " 辐射热量=" << it.RadHeat;
      adsout << "\n";
    }
  };
  const auto& lists = m_settings.m_lists;
  if (lists.empty())
    return;
  if (!split) {
    full(*lists[0], true);
    return;
  }
  full(*lists[0], false);
  if (lists.size() > 1)
    for (const auto& itp : lists[1]->Items) {
      const CQHeatItem& it = *itp;
      if (!it.bActive || it.RadHeat <= 1e-6)
        continue;
      adsout << it.Name << ":" << " 传热面积=" << it.F << " 辐射热=" << it.dIty << " 辐射修正系数=" << it.RadCoef
             << " 辐射热量=" << it.RadHeat << "\n";
    }
}

bool CCalcQHeat::Evaluate() {
  double qh = 0.0, sumEKF = 0.0, qht = 0.0, qinf = 0.0;
  if (!CalcHeat(qh, sumEKF, qht, qinf))
    return false;
  double z = m_dModCoefs[2];
  if (z < -0.001)
    if (CCurEnvSetting* env = GetEnvSetting())
      z = env->GetQXCS().GetHeatingDay();
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const double eta1 = std.GetOutdoorNetEff(), eta2 = std.GetBoilerEff();
  if (eta1 * eta2 <= 0.001) {
    adsout << "\n室外管网输送效率或锅炉运行效率为零，无法计算耗煤量指标。";
    return false;
  }
  const double qc = z * (qh * 24.0) / (eta2 * (eta1 * 8140.0));
  CCurEnvSetting* env = GetEnvSetting();
  const double a0 = env ? env->GetBuildingArea(GetBuilding()) : 0.0;
  if (m_Results.Has(SSimRes::Qh) || m_Results.Has(SSimRes::Qc) || m_Results.Has(SSimRes::WD)) {
    auto set = [&](SSimRes::Type t, double v) {
      if (m_Results.Has(t))
        SetResult(t, v);
    };
    set(SSimRes::Qh, qh);
    set(SSimRes::Qc, qc);
    set(SSimRes::WD, sumEKF);
    set(SSimRes::QEnclosure, qht);
    set(SSimRes::QAirInfiltration, qinf);
    set(SSimRes::Area, a0);
  }
  if (!m_Results.Has(SSimRes::E_He_Dwelling) && !m_Results.Has(SSimRes::E_Boiker) &&
      !m_Results.Has(SSimRes::E_Circular_WaterPump) && !m_Results.Has(SSimRes::E_HeatPumpUnit))
    return true;
  return EvaluateDwelling(qh, z, a0);
}

bool CCalcQHeat::EvaluateDwelling(double qh, double z, double a0) {
  // The plant of the building's working set: the first boiler's efficiency and the pumps' EHR for
  // boilers, the network's EHR for municipal heat; 1 and 1 otherwise. The plant is only read: the
  // heat-pump units the project keeps beside its boilers stay as entered, since the working set is
  // saved with the project and this calculation does not use them.
  double etaB = 1.0, ehr = 1.0;
  if (const TWorkSet* ws = GetWorkSet()) {
    const CDornHeatPara& plant = ws->m_dornOptions.HeatPara;
    const CDornHeatProvider& source = plant.HeatProvider;
    if (source.HeatTypeVal == CDornHeatProvider::Boilers && source.BoilerList.Length() > 0) {
      etaB = source.BoilerList[0].Efficiency * 0.01;
      ehr = plant.GetDesignBudEHR();
    } else if (source.HeatTypeVal == CDornHeatProvider::MunicipalHeat && source.BoilerList.Length() > 0) {
      ehr = source.Municipal.EER;
    }
  }
  constexpr double kNetEff = 0.92, kHeatToElec = 8.14 * 0.36;
  const double load = qh * 0.024 * z; // kWh/m²
  const double divisor = etaB * kNetEff * kHeatToElec;
  if (!(divisor > 0.001)) {
    adsout << "\n锅炉效率为零，无法计算采暖能耗。";
    return false;
  }
  const double boiler = load / divisor, pump = load * ehr;
  auto set = [&](SSimRes::Type t, double v) {
    if (m_Results.Has(t))
      SetResult(t, v);
  };
  set(SSimRes::E_He_Dwelling, pump + boiler);
  set(SSimRes::E_Boiker, boiler);
  set(SSimRes::E_Circular_WaterPump, pump);
  set(SSimRes::E_C_H, load);
  set(SSimRes::Area, a0);
  CEnergyERes_Dwelling& rec = g_EnergyRes_Dwelling;
  rec.Reset();
  rec.m_dArea = a0;
  rec.m_dHeQ = qh;
  rec.m_iZ = static_cast<int>(z);
  rec.m_dHeLoad = load;
  rec.m_dN1 = etaB;
  rec.m_dN2 = kNetEff;
  rec.m_dHeElec = kHeatToElec;
  rec.m_dBoiler = boiler;
  rec.m_dEHR = ehr;
  rec.m_dCirWaterPump = pump;
  rec.m_dHeDwelling = pump + boiler;
  return true;
}

void CmdCNJN() {
  if (CVesStdSetting::g_stdSet.GetStdName().empty()) {
    AfxMessageBox("请先用【工程设置】命令选择标准!", MB_OK | MB_ICONSTOP);
    EdSetCommandFailed();
    return;
  }
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env || std::fabs(env->GetBuildingArea(nullptr)) < 0.001) {
    AfxMessageBox("建筑面积为零，请先用[数据提取]命令计算体形系数，\n并确定保存。", MB_OK | MB_ICONSTOP);
    EdSetCommandFailed();
    return;
  }
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws)) {
    EdSetCommandFailed();
    return;
  }
  const CReportRuleScope scope;
  CRTradeOffItem* item = nullptr;
  // A standard without a trade-off says so and the command has nothing to do, as every command that
  // asks for the trade-off item; a rule file that could not be read has failed the command already.
  if (!GetTradeOffItem(*scope.Get(), item))
    return;
  item->m_bUseStoredResults = false;
  item->m_bReportResults = true;
  struct FlagBack {
    bool old = CCalcQHeat::s_bCNJN;
    ~FlagBack() { CCalcQHeat::s_bCNJN = old; }
  } flagBack;
  CCalcQHeat::s_bCNJN = true;
  adsout << "\n设计建筑：\n";
  const AdsOutWatch watch;
  if (!item->EvaluateDesignAttrib(building)) {
    if (!watch.Said())
      adsout << "\n计算或语法发生错误!";
    EdSetCommandFailed();
  }
}
