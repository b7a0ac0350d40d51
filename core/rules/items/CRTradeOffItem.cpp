// CRTradeOffItem.cpp - the performance trade-off item: its reference values and the derivation of
// the reference building.
#include "rules/items/CRTradeOffItem.h"

#include "draftkernel/Ftoa.h"

#include "rules/items/CRRefBuildingItem.h"

#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/CEnergyERes_Dwelling.h"
#include "model/SEBuilding.h"
#include "model/SEnSimulators.h"

#include "base/AdsOut.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/XPushPrec.h"
#include "foundation/SVeskUtil.h"
#include "library/CompareFloat.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CRTradeOffItem, CObject)

namespace {

// The reference values: key and default. Negative days and "not above -1" electricity limits mean
// "take the city's value"; a coal limit below 0.000001 is computed.
struct SRefValue {
  const char* key;
  double def;
};
constexpr SRefValue kRefValues[CRTradeOffItem::kRefValueCount] = {
    {"室内计算温度", 16.0},     {"采暖期平均外温", -1000},   {"采暖期天数", -1},
    {"限值-耗热量指标", 0},     {"限值-耗煤量指标", 0},       {"空气密度", 0},
    {"限值-空调年耗电量", -1000}, {"限值-采暖年耗电量", -1000}, {"建筑能耗限值", 0},
};

} // namespace

CRTradeOffItem::CRTradeOffItem() {
  for (int i = 0; i < kRefValueCount; ++i)
    m_refValues[i] = kRefValues[i].def;
  const TWorkSet* ws = GetCurWorkSetPtr();
  m_iShowEnSavingRate = ws && ws->DoDoeCalcToltalEnergy() ? 1 : 0;
}

double* CRTradeOffItem::Lookup(const char* key) {
  if (!key)
    return nullptr;
  for (int i = 0; i < kRefValueCount; ++i)
    if (std::strcmp(kRefValues[i].key, key) == 0)
      return &m_refValues[i];
  return nullptr;
}

bool CRTradeOffItem::GetRefBudPtr() {
  for (int i = 0; i < m_children.Length(); ++i)
    if (auto* ref = dynamic_cast<CRRefBuildingItem*>(&m_children[i])) {
      m_pRefBud = ref;
      return true;
    }
  return false;
}

bool CRTradeOffItem::InstallRefBud(SEBuilding& building) {
  if (!GetRefBudPtr())
    return false;
  CRRefBuildingItem& ref = *m_pRefBud;
  // A reference building with a working set of its own (not the drawing's) is computed without the
  // environment's shading, as the standard's reference building has none.
  TWorkSet* ws = building.GetWorkSet();
  if (ws && ws != GetCurWorkSetPtr())
    ws->SetUseEnvShading(false);
  if (!building.Init2RefBuilding(ref.GetClearAllHeatBridge(), ref.GetDeleteAllShading()))
    return false;
  CRVarableList vars;
  AppendParameters(vars);
  ref.AttrLimitVar2Value(vars);
  // A limit the design's coefficient cannot be compared with leaves no reference building: the
  // trade-off then has no reference figure and no verdict.
  if (!ref.ModShapeCoef(building))
    return false;
  ref.ModWinRatio(building);
  if (!ref.EvaluateAttrib(building) || !ref.InitAttribs())
    return false;
  ref.SetThermProp(building);
  ref.SetThermPropEx(building);
  return true;
}

bool CRTradeOffItem::InstallRefBud(const SEBuilding& design, SEBuilding& ref, TWorkSet& workSet) {
  if (const TWorkSet* designSet = design.GetWorkSet())
    workSet = *designSet;
  design.CopyTo(ref);
  ref.SetWorkSet(&workSet);
  if (!IsRefBudEnclosureFromDesigned()) {
    if (!InstallRefBud(ref))
      return false;
    workSet.SetUseEnvShading(false);
  }
  workSet.PurgeStructsAndMats(ref);
  return true;
}

// ---- The energy road ----

