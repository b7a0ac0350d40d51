// CCurEnvSetting.cpp - the project settings of one working set.
#include "settings/CCurEnvSetting.h"

#include "CQxcs.h"
#include "base/AppPaths.h"
#include "draftkernel/XIniAccess.h"
#include "settings/CSettingGroupList.h"
#include "settings/CurEnvSettingStorage.h"
#include "settings/ProjectStdLink.h"
#include "settings/SettingsContext.h"

#include <limits>
#include <optional>
#include <numbers>


namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

// Bits 3, 4, 5 of each bay-window side method.
struct BayBits {
  int method;
  int b3, b4, b5;
  const char* desc;
};
const BayBits kBayMethods[] = {
    {0, 1, 1, 1, "不计算"},
    {1, 1, 1, 0, "展开到窗所在朝向"},
    {2, 1, 0, 1, "按实际所在朝向"},
    {3, 1, 0, 0, "当凸出超过0.5米时展开到窗朝向，否则不计算"},
    {4, 0, 1, 0, "当凸出超过0.5米时按实际所在朝向，否则展开到窗所在朝向"},
    {5, 0, 1, 1, "展开到窗所在朝向，墙面积不变"},
    {99, 0, 0, 0, "根据所选地点自动选择下列方法"},
};

// The text split at "-": the piece `index` when it has exactly two pieces, else the whole text.
std::string CityPiece(const std::string& city, int index) {
  const size_t dash = city.find('-');
  if (dash == std::string::npos || city.find('-', dash + 1) != std::string::npos)
    return city;
  return index == 0 ? city.substr(0, dash) : city.substr(dash + 1);
}

} // namespace

void CCurEnvSetting::BuildingStatData::CopyData(const BuildingStatData& src, int onlyStoreys) {
  if (onlyStoreys == 0) {
    shapeCoe = src.shapeCoe;
    buildingArea = src.buildingArea;
    volume = src.volume;
    extSurfArea = src.extSurfArea;
    extFloorArea = src.extFloorArea;
    roofArea = src.roofArea;
  }
  areaAboveGround = src.areaAboveGround;
  areaUnderGround = src.areaUnderGround;
  heightAboveGround = src.heightAboveGround;
  depthUnderGround = src.depthUnderGround;
  storeysAboveGround = src.storeysAboveGround;
  storeysUnderGround = src.storeysUnderGround;
}

CCurEnvSetting::CCurEnvSetting()
    : m_pGroups(std::make_unique<CSettingGroupList>()), m_pExt(std::make_unique<CCurEnvSettingExt>()) {
  SetDefault();
  m_pGroups->SetOwner(this);
}

// The setting groups are not copied: the copy gets its own, from the registered factories.
CCurEnvSetting::CCurEnvSetting(const CCurEnvSetting& other)
    : CObject(other), m_pGroups(std::make_unique<CSettingGroupList>()),
      m_pExt(std::make_unique<CCurEnvSettingExt>()) {
  *this = other;
  m_pGroups->SetOwner(this);
}

