// CCurEnvSetting.h - the project settings of one working set: identity texts, the project city with
// its climate record, orientation angles, solar absorptances, building statistics, project type,
// calculation core, bay-window side method, default design parameters, default constructions and
// a set of yes/no switches kept in one bit set.
//
// Angles are in radians as drawing angles (π/2: north along +Y); areas in m², heights in m, the
// indoor–outdoor height difference in mm. The archive and XML forms are built by the settings
// storage (CurEnvSettingStorage.h); Serialize, ReadFromFile and WriteToFile forward to it.
#pragma once

#include "base/CObject.h"
#include "settings/CDefaultEnclosureId.h"
#include "settings/CQxcsItemEx.h"
#include "VeskRegion.h"

#include <memory>
#include <string>
#include <vector>

class CArchive;
class CSettingGroupList;
class SEBuilding;

// Later-added members of the project settings.
class CCurEnvSettingExt {
public:
  virtual ~CCurEnvSettingExt() = default;
  // Indoor–outdoor height difference (mm).
  int m_iInOutDistance = 450;
  // The city record overlaid with the standard's outdoor climate table; null when none.
  std::unique_ptr<CQxcsItemEx> m_pStdQxcs;
  // Read the north angle from the drawing's north arrow before use.
  int m_iAutoCompassAng = 0;
};

// The heat-guide block: carried through the archive unchanged.
class CHeatGuideData : public CObject {
public:
  double m_rows[7][3] = {};
  double m_dValue = 0;
  int m_iSwitch = 0;
  double m_dCoef1 = 0.9;
  double m_dCoef2 = 0.68;
  int m_iEnabled = 0;
};

// A named room set: a name and a list of integers.
struct CRoomSetData {
  std::string m_sName;
  std::vector<int> m_ids;
};

class CCurEnvSetting : public CObject {
public:
  enum ProjectType { PT_RESIDENTIAL = 1, PT_PUBLIC = 2 };
  enum tagBitInf {
    BI_ORIENT = 0,            // 1: east–west
    BI_WEIGHT1 = 1,           // weight class = bit 1 + 2 × bit 2
    BI_WEIGHT2 = 2,
    BI_BAYSIDE1 = 3,          // bay-window side method, bits 3 to 5
    BI_BAYSIDE2 = 4,
    BI_BAYSIDE3 = 5,
    BI_SHAPE_POINT = 6,       // building shape type 2, point-shaped
    BI_CALC_CORE = 7,         // calculation core 1, the DOE-2 engine
    BI_NO_THERMAL_BRIDGE = 8, // thermal bridges not considered
    BI_NO_SOIL = 9,           // soil layer not considered automatically
    BI_UPPER_ADIABATIC = 10,
    BI_LOWER_ADIABATIC = 11,
    BI_STAIRWELL_HEATED = 12,
    BI_BALC_OVERHANG = 13,    // closed balcony of the first storey overhanging
    BI_BALC_HEATED = 14,
    BI_NO_MIXED_ROOF = 15,
  };
  enum tagBldgOrient { BO_NORTH_SOUTH = 0, BO_EAST_WEST = 1 };
  enum tagBldgWeightType { BW_HEAVY = 0, BW_MEDIUM = 1, BW_LIGHT = 2, BW_AUTO = 3 };
  enum tagYesOrNo { YN_YES = 0, YN_NO = 1 };
  enum tagCalcCoreType { CC_BUILTIN = 0, CC_DOE2 = 1 };
  enum DornType { DT_SELF_EVALUATION = 0, DT_OTHER = 1 };
  enum BayWinSideCalcMethod {
    BWS_NONE = 0,            // 不计算
    BWS_UNFOLD = 1,          // 展开到窗所在朝向
    BWS_REAL = 2,            // 按实际所在朝向
    BWS_UNFOLD_OVER05 = 3,   // unfolded beyond 0.5 m, else none
    BWS_REAL_OVER05 = 4,     // real orientation beyond 0.5 m, else unfolded
    BWS_UNFOLD_KEEP = 5,     // unfolded, wall area unchanged
    BWS_AUTO = 99,           // chosen by the project city
  };