namespace {

// Figures at or below this are "not computed" (kWh/m², W/m², kg/m²: far below any real figure).
constexpr double kFigureEps = 0.001;

// The reference values' positions.
enum RefValue {
  kIndoorTemp, kHeatMeanOutTemp, kHeatDays, kHeatIdxLimit, kCoalIdxLimit, kAirDensity, kCoolElecLimit,
  kHeatElecLimit, kBudEnergyLimit
};

constexpr const char* kNoEngine = "\n 没有加载合适的能耗分析引擎.";
constexpr const char* kNoStoredResults = "\n 请先用【能耗分析】命令计算能耗!";
constexpr const char* kNotComputed = "未计算";

// The value of the item's attribute of that key when it has one (computed or given).
bool AttribValue(const CReportItem* item, const char* key, double& value) {
  const CRItemAttrib* a = item ? item->FindAttribByKey(key) : nullptr;
  if (!a || !a->HasValue())
    return false;
  value = a->m_dValue;
  return true;
}

CCurEnvSetting* TradeOffEnvOf(const SEBuilding& building) {
  if (TWorkSet* ws = building.GetWorkSet())
    return &ws->m_curEnvSetting;
  return GetCurEnvSettingPtr();
}

// The calculation tool that selects the engine: the label options' in label mode, else the working
// set's.
std::string CalToolOf(const TWorkSet& ws) {
  return veskSet.IsTARN() ? ws.m_dornOptions.CalcOpt.GetCalTool() : ws.GetCalTool();
}

// The engine of the working set's energy kind and tool (results reset to the kind's types); null,
// with the message on the command line, when none delivers the kind (the registry writes it) or the
// kind asks for no results at all (written here).
SEnergySimulator* EngineFor(const TWorkSet& ws) {
  const std::string tool = CalToolOf(ws);
  SEnergySimulator* sim = g_EnSimulators.AutoGetEnSim(ws.GetAutoEnType(), tool.c_str(), true);
  // Kind 11 (coal index) always requires results; asking again would repeat its own notice.
  SSimResTypeSet req;
  if (!sim && ws.GetAutoEnType() != 11 && !SEnSimulators::GetEnSimReqRes(ws.GetAutoEnType(), req))
    SayOnce(kNoEngine);
  return sim;
}

// Puts the engine's building back when the scope ends (the engines are process-wide; a building of a
// step must not stay behind in one).
class CEngineBuildingSwap {
public:
  CEngineBuildingSwap(SEnergySimulator& sim, SEBuilding* building) : m_sim(sim), m_old(sim.GetBuilding()) {
    sim.SetBuilding(building);
  }
  ~CEngineBuildingSwap() { m_sim.SetBuilding(m_old); }
  CEngineBuildingSwap(const CEngineBuildingSwap&) = delete;
  CEngineBuildingSwap& operator=(const CEngineBuildingSwap&) = delete;

private:
  SEnergySimulator& m_sim;
  SEBuilding* m_old;
};

// Puts the working set that was current back when the scope ends, however it ends.
class CCurWorkSetScope {
public:
  CCurWorkSetScope() : m_old(GetCurWorkSetPtr()) {}
  ~CCurWorkSetScope() {
    if (m_changed)
      PutCurWorkSet(m_old);
  }
  CCurWorkSetScope(const CCurWorkSetScope&) = delete;
  CCurWorkSetScope& operator=(const CCurWorkSetScope&) = delete;
  bool Put(TWorkSet* ws) {
    m_changed = true;
    return PutCurWorkSet(ws);
  }
  TWorkSet* Old() const { return m_old; }

private:
  TWorkSet* m_old;
  bool m_changed = false;
};

// A figure for the row: at the precision when above kFigureEps, else `none`.
std::string FigureText(double v, int prec, const char* none) { return v > kFigureEps ? ftoa(v, prec) : none; }
std::string LimitText(double v, const char* none) { return v > kFigureEps ? StrFormat("%g", v) : none; }

// The city's six energy limits (HDD18, CDD26, qh, Eh, qc, Ec); false without degree days.
bool CityElLimits(CCurEnvSetting* env, double lim[6]) {
  if (!env)
    return false;
  return env->GetQXCS().GetElLimit(lim[0], lim[1], lim[2], lim[3], lim[4], lim[5]) != 0;
}

} // namespace

bool CRTradeOffItem::InitAttribsFromStatement() {
  // The item's own settings first: the base initialises the children at its end, and the
  // reference-building child takes this item's air change when it does.
  bool precOk = true;
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v)
      continue;
    const std::string& name = v->GetName();
    double number = 0.0;
    if (CompareNoCase(name, "ENERGY") == 0) {
      continue;
    } else if (CompareNoCase(name, "PREC") == 0) {
      if (v->GetKind() == CROperand::kInt)
        m_iPrec = v->GetInt();
      else
        precOk = false;
    } else if (CompareNoCase(name, "AirChange") == 0) {
      if (v->EvaluateAs(CRVarableList(), number))
        m_dAirChange = number;
    } else if (CompareNoCase(name, "ShowEnSavingRate") == 0) {
      if (v->EvaluateAs(CRVarableList(), number))
        m_iShowEnSavingRate = static_cast<int>(std::lround(number));
    } else if (v->GetKind() == CROperand::kText) {
      if (CompareNoCase(name, "CalComment") == 0)
        m_sCalComment = v->GetText();
      else if (CompareNoCase(name, "PreComment") == 0)
        m_sPreComment = v->GetText();
      else if (CompareNoCase(name, "CalCondition") == 0)
        m_sCalCondition = v->GetText();
    }
  }
  const bool ok = CReportItem::InitAttribsFromStatement();
  m_validation.m_iReq = 2;
  return ok && precOk;
}

