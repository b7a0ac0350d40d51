// TWorkSet.cpp - the working set of a drawing folder.
#include "settings/TWorkSet.h"

#include "base/CMemFile.h"
#include "base/StrFormat.h"
#include "library/CMapId2Mat.h"
#include "library/RoomUsageMap.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CExtWorkSetData.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "draftkernel/XStringList.h"

#include <algorithm>

int TWorkSet::readVersion = -1;
SBalcFixup g_BalcFixup;

namespace {

constexpr int kYunnanFullEnergy = 23;
constexpr int kTemperatureFieldBridges = 5; // thermal method 温度场法线性热桥
constexpr const char* kDefaultCalTool = "DOE2.1E";
// A side-roof distance (mm) above this counts as a side roof.
constexpr double kSideRoofMin = 1e-6;

bool IsResidential(const CCurEnvSetting& env) { return env.GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL; }

} // namespace

TWorkSet::TWorkSet()
    : m_pExtData(std::make_unique<CExtWorkSetData>()), m_pRoomTypes(NewWorkSetRoomTypes()),
      m_pExtShades(NewWorkSetExtShades()), m_pSimDocs(NewWorkSetSimDocs()),
      m_pAcSystems(NewWorkSetAcSystems()) {
  LoadDefaultSystemIDD();
  LoadDefaultPlantIDD();
}

TWorkSet::TWorkSet(const TWorkSet& other) : TWorkSet() { *this = other; }

TWorkSet::~TWorkSet() = default;

TWorkSet& TWorkSet::operator=(const TWorkSet& other) {
  if (this == &other)
    return *this;
  // Everything the working-set file carries is copied through its archive form, so the copy owns
  // its own libraries, lists and records and gets the group upkeep of a read.
  CMemFile mem;
  other.SaveWsFile(mem, 0);
  mem.SeekToBegin();
  OpenWsFile(mem, 0);
  m_sPath = other.m_sPath;
  *m_pExtData = *other.m_pExtData;
  // The file form carries only the custom types and the overrides of the fixed types: the list
  // itself is copied, fixed types and overrides not applied yet included.
  if (m_pRoomTypes && other.m_pRoomTypes)
    m_pRoomTypes = other.m_pRoomTypes->Clone();
  // The shading library as it is: the file form's reading would rename a fourth starting record
  // and keeps coefficients to six digits only.
  if (m_pExtShades && other.m_pExtShades)
    m_pExtShades = other.m_pExtShades->Clone();
  // The systems as they are, their served spaces included: the file form keeps reals to six digits.
  if (m_pAcSystems && other.m_pAcSystems)
    m_pAcSystems = other.m_pAcSystems->Clone();
  m_curEnvSetting.UpdCurStdQxcs();
  return *this;
}

// ---- Simple settings ----

std::string TWorkSet::GetStdName() const {
  return veskSet.IsTARN() ? m_dornOptions.CalcOpt.GetStdName() : m_sStdName;
}

void TWorkSet::SetStdName(const char* name) {
  if (!name)
    return;
  if (veskSet.IsTARN())
    m_dornOptions.CalcOpt.SetStdName(name);
  else
    m_sStdName = name;
}

std::string TWorkSet::GetCalTool() const {
  return veskSet.IsTARN() ? m_dornOptions.CalcOpt.GetCalTool() : m_sCalTool;
}

void TWorkSet::SetCalTool(const char* tool) {
  if (veskSet.IsTARN())
    m_dornOptions.CalcOpt.SetCalTool(kDefaultCalTool); // the label calculation has one engine
  else
    m_sCalTool = tool ? tool : "";
}

int TWorkSet::GetEnType() const { return veskSet.IsTARN() ? m_dornOptions.CalcOpt.GetEnKind() : m_iEnType; }

void TWorkSet::SetEnType(int type) {
  if (veskSet.IsTARN())
    m_dornOptions.CalcOpt.SetEnKind(type);
  else
    m_iEnType = type;
}

void TWorkSet::SetCalAntiFire(int on) {
  m_iCalAntiFire = on;
  if (on)
    m_iThermalMethod = 0;
}

bool TWorkSet::HasSideRoof() const { return m_dSideRoofDist > kSideRoofMin; }