  // Building statistics, all 0 after construction.
  struct BuildingStatData {
    double shapeCoe = 0;        // external surface / volume (1/m)
    double buildingArea = 0;    // m²
    double volume = 0;          // m³
    double extSurfArea = 0;     // m²
    double extFloorArea = 0;    // floors over outdoor air, m²
    double roofArea = 0;        // m²
    double areaAboveGround = 0; // storeys numbered above 0, m²
    double areaUnderGround = 0; // storeys numbered 0 or below, m²
    double heightAboveGround = 0; // m
    double depthUnderGround = 0;  // m
    int storeysAboveGround = 0;
    int storeysUnderGround = 0;
    // Fields 7 to 12 always; fields 1 to 6 only when `onlyStoreys` is 0.
    void CopyData(const BuildingStatData& src, int onlyStoreys);
  };
  // Heating room temperature (°C), a per-cent value, cooling room temperature (°C), a per-cent value.
  struct DesignParm {
    double v[4] = {18, 65, 26, 45};
  };
  struct HeatLoadParm {
    double v[6] = {0.05, -0.05, -0.125, -0.225, 0.0, 6.0};
  };
  struct HeatBridgeParm {
    double v[7] = {0.1, 0.2, 0.1, 0.2, 2.8, 2.8, 2.0};
  };

  CCurEnvSetting();
  CCurEnvSetting(const CCurEnvSetting& other);
  CCurEnvSetting& operator=(const CCurEnvSetting& other);
  ~CCurEnvSetting() override;

  // ---- Plain accessors ----
  std::string GetPrjName(int forOutput = 0) const;
  void SetPrjName(const char* name) { m_sPrjName = name ? name : ""; }
  const std::string& GetCity() const { return m_sCity; }
  std::string GetLocalSettingCode() const { return m_sLocalCode; }
  void SetLocalSettingCode(const char* v) { m_sLocalCode = v ? v : ""; }
  std::string GetAddress() const { return m_sAddress; }
  void SetAddress(const char* v) { m_sAddress = v ? v : ""; }
  std::string GetOwner() const { return m_sOwner; }
  void SetOwner(const char* v) { m_sOwner = v ? v : ""; }
  std::string GetDesigner() const { return m_sDesigner; }
  void SetDesigner(const char* v) { m_sDesigner = v ? v : ""; }
  std::string GetConstructor() const { return m_sConstructor; }
  void SetConstructor(const char* v) { m_sConstructor = v ? v : ""; }
  double GetArea() const { return m_dArea; }
  void SetArea(double v) { m_dArea = v; }
  double GetHeight() const { return m_dHeight; }
  void SetHeight(double v) { m_dHeight = v; }
  double GetAngle() const { return m_dAngle; }
  void SetAngle(double v) { m_dAngle = v; }
  int GetArcSegNum() const { return m_iArcSegNum; }
  void SetArcSegNum(int v) { m_iArcSegNum = v; }
  int GetHeatInsulation() const { return m_iHeatInsulation; }
  void SetHeatInsulation(int v) { m_iHeatInsulation = v; }
  ProjectType GetProjectType() const { return m_eProjectType; }
  void SetProjectType(int v) { m_eProjectType = static_cast<ProjectType>(v); }
  DornType GetDornType() const { return m_eDornType; }
  void SetDornType(int v) { m_eDornType = static_cast<DornType>(v); }
  double GetMainAngle() const { return m_dMainAngle; }
  void SetMainAngle(double v) { m_dMainAngle = v; }
  int IsAutoCalBldgArea() const { return m_iAutoBldgArea; }
  void SetAutoCalBldgArea(int v) { m_iAutoBldgArea = v; }
  int IsAutoCalHeightAboveGround() const { return m_iAutoHeight; }
  void SetAutoCalHeightAboveGround(int v) { m_iAutoHeight = v; }
  int IsAutoCalNumStoreyAboveGround() const { return m_iAutoStoreys; }
  void SetAutoCalNumStoreyAboveGround(int v) { m_iAutoStoreys = v; }
  int IsSpaceHeightByStoreyDefault() const { return m_iSpaceHeightByStorey; }
  void SetSpaceHeightByStoreyDefault(int v) { m_iSpaceHeightByStorey = v; }
  int IsModiWallAvgK() const { return m_iModiWallAvgK; }
  void SetModiWallAvgK(int v) { m_iModiWallAvgK = v; }
  int IsModiRoofK() const { return m_iModiRoofK; }
  void SetModiRoofK(int v) { m_iModiRoofK = v; }
  int IsStairWellNotClosed() const { return m_iStairWellNotClosed; }
  void SetStairWellNotClosed(int v) { m_iStairWellNotClosed = v; }
  int IsCurtainWallWithVentilation() const { return m_iCurtainWallVent; }
  void SetCurtainWallWithVentilation(int v) { m_iCurtainWallVent = v; }
  int GetInOutDistance() const { return m_pExt->m_iInOutDistance; }
  void SetInOutDistance(int mm) { m_pExt->m_iInOutDistance = mm; }
  int GetAutoCompassAng() const { return m_pExt->m_iAutoCompassAng; }
  void SetAutoCompassAng(int v) { m_pExt->m_iAutoCompassAng = v; }
  double _GetDoorAbsorbCo() const { return m_dDoorAbsorb; }
  void _SetDoorAbsorbCo(double v) { m_dDoorAbsorb = v; }
  void _SetWallAbsorbCo(double v) { m_dWallAbsorb = v; }
  void _SetRoofAbsorbCo(double v) { m_dRoofAbsorb = v; }
  // The stored absorptance, corrected by the standard when `corr`.
  double _GetWallAbsorbCo(bool corr) const;
  double _GetRoofAbsorbCo(bool corr) const;