bool CRTradeOffItem::SetAttrValue(CRVarable& assignment, CRVarableList& vars) {
  CRItemAttrib* a = FindAttribByBrief(assignment.GetName().c_str());
  if (!a)
    return false;
  if (a->m_state != CRItemAttrib::kToAssign && a->m_state != CRItemAttrib::kGiven)
    return true;
  double* value = Lookup(a->m_sKey.c_str());
  if (!value)
    return true;
  double v = 0.0;
  if (!assignment.EvaluateAs(vars, v))
    return true;
  *value = v;
  const std::string& brief = a->m_sBrief;
  const CROperand real(a->m_dValue, a->m_nPrec);
  if (CRVarable* var = vars.FindVar(brief))
    *var = real;
  else
    vars.Add(brief, real);
  return true;
}

bool CRTradeOffItem::EvaluateAttrib(SEBuilding& building) {
  m_dEd1 = m_dEd2 = m_dEr1 = m_dEr2 = 0.0;
  m_bLimit1Mandatory = m_bLimit2Mandatory = true;
  if (!EvaluateDesignAttrib(building))
    return false;
  return EvaluateRefAttrib(building, false, true);
}

bool CRTradeOffItem::EvaluateDesignAttrib(SEBuilding& building) {
  if (!EvaluateSelfAttrib(building))
    return false;
  InitAttribs(); // a refused table assignment leaves the energy figures as they are
  return CalEnergy(building, m_dEd1, m_dEd2, kDesignBud);
}

bool CRTradeOffItem::EvaluateRefAttrib(SEBuilding& building, bool inPlace, bool compute,
                                       const std::function<void(SEBuilding&)>& callback) {
  m_bLimit1Mandatory = m_bLimit2Mandatory = true;
  if (!EvaluateSelfAttrib(building))
    return false;
  GetRefBudPtr();
  InitAttribs();
  if (!m_pRefBud) {
    if (CVesStdSetting::g_stdSet.GetEvalMethod() == 0)
      return GetLimitValue(building, m_dEr1, m_dEr2);
    return false;
  }
  CCurWorkSetScope curScope;
  // The steps on the reference building; the label mode keeps the plant the reference building's
  // calculation settled in the working set that was current.
  auto computeOn = [&](SEBuilding& ref, TWorkSet* refSet) {
    if (compute && !CalEnergy(ref, m_dEr1, m_dEr2))
      return false;
    if (callback)
      callback(ref);
    if (veskSet.IsTARN() && !m_bUseStoredResults && refSet && curScope.Old() && refSet != curScope.Old()) {
      curScope.Old()->m_dornOptions.ColdPara = refSet->m_dornOptions.ColdPara;
      curScope.Old()->m_dornOptions.HeatPara = refSet->m_dornOptions.HeatPara;
    }
    return true;
  };
  if (!inPlace) {
    SEBuilding ref;
    TWorkSet refSet;
    if (!curScope.Put(&refSet))
      return false;
    const bool ok = InstallRefBud(building, ref, refSet) && computeOn(ref, &refSet);
    // The temporary working set goes out of force before it is freed.
    if (!PutCurWorkSet(curScope.Old()))
      return false;
    ref.SetWorkSet(nullptr);
    return ok;
  }
  if (!InstallRefBud(building))
    return false;
  return computeOn(building, building.GetWorkSet());
}

bool CRTradeOffItem::CalEnergy(SEBuilding& building, double& e1, double& e2) {
  return CalEnergy(building, e1, e2, CVesStdSetting::g_stdSet.GetEvalMethod() == 2 ? kBaseBud : kReferenceBud);
}