CCurEnvSetting& CCurEnvSetting::operator=(const CCurEnvSetting& o) {
  if (this == &o)
    return *this;
  auto ext = std::move(m_pExt);
  m_iVersion = o.m_iVersion;
  m_uBits = o.m_uBits;
  m_sPrjName = o.m_sPrjName;
  m_sCity = o.m_sCity;
  m_qxcs = o.m_qxcs;
  m_sLocalCode = o.m_sLocalCode;
  m_sAddress = o.m_sAddress;
  m_sOwner = o.m_sOwner;
  m_sDesigner = o.m_sDesigner;
  m_sConstructor = o.m_sConstructor;
  m_dArea = o.m_dArea;
  m_dHeight = o.m_dHeight;
  m_dAngle = o.m_dAngle;
  m_iBuildingType = o.m_iBuildingType;
  m_defaultIds = o.m_defaultIds;
  m_dWallAbsorb = o.m_dWallAbsorb;
  m_dRoofAbsorb = o.m_dRoofAbsorb;
  m_dDoorAbsorb = o.m_dDoorAbsorb;
  m_iHeatInsulation = o.m_iHeatInsulation;
  m_iArcSegNum = o.m_iArcSegNum;
  m_stat = o.m_stat;
  m_design = o.m_design;
  m_heatLoad = o.m_heatLoad;
  m_eProjectType = o.m_eProjectType;
  m_roomSets = o.m_roomSets;
  m_sMarkup = o.m_sMarkup;
  m_heatBridge = o.m_heatBridge;
  m_heatGuide = o.m_heatGuide;
  m_iAutoBldgArea = o.m_iAutoBldgArea;
  m_iAutoHeight = o.m_iAutoHeight;
  m_iAutoStoreys = o.m_iAutoStoreys;
  m_iSpaceHeightByStorey = o.m_iSpaceHeightByStorey;
  m_iModiWallAvgK = o.m_iModiWallAvgK;
  m_iModiRoofK = o.m_iModiRoofK;
  m_iStairWellNotClosed = o.m_iStairWellNotClosed;
  m_dMainAngle = o.m_dMainAngle;
  m_iCurtainWallVent = o.m_iCurtainWallVent;
  m_eDornType = o.m_eDornType;
  ext->m_iInOutDistance = o.m_pExt->m_iInOutDistance;
  ext->m_iAutoCompassAng = o.m_pExt->m_iAutoCompassAng;
  ext->m_pStdQxcs = o.m_pExt->m_pStdQxcs ? std::make_unique<CQxcsItemEx>(*o.m_pExt->m_pStdQxcs) : nullptr;
  m_pExt = std::move(ext);
  return *this;
}

// The extension record (with its standard climate record) goes first.
CCurEnvSetting::~CCurEnvSetting() { m_pExt.reset(); }

std::string CCurEnvSetting::GetPrjName(int forOutput) const {
  if (forOutput && GlobalSeparateResFile() && GlobalIsLabelMode())
    return m_sPrjName + "_DORN";
  return m_sPrjName;
}

double CCurEnvSetting::_GetWallAbsorbCo(bool corr) const {
  double rho = m_dWallAbsorb;
  if (corr)
    StdModiSolAbsorbCoe(rho);
  return rho;
}

double CCurEnvSetting::_GetRoofAbsorbCo(bool corr) const {
  double rho = m_dRoofAbsorb;
  if (corr)
    StdModiSolAbsorbCoe(rho);
  return rho;
}

void CCurEnvSetting::SetBitInf(tagBitInf bit, int on) {
  if (on)
    m_uBits |= 1u << bit;
  else
    m_uBits &= ~(1u << bit);
}

CCurEnvSetting::tagBldgOrient CCurEnvSetting::GetBldgOrient() const {
  return GetBitInf(BI_ORIENT) ? BO_EAST_WEST : BO_NORTH_SOUTH;
}

void CCurEnvSetting::SetBldgOrient(int v) { SetBitInf(BI_ORIENT, v == 1); }

CCurEnvSetting::tagBldgWeightType CCurEnvSetting::GetBldgWeightType() const {
  return static_cast<tagBldgWeightType>(GetBitInf(BI_WEIGHT1) + 2 * GetBitInf(BI_WEIGHT2));
}

void CCurEnvSetting::SetBldgWeightType(int v) {
  const bool valid = v >= 1 && v <= 3;
  SetBitInf(BI_WEIGHT1, valid && (v & 1));
  SetBitInf(BI_WEIGHT2, valid && (v & 2));
}

int CCurEnvSetting::GetBuildingType() {
  m_iBuildingType = GetBitInf(BI_SHAPE_POINT) ? 2 : 1;
  return m_iBuildingType;
}

void CCurEnvSetting::SetBuildingType(int t) {
  m_iBuildingType = t;
  SetBitInf(BI_SHAPE_POINT, t != 1);
}

CCurEnvSetting::tagYesOrNo CCurEnvSetting::GetConsiderRQ() const {
  return GetBitInf(BI_NO_THERMAL_BRIDGE) ? YN_NO : YN_YES;
}

void CCurEnvSetting::SetConsiderRQ(int v) { SetBitInf(BI_NO_THERMAL_BRIDGE, v == 1); }