CWinStructTrans* TWorkSet::GetWinStructTrans(long id) {
  for (int i = 0; i < m_winStructTrans.Length(); ++i)
    if (m_winStructTrans[i].m_id == id)
      return &m_winStructTrans[i];
  return nullptr;
}

const CWinStructTrans* TWorkSet::GetWinStructTrans(long id) const {
  return const_cast<TWorkSet*>(this)->GetWinStructTrans(id);
}

// ---- Extra data ----

std::string TWorkSet::GetFrameType() const { return m_pExtData->m_sFrameType; }
void TWorkSet::SetFrameType(const char* type) { m_pExtData->m_sFrameType = type ? type : ""; }
std::string TWorkSet::GetSunRadCity() const { return m_pExtData->m_sSunRadCity; }
void TWorkSet::SetSunRadCity(const char* city) { m_pExtData->m_sSunRadCity = city ? city : ""; }
bool TWorkSet::IsSunRadCityValid() const { return m_pExtData->m_bSunRadCityValid; }
void TWorkSet::SetSunRadCityValid(bool valid) { m_pExtData->m_bSunRadCityValid = valid; }
std::string TWorkSet::GetSteName() const { return m_pExtData->m_sSteName; }
void TWorkSet::SetSteName(const char* name) { m_pExtData->m_sSteName = name ? name : ""; }
std::string TWorkSet::GetWeaName() const {
  return m_pExtData->m_sWeaName.empty() ? kDefaultWeaName : m_pExtData->m_sWeaName;
}
void TWorkSet::SetWeaName(const char* name) { m_pExtData->m_sWeaName = name ? name : ""; }
bool TWorkSet::GetUseEnvShading() const { return m_pExtData->m_bUseEnvShading; }
void TWorkSet::SetUseEnvShading(bool on) { m_pExtData->m_bUseEnvShading = on; }
bool TWorkSet::GetUseEnvShading2() const { return m_pExtData->m_bUseEnvShading && veskSet.GetEnvShadingMethod() != 0; }
bool TWorkSet::IsExpPMJT() const { return m_pExtData->m_bExpPMJT; }
void TWorkSet::SetExpPMJT(bool on) { m_pExtData->m_bExpPMJT = on; }
void TWorkSet::SetUseAntiFireBar(bool on) { m_pExtData->m_bUseAntiFireBar = on; }
bool TWorkSet::IfUseAntiFireBar0(int n) const {
  if (n == 0)
    return m_pExtData->m_bUseAntiFireBar;
  return !veskSet.IsTARN() && m_pExtData->m_bUseAntiFireBar;
}
bool TWorkSet::IfUseAntiFireBar(int n) const {
  return m_iThermalMethod != kTemperatureFieldBridges && IfUseAntiFireBar0(n);
}
double TWorkSet::GetRoofAFBarWidth() const { return m_pExtData->m_dRoofAFBarWidth; }
void TWorkSet::SetRoofAFBarWidth(double width) { m_pExtData->m_dRoofAFBarWidth = width; }
double TWorkSet::GetExtWallAFBarWidth() const { return m_pExtData->m_dExtWallAFBarWidth; }
void TWorkSet::SetExtWallAFBarWidth(double width) { m_pExtData->m_dExtWallAFBarWidth = width; }
int TWorkSet::GetActiveBldFlg() const { return m_pExtData->m_iActiveBld; }
void TWorkSet::SetActiveBldFlg(int flag) { m_pExtData->m_iActiveBld = flag; }
int TWorkSet::GetEnclSeriesFlg() const { return m_pExtData->m_iEnclSeries; }
void TWorkSet::SetEnclSeriesFlg(int flag) { m_pExtData->m_iEnclSeries = flag; }
int TWorkSet::GetTopLivingSpcFlg() const { return m_pExtData->m_iTopLivingSpc; }
void TWorkSet::SetTopLivingSpcFlg(int flag) { m_pExtData->m_iTopLivingSpc = flag; }
int TWorkSet::GetJSCalcStoreyFlag() const { return m_pExtData->m_iJSCalcStoreyFlag; }
void TWorkSet::SetJSCalcStoreyFlag(int flag) { m_pExtData->m_iJSCalcStoreyFlag = flag; }
int TWorkSet::GetXZSunEgMode() const { return m_pExtData->m_iXZSunEgMode; }
void TWorkSet::SetXZSunEgMode(int mode) { m_pExtData->m_iXZSunEgMode = mode; }
CDornRptItem& TWorkSet::GetDornRptItem() { return m_pExtData->m_dornRptItem; }