  double GetBuildingShapeCoe() const { return m_stat.shapeCoe; }
  void SetBuildingShapeCoe(double v) { m_stat.shapeCoe = v; }
  void SetBuildingArea(double v) { m_stat.buildingArea = v; }
  double GetBuildingVolumn() const { return m_stat.volume; }
  void SetBuildingVolumn(double v) { m_stat.volume = v; }
  double GetBuildingExtSurfArea() const { return m_stat.extSurfArea; }
  void SetBuildingExtSurfArea(double v) { m_stat.extSurfArea = v; }
  void SetNumStoreyAboveGround(int v) { m_stat.storeysAboveGround = v; }
  void SetHeightAboveGround(double v) { m_stat.heightAboveGround = v; }
  BuildingStatData GetBuildingStatData() const { return m_stat; }
  void SetBuildingStatData(const BuildingStatData& d) { m_stat = d; }
  DesignParm GetDefaultRoomParm() const { return m_design; }
  void SetDefaultRoomParm(const DesignParm& d) { m_design = d; }
  HeatBridgeParm GetHeatBridge() const { return m_heatBridge; }
  void SetHeatBridge(const HeatBridgeParm& d) { m_heatBridge = d; }
  HeatLoadParm GetHeatLoadParm() const { return m_heatLoad; }
  void SetHeatLoadParm(const HeatLoadParm& d) { m_heatLoad = d; }
  std::vector<CRoomSetData> GetRoomsetSetting() const { return m_roomSets; }
  void SetRoomsetSetting(const std::vector<CRoomSetData>& v) { m_roomSets = v; }
  CDefaultEnclosureId& GetDefaultEnclosureAr() { return m_defaultIds; }
  const CHeatGuideData& GetHeatGuideData() const { return m_heatGuide; }
  void SetHeatGuideData(const CHeatGuideData& d) { m_heatGuide = d; }
  const std::string& GetMarkupText() const { return m_sMarkup; }
  void SetMarkupText(std::string text) { m_sMarkup = std::move(text); }
  int GetVersion() const { return m_iVersion; }
  void SetVersion(int v) { m_iVersion = v; }

  // ---- Operations with rules ----
  int GetBitInf(tagBitInf bit) const { return (m_uBits >> bit) & 1u; }
  void SetBitInf(tagBitInf bit, int on);
  unsigned GetBits() const { return m_uBits; }
  // The whole bit set, also bits no switch names yet (a newer version's).
  void SetBits(unsigned bits) { m_uBits = bits; }
  tagBldgOrient GetBldgOrient() const;
  void SetBldgOrient(int v);
  tagBldgWeightType GetBldgWeightType() const;
  void SetBldgWeightType(int v);
  // 2 point-shaped, 1 strip-shaped; also cached in the building-type member.
  int GetBuildingType();
  void SetBuildingType(int t);
  tagYesOrNo GetConsiderRQ() const;
  void SetConsiderRQ(int v);
  tagYesOrNo GetConsiderTR() const;
  void SetConsiderTR(int v);
  bool CanSetUseDOE2() const;
  tagCalcCoreType GetCalcCore() const;
  void SetCalcCore(int v);
  BayWinSideCalcMethod GetBayWinSideCalcMethod() const;
  void SetBayWinSideCalcMethod(int m);
  BayWinSideCalcMethod SelectBayWinSideCalcMethod() const;
  static std::string GetDesc(int m);
  // The stored building area, or the model's when the automatic switch is on or none is stored.
  double GetBuildingArea(const SEBuilding* b) const;
  int GetNumStoreyAboveGround(const SEBuilding* b) const;
  double GetHeightAboveGround(const SEBuilding* b) const;