bool CRTradeOffItem::CalEnergy(SEBuilding& building, double& e1, double& e2, int bldgType) {
  TWorkSet* ws = building.GetWorkSet();
  if (!ws) {
    SayOnce(kNoEngine);
    return false;
  }
  const int kind = ws->GetAutoEnType();
  // The limit stands in as the reference figure where no engine gives one.
  if (bldgType != kDesignBud) {
    if (kind == 10)
      m_dEr1 = m_refValues[kHeatIdxLimit];
    else if (kind == 11)
      m_dEr1 = m_refValues[kCoalIdxLimit];
    else if (kind == 35)
      m_dEr1 = m_refValues[kBudEnergyLimit];
  }
  SEnergySimulator* sim = EngineFor(*ws);
  if (!sim)
    return false; // the registry has said so on the command line
  CEngineBuildingSwap simBuilding(*sim, &building);
  CEnRunWorkSetCopy runCopy(building);
  sim->m_iBldgKind = bldgType;
  sim->GetModCoefsFrom(this);
  sim->AutoSetAirShanges(bldgType, this);
  sim->AutoSetEER(bldgType, this);
  // The engine gives a second figure only for the kinds that have one and when it computed it; a
  // figure it does not give is not computed (0), never what the caller held before.
  double f1 = 0.0, f2 = 0.0;
  if (!m_bUseStoredResults) {
    if (!sim->Go(true) || !sim->GetRes(kind, f1, f2))
      return false;
    if (ModifyEnergy(f1, f2, bldgType))
      sim->SetRes(kind, f1, f2);
    std::string error;
    if (!sim->SaveResult(&error))
      adsout << "\n" << error;
  } else {
    std::string error;
    if (!sim->LoadResult(&error) || !sim->GetRes(kind, f1, f2)) {
      SayOnce(kNoStoredResults);
      return false;
    }
  }
  e1 = f1;
  e2 = f2;
  if (m_bReportResults)
    sim->ReportResult();
  return true;
}

bool CRTradeOffItem::NeedModifyEnergy(int bldgType) const {
  if (bldgType == kDesignBud || !m_pRefBud)
    return false;
  const CRItemAttrib* a = m_pRefBud->FindAttribByKey("能耗修正系数");
  if (!a || !a->HasValue())
    return false;
  const auto prec = static_cast<unsigned char>(a->m_nPrec);
  return CompareFloat(a->m_dValue, 0.0, prec) > 0 && CompareFloat(a->m_dValue, 1.0, prec) != 0;
}

bool CRTradeOffItem::NeedModifyEnergy() const {
  return NeedModifyEnergy(CVesStdSetting::g_stdSet.GetEvalMethod() == 2 ? kBaseBud : kReferenceBud);
}

bool CRTradeOffItem::ModifyEnergy(double& e1, double& e2, int bldgType) const {
  if (!NeedModifyEnergy(bldgType))
    return false;
  const double c = m_pRefBud->FindAttribByKey("能耗修正系数")->m_dValue;
  e1 *= c;
  e2 *= c;
  return true;
}

SEnergySimulator* GetCurEnergySimulator(SEBuilding* building, int design) {
  if (!building || !building->GetWorkSet())
    return nullptr;
  SEnergySimulator* sim = EngineFor(*building->GetWorkSet());
  if (!sim)
    return nullptr;
  sim->SetBuilding(building);
  // The reference kind first: the method may name its own (the base building) or none, and a kind
  // left from the engine's earlier use must not choose the results.
  sim->m_iBldgKind = design ? SEnergySimulator::kDesign : SEnergySimulator::kReference;
  if (!design)
    sim->AutoSetRefBldgType();
  sim->LoadResult();
  return sim;
}

// ---- Validation ----

Vesk::CheckStatus CRTradeOffItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (HasOtherFlag(kNoValidate))
    return Vesk::kCheckNotNeeded;
  Vesk::CheckStatus s = ValidateOld(rows);
  if (rows.Length() == 0)
    return s;
  CRItemCheckList more;
  const Vesk::CheckStatus n = ValidateNew(more, building);
  if (n != Vesk::kCheckNotNeeded && more.Length() > 0) {
    CRItemCheck& last = rows[rows.Length() - 1];
    s = CombineCheckStatus(s, n);
    last.m_status = s;
    last.m_sResult = ItemStatusText(*this, s);
    while (more.Length() > 0) {
      CRItemCheck* row = new CRItemCheck(more[0]);
      more.Remove(0);
      rows.Append(row);
    }
  }
  return s;
}