// ---- Derived answers ----

int TWorkSet::GetAutoEnType() const {
  int e = GetEnType();
  if (veskSet.IsTARN() && veskSet.GetNXJS_UseDialog())
    return e;
  const std::vector<int>& listed = CVesStdSetting::g_stdSet.GetEnTypes();
  if (!listed.empty() && std::find(listed.begin(), listed.end(), e) == listed.end())
    e = listed.front();
  return e != 0 ? e : CVesStdSetting::g_stdSet.GetAutoEnType();
}

int TWorkSet::GetAutoThermalMethod() const {
  const std::vector<int>& listed = CVesStdSetting::g_stdSet.GetLTMethods();
  if (listed.empty() || std::find(listed.begin(), listed.end(), m_iThermalMethod) != listed.end())
    return m_iThermalMethod;
  return listed.front();
}

bool TWorkSet::DoDoeCalcToltalEnergy() const {
  return m_iEnType == 22 || m_iEnType == kYunnanFullEnergy || m_iEnType == 35 || veskSet.IsTARN();
}

bool TWorkSet::IsEnergyEfficeincyEnType() const {
  return veskSet.IsTARN() && CDornCalcOpt::IsEnergyEfficiencyEnKind(m_dornOptions.CalcOpt.GetEnKind());
}

double TWorkSet::GetColdSourceCoefficientOfPerformance(bool design) const {
  return GetEnType() == kYunnanFullEnergy ? m_dornOptions.GetColdSourceCoefficientOfPerformanceYunNan(design)
                                          : m_dornOptions.GetColdSourceCoefficientOfPerformance(design);
}

double TWorkSet::GetHeatSourceEfficiency(bool design) const {
  return GetEnType() == kYunnanFullEnergy ? m_dornOptions.GetHeatSourceEfficiencyYunNan(design)
                                          : m_dornOptions.GetHeatSourceEfficiency(design);
}

double TWorkSet::GetRefBudEHR() const {
  switch (static_cast<int>(m_curEnvSetting.GetRegionType())) {
  case 1:
    return 0.00577;
  case 2:
  case 3:
    return 0.00433;
  default:
    return 0.00865;
  }
}

// ---- Air-conditioning systems ----

void TWorkSet::CollectAcSystem(const SEBuilding& building) {
  if (m_pAcSystems)
    m_pAcSystems->CollectAcSystem(building);
}

void TWorkSet::InitAcSystemsFromSettings() {
  if (m_pAcSystems)
    m_pAcSystems->InitFromSettings(*this);
}

void TWorkSet::SetCentralHeatCold() {
  if (!m_pAcSystems)
    return;
  m_dornOptions.ColdPara.NoCentCool = m_pAcSystems->IsNeedCentralCold() == 0 ? 1 : 0;
  if (m_pAcSystems->IsNeedCentralHeat() == 0)
    m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = CDornHeatProvider::NoCentralHeat;
}

// ---- Room types ----

std::string TWorkSet::GetDefaultSpaceType() const {
  return IsResidential(m_curEnvSetting) ? "标准房间" : "办公-普通办公室";
}

std::string TWorkSet::GetDefaultSpaceTypeForOpm() const {
  return IsResidential(m_curEnvSetting) ? "起居室" : "办公-普通办公室";
}

std::string TWorkSet::AddPrefixSpaceType(const std::string& name) const {
  if (!IsResidential(m_curEnvSetting))
    return name;
  for (const char* prefix : {"夏热冬冷", "夏热冬暖", "严寒", "寒冷"})
    if (name.rfind(prefix, 0) == 0)
      return name;
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (std.GetCorrectRoomTypeByParent()) {
    const int parent = std.GetParentStd();
    if (parent == 2 || parent == 5)
      return "夏热冬冷" + name;
    if (parent == 3 || parent == 7)
      return "夏热冬暖" + name;
  }
  switch (static_cast<int>(m_curEnvSetting.GetRegionType())) {
  case 1:
    return "严寒" + name;
  case 2:
    return "寒冷" + name;
  case 4:
    return "夏热冬暖" + name;
  default:
    return "夏热冬冷" + name;
  }
}