CCurEnvSetting::tagYesOrNo CCurEnvSetting::GetConsiderTR() const { return GetBitInf(BI_NO_SOIL) ? YN_NO : YN_YES; }

void CCurEnvSetting::SetConsiderTR(int v) { SetBitInf(BI_NO_SOIL, v == 1); }

bool CCurEnvSetting::CanSetUseDOE2() const {
  return m_eProjectType == PT_RESIDENTIAL || m_eProjectType == PT_PUBLIC;
}

CCurEnvSetting::tagCalcCoreType CCurEnvSetting::GetCalcCore() const {
  const int core = GetBitInf(BI_CALC_CORE);
  if (!CanSetUseDOE2() && core == 1)
    return CC_BUILTIN;
  return static_cast<tagCalcCoreType>(core);
}

void CCurEnvSetting::SetCalcCore(int v) {
  if (!CanSetUseDOE2() && v == 1)
    v = 0;
  SetBitInf(BI_CALC_CORE, v == 1);
}

CCurEnvSetting::BayWinSideCalcMethod CCurEnvSetting::GetBayWinSideCalcMethod() const {
  const int b3 = GetBitInf(BI_BAYSIDE1), b4 = GetBitInf(BI_BAYSIDE2), b5 = GetBitInf(BI_BAYSIDE3);
  for (const BayBits& m : kBayMethods)
    if (m.b3 == b3 && m.b4 == b4 && m.b5 == b5)
      return static_cast<BayWinSideCalcMethod>(m.method);
  return BWS_AUTO; // the remaining pattern (0, 0, 1) is none of the table's
}

void CCurEnvSetting::SetBayWinSideCalcMethod(int method) {
  for (const BayBits& m : kBayMethods) {
    if (m.method == method) {
      SetBitInf(BI_BAYSIDE1, m.b3);
      SetBitInf(BI_BAYSIDE2, m.b4);
      SetBitInf(BI_BAYSIDE3, m.b5);
      return;
    }
  }
  SetBitInf(BI_BAYSIDE1, 1);
}

CCurEnvSetting::BayWinSideCalcMethod CCurEnvSetting::SelectBayWinSideCalcMethod() const {
  if (m_sCity.find("深圳") != std::string::npos)
    return BWS_REAL;
  if (m_sCity.find("广东") != std::string::npos || m_sCity.find("广西") != std::string::npos)
    return BWS_UNFOLD_KEEP;
  return BWS_NONE;
}

std::string CCurEnvSetting::GetDesc(int method) {
  for (const BayBits& m : kBayMethods)
    if (m.method == method)
      return m.desc;
  return kBayMethods[6].desc;
}

double CCurEnvSetting::GetBuildingArea(const SEBuilding* b) const {
  if (!m_iAutoBldgArea && m_stat.buildingArea >= 0.0001)
    return m_stat.buildingArea;
  if (!b)
    return m_stat.buildingArea;
  ISettingsContext* context = g_SettingsContext.Get("the building area");
  return context ? context->BuildingArea(*b) : std::numeric_limits<double>::quiet_NaN();
}

int CCurEnvSetting::GetNumStoreyAboveGround(const SEBuilding* b) const {
  if (!m_iAutoStoreys || !b)
    return m_stat.storeysAboveGround;
  ISettingsContext* context = g_SettingsContext.Get("the storeys above ground");
  return context ? context->StoreysAboveGround(*b) : -1;
}

double CCurEnvSetting::GetHeightAboveGround(const SEBuilding* b) const {
  if (!m_iAutoHeight || !b)
    return m_stat.heightAboveGround;
  ISettingsContext* context = g_SettingsContext.Get("the height above ground");
  return context ? context->HeightAboveGround(*b) : std::numeric_limits<double>::quiet_NaN();
}

CQxcsItemEx& CCurEnvSetting::GetQXCS() { return m_pExt->m_pStdQxcs ? *m_pExt->m_pStdQxcs : m_qxcs; }

void CCurEnvSetting::GetLatLong(double& lat, double& lon) const {
  lat = m_qxcs.m_dValue[CQxcsItem::V3];
  lon = m_qxcs.m_dValue[CQxcsItem::V4];
}