Vesk::CheckStatus CRTradeOffItem::ValidateOld(CRItemCheckList& rows) {
  const int method = CVesStdSetting::g_stdSet.GetEvalMethod();
  auto* row = new CRItemCheck;
  row->m_sTitle = RowTitle();
  row->m_sRequire = GetValidateDesc();
  row->m_pItem = this;
  const char* noLimit = method == 0 ? "无" : kNotComputed;
  // A figure above its limit shows the decimals that tell it from the limit.
  const auto figure = [this](double v, double limit) {
    if (v > kFigureEps && limit > kFigureEps)
      return ftoaAgainstLimit(v, limit, m_iPrec, CompareFullValue(v, limit) > 0);
    return FigureText(v, m_iPrec, kNotComputed);
  };
  const std::string a = figure(m_dEd1, m_dEr1);
  const std::string b = LimitText(m_dEr1, noLimit);
  const std::string c = figure(m_dEd2, m_dEr2);
  const std::string d = LimitText(m_dEr2, noLimit);
  const char* label = method == 1 ? "Er" : (method == 2 ? "Eb" : "El");
  if (m_dEr2 < kFigureEps) {
    row->m_sValue = StrFormat("%s=%s; %s=%s%s", "Ed", a.c_str(), label, b.c_str(), NeedModifyEnergy() ? "(修正后)" : "");
  } else if (m_bLimit1Mandatory && m_bLimit2Mandatory) {
    row->m_sValue = StrFormat("%s1=%s(%s);Ed2=%s(%s)", "Ed", a.c_str(), b.c_str(), c.c_str(), d.c_str());
  } else {
    if (m_bLimit1Mandatory)
      row->m_sValue = StrFormat("%s1=%s(≤%s);", "Ed", a.c_str(), b.c_str());
    else if (m_dEr1 > kFigureEps)
      row->m_sValue = StrFormat("%s1=%s(宜≤%s);", "Ed", a.c_str(), b.c_str());
    else
      row->m_sValue = StrFormat("%s1=%s;", "Ed", a.c_str());
    row->m_sValue += StrFormat(m_bLimit2Mandatory ? "Ed2=%s(≤%s)" : "Ed2=%s(宜≤%s)", c.c_str(), d.c_str());
  }
  auto le = [](double x, double y) { return CompareFullValue(x, y) <= 0; };
  Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
  if (method == 0) {
    s = le(m_dEd1, m_dEr1) || !m_bLimit1Mandatory ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
    if (m_dEr2 >= kFigureEps && s == Vesk::kCheckSatisfied)
      s = le(m_dEd2, m_dEr2) || !m_bLimit2Mandatory ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
  } else if (method == 1) {
    s = le(m_dEd1, m_dEr1) ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
  } else if (method == 2) {
    s = le(m_dEd1, m_dEr1 * 0.5) ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
  }
  rows.Append(row);
  if (m_dEd1 > kFigureEps && !(m_dEr1 <= kFigureEps && m_bLimit1Mandatory)) {
    row->m_status = s;
    row->m_sResult = ItemStatusText(*this, s);
    return s;
  }
  row->m_status = Vesk::kCheckUnknown;
  row->m_sResult = kNotComputed;
  return Vesk::kCheckUnknown;
}