std::string TWorkSet::GetSpaceType(const char* usage) const {
  LoadUsageMap();
  std::string plain = ::GetSpaceType(usage ? usage : "");
  if (plain.empty())
    plain = GetDefaultSpaceType();
  const std::string prefixed = AddPrefixSpaceType(plain);
  if (m_pRoomTypes && m_pRoomTypes->HasFixedRoomType(prefixed))
    return prefixed;
  if (m_pRoomTypes && m_pRoomTypes->HasFixedRoomType(plain))
    return plain;
  return AddPrefixSpaceType(GetDefaultSpaceType());
}

void TWorkSet::FillCurWorkSetInfo(SCurWorkSetInfo& info) {
  // The climate region of the project's city asks the settings' context for the current city
  // (the standard's zone of it), which is answered from here again: that inner call fills all but
  // the region, so the region is computed once, with the city known.
  static bool s_inRegion = false;
  info.iEnergyKind = GetEnType();
  info.iProjectType = m_curEnvSetting.GetProjectType();
  info.sWeaName = m_pExtData->m_sWeaName;
  CQxcsItemEx& city = m_curEnvSetting.GetQXCS();
  info.pCity = city.GetFullCityName().empty() ? nullptr : &city;
  info.pStructLib = &m_structLib;
  info.iThermalMethod = m_iThermalMethod;
  info.pDornOptions = &m_dornOptions;
  info.sSteName = m_pExtData->m_sSteName;
  if (!s_inRegion) {
    s_inRegion = true;
    info.iClimateRegion = static_cast<int>(m_curEnvSetting.GetRegionType());
    s_inRegion = false;
  }
}

int IsCalSpaceNR() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info) || !info.pDornOptions)
    return 0;
  return info.pDornOptions->CalcOpt.IsCalSpaceNR();
}

std::string IndexToStr(int n) {
  static const char* const kNumerals[] = {"一",   "二",   "三",   "四",   "五",   "六",   "七",
                                          "八",   "九",   "十",   "十一", "十二", "十三", "十四",
                                          "十五", "十六", "十七", "十八", "十九", "二十", "二一"};
  if (n >= 1 && n <= 21)
    return kNumerals[n - 1];
  return StrFormat("%d", n);
}

// ---- Opening types by label ----
COpeningType* TWorkSet::FindOpeningType(const char* label, int kind) {
  const std::string_view wanted(label ? label : "");
  for (int i = 0; i < m_openingTypes.Length(); ++i) {
    COpeningType& type = m_openingTypes[i];
    if (type.GetGlazType() == kind && type.GetLabel() == wanted)
      return &type;
  }
  return nullptr;
}

bool TWorkSet::IsOfSealKind(int glazType, int kind) {
  switch (kind) {
  case 0:
    return glazType == COpeningType::GT_WINDOW || glazType == COpeningType::GT_BALC_INNER_WIN ||
           glazType == COpeningType::GT_SKYLIGHT || glazType == COpeningType::GT_BALC_OUTER_WIN;
  case 1: return glazType == COpeningType::GT_CURTAIN_WALL;
  case 2: return glazType == COpeningType::GT_UNIT_DOOR;
  default: return true;
  }
}

COpeningType* TWorkSet::GetWorstSeal(int kind, const XStringList& labels) {
  COpeningType* worst = nullptr;
  for (int i = 0; i < m_openingTypes.Length(); ++i) {
    COpeningType& type = m_openingTypes[i];
    if (!IsOfSealKind(type.GetGlazType(), kind) || labels.Index(type.GetLabel(), 1) < 0)
      continue;
    // The lowest level is the leakiest; the first of equal levels stays.
    if (!worst || type.GetSealLevel() < worst->GetSealLevel())
      worst = &type;
  }
  return worst;
}

COpeningType* TWorkSet::GetWorstSeal(bool curtainWall, const XStringList& labels) {
  return GetWorstSeal(curtainWall ? 1 : 0, labels);
}
