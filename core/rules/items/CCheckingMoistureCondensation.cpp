// CCheckingMoistureCondensation.cpp - the interior condensation check item.
#include "rules/items/CCheckingMoistureCondensation.h"

#include "rules/items/CCheckingMoistureItem.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/SEBuilding.h"
#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "CVaporPressCal.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "foundation/StrArr.h"

#include <cmath>
#include <memory>

namespace {

// Below this total resistance (m²·K/W) a construction has no make-up to judge.
constexpr double kLeastRo = 0.0001;
// Vapour resistance (m²·h·Pa/g) that counts as some resistance outside the insulation layer, and
// the size below which the requirement's denominator counts as vanishing.
constexpr double kLeastH = 1e-6;
constexpr double kLeastDenominator = 1e-6;
// Layer vapour resistances are kept in m²·h·kPa/g; the check works in m²·h·Pa/g.
constexpr double kPaPerKPa = 1000.0;

// The permitted moisture increase of insulation materials during the heating period, % by weight
// (GB 50176-93 Table 6.2.1; GB 50176-2016 Table 7.1.2). Rows are tried in order; a name matches
// when it is part of the material's name; a density range, where given, includes its bounds and
// is compared with the density rounded to whole kg/m³.
struct DwRow {
  const char* names[3]; // unused places null
  long minDensity; // 0 and 0: no condition
  long maxDensity;
  int dw;
};
const DwRow kDwTable[] = {
    {{"多孔混凝土", "泡沫混凝土", "加气混凝土"}, 500, 700, 4},
    {{"水泥膨胀珍珠岩", "水泥膨胀蛭石"}, 300, 500, 6},
    {{"沥青膨胀珍珠岩", "沥青膨胀蛭石"}, 300, 400, 7},
    {{"水泥纤维板"}, 0, 0, 5},
    {{"矿棉", "岩棉", "玻璃棉"}, 0, 0, 3},
    {{"聚苯乙烯泡沫塑料", "聚苯"}, 0, 0, 15},
    {{"矿渣", "炉渣"}, 0, 0, 2},
    {{"陶粒混凝土"}, 0, 0, 4},
};

// Saturation vapour pressure (Pa) at a temperature (°C), from the installation's table.
double Ps(double celsius) { return g_VPCal.GetVaporPress(celsius); }

} // namespace

CCheckingMoistureCondensation::CCheckingMoistureCondensation() {
  if (CCurEnvSetting* env = GetCurEnvSettingPtr())
    m_dZ = env->GetQXCS().GetHeatingDay();
}

CCheckingMoistureCondensation::~CCheckingMoistureCondensation() = default;

bool CCheckingMoistureCondensation::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  ok = ReadTextSettings({{"FILTER", &m_sGroups}}) && ok;
  return ok;
}

void CCheckingMoistureCondensation::ObtainVars() {
  const std::pair<const char*, double*> figures[] = {{"采暖期天数", &m_dZ},
                                                     {"室内计算温度", &m_dTi},
                                                     {"采暖期室外平均温度", &m_dTe},
                                                     {"室内计算相对湿度", &m_dPhiI},
                                                     {"采暖期室外平均湿度", &m_dPhiE}};
  for (const auto& [key, field] : figures)
    if (const CRItemAttrib* a = FindAttribByKey(key))
      *field = a->m_dValue;
}

bool CCheckingMoistureCondensation::EvaluateAttrib(SEBuilding& building) {
  CReportItem::EvaluateAttrib(building);
  ObtainVars();
  return true;
}

int CCheckingMoistureCondensation::GetMatHumidityToAllowIncremental(const TMaterial& material) {
  const std::string& name = material.GetName();
  const long density = std::lround(material.GetDensity());
  for (const DwRow& row : kDwTable) {
    bool named = false;
    for (const char* n : row.names)
      named = named || (n && name.find(n) != std::string::npos);
    if (!named)
      continue;
    const bool ranged = row.minDensity != 0 || row.maxDensity != 0;
    if (ranged && (density < row.minDensity || density > row.maxDensity))
      continue;
    return row.dw;
  }
  return 0;
}