Vesk::CheckStatus CRTradeOffItem::ValidateNew(CRItemCheckList& rows, SEBuilding* building) {
  if (!building || !building->GetWorkSet())
    return Vesk::kCheckNotNeeded;
  SEnergySimulator* sim = EngineFor(*building->GetWorkSet());
  if (!sim)
    return Vesk::kCheckNotNeeded; // the registry has said so on the command line
  CEngineBuildingSwap simBuilding(*sim, building);
  const int oldKind = sim->m_iBldgKind;
  sim->m_iBldgKind = SEnergySimulator::kDesign;
  // The engine's results are left as the design building's (what the report reads after).
  std::string error;
  if (!sim->LoadResult(&error)) {
    sim->m_iBldgKind = oldKind;
    return Vesk::kCheckNotNeeded;
  }
  const SSimResults design = sim->m_Results;
  const std::string head = RowTitle() + "\\";
  auto newRow = [&](const std::string& name) {
    auto* row = new CRItemCheck;
    row->m_sTitle = head + name;
    row->m_pItem = this;
    return row;
  };
  if (design.Has(SSimRes::qER) && design.Has(SSimRes::qERL)) {
    auto* row = newRow("空调耗电量指标(kWh/㎡)");
    const double v = design.GetResult(SSimRes::qER), lim = design.GetResult(SSimRes::qERL);
    Vesk::CheckStatus s = Vesk::kCheckUnknown;
    // A figure the engine could not compute (missing data) is stored as 0: nothing to judge.
    if (lim >= kFigureEps && v > kFigureEps) {
      row->m_sRequire = "≤" + ftoa(lim, 2);
      s = CompareFullValue(v, lim) <= 0 ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
      row->m_sValue = ftoaAgainstLimit(v, lim, 2, s == Vesk::kCheckFailed);
      row->m_sResult = ItemStatusText(*this, s);
    } else {
      row->m_sValue = kNotComputed;
      row->m_sResult = kNotComputed;
    }
    row->m_status = s;
    rows.Append(row);
    sim->m_iBldgKind = oldKind;
    return s;
  }
  std::vector<SSimRes::Type> types;
  std::vector<double> values;
  design.GetRes(types, values);
  double city[6] = {0, 0, 0, 0, 0, 0};
  const bool hasCity = CityElLimits(TradeOffEnvOf(*building), city);
  if (m_refValues[kCoolElecLimit] > -1)
    city[5] = m_refValues[kCoolElecLimit];
  if (m_refValues[kHeatElecLimit] > -1)
    city[3] = m_refValues[kHeatElecLimit];
  double heatIdx = 0, heatElec = 0, coolIdx = 0, coolElec = 0;
  GetEnergyIndexLimits(this, heatIdx, heatElec, coolIdx, coolElec);
  SSimResults reference;
  if (sim->AutoSetRefBldgType() && sim->LoadResult(&error))
    reference = sim->m_Results;
  sim->m_iBldgKind = SEnergySimulator::kDesign;
  sim->m_Results = design;
  const bool label = veskSet.IsTARN() != 0;
  const int method = CVesStdSetting::g_stdSet.GetEvalMethod();
  struct SRemembered {
    bool set = false;
    double v = 0, lim = 0;
    bool computed = true;
  } coolElecRow, heatElecRow;
  // The consumption indices are above 0 whenever computed; an engine stores one it could not compute
  // (missing data) as 0.
  auto notComputed = [](SSimRes::Type t, double v) {
    const bool index = t == SSimRes::qH || t == SSimRes::qR || t == SSimRes::qER || t == SSimRes::qHR ||
                       t == SSimRes::qHqR || t == SSimRes::qHRqER;
    return index && std::fabs(v) < kFigureEps;
  };
  for (size_t i = 0; i < types.size(); ++i) {
    const SSimRes::Type t = types[i];
    if ((t == SSimRes::HLI || t == SSimRes::CLI) && !label)
      continue;
    const bool noLimitType = t >= SSimRes::E_Ac_He_Li_TJ && t <= SSimRes::E_AcUnitHe;
    double v = values[i];
    double lim = 0.0;
    bool known = true;
    if (reference.Has(t)) {
      lim = reference.GetResult(t);
    } else {
      switch (t) {
      case SSimRes::ElC_C: lim = city[5]; known = hasCity || m_refValues[kCoolElecLimit] > -1; break;
      case SSimRes::ElC_H: lim = city[3]; known = hasCity || m_refValues[kHeatElecLimit] > -1; break;
      case SSimRes::Qc: lim = CalcCoalClim(); break;
      case SSimRes::qH: lim = heatIdx; break;
      case SSimRes::qR: lim = coolIdx; break;
      case SSimRes::qER: lim = coolElec; break;
      case SSimRes::qHR: lim = heatElec; break;
      case SSimRes::qHqR: lim = heatIdx + coolIdx; break;
      case SSimRes::EnCI_C: lim = city[4]; known = hasCity; break;
      case SSimRes::EnCI_H: lim = city[2]; known = hasCity; break;
      case SSimRes::EnCI: lim = city[2] + city[4]; known = hasCity; break;
      default: known = noLimitType; break;
      }
    }
    if (!known || (!noLimitType && lim <= kFigureEps))
      continue;
    std::string name;
    GetTypeChsStrWithUnit(t, name);
    auto* row = newRow(name);
    std::string plain;
    GetTypeChsStr(t, plain);
    bool computed = !notComputed(t, v);
    if (plain.rfind("空调耗电量", 0) == 0) {
      coolElecRow = {true, v, lim, computed};
    } else if (plain.rfind("采暖耗电量", 0) == 0) {
      heatElecRow = {true, v, lim, computed};
    } else if (plain.rfind("耗冷量指标", 0) == 0 && coolElecRow.set && coolElecRow.lim > kFigureEps) {
      v = coolElecRow.v / coolElecRow.lim * lim;
      computed = coolElecRow.computed;
    } else if (plain.rfind("耗热量指标", 0) == 0 && heatElecRow.set && heatElecRow.lim > kFigureEps) {
      v = heatElecRow.v / heatElecRow.lim * lim;
      computed = heatElecRow.computed;
    }
    if (!noLimitType)
      row->m_sRequire = StrFormat("宜≤%.2f", lim) + (method == 2 ? "×50%" : "");
    // An advisory row without its figure shows so; it does not decide the item.
    if (computed) {
      row->m_sValue = ftoa(v, 2);
      row->m_status = Vesk::kCheckSatisfied;
      row->m_sResult = ItemStatusText(*this, Vesk::kCheckSatisfied);
    } else {
      row->m_sValue = kNotComputed;
      row->m_status = Vesk::kCheckUnknown;
      row->m_sResult = kNotComputed;
    }
    rows.Append(row);
  }
  Vesk::CheckStatus s = rows.Length() > 0 ? Vesk::kCheckSatisfied : Vesk::kCheckNotNeeded;
  double extra = 0.0;
  if (AttribValue(this, "附加检查限值", extra) && std::lround(extra) != 0) {
    const int kind = building->GetWorkSet()->GetAutoEnType();
    auto* row = newRow(std::string(SVeskUtil::GetECKindStr(kind)) + "(限值)");
    const double lim = city[5] + city[3];
    const bool hasLimit = hasCity || (m_refValues[kCoolElecLimit] > -1 && m_refValues[kHeatElecLimit] > -1);
    // Without the design figure of this evaluation or without the limits there is nothing to judge.
    row->m_sValue = m_dEd1 > kFigureEps ? ftoa(m_dEd1, 2) : kNotComputed;
    if (hasLimit)
      row->m_sRequire = "≤" + ftoa(lim, 2);
    Vesk::CheckStatus e = Vesk::kCheckUnknown;
    if (hasLimit && m_dEd1 > kFigureEps)
      e = CompareFullValue(m_dEd1, lim) <= 0 ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
    if (e == Vesk::kCheckFailed)
      row->m_sValue = ftoaAgainstLimit(m_dEd1, lim, 2, true);
    row->m_status = e;
    row->m_sResult = e == Vesk::kCheckUnknown ? std::string(kNotComputed) : ItemStatusText(*this, e);
    rows.Append(row);
    s = CombineCheckStatus(s, e);
  }
  sim->m_iBldgKind = oldKind;
  return s;
}