  // The standard climate record when there is one, else the member record.
  CQxcsItemEx& GetQXCS();
  const CQxcsItemEx& GetMemberQXCS() const { return m_qxcs; }
  CQxcsItemEx& GetMemberQXCS() { return m_qxcs; }
  // The member record's climate region, sub-region, latitude and longitude (degrees).
  Vesk::RegionType GetRegionType() const { return m_qxcs.GetRegionType(); }
  Vesk::SubRegionType GetSubRegionType() const { return m_qxcs.GetSubRegionType(); }
  void GetLatLong(double& lat, double& lon) const;
  // Changes the project city and its climate record; drops the standard record.
  void SetCity(const std::string& name);
  // The city text alone: no look-up, no notice to the solar providers (used while reading a
  // stored project, whose climate record comes with it or is looked up afterwards).
  void SetCityText(const std::string& name) { m_sCity = name; }
  // Brings the province part of the city to its present name, as text only (see SetCityText).
  void UpdateProvinceCity();
  std::string GetOnlyCity() const;
  std::string GetOnlyProvince() const;
  // "起居室" for residential projects, else "默认房间".
  std::string GetRoomUsing() const;
  void UpdCurStdQxcs();
  void SetDefault();
  void LoadDefaultQXCS();

  // ---- Storage ----
  // The project's setting groups (owned; told this object as their owner).
  CSettingGroupList& GetSettingGroupList() { return *m_pGroups; }
  // Writes or reads the archive "_VESK2006_PRJ" by the archive's direction; a short or foreign
  // archive throws the archive's exception.
  void Serialize(CArchive& ar) override;
  // The archive as a file of its own: 1 when read or written whole, 0 otherwise with the reason in
  // `error` (a failed write leaves the previous file).
  int ReadFromFile(const std::string& path, std::string* error = nullptr);
  int WriteToFile(const std::string& path, std::string* error = nullptr);

private:
  int m_iVersion = 1;
  unsigned m_uBits = 0;
  std::string m_sPrjName;
  std::string m_sCity;
  CQxcsItemEx m_qxcs;
  std::string m_sLocalCode;
  std::string m_sAddress;
  std::string m_sOwner;
  std::string m_sDesigner;
  std::string m_sConstructor;
  double m_dArea = 0;
  double m_dHeight = 0;
  double m_dAngle = 0;
  int m_iBuildingType = 1;
  CDefaultEnclosureId m_defaultIds;
  double m_dWallAbsorb = 0.75;
  double m_dRoofAbsorb = 0.75;
  double m_dDoorAbsorb = 0.75;
  int m_iHeatInsulation = 1;
  int m_iArcSegNum = 4;
  BuildingStatData m_stat;
  DesignParm m_design;
  HeatLoadParm m_heatLoad;
  ProjectType m_eProjectType = PT_RESIDENTIAL;
  std::vector<CRoomSetData> m_roomSets;
  std::unique_ptr<CSettingGroupList> m_pGroups;
  std::string m_sMarkup;
  HeatBridgeParm m_heatBridge;
  CHeatGuideData m_heatGuide;
  int m_iAutoBldgArea = 1;
  int m_iAutoHeight = 1;
  int m_iAutoStoreys = 1;
  int m_iSpaceHeightByStorey = 1;
  int m_iModiWallAvgK = 0;
  int m_iModiRoofK = 0;
  int m_iStairWellNotClosed = 0;
  double m_dMainAngle = 0;
  int m_iCurtainWallVent = 1;
  DornType m_eDornType = DT_OTHER;
  std::unique_ptr<CCurEnvSettingExt> m_pExt;
};