void CCurEnvSetting::SetCity(const std::string& name) {
  if (name != m_sCity && GetCurEnvSettingPtr() == this)
    NotifySolarProvidersOfCity();
  m_sCity = name;
  m_qxcs.SetCityData(name, true);
  m_pExt->m_pStdQxcs.reset();
}

void CCurEnvSetting::UpdateProvinceCity() { m_sCity = ToNewProvinceCity(m_sCity); }

std::string CCurEnvSetting::GetOnlyCity() const { return CityPiece(m_sCity, 1); }

std::string CCurEnvSetting::GetOnlyProvince() const { return CityPiece(m_sCity, 0); }

std::string CCurEnvSetting::GetRoomUsing() const { return m_eProjectType == PT_RESIDENTIAL ? "起居室" : "默认房间"; }

void CCurEnvSetting::UpdCurStdQxcs() {
  m_pExt->m_pStdQxcs.reset();
  auto rec = std::make_unique<CQxcsItemEx>(m_qxcs);
  if (OverlayOutWeaOnRecord(GetOnlyCity(), *rec))
    m_pExt->m_pStdQxcs = std::move(rec);
}

void CCurEnvSetting::SetDefault() {
  m_iAutoBldgArea = 1;
  m_iAutoHeight = 1;
  m_iAutoStoreys = 1;
  m_iSpaceHeightByStorey = 1;
  m_iModiWallAvgK = 0;
  m_iModiRoofK = 0;
  m_iStairWellNotClosed = 0;
  m_iCurtainWallVent = 1;
  m_dMainAngle = kHalfPi;

  m_pExt->m_iInOutDistance = 450;
  m_pExt->m_iAutoCompassAng = 0;

  m_iVersion = 1;
  m_uBits = 0;
  m_eProjectType = PT_RESIDENTIAL;
  m_iArcSegNum = 4;
  m_eDornType = DT_OTHER;

  m_sCity = "北京-北京";
  m_sLocalCode = "STANDARD";
  m_sPrjName = "新建项目";
  m_iHeatInsulation = 1;
  m_sMarkup = "起居室";

  m_dRoofAbsorb = m_dWallAbsorb = m_dDoorAbsorb = 0.75;
  m_dArea = 0;
  m_dHeight = 0;
  m_dAngle = kHalfPi;
  m_iBuildingType = 1;

  SetCalcCore(1);

  XIniAccess ini(ResolvePath("SYS\\vesk.ini"));
  if (!ini.IsFileValid() || ini.GetSection("基本设置") != XIniAccess::kFound)
    return;
  // Entries in file order, so that a later entry with the same key wins.
  for (int i = 0; i < ini.GetDescCount(); ++i) {
    const XIniDesc* d = ini.GetDesc(i);
    if (!d)
      continue;
    // A switch that is not one whole number is named and keeps what it had.
    const std::string& key = d->GetKey();
    if (key != "计算核心" && key != "考虑热桥" && key != "自动考虑土壤层")
      continue;
    const std::optional<int> v = d->ReadSettingInt("vesk.ini");
    if (!v)
      continue;
    if (key == "计算核心")
      SetCalcCore(*v != 0 ? 1 : 0);
    else if (key == "考虑热桥")
      SetConsiderRQ(*v == 0 ? 1 : 0);
    else
      SetConsiderTR(*v == 0 ? 1 : 0);
  }
}

void CCurEnvSetting::LoadDefaultQXCS() {
  std::string name = "北京-北京";
  const bool wasLoaded = WeaLibHasLoaded();
  CQxcs& lib = GetWeaLib();
  if (lib.GetItemCount() > 0)
    name = lib.GetItem(0)->GetFullCityName();
  SetCity(name);
  if (!wasLoaded)
    lib.Unload();
}

void CCurEnvSetting::Serialize(CArchive& ar) { SerializeCurEnvSetting(*this, *m_pGroups, ar); }

int CCurEnvSetting::ReadFromFile(const std::string& path, std::string* error) {
  return ReadCurEnvSettingFile(*this, *m_pGroups, path, error);
}

int CCurEnvSetting::WriteToFile(const std::string& path, std::string* error) {
  return WriteCurEnvSettingFile(*this, *m_pGroups, path, error);
}