// ---- Limits and saving rates ----

bool CRTradeOffItem::GetLimitValue(SEBuilding& building, double& lim1, double& lim2) {
  m_bLimit1Mandatory = m_bLimit2Mandatory = true;
  CCurEnvSetting* env = TradeOffEnvOf(building);
  if (!env || static_cast<int>(env->GetProjectType()) != 1 || CVesStdSetting::g_stdSet.GetEvalMethod() != 0)
    return false;
  const TWorkSet* ws = building.GetWorkSet() ? building.GetWorkSet() : GetCurWorkSetPtr();
  if (!ws)
    return false;
  const int kind = ws->GetAutoEnType();
  double v = 0.0;
  switch (kind) {
  case 13:
  case 16: {
    if (env->GetQXCS().GetHsQh(v))
      lim1 = v;
    lim2 = env->GetQXCS().GetQR();
    if (AttribValue(this, "限值-采暖耗热量指标", v))
      lim1 = v;
    if (AttribValue(this, "限值-空调耗冷量指标", v))
      lim2 = v;
    if (AttribValue(this, "强制-采暖耗热量指标", v))
      m_bLimit1Mandatory = std::fabs(v) > 0.01;
    if (AttribValue(this, "强制-空调耗冷量指标", v))
      m_bLimit2Mandatory = std::fabs(v) > 0.01;
    break;
  }
  case 17: {
    double h = 0.0, c = 0.0;
    if (AttribValue(this, "限值-采暖耗电量指标", h) && AttribValue(this, "限值-空调耗电量指标", c))
      lim1 = h + c;
    break;
  }
  case 14:
    if (env->GetQXCS().GetHsQh(v))
      lim1 = v;
    break;
  case 15:
    lim1 = env->GetQXCS().GetQR();
    break;
  case 20:
    CalcCoalClim();
    break;
  case 10:
    CalcCoalClim();
    lim1 = m_refValues[kHeatIdxLimit];
    break;
  case 11:
    lim1 = CalcCoalClim();
    break;
  case 33:
    return GetRefDwellingBudData(building, lim1, lim2);
  default: {
    double city[6];
    if (!CityElLimits(env, city))
      return false;
    const double a = m_refValues[kCoolElecLimit] > -1 ? m_refValues[kCoolElecLimit] : city[5];
    const double b = m_refValues[kHeatElecLimit] > -1 ? m_refValues[kHeatElecLimit] : city[3];
    if (kind == 4) {
      lim1 = a + b;
    } else if (kind == 5) {
      lim1 = a;
    } else if (kind == 7) {
      lim1 = city[2];
      lim2 = city[4];
    } else if (kind == 8) {
      lim1 = city[4];
    } else if (kind == 9) {
      lim1 = city[2];
    }
    break;
  }
  }
  return true;
}

double CRTradeOffItem::CalcCoalClim() {
  double& coal = m_refValues[kCoalIdxLimit];
  if (coal >= 0.000001)
    return coal;
  const double qH = m_refValues[kHeatIdxLimit];
  double z = m_refValues[kHeatDays];
  if (z < -0.001) {
    CCurEnvSetting* env = GetCurEnvSettingPtr();
    z = env ? env->GetQXCS().GetHeatingDay() : 0.0;
  }
  const double eta = CVesStdSetting::g_stdSet.GetOutdoorNetEff() * CVesStdSetting::g_stdSet.GetBoilerEff();
  // A standard that gives neither efficiency, or no heat index or heating period, yields no limit:
  // the coal limit stays 0 ("not computed") rather than an infinite or meaningless figure.
  if (eta <= 0.0 || qH <= 0.0 || z <= 0.0)
    return coal;
  coal = 24.0 * z * qH / (8140.0 * eta);
  return coal;
}