CCheckingMoistureItem* CCheckingMoistureCondensation::Checking(TMatStruct& st) const {
  const double ro = st.CalcR();
  if (!(ro >= kLeastRo) || !(m_dZ > 0.0))
    return nullptr;
  auto item = std::make_unique<CCheckingMoistureItem>();
  item->m_pStruct = &st;
  item->m_dRo = ro;
  item->m_dPi = Ps(m_dTi) * m_dPhiI * 0.01;
  item->m_dPe = Ps(m_dTe) * m_dPhiE * 0.01;

  // Layers run from the outer surface inwards: the first insulation material with some vapour
  // resistance outside it is the condensation interface's layer.
  TMultiMat& layers = st.GetLayers();
  for (TMatLayer* layer = layers.GetFirst(); layer; layer = layers.GetNext(layer)) {
    const TMaterial* mat = layer->GetMaterial();
    if (!mat || mat->IsIgnored())
      continue;
    if (!item->m_pInsLayer && GetMatHumidityToAllowIncremental(*mat) > 0 && item->m_dHoe > kLeastH)
      item->m_pInsLayer = layer;
    if (!item->m_pInsLayer) {
      item->m_dHoe += layer->CalcH() * kPaPerKPa;
    } else {
      item->m_dHoi += layer->CalcH() * kPaPerKPa;
      item->m_dRoi += layer->CalcR();
    }
  }
  if (!item->m_pInsLayer)
    return nullptr;

  double rOut = 0.0;
  st.CalcAirR(item->m_dRi, rOut);
  item->m_dThetaC = m_dTi - (item->m_dRi + item->m_dRoi) / ro * (m_dTi - m_dTe);
  item->m_dPsc = Ps(item->m_dThetaC);
  const TMaterial& ins = *item->m_pInsLayer->GetMaterial();
  item->m_dRho0 = ins.GetDensity();
  item->m_dDeltaI = item->m_pInsLayer->GetThick() * 0.001;
  item->m_iDw = GetMatHumidityToAllowIncremental(ins);

  // GB 50176: Ho.i = (Pi - Ps.c) / (10 ρ0 δi [Δω] / (24 Z) + (Ps.c - Pe) / Ho.e).
  const double denominator = item->m_iDw * item->m_dDeltaI * item->m_dRho0 * 10.0 / (m_dZ * 24.0) +
                             (item->m_dPsc - item->m_dPe) / item->m_dHoe;
  if (std::fabs(denominator) < kLeastDenominator)
    return nullptr;
  item->m_dHoiNeed = (item->m_dPi - item->m_dPsc) / denominator;
  return item.release();
}

void CCheckingMoistureCondensation::Checking(XList<CCheckingMoistureItem>& items, SEBuilding& building) const {
  TWorkSet* ws = building.GetWorkSet();
  if (!ws)
    return;
  std::string list = m_sGroups;
  ReplaceAll(list, "，", ",");
  std::vector<std::string> names;
  StrToStrArr(list, names, ',');
  for (std::string name : names) {
    name = Trim(name);
    if (name.empty())
      continue;
    TItemGroup* group = ws->m_structLib.GetStructGroup(CVesStdSetting::g_stdSet.StructGrpAlias2Key(name));
    if (!group)
      continue;
    for (TTreeItem** p = group->GetFirst(); p; p = group->GetNext(p)) {
      auto* st = dynamic_cast<TMatStruct*>(*p);
      if (!st || !building.GetStructIdUsed(static_cast<int>(st->GetId())))
        continue;
      if (CCheckingMoistureItem* item = Checking(*st))
        items.Append(item);
    }
  }
}

Vesk::CheckStatus CCheckingMoistureCondensation::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  head->m_sTitle = m_sTitle;
  head->m_sRequire = m_validation.m_sDesc +
                     StrFormat("( ti=%.1f, te=%.1f, φi=%.1f%%, φe=%.1f%%, Z=%.1f )", m_dTi, m_dTe, m_dPhiI, m_dPhiE, m_dZ);
  rows.Append(head);

  Vesk::CheckStatus overall = Vesk::kCheckNotNeeded;
  XList<CCheckingMoistureItem> items(1);
  if (building)
    Checking(items, *building);
  const int prec = Get_iH_O_i_Pre();
  for (int i = 0; i < items.Length(); ++i) {
    const CCheckingMoistureItem& it = items[i];
    auto* row = new CRItemCheck;
    row->m_sTitle = m_sTitle + "\\" + it.m_pStruct->GetName();
    // Without a saturation table the figures are no numbers: no verdict rather than a false one.
    const bool known = std::isfinite(it.m_dHoi) && std::isfinite(it.m_dHoiNeed);
    const Vesk::CheckStatus s = !known ? Vesk::kCheckUnknown
                                : it.IsOK() ? Vesk::kCheckSatisfied
                                            : TradeOffStatus(*this, Vesk::kCheckFailed);
    row->m_status = s;
    row->m_sResult = ItemStatusText(*this, s);
    row->m_sValue = StrFormat("Ho.i=%.*f", prec, it.m_dHoi);
    row->m_sRequire = StrFormat("Ho.i≥%.*f", prec, it.m_dHoiNeed) +
                      StrFormat(", θc=%.1f, Ho.e=%.2f, Ro.i=%.2f, Pi=%.0f, [Δω]=%.0f%%, Ro=%.2f, Ps.c=%.2f, ρ0=%.3f, δi=%.0fmm",
                                it.m_dThetaC, it.m_dHoe, it.m_dRoi, it.m_dPi, static_cast<double>(it.m_iDw), it.m_dRo,
                                it.m_dPsc, it.m_dRho0, it.m_dDeltaI * 1000.0);
    rows.Append(row);
    overall = CombineCheckStatus(overall, s);
  }
  head->m_status = overall;
  head->m_sResult = ItemStatusText(*this, overall);
  return overall;
}