bool CRTradeOffItem::GetRefDwellingBudData(const SEBuilding& building, double& total, double& heating) const {
  double q = m_refValues[kHeatIdxLimit];
  if (std::fabs(q) < _distSnap || q < 0.0) {
    double v = 0.0;
    if (AttribValue(this, "限值-采暖耗热量指标", v))
      q = v;
  }
  if (GetDornCalGoal() == CDornCalcOpt::AcSysSavingGoal)
    q = g_EnergyRes_Dwelling.GetRefBudHeatIdx();
  CCurEnvSetting* env = TradeOffEnvOf(building);
  TWorkSet* cur = GetCurWorkSetPtr();
  if (!env || !cur || q <= 0.0)
    return false;
  const double area = env->GetBuildingArea(&building);
  double zDays = m_refValues[kHeatDays];
  if (zDays < -0.001)
    zDays = env->GetQXCS().GetHeatingDay();
  const int z = static_cast<int>(zDays);
  if (z <= 0)
    return false;
  const double etaB = cur->m_dornOptions.HeatPara.HeatProvider.GetLimitOfBoilerEff(area * q * 0.000001);
  const double seasonal = q * z * 0.024; // kWh/m²: W/m² over z days of 24 h
  // Boiler efficiency × network efficiency 0.92 × the heat-to-electricity factor 2.9304.
  const double k = etaB * 2.695968;
  if (std::fabs(k) < 0.001)
    return false;
  heating = seasonal / k;
  const double p = cur->GetRefBudEHR();
  const double pump = z * p * q * 0.024;
  total = pump + heating;
  CEnergyERes_Dwelling* ref = g_EnergyRes_Dwelling.GetRefBudERes();
  ref->m_dHeQ = q;
  ref->m_dHeLoad = seasonal;
  ref->m_dN1 = etaB;
  ref->m_dBoiler = heating;
  ref->m_dEHR = p;
  ref->m_dCirWaterPump = pump;
  ref->m_iZ = z;
  ref->m_dHeDwelling = total;
  ref->m_dN2 = 0.92;
  ref->m_dHeElec = 2.9304;
  g_EnergyRes_Dwelling.m_dArea = area;
  return true;
}

bool CRTradeOffItem::GetEnSavingRate_Ref(double& rate) const {
  if (m_dEd1 < kFigureEps || m_dEr1 < kFigureEps)
    return false;
  const int method = CVesStdSetting::g_stdSet.GetEvalMethod();
  rate = 0.0;
  if (method >= 0 && method <= 2)
    rate = 1.0 - m_dEd1 / m_dEr1;
  return true;
}

bool CRTradeOffItem::GetEnSavingRate_Base(double& rate) const {
  if (m_dEd1 < kFigureEps || m_dEr1 < kFigureEps)
    return false;
  double s = 1.0 - CVesStdSetting::g_stdSet.GetEnergySavingRate();
  if (s < 0.001)
    s = 0.5;
  const int method = CVesStdSetting::g_stdSet.GetEvalMethod();
  rate = 0.0;
  if (method == 0 || method == 1 || (method == 2 && veskSet.IsTARN()))
    rate = 1.0 - m_dEd1 / (m_dEr1 / s);
  else if (method == 2)
    rate = 1.0 - m_dEd1 / m_dEr1;
  return true;
}

void CRTradeOffItem::GetEngineCoefs(double coefs[6]) const {
  for (int i = 0; i < SEnergySimulator::kModCoefCount; ++i)
    coefs[i] = m_refValues[i];
}

bool CRTradeOffItem::GetBaseBudRecord(double& airChange, double& heatEER, double& coolEER) const {
  if (!m_pRefBud)
    return false;
  airChange = m_pRefBud->GetAirChange();
  heatEER = m_pRefBud->GetEERH();
  coolEER = m_pRefBud->GetEERA();
  return true;
}

void GetEnergyIndexLimits(const CReportItem* item, double& heatIdx, double& heatElec, double& coolIdx, double& coolElec) {
  heatIdx = heatElec = coolIdx = coolElec = 0.0;
  AttribValue(item, "限值-采暖耗热量指标", heatIdx);
  AttribValue(item, "限值-采暖耗电量指标", heatElec);
  AttribValue(item, "限值-空调耗冷量指标", coolIdx);
  AttribValue(item, "限值-空调耗电量指标", coolElec);
}
